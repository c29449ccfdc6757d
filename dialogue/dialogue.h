//===- dialogue.h - The dialogue loop -----------------------------------===//
//
// One pass per graph: the vertex count, the upper triangle of the matrix
// entry by entry, the echo, the degree list and verdict, the trail for a
// circuit or a path, and the question whether another graph follows.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/failure.h"

#include <cstdint>
#include <iosfwd>

namespace eulerkreis {

class Input;
class Matrix;
class Output;

// The largest vertex count accepted. Its matrix takes 12.5 MB and its graph
// at most 12,497,500 edges, well within an ordinary machine's memory.
constexpr std::int64_t kMaxVertexCount = 5000;

// Where the streams lead, for the look of an error on a terminal.
struct Terminal {
  // Standard output and standard error both show on a terminal, so an
  // error line follows the prompt on the same screen.
  bool promptOnScreen = false;
  // Standard input is that terminal: a typed line ends with Enter.
  bool typing = false;
};

// Runs passes until an answer other than "y". Returns the exit status; on
// a failure writes one line to `err` first. What went to `out` stays.
int runDialogue(Input &in, Output &out, std::ostream &err,
                Terminal terminal = {});

} // namespace eulerkreis
