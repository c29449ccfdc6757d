//===- dialogue.cpp - The dialogue loop ---------------------------------===//
#include "dialogue/dialogue.h"

#include "dialogue/build_graph.h"
#include "dialogue/input.h"
#include "dialogue/matrix.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/read_input.h"
#include "dialogue/texts.h"
#include "dialogue/verdict.h"

#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <utility>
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

// Everything putPassResult writes, for a matrix held or given up.
template <class M> void putPass(Output &out, M &&a) {
  putMatrixEcho(out, a);
  const std::vector<Int128> g = degreeList(a);
  putDegrees(out, g);
  const Verdict verdict = judge(g);
  putVerdict(out, verdict);
  if (verdict.kind == VerdictKind::Neither)
    return;
  Graph graph = buildGraph(std::forward<M>(a));
  putTrailHeading(out, verdict.kind);
  PageTrail trail(out);
  graph.printEulerTour(trail);
}

// One run of the dialogue. Each step throws a Failure when the run cannot
// go on; runDialogue turns it into the error line and the status.
class Session {
public:
  Session(Input &in, Output &out) : answers_(in, kMaxVertexCount), out_(out) {}

  // Runs passes until the answer is not "y".
  void run() {
    while (pass()) {
    }
  }

private:
  bool pass();
  // Each read flushed what was written; a reader that went away must stop
  // the run before it writes millions of lines into nothing.
  void checkOutput() const {
    if (out_.failed())
      throw outputFailure(out_.error());
  }

  AnswerReader answers_;
  Output &out_;
};

bool Session::pass() {
  putCountPrompt(out_);
  const std::int32_t n = answers_.count();
  checkOutput();
  Matrix a(n);
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = i + 1; j < n; ++j) {
      putEntryPrompt(out_, i, j);
      a.set(i, j, answers_.entry(i, j));
      checkOutput();
    }
  }
  putPassResult(out_, std::move(a));
  putClosingQuestion(out_);
  const bool again = answers_.answer(EndAtAnswer::Fails);
  checkOutput();
  putAfterAnswer(out_);
  return again;
}

// The message starts a line of its own where it would follow a prompt on
// the screen: the user ended the input there, or did not type it at all.
bool needsOwnLine(const Failure &failure, Terminal terminal) {
  return terminal.promptOnScreen && failure.status == kExitInput &&
         (failure.endOfInput || !terminal.typing);
}

} // namespace

void putPassResult(Output &out, const Matrix &a) { putPass(out, a); }

void putPassResult(Output &out, Matrix &&a) { putPass(out, std::move(a)); }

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
