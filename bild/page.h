//===- page.h - The HTML page -------------------------------------------===//
//
// One self-contained page for all graphs of the input: the drawings inline,
// the style and the script inline, nothing fetched from anywhere (its
// Content-Security-Policy forbids every load). Each graph is a
// `section.graph` that steps through its walk with buttons or the arrow
// keys; what the script needs it reads from data attributes holding only
// numbers.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/layout.h"
#include "bild/picture.h"

#include <string>
#include <vector>

namespace eulerkreis::bild {

struct Drawing {
  Picture picture;
  Layout layout;
};

// Appends the whole page.
void appendPage(std::string &out, const std::vector<Drawing> &drawings);

} // namespace eulerkreis::bild
