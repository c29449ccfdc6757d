//===- texts.cpp - Every text of the picture program's page -------------===//
#include "bild/texts.h"

#include <array>
#include <cstdio>

namespace eulerkreis::text {
namespace {

constexpr std::array kPage = {
#define TEXT(name, words) NamedText{#name, k##name},
#include "bild/texts.def"
#undef TEXT
};

void appendJsonString(std::string &out, std::string_view s) {
  out += '"';
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", u);
      out += code;
    } else {
      out += c;
    }
  }
  out += '"';
}

} // namespace

std::span<const NamedText> pageTexts() { return kPage; }

std::string pageTextsJson() {
  std::string out = "{";
  for (const NamedText &t : kPage) {
    if (out.size() > 1)
      out += ",\n";
    appendJsonString(out, t.name);
    out += ':';
    appendJsonString(out, t.words);
  }
  return out + "}";
}

} // namespace eulerkreis::text
