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
  return printableTextProblem(err.substr(0, err.size() - 1), false);
}

std::string printableTextProblem(std::string_view text, bool lineBreaks) {
  // No control byte, and every byte from 0x80 up part of a well-formed
  // sequence of two to four bytes.
  for (std::size_t k = 0; k < text.size();) {
    auto c = static_cast<unsigned char>(text[k]);
    if ((c < 0x20 && !(lineBreaks && c == '\n')) || c == 0x7f)
      return "a control character in the text";
    std::size_t length = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
    if ((c >= 0x80 && c < 0xc2) || c > 0xf4 || k + length > text.size())
      return "the text is not UTF-8";
    for (std::size_t m = 1; m < length; ++m)
      if ((static_cast<unsigned char>(text[k + m]) & 0xc0) != 0x80)
        return "the text is not UTF-8";
    // C1 control characters, U+0080 to U+009F.
    if (c == 0xc2 && static_cast<unsigned char>(text[k + 1]) < 0xa0)
      return "a control character in the text";
    k += length;
  }
  return "";
}

} // namespace eulerkreis::support
