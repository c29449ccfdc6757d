//===- dialogue_fuzzer.cpp - The whole dialogue on arbitrary input -------===//
//
// Feeds the fuzzer's bytes to the dialogue as standard input, in memory, so
// that every input reaches the number reader, the matrix, the verdict and
// the walk. Whatever the bytes, the run must end in one of two ways: a
// normal end after the closing question, or one plain-ASCII error line.
//
//===----------------------------------------------------------------------===//
#include "checks.h"
#include "dialogue/dialogue.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/whole_number.h"
#include "dialogue_run.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using eulerkreis::kExitInput;
using eulerkreis::kExitOk;

[[noreturn]] void broken(const char *what, std::string_view detail) {
  std::fprintf(stderr, "dialogue_fuzzer: %s\n%.*s\n", what,
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// A prompt as the page writes it.
template <class Put> std::string page(Put put) {
  return eulerkreis::writtenText(put);
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.substr(text.size() - tail.size()) == tail;
}

// A count from 61 to 5000 is accepted, and its matrix of up to 12.5 MB is
// made before the first entry is asked for: one such line makes a run
// about a thousand times slower, while the fuzzer's few kilobytes of input
// could never fill more than a corner of that matrix. Which line is a count
// depends on the dialogue itself, so every line is looked at; entries in
// that range go too, while entries too wide for a byte still come as values
// above 5000 or below -127. Counts above 5000 stay in: their refusal is
// cheap.
bool hasCostlyCount(std::string_view data) {
  while (!data.empty()) {
    std::size_t nl = data.find('\n');
    std::string_view line = data.substr(0, nl);
    eulerkreis::NumberResult r = eulerkreis::parseWholeNumber(line);
    if (r.status == eulerkreis::NumberStatus::Ok && r.value > 60 &&
        r.value <= eulerkreis::kMaxVertexCount)
      return true;
    if (nl == std::string_view::npos)
      break;
    data.remove_prefix(nl + 1);
  }
  return false;
}

} // namespace

// The name is libFuzzer's.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes,
                                      std::size_t size) {
  std::string_view data(reinterpret_cast<const char *>(bytes), size);
  if (hasCostlyCount(data))
    return -1; // not added to the corpus

  static const std::string count = page(eulerkreis::putCountPrompt);
  static const std::string question = page(eulerkreis::putClosingQuestion);
  static const std::string end = question + page(eulerkreis::putAfterAnswer);
  static const std::string entryEnd =
      page([](eulerkreis::Output &o) {
        eulerkreis::putEntryPrompt(o, 0, 1);
      }).substr(std::string_view("a( 0 , 1").size());

  const eulerkreis::support::DialogueRun run =
      eulerkreis::support::runDialogueOn(data);
  const std::string &out = run.out;
  const std::string &err = run.err;
  const int status = run.status;

  // Standard output is plain ASCII text whatever was typed: the program
  // never echoes the input.
  for (char c : out)
    if (c != '\n' && (c < 0x20 || c > 0x7e))
      broken("non-printable byte on standard output", out);

  const std::string problem =
      eulerkreis::support::errorLineProblem(status, err);
  if (!problem.empty())
    broken(problem.c_str(), err);
  if (status == kExitOk) {
    if (!endsWith(out, end))
      broken("normal end without the closing question", out);
    return 0;
  }
  if (status != kExitInput)
    broken("exit status other than 0 or 1",
           std::to_string(status) + "\n" + err);

  // The failure came while the program waited at a prompt, and nothing
  // followed the prompt.
  if (!endsWith(out, count) && !endsWith(out, entryEnd) &&
      !endsWith(out, question))
    broken("input failure not at a prompt", out);
  return 0;
}
