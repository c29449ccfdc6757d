//===- main.cpp - Entry point -------------------------------------------===//
//
// Binds the program to the real standard streams. SIGPIPE stays as the
// caller left it: at its default a reader that goes away ends the program
// quietly, as it ends any filter; where it is ignored, the failed write is
// reported.
//
//===----------------------------------------------------------------------===//
#include "dialogue/command_line.h"
#include "dialogue/input.h"
#include "dialogue/output.h"

#include <iostream>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  eulerkreis::Output out(STDOUT_FILENO);
  eulerkreis::Input in(STDIN_FILENO, out);
  const eulerkreis::Terminal terminal{isatty(STDOUT_FILENO) == 1 &&
                                          isatty(STDERR_FILENO) == 1,
                                      isatty(STDIN_FILENO) == 1};
  return eulerkreis::runCommandLine(args, in, out, std::cerr, terminal);
}
