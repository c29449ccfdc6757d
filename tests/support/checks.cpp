#include "checks.h"

namespace eulerkreis::support {

std::string errorLineProblem(int status, std::string_view err) {
  if (status == 0) {
    if (err.empty())
      return "";
    return "standard error not empty after status 0";
  }
  if (err.rfind("eulerkreis: ", 0) != 0)
    return "standard error does not start with \"eulerkreis: \"";
  if (err.back() != '\n')
    return "standard error does not end with a line break";
  for (std::size_t k = 0; k + 1 < err.size(); ++k) {
    auto c = static_cast<unsigned char>(err[k]);
    if (c < 0x20 || c >= 0x7f)
      return "standard error is not one line of printable ASCII";
  }
  return "";
}

} // namespace eulerkreis::support
