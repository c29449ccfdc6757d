//===- svg.h - The drawing of one graph ---------------------------------===//
//
// One drawing serves both outputs: inside the page, where the script moves
// its classes from step to step, and as a file of its own (--svg) for
// slides and print, where it shows the whole trail at once.
//
// Classes the page's script and its tests rely on: every edge is a
// `g.kante` with data-u, data-v (u < v) and data-nr (its place in the walk,
// 0 if never walked); every vertex a `g.knoten` with data-knoten. Entries
// other than 0 and 1 are `g.eintrag` and never change.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/layout.h"
#include "bild/picture.h"

#include <string>
#include <string_view>

namespace eulerkreis::bild {

enum class SvgMode {
  InPage, // an element of the page; the page holds the style
  File,   // a document of its own, with its style
};

// Appends the drawing, showing the whole walk.
void appendSvg(std::string &out, const Picture &picture, const Layout &layout,
               SvgMode mode);

// Appends a text element of class `cls` at `at` holding `text`, escaped:
// every text of the drawing goes through here.
void appendText(std::string &out, const char *cls, Point at,
                std::string_view text);

// The style rules of the drawing, shared by the page and the file.
extern const char *const kDrawingStyle;

} // namespace eulerkreis::bild
