//===- section.h - One graph's section of the page ----------------------===//
//
// A `section.graph`: the heading, the drawing, the step controls, the
// dialogue's lines, the trail list and the notes. The program writes one
// for each graph of its input; the page's engine (built for WebAssembly)
// writes one for a graph the page is handed, with the same code.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/layout.h"
#include "bild/picture.h"

#include <string>

namespace eulerkreis::bild {

void appendSection(std::string &out, const Picture &p, const Layout &layout);

} // namespace eulerkreis::bild
