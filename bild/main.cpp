//===- main.cpp - Entry point of eulerkreis-bild ------------------------===//
//
// Binds the program to the real streams. The page is written only once it
// is complete, and a failed write is reported: a closed pipe or a full
// disk must not look like success, so SIGPIPE is ignored.
//
//===----------------------------------------------------------------------===//
#include "bild/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int writeAll(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    if (n == 0)
      return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  std::signal(SIGPIPE, SIG_IGN);
  using namespace eulerkreis::bild;
  std::string out;
  std::string err;
  int status = kExitOk;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    status = runBild(
        args, [](std::string &text) { return readAll(STDIN_FILENO, text); },
        out, err);
  } catch (const std::bad_alloc &) {
    writeAll(STDERR_FILENO, "eulerkreis-bild: nicht genug Speicher\n");
    return kExitMemory;
  }
  if (int error = writeAll(STDOUT_FILENO, out); error != 0) {
    err = "eulerkreis-bild: Standardausgabe nicht schreibbar: " +
          describeErrno(error) + "\n";
    status = kExitOutput;
  }
  writeAll(STDERR_FILENO, err);
  return status;
}
