//===- dialogue.cpp - The dialogue loop ---------------------------------===//
#include "dialogue/dialogue.h"

#include "dialogue/build_graph.h"
#include "dialogue/input.h"
#include "dialogue/matrix.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"
#include "dialogue/verdict.h"
#include "dialogue/whole_number.h"

#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace eulerkreis {
namespace {

class PageTrail final : public WalkVisitor {
public:
  explicit PageTrail(Output &out) : out_(out) {}
  void walked(std::int32_t u, std::int32_t v) override {
    putTrailLine(out_, u, v);
  }

private:
  Output &out_;
};

// A line read where a whole number is asked for.
struct TypedNumber {
  NumberResult result;
  LinePreview preview; // for the error message
};

// One run of the dialogue. Each step throws a Failure when the run cannot
// go on; runDialogue turns it into the error line and the status.
class Session {
public:
  Session(Input &in, Output &out) : in_(in), out_(out) {}

  // Runs passes until the answer is not "y".
  void run() {
    while (pass()) {
    }
  }

private:
  bool pass();
  std::int32_t readCount();
  Matrix readMatrix(std::int32_t n);
  void writeTrail(Matrix &&a, VerdictKind kind);
  bool askAgain();

  // Reads one line into `take`; `where` names the prompt, and is called
  // only on a failure (entries come by the million).
  template <class Take, class Where>
  void readLine(Take &&take, const Where &where);
  template <class Where> TypedNumber readTyped(const Where &where);
  template <class Where> std::int64_t readNumber(const Where &where);

  Input &in_;
  Output &out_;
};

template <class Take, class Where>
void Session::readLine(Take &&take, const Where &where) {
  bool got = in_.readLine(take);
  // The read flushed what was written; a reader that went away must stop
  // the run before it writes millions of lines into nothing.
  if (out_.failed())
    throw outputFailure(out_.error());
  if (got)
    return;
  if (in_.error() != 0)
    throw Failure{kExitInput,
                  text::fill(text::kInputUnreadable,
                             {describeErrno(in_.error()), where()})};
  throw Failure{kExitInput, text::fill(text::kEndOfInput, {where()}), true};
}

template <class Where> TypedNumber Session::readTyped(const Where &where) {
  WholeNumberParser parser;
  TypedNumber typed;
  readLine(
      [&](std::string_view piece) {
        parser.feed(piece);
        typed.preview.feed(piece);
      },
      where);
  typed.result = parser.finish();
  return typed;
}

Failure badNumber(const TypedNumber &typed, const std::string &where) {
  const std::string_view form = typed.result.status == NumberStatus::Malformed
                                    ? text::kNotAWholeNumber
                                    : text::kOutOfRange;
  return {kExitInput, text::fill(form, {where, typed.preview.quoted()})};
}

template <class Where> std::int64_t Session::readNumber(const Where &where) {
  TypedNumber typed = readTyped(where);
  if (typed.result.status != NumberStatus::Ok)
    throw badNumber(typed, where());
  return typed.result.value;
}

std::int32_t Session::readCount() {
  putCountPrompt(out_);
  TypedNumber typed = readTyped(countPromptName);
  const NumberResult &r = typed.result;
  if (r.status == NumberStatus::Ok && r.value <= kMaxVertexCount)
    return static_cast<std::int32_t>(r.value < 0 ? 0 : r.value);
  // A count beyond the 64-bit range is just another count too large.
  if (r.status == NumberStatus::Malformed || r.value < 0)
    throw badNumber(typed, countPromptName());
  throw Failure{kExitInput, text::fill(text::kTooManyVertices,
                                       {r.status == NumberStatus::Ok
                                            ? std::to_string(r.value)
                                            : typed.preview.quoted(),
                                        std::to_string(kMaxVertexCount)})};
}

Matrix Session::readMatrix(std::int32_t n) {
  Matrix a(n);
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = i + 1; j < n; ++j) {
      putEntryPrompt(out_, i, j);
      a.set(i, j, readNumber([i, j] { return entryPromptName(i, j); }));
    }
  }
  return a;
}

void Session::writeTrail(Matrix &&a, VerdictKind kind) {
  Graph graph = buildGraph(std::move(a));
  putTrailHeading(out_, kind);
  PageTrail trail(out_);
  graph.printEulerTour(trail);
}

bool Session::askAgain() {
  putClosingQuestion(out_);
  // Only "y" matters, so a line of any length is read in constant memory.
  std::size_t length = 0;
  bool startsWithY = false;
  readLine(
      [&](std::string_view piece) {
        if (length == 0 && !piece.empty())
          startsWithY = piece[0] == 'y';
        length += piece.size();
      },
      closingQuestionName);
  putAfterAnswer(out_);
  return startsWithY && length == 1;
}

bool Session::pass() {
  const std::int32_t n = readCount();
  Matrix a = readMatrix(n);
  putMatrixEcho(out_, a);
  const std::vector<Int128> g = degreeList(a);
  putDegrees(out_, g);
  const Verdict verdict = judge(g);
  putVerdict(out_, verdict);
  if (verdict.kind != VerdictKind::Neither)
    writeTrail(std::move(a), verdict.kind);
  return askAgain();
}

// The message starts a line of its own where it would follow a prompt on
// the screen: the user ended the input there, or did not type it at all.
bool needsOwnLine(const Failure &failure, Terminal terminal) {
  return terminal.promptOnScreen && failure.status == kExitInput &&
         (failure.endOfInput || !terminal.typing);
}

} // namespace

int runDialogue(Input &in, Output &out, std::ostream &err, Terminal terminal) {
  Failure failure;
  try {
    Session(in, out).run();
    if (out.flush())
      return kExitOk;
    failure = outputFailure(out.error());
  } catch (const Failure &caught) {
    failure = caught;
  } catch (const std::bad_alloc &) {
    failure = {kExitMemory, std::string(text::kOutOfMemory)};
  }
  // What was written stays; if even that cannot be written, that is the
  // failure to report.
  if (!out.flush() && failure.status == kExitInput)
    failure = outputFailure(out.error());
  if (needsOwnLine(failure, terminal))
    err << '\n';
  reportFailure(err, failure.message);
  return failure.status;
}

} // namespace eulerkreis
