//===- command_line.h - Arguments and the run as a whole ----------------===//
//
// Without arguments the program holds the dialogue on standard input; with
// one file (or - for standard input) it reads the answers from there. It
// also answers the questions every command answers (--help, --version) and
// refuses anything else before a single prompt is shown.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/dialogue.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace eulerkreis {

// The usage that --help shows.
std::string_view helpText();

// Runs the program for the arguments `args` (without the program's name)
// and returns its exit status.
int runCommandLine(std::span<const std::string_view> args, Input &in,
                   Output &out, std::ostream &err, Terminal terminal);

} // namespace eulerkreis
