//===- dialogue.h - The dialogue loop -----------------------------------===//
//
// One pass per graph: the vertex count, the upper triangle of the matrix
// entry by entry, the echo, the degree list and verdict, the trail for a
// circuit or a path, and the question whether another graph follows.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <iosfwd>

namespace eulerkreis {

class Input;
class Output;

// The largest vertex count accepted. Its matrix takes 25 MB and its graph
// at most 12,497,500 edges, well within an ordinary machine's memory.
constexpr std::int64_t kMaxVertexCount = 5000;

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitInput = 1;  // bad line, end of input, count too large
constexpr int kExitOutput = 2; // standard output could not be written
constexpr int kExitMemory = 3; // out of memory

// Runs passes until an answer other than "y". On an input failure writes
// one line to `err` and returns kExitInput; what went to `out` before stays.
int runDialogue(Input &in, Output &out, std::ostream &err);

} // namespace eulerkreis
