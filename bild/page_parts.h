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

namespace eulerkreis::bild {

// bild/web/*.js as one strict-mode script, and bild/web/*.css as one
// style sheet.
extern const char *const kPageScript;
extern const char *const kPageStyle;

// The page's engine, graph/ and the programs' C++ as WebAssembly, in
// base64url (generated, empty without the toolchain). The page carries it
// as data before its script, not in it: as part of the script, the
// browser would parse its length as code before the page's first layout.
extern const char *const kPracticeModule;

} // namespace eulerkreis::bild
