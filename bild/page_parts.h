//===- page_parts.h - The pieces of the page's style and script ---------===//
//
// The page's script and style come in parts, each in a file of its own,
// written one after the other in the order below. The parts talk through
// the DOM: after every step the stepping part sends a `schritt` event to
// the graph's section, with the step and the current vertex in `detail`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>

namespace eulerkreis::bild {

// Stepping through a walk: buttons, keys, the step's sentences.
extern const char *const kStepScript;
// The drawing legible and on one screen: labels, paint order, zoom.
extern const char *const kViewScript;
extern const char *const kViewStyle;

// Practice mode: graph/ as WebAssembly in base64 (generated, empty without
// the toolchain), and the script and style that walk with it.
extern const char *const kPracticeModule;
extern const char *const kPracticeScript;
extern const char *const kPracticeStyle;

inline const std::array<const char *, 4> kScriptParts{
    kStepScript, kViewScript, kPracticeModule, kPracticeScript};
inline const std::array<const char *, 2> kStyleParts{kViewStyle,
                                                     kPracticeStyle};

} // namespace eulerkreis::bild
