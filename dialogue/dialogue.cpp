//===- dialogue.cpp - The dialogue loop ---------------------------------===//
#include "dialogue/dialogue.h"

#include "dialogue/input.h"
#include "dialogue/list_format.h"
#include "dialogue/matrix.h"
#include "dialogue/output.h"
#include "dialogue/verdict.h"
#include "dialogue/whole_number.h"
#include "graph/graph.h"

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace eulerkreis {
namespace {

class OutputTrail final : public WalkVisitor {
public:
  explicit OutputTrail(Output &out) : out_(out) {}
  void walked(std::int32_t u, std::int32_t v) override {
    out_.putEdgeLine(u, v);
  }

private:
  Output &out_;
};

// Plain-ASCII German words for the errors a write or read may meet.
std::string describeErrno(int error) {
  switch (error) {
  case EPIPE:
    return "Empfaenger hat die Leitung geschlossen";
  case ENOSPC:
    return "kein Platz mehr auf dem Geraet";
  case EBADF:
    return "nicht geoeffnet";
  case EIO:
    return "Ein-/Ausgabefehler";
  default:
    return "Fehler " + std::to_string(error);
  }
}

class Session {
public:
  Session(Input &in, Output &out, std::ostream &err)
      : in_(in), out_(out), err_(err) {}

  int run();

private:
  // A failure ends the run: whatever was written stays, then one line on
  // standard error.
  int fail(int status, const std::string &message) {
    bool written = out_.flush();
    if (!written && status == kExitInput)
      return failOutput();
    err_ << "eulerkreis: " << message << '\n' << std::flush;
    return status;
  }
  int failOutput() {
    err_ << "eulerkreis: Standardausgabe nicht schreibbar: "
         << describeErrno(out_.error()) << '\n'
         << std::flush;
    return kExitOutput;
  }
  int failEnd(std::string_view where) {
    if (in_.error() != 0)
      return fail(kExitInput, "Eingabe nicht lesbar (" +
                                  describeErrno(in_.error()) + ") bei " +
                                  std::string(where));
    return fail(kExitInput, "Eingabe zu Ende bei " + std::string(where) + ".");
  }

  // Reads one whole number; on failure sets status_, naming the prompt
  // that `where` spells (made only then: entries come by the million).
  template <class Where>
  std::optional<std::int64_t> readNumber(const Where &where);
  bool pass();

  Input &in_;
  Output &out_;
  std::ostream &err_;
  int status_ = kExitOk;
};

template <class Where>
std::optional<std::int64_t> Session::readNumber(const Where &where) {
  WholeNumberParser parser;
  LinePreview preview;
  bool got = in_.readLine([&](std::string_view piece) {
    parser.feed(piece);
    preview.feed(piece);
  });
  if (!got) {
    status_ = failEnd(where());
    return std::nullopt;
  }
  if (out_.failed()) {
    status_ = failOutput();
    return std::nullopt;
  }
  NumberResult r = parser.finish();
  switch (r.status) {
  case NumberStatus::Ok:
    return r.value;
  case NumberStatus::Malformed:
    status_ = fail(kExitInput,
                   "keine ganze Zahl bei " + where() + ": " + preview.quoted());
    return std::nullopt;
  case NumberStatus::OutOfRange:
    status_ = fail(kExitInput, "Zahl ausserhalb von -9223372036854775808 bis "
                               "9223372036854775807 bei " +
                                   where() + ": " + preview.quoted());
    return std::nullopt;
  }
  return std::nullopt;
}

bool Session::pass() {
  out_.put("Anzahl der Knoten: ");
  std::optional<std::int64_t> n =
      readNumber([] { return std::string("Anzahl der Knoten"); });
  if (!n)
    return false;
  if (*n > kMaxVertexCount) {
    status_ = fail(kExitInput, "zu viele Knoten: " + std::to_string(*n) +
                                   " (hoechstens " +
                                   std::to_string(kMaxVertexCount) + ")");
    return false;
  }
  auto count = static_cast<std::int32_t>(*n < 0 ? 0 : *n);

  std::optional<Matrix> a(std::in_place, count);
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t j = i + 1; j < count; ++j) {
      out_.put("a( ");
      out_.putInt(i);
      out_.put(" , ");
      out_.putInt(j);
      out_.put(" ) = ");
      std::optional<std::int64_t> entry = readNumber([i, j] {
        return "a( " + std::to_string(i) + " , " + std::to_string(j) + " )";
      });
      if (!entry)
        return false;
      a->set(i, j, *entry);
    }
  }

  putMatrixEcho(out_, *a);
  std::int64_t anzahl = writeDegreesAndVerdict(out_, *a);
  if (anzahl == 0 || anzahl == 2) {
    Graph graph(*n);
    // Only entries equal to 1 are edges, added row by row.
    std::vector<std::int32_t> degree(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
      degree[static_cast<std::size_t>(i)] = a->onesInRow(i);
    graph.reserve(degree);
    std::vector<std::int32_t> columns;
    for (std::int32_t i = 0; i < count; ++i) {
      a->onesRightOf(i, columns);
      for (std::int32_t j : columns)
        graph.addEdge(i, j);
    }
    a.reset(); // the walk needs its memory more
    out_.put('\n');
    OutputTrail trail(out_);
    graph.printEulerTour(trail);
  }
  out_.put("\n\nNeuer Graph? <y> <n> ");

  // Only "y" matters, so a line of any length is read in constant memory.
  std::size_t length = 0;
  bool startsWithY = false;
  bool got = in_.readLine([&](std::string_view piece) {
    if (length == 0 && !piece.empty())
      startsWithY = piece[0] == 'y';
    length += piece.size();
  });
  if (!got) {
    status_ = failEnd("Neuer Graph?");
    return false;
  }
  out_.put("\n\n");
  return startsWithY && length == 1;
}

int Session::run() {
  while (pass()) {
  }
  if (status_ != kExitOk)
    return status_;
  if (!out_.flush())
    return failOutput();
  return kExitOk;
}

} // namespace

int runDialogue(Input &in, Output &out, std::ostream &err) {
  return Session(in, out, err).run();
}

} // namespace eulerkreis
