//===- engine.h - The page's engine: a graph as the program shows it ----===//
//
// The page is handed a graph as text (the dialogue's input or a saved
// session, read as the programs read them) and asks what the program would
// show for it: the section of the page, with the dialogue's lines, the
// notes and the drawing, and the facts the script steps through. The same
// code answers natively (the tests) and in the page, built for WebAssembly
// (engine_module.cpp). No Graphviz here: the vertices stand where the
// caller puts them, or on a circle.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/layout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eulerkreis::bild {

struct EngineAnswer {
  // Empty, or the one line the programs would report for the input, such
  // as: Zeile 3: keine ganze Zahl bei a( 0 , 2 ): "x".
  std::string error;
  std::int32_t graphs = 0; // how many graphs the input holds
  std::string section;     // the graph's section.graph, HTML
  std::string facts;       // its walk, as facts.h describes
  std::string svg;         // its drawing with the whole trail, as --svg
};

// Reads `input` and answers for its graph `number` (from 1; nothing but
// the count when it has no such graph), the vertices at `at` when it holds
// one point per vertex, else on a circle; the SVG file only when asked.
EngineAnswer answerFor(std::string_view input, std::int32_t number,
                       const std::vector<Point> &at, bool withSvg = false);

} // namespace eulerkreis::bild
