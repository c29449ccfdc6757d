//===- dialogue.cpp - The dialogue loop ---------------------------------===//
#include "dialogue/dialogue.h"

#include "dialogue/input.h"
#include "dialogue/matrix.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/read_input.h"
#include "dialogue/texts.h"

#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace eulerkreis {
namespace {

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
  std::int32_t n = 0;
  if (!answers_.count(n))
    throw Failure(answers_.failure());
  checkOutput();
  Matrix a(n);
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = i + 1; j < n; ++j) {
      putEntryPrompt(out_, i, j);
      std::int64_t value = 0;
      if (!answers_.entry(i, j, value))
        throw Failure(answers_.failure());
      a.set(i, j, value);
      checkOutput();
    }
  }
  putPassResult(out_, std::move(a));
  putClosingQuestion(out_);
  bool again = false;
  if (!answers_.answer(EndAtAnswer::Fails, again))
    throw Failure(answers_.failure());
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
