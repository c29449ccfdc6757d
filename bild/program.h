//===- program.h - The command line of eulerkreis-bild ------------------===//
//
// The whole program short of the real streams, so that every behaviour
// runs in-process in the tests: main only binds standard input and output
// and checks that the output was written.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eulerkreis::bild {

constexpr int kExitOk = 0;
constexpr int kExitInput = 1;  // bad input or command line, graph too large
constexpr int kExitOutput = 2; // standard output could not be written
constexpr int kExitMemory = 3; // out of memory

// Reads all of standard input into `text`; returns 0 or an errno value.
using ReadStdin = std::function<int(std::string &text)>;

// Runs the program on `args` (without the program name). The page or SVG
// goes to `out`, complete or not at all; an error is one line in `err`.
// Returns the exit status.
int runBild(const std::vector<std::string> &args, const ReadStdin &readStdin,
            std::string &out, std::string &err);

// Reads the file descriptor `fd` to its end into `text`, stopping early
// past the input bound; returns 0 or an errno value.
int readAll(int fd, std::string &text);

// German words for an errno value, plain ASCII.
std::string describeErrno(int error);

} // namespace eulerkreis::bild
