//===- markup.cpp - Text into HTML and SVG ------------------------------===//
#include "bild/markup.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace eulerkreis::bild {

// Works byte by byte. The bytes of multi-byte UTF-8 characters are 0x80 or above and pass through
// unchanged; a newline passes too, but a tab becomes U+FFFD like the other control characters.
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
      // Without the cast, a signed char such as 0xc3 would be negative and count as a control
      // character.
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f)
        out += "&#xfffd;";
      else
        out += c;
    }
  }
}

std::string coordinate(double value) {
  std::array<char, 32> text{};
  // 12.34 becomes 123.4, then 123, then 12.3; -0.04 becomes -0.0, which the next test turns into
  // 0.
  double rounded = std::round(value * 10) / 10;
  if (rounded == 0)
    rounded = 0; // no "-0.0"
  std::snprintf(text.data(), text.size(), "%.1f", rounded);
  return text.data();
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
