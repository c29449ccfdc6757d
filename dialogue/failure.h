//===- failure.h - How a run ends when it cannot go on ------------------===//
//
// Every failure ends the run the same way: what was written to standard
// output stays, standard error gets one German line (UTF-8) starting with
// the program's name, and the status says what kind of failure it was.
// Both programs end this way, with these statuses.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace eulerkreis {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitInput = 1;  // bad line, end of input, count too large
constexpr int kExitOutput = 2; // standard output could not be written
constexpr int kExitMemory = 3; // out of memory

// Thrown where the run cannot go on; caught once, where the line is written.
struct Failure {
  int status = kExitInput;
  std::string message; // without the program's name
  // The user ended the input at a prompt (Ctrl-D on a terminal), so the
  // cursor still stands behind the prompt.
  bool endOfInput = false;
};

// German words for an errno met reading or writing; never a bare number.
std::string describeErrno(int error);

// The failure of a write to standard output.
Failure outputFailure(int error);

// The error line "<program>: <message>" with its line break; `program` is
// text::kDialogue or text::kPicture.
std::string errorLine(std::string_view program, std::string_view message);

// Writes the dialogue's error line for `message` to `err`.
void reportFailure(std::ostream &err, std::string_view message);

} // namespace eulerkreis
