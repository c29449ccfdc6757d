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
// A graph with many edges for its vertices is put on one circle in the
// order of the vertices, without Graphviz: a spring layout of a dense graph
// packs vertices into the middle, where no line can get round them.
//
// Then every line is routed: straight where it passes every other vertex
// with room to spare, else a quadratic curve bent just far enough to the
// side (towards the middle on a circle) to keep clear of them all.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eulerkreis::bild {

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(Point, Point) = default;
};

// How the line of an entry other than 0 between u < v is drawn: straight,
// or a quadratic Bézier curve through the control point.
struct Route {
  std::int32_t u = 0;
  std::int32_t v = 0;
  bool bent = false;
  Point control;
  double clearance = 0; // to the nearest vertex the line does not end at
};

struct Layout {
  // "circo", "neato", or "kreis" (one circle, placed here); empty for no
  // vertices
  std::string engine;
  std::vector<Point> at; // per vertex, in drawing units, y downwards
  double width = 0;
  double height = 0;
  // How many edges Graphviz was given: the cost of the layout grows with
  // them, so a complete graph is given a circle through its vertices.
  std::size_t edgesGiven = 0;
  // Every entry other than 0, ordered by (u, v).
  std::vector<Route> routes;
  // Per vertex, the unit vector pointing to the free side, where its
  // degree goes: away from the middle on a circle, else down.
  std::vector<Point> outward;

  // The route of u-v, u < v; nullptr if there is no such entry.
  [[nodiscard]] const Route *route(std::int32_t u, std::int32_t v) const;
};

// The radius of a vertex's circle in drawing units.
constexpr double kVertexRadius = 15;
// How close a line may pass a vertex it does not end at, centre to line.
constexpr double kLineClearance = kVertexRadius + 5;
// More edges per vertex than this and the vertices go on one circle.
constexpr double kDenseEdgesPerVertex = 3;

// The point at t of the quadratic curve from a via c to b.
Point onCurve(Point a, Point c, Point b, double t);

// Room around the vertices for their degrees and marks.
constexpr double kMargin = 2 * kVertexRadius + 40;

// From here on in routes.cpp, without Graphviz.

// Routes every line of `a` (every entry other than 0) between the vertices
// where `layout` has them; returns how many could not keep clear.
// A route depends on the vertices' places alone: those of `before`, if
// its vertices stand exactly where the layout's do, are taken as they are.
std::size_t routeAll(const Matrix &a, Layout &layout,
                     const Layout *before = nullptr);

// Sets `outward`: away from the middle on a circle, else down.
void pointOutward(Layout &layout, bool circle);

// Lays `a` out on one circle of its own, in vertex order from the top.
void layOutOnCircle(const Matrix &a, Layout &layout);

// Lays `a` out with its vertices at `at` (drawing units, one per vertex,
// y downwards), as a caller placed them.
void layOutAt(const Matrix &a, std::vector<Point> at, Layout &layout,
              const Layout *before = nullptr);

// How the graph of the entries of `a` other than 0 is laid out: "circo"
// when every part with a line is a cycle or a complete graph, else "kreis"
// when it is dense, else "neato".
std::string chooseEngine(const Matrix &a);

// The edges Graphviz is given for `engine`, each (u, v) once: every entry
// other than 0 for neato; for circo, per part, its own lines if it is a
// cycle, else a cycle through its vertices in ascending order; none for
// "kreis".
std::vector<std::pair<std::int32_t, std::int32_t>>
graphvizEdges(const Matrix &a, const std::string &engine);

// Lays out every vertex of `a`, with an edge for every entry other than 0,
// and routes the lines. Returns false with `error` set if Graphviz fails.
bool layOut(const Matrix &a, Layout &layout, std::string &error);

} // namespace eulerkreis::bild
