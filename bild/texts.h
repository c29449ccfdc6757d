//===- texts.h - Every text of the picture program's page ---------------===//
//
// The words live in texts.def beside this header, one named line each; here
// they become constants in the same namespace as the dialogue's texts
// (text::kGraphHeading, ...), and a table the page hands to its script as
// JSON, so that the script writes no sentence of its own.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/texts.h"

#include <span>
#include <string>

namespace eulerkreis::text {

#define TEXT(name, words) inline constexpr std::string_view k##name = words;
#include "bild/texts.def"
#undef TEXT

// Every text of bild/texts.def, in its order.
std::span<const NamedText> pageTexts();

// The table as one JSON object from name (without the k) to words, safe to
// stand inside a <script> element: no "<" in it, only "\u003c".
std::string pageTextsJson();

} // namespace eulerkreis::text
