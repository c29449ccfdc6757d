// The checks every kind of test makes of a finished run: the exit status
// and what standard error says.
#pragma once

#include <string>
#include <string_view>

namespace eulerkreis::support {

// Empty when `err` fits `status`: nothing after status 0, otherwise exactly
// one line of printable UTF-8 starting "eulerkreis: ". Otherwise what is
// wrong, for the failure message.
std::string errorLineProblem(int status, std::string_view err);

// Empty when `text` is well-formed UTF-8 without control characters (line
// breaks allowed if `lineBreaks`); otherwise what is wrong.
std::string printableTextProblem(std::string_view text, bool lineBreaks);

} // namespace eulerkreis::support
