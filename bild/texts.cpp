//===- texts.cpp - Every text of the picture program's page -------------===//
#include "bild/texts.h"

#include "bild/markup.h"

#include <array>

namespace eulerkreis::text {
namespace {

// Each TEXT line of texts.def becomes one pair of name and constant, so a text added there joins
// the table by itself.
constexpr std::array kPage = {
#define TEXT(name, words) NamedText{#name, k##name},
#include "bild/texts.def"
#undef TEXT
};

} // namespace

std::span<const NamedText> pageTexts() { return kPage; }

std::string pageTextsJson() {
  std::string out = "{";
  for (const NamedText &t : kPage) {
    // Anything beyond the opening brace means an entry precedes this one.
    if (out.size() > 1)
      out += ",\n";
    bild::appendJsonString(out, t.name);
    out += ':';
    bild::appendJsonString(out, t.words);
  }
  return out + "}";
}

} // namespace eulerkreis::text
