//===- page_parts.h - The page's script and style -----------------------===//
//
// The page's script and style are files of their own in bild/web/, built
// into one script and one style sheet by cmake/embed_web.cmake; the parts
// still written here in C++ follow them. The parts talk through the DOM:
// after every stop the stepping part sends a `schritt` event to the
// graph's section, with the step and the current vertex in `detail`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>

namespace eulerkreis::bild {

// bild/web/*.js as one strict-mode script, and bild/web/page.css with the
// view's style (view.css).
extern const char *const kPageScript;
extern const char *const kPageStyle;

// Practice mode: graph/ as WebAssembly in base64 (generated, empty without
// the toolchain), and the script and style that walk with it.
extern const char *const kPracticeModule;
extern const char *const kPracticeScript;
extern const char *const kPracticeStyle;

inline const std::array<const char *, 3> kScriptParts{
    kPageScript, kPracticeModule, kPracticeScript};
inline const std::array<const char *, 1> kStyleParts{kPracticeStyle};

} // namespace eulerkreis::bild
