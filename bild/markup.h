//===- markup.h - Text into HTML and SVG --------------------------------===//
//
// The one way text enters the page or the SVG: escaped for element content
// and for quoted attribute values alike. The page's own text is plain
// ASCII; a control character would only come from a mistake and is shown
// as a replacement character rather than passed on.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace eulerkreis::bild {

// Appends `text` to `out` with & < > " ' as character references.
void appendEscaped(std::string &out, std::string_view text);

[[nodiscard]] inline std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

// Appends ` name="value"`, the value escaped.
inline void appendAttribute(std::string &out, const char *name,
                            std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendEscaped(out, value);
  out += '"';
}

// Appends `text` as a JSON string, safe inside a <script> element as well:
// < > & and control characters as \u escapes.
void appendJsonString(std::string &out, std::string_view text);

// A coordinate with one decimal, as attribute text.
[[nodiscard]] std::string coordinate(double value);

} // namespace eulerkreis::bild
