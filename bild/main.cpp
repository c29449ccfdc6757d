//===- main.cpp - Entry point of eulerkreis-bild ------------------------===//
//
// Binds the program to the real streams. The page is written only once it
// is complete, and a failed write is reported: a closed pipe or a full
// disk must not look like success, so SIGPIPE is ignored.
//
//===----------------------------------------------------------------------===//
#include "bild/program.h"
#include "dialogue/texts.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv) {
  std::signal(SIGPIPE, SIG_IGN);
  using namespace eulerkreis;
  using namespace eulerkreis::bild;
  std::string out;
  std::string err;
  int status = kExitOk;
  try {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto readStdin = [](std::string &text) {
      // Otherwise a user who forgot the file name sees nothing happen.
      if (isatty(STDIN_FILENO) == 1)
        writeAll(STDERR_FILENO,
                 errorLine(text::kPicture,
                           text::fill(text::kHelpHint,
                                      {text::kReadsTerminal, text::kPicture})));
      return readAll(STDIN_FILENO, text);
    };
    status = runBild(args, readStdin, out, err,
                     OutputStream{isatty(STDOUT_FILENO) == 1});
  } catch (const std::bad_alloc &) {
    writeAll(STDERR_FILENO, errorLine(text::kPicture, text::kOutOfMemory));
    return kExitMemory;
  }
  if (int error = writeAll(STDOUT_FILENO, out); error != 0) {
    err = errorLine(text::kPicture, outputFailure(error).message);
    status = kExitOutput;
  }
  writeAll(STDERR_FILENO, err);
  return status;
}
