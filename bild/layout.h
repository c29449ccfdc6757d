//===- layout.h - Where each vertex stands ------------------------------===//
//
// Graphviz places the vertices. The engine is chosen per graph: when every
// part of the graph is a cycle or a complete graph, circo puts each part on
// a circle, where such graphs are easiest to read and their symmetry shows;
// anything else gets neato, a spring layout (stress majorization), which
// keeps graph distances as drawing distances and, unlike fdp, gives the
// same drawing on every run. sfdp is made for thousands of vertices and
// has nothing to add at the size drawn here.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eulerkreis::bild {

struct Point {
  double x = 0;
  double y = 0;
};

struct Layout {
  std::string engine;    // "circo" or "neato"; empty for no vertices
  std::vector<Point> at; // per vertex, in drawing units, y downwards
  double width = 0;
  double height = 0;
  // How many edges Graphviz was given: the cost of the layout grows with
  // them, so a complete graph is given a circle through its vertices.
  std::size_t edgesGiven = 0;
};

// The radius of a vertex's circle in drawing units.
constexpr double kVertexRadius = 15;

// The engine for the graph of the entries of `a` other than 0.
std::string chooseEngine(const Matrix &a);

// Lays out every vertex of `a`, with an edge for every entry other than 0.
// Returns false with `error` set if Graphviz fails.
bool layOut(const Matrix &a, Layout &layout, std::string &error);

} // namespace eulerkreis::bild
