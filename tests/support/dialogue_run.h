// Runs the whole dialogue in memory, as the program would on the same
// standard input.
#pragma once

#include <string>
#include <string_view>

namespace eulerkreis::support {

struct DialogueRun {
  int status = 0;
  std::string out;
  std::string err;
};

DialogueRun runDialogueOn(std::string_view input);

// The contents of a file of the end-to-end cases (tests/e2e/cases/<name>),
// the expected outputs that `make update-expected` writes.
std::string caseFile(std::string_view name);

} // namespace eulerkreis::support
