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

// bild/web/*.js as one strict-mode script, and bild/web/*.css as one
// style sheet.
extern const char *const kPageScript;
extern const char *const kPageStyle;

// Practice mode's graph/ as WebAssembly in base64 (generated, empty
// without the toolchain): a global the page's script reads, so it comes
// first.
extern const char *const kPracticeModule;

inline const std::array<const char *, 2> kScriptParts{kPracticeModule,
                                                      kPageScript};

} // namespace eulerkreis::bild
