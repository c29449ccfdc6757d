//===- markup.cpp - Text into HTML and SVG ------------------------------===//
#include "bild/markup.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace eulerkreis::bild {

// Turns strings and numbers into text for the page by appending to a caller's string or returning
// a new one. Each escaper makes one pass over its input, so an ampersand it writes is never
// escaped again, and bytes from 0x80 up pass unchanged, which keeps UTF-8 whole.
void appendEscaped(std::string &out, std::string_view text) {
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f)
        out += "&#xfffd;";
      else
        out += c;
    }
  }
}

std::string coordinate(double value) {
  const double tenths = std::round(value * 10);
  // Written as a negated "less than" so that NaN lands here too; neither it nor a huge value may
  // reach the integer cast below.
  if (!(std::abs(tenths) < 1e15)) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", tenths / 10);
    return text.data();
  }
  // Whole tenths as digits, the text "%.1f" gives them: a drawing has
  // thousands, and the page's engine formats floating point slowly.
  auto k = static_cast<std::int64_t>(tenths);
  std::string out;
  if (k < 0) { // so never "-0.0"
    out += '-';
    k = -k;
  }
  out += std::to_string(k / 10);
  out += '.';
  // -12.34 becomes -123 tenths, then "-", "12", "." and "3".
  out += static_cast<char>('0' + k % 10);
  return out;
}

void appendJsonString(std::string &out, std::string_view text) {
  out += '"';
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      std::array<char, 8> code{};
      std::snprintf(code.data(), code.size(), "\\u%04x", u);
      out += code.data();
    } else {
      out += c;
    }
  }
  out += '"';
}

} // namespace eulerkreis::bild
