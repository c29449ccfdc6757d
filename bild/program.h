//===- program.h - The command line of eulerkreis-bild ------------------===//
//
// The whole program short of the real streams, so that every behaviour
// runs in-process in the tests: main only binds standard input and output
// and checks that the output was written.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/failure.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eulerkreis::bild {

// The dialogue's statuses: 1 also for a bad command line and a graph too
// large to draw; 2 also for the file of -o.
using eulerkreis::kExitInput;
using eulerkreis::kExitMemory;
using eulerkreis::kExitOk;
using eulerkreis::kExitOutput;

// Drawings are for graphs a person can read; larger ones are refused.
constexpr std::int64_t kMaxDrawnVertices = 60;
// More input than this cannot describe a graph of kMaxDrawnVertices.
constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

// Reads all of standard input into `text`; returns 0 or an errno value.
using ReadStdin = std::function<int(std::string &text)>;

// Where standard output leads.
struct OutputStream {
  // A page on a terminal is a screenful of markup: refused unless -o -.
  bool isTerminal = false;
};

// Runs the program on `args` (without the program name). The page or SVG
// goes to the file of -o, or else to `out`, complete or not at all; an
// error is one line in `err`. Returns the exit status.
int runBild(const std::vector<std::string> &args, const ReadStdin &readStdin,
            std::string &out, std::string &err, OutputStream output = {});

// Reads the file descriptor `fd` to its end into `text`, stopping early
// past the input bound; returns 0 or an errno value.
int readAll(int fd, std::string &text);

// Writes all of `text` to the file descriptor `fd`; returns 0 or an errno
// value.
int writeAll(int fd, const std::string &text);

// Writes `text` to the file `name` whole or not at all: a regular file (or
// a new one) is replaced only once the text is written, so that a failed
// write leaves what was there; anything else (a device, a pipe) is written
// in place. Returns 0 or an errno value.
int writeFile(const std::string &name, const std::string &text);

} // namespace eulerkreis::bild
