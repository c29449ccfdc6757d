//===- layout.cpp - Where each vertex stands ----------------------------===//
#include "bild/layout.h"

#include "dialogue/texts.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace eulerkreis::bild {
namespace {

// The cgraph interface predates const.
char *text(const char *s) { return const_cast<char *>(s); }

// A part of the graph of the entries other than 0.
struct Part {
  std::vector<std::int32_t> vertices; // ascending
  bool cycle = false;                 // a cycle of 3 or more
  bool complete = false;              // a complete graph on 3 or more

  [[nodiscard]] bool round() const { return cycle || complete; }
};

// The vertices of the part of `s`, in ascending order; marks them seen.
std::vector<std::int32_t> partOf(const Matrix &a, std::int32_t s,
                                 std::vector<bool> &seen) {
  std::vector<std::int32_t> part{s};
  seen[static_cast<std::size_t>(s)] = true;
  for (std::size_t k = 0; k < part.size(); ++k)
    for (std::int32_t v = 0; v < a.size(); ++v)
      if (a.at(part[k], v) != 0 && !seen[static_cast<std::size_t>(v)]) {
        seen[static_cast<std::size_t>(v)] = true;
        part.push_back(v);
      }
  std::sort(part.begin(), part.end());
  return part;
}

// Every part with its shape.
std::vector<Part> parts(const Matrix &a) {
  std::vector<Part> result;
  std::vector<bool> seen(static_cast<std::size_t>(a.size()));
  for (std::int32_t s = 0; s < a.size(); ++s) {
    if (seen[static_cast<std::size_t>(s)])
      continue;
    Part part{partOf(a, s, seen)};
    const auto size = static_cast<std::int32_t>(part.vertices.size());
    part.cycle = part.complete = size >= 3;
    for (std::int32_t u : part.vertices) {
      std::int32_t degree = 0;
      for (std::int32_t v : part.vertices)
        degree += a.at(u, v) != 0 ? 1 : 0;
      part.complete = part.complete && degree == size - 1;
      part.cycle = part.cycle && degree == 2;
    }
    result.push_back(std::move(part));
  }
  return result;
}

// One context for the whole run: making one reads the plugin
// configuration, which takes a third of a second.
GVC_t *context() {
  static GVC_t *const gvc = gvContext();
  return gvc;
}

struct GraphDeleter {
  void operator()(Agraph_t *g) const { agclose(g); }
};

} // namespace

std::string chooseEngine(const Matrix &a) {
  bool allRound = true;
  bool anyEdge = false;
  for (const Part &part : parts(a)) {
    if (part.vertices.size() == 1)
      continue;
    anyEdge = true;
    allRound = allRound && part.round();
  }
  return anyEdge && allRound ? "circo" : "neato";
}

namespace {

using GraphHandle = std::unique_ptr<Agraph_t, GraphDeleter>;

// A graph for Graphviz with the drawing's attributes and a node for every
// vertex of `a`, named by its number.
GraphHandle openGraph(const Matrix &a, std::vector<Agnode_t *> &nodes) {
  GraphHandle g(agopen(text("bild"), Agundirected, nullptr));
  if (!g) // only without memory, as gvContext() below; no test gets here
    return g;
  Agraph_t *graph = g.get();
  agattr(graph, AGRAPH, text("overlap"), text("false"));
  agattr(graph, AGRAPH, text("sep"), text("+10"));
  agattr(graph, AGRAPH, text("pack"), text("true"));
  agattr(graph, AGRAPH, text("splines"), text("false"));
  agattr(graph, AGRAPH, text("start"), text("1"));
  agattr(graph, AGNODE, text("shape"), text("circle"));
  agattr(graph, AGNODE, text("fixedsize"), text("true"));
  // A vertex and the room for its degree beside it, in inches.
  agattr(graph, AGNODE, text("width"), text("0.6"));
  agattr(graph, AGNODE, text("height"), text("0.6"));
  agattr(graph, AGNODE, text("label"), text(""));
  agattr(graph, AGEDGE, text("len"), text("1.3"));
  for (std::int32_t i = 0; i < a.size(); ++i) {
    std::string name = std::to_string(i);
    nodes.push_back(agnode(graph, name.data(), 1));
  }
  return g;
}

// The edges Graphviz is given: every entry other than 0, except that for
// circo a complete part is given a cycle through its vertices in ascending
// order. circo takes minutes for a complete graph of 30 vertices, but
// places each part on one circle either way, so the drawing is the same.
template <class Join>
void joinEdges(const Matrix &a, const std::string &engine, Join join) {
  if (engine != "circo") {
    for (std::int32_t i = 0; i < a.size(); ++i)
      for (std::int32_t j = i + 1; j < a.size(); ++j)
        if (a.at(i, j) != 0)
          join(i, j);
    return;
  }
  for (const Part &part : parts(a)) {
    const std::vector<std::int32_t> &vs = part.vertices;
    if (vs.size() < 3)
      continue;
    if (!part.cycle) {
      for (std::size_t k = 0; k < vs.size(); ++k)
        join(vs[k], vs[(k + 1) % vs.size()]);
      continue;
    }
    for (std::int32_t u : vs)
      for (std::int32_t v : vs)
        if (u < v && a.at(u, v) != 0)
          join(u, v);
  }
}

// Room around the vertices for their degrees and marks.
constexpr double kMargin = 2 * kVertexRadius + 40;

// Takes the positions Graphviz found, in drawing units, y downwards.
void takePositions(Agraph_t *graph, const std::vector<Agnode_t *> &nodes,
                   Layout &layout) {
  // Graphviz works in points; wider spacing leaves room for the numbers on
  // the edges and the degrees beside the vertices.
  const double scale = 1.6;
  const double margin = kMargin;
  const boxf box = GD_bb(graph);
  for (Agnode_t *node : nodes) {
    const pointf p = ND_coord(node);
    layout.at.push_back(
        {(p.x - box.LL.x) * scale + margin, (box.UR.y - p.y) * scale + margin});
  }
  layout.width = (box.UR.x - box.LL.x) * scale + 2 * margin;
  layout.height = (box.UR.y - box.LL.y) * scale + 2 * margin;
}

// All vertices on one circle in their order, far enough apart for their
// degrees to stand between them.
void placeOnCircle(std::int32_t n, Layout &layout) {
  const double spacing = 4 * kVertexRadius + 6;
  const double radius =
      std::max(3 * kVertexRadius, double(n) * spacing / (2 * std::numbers::pi));
  const double centre = kMargin + radius;
  for (std::int32_t u = 0; u < n; ++u) {
    // From the top, clockwise.
    const double angle = 2 * std::numbers::pi * double(u) / double(n);
    layout.at.push_back(
        {centre + radius * std::sin(angle), centre - radius * std::cos(angle)});
  }
  layout.width = layout.height = 2 * centre;
}

double distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Distance from p to the segment from a to b.
double toSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

// The distance from the line u-v, drawn through `control` if bent, to the
// nearest vertex other than u and v; the curve is measured as a polyline
// fine enough to be off by well under a unit at the drawing's sizes.
double clearance(const Layout &layout, std::int32_t u, std::int32_t v,
                 bool bent, Point control, double enough) {
  constexpr int kPieces = 24;
  const Point a = layout.at[static_cast<std::size_t>(u)];
  const Point b = layout.at[static_cast<std::size_t>(v)];
  Point lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  Point hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  if (bent) {
    lo = {std::min(lo.x, control.x), std::min(lo.y, control.y)};
    hi = {std::max(hi.x, control.x), std::max(hi.y, control.y)};
  }
  double nearest = 1e300;
  for (std::size_t w = 0; w < layout.at.size(); ++w) {
    if (w == static_cast<std::size_t>(u) || w == static_cast<std::size_t>(v))
      continue;
    const Point p = layout.at[w];
    // The curve lies inside the box of its three points.
    if (p.x < lo.x - enough || p.x > hi.x + enough || p.y < lo.y - enough ||
        p.y > hi.y + enough)
      continue;
    if (!bent) {
      nearest = std::min(nearest, toSegment(p, a, b));
      continue;
    }
    Point from = a;
    for (int k = 1; k <= kPieces; ++k) {
      const Point to = onCurve(a, control, b, double(k) / kPieces);
      nearest = std::min(nearest, toSegment(p, from, to));
      from = to;
    }
  }
  return nearest;
}

// Routes the line u-v: straight if that keeps clear of every other vertex,
// else bent by the smallest control offset that does, trying the side
// towards `middle` first. Returns whether the line keeps clear.
bool route(const Layout &layout, std::int32_t u, std::int32_t v, Point middle,
           Route &r) {
  const Point a = layout.at[static_cast<std::size_t>(u)];
  const Point b = layout.at[static_cast<std::size_t>(v)];
  r = {u, v, false, {}, clearance(layout, u, v, false, {}, kLineClearance)};
  if (r.clearance >= kLineClearance)
    return true;
  const double length = std::max(distance(a, b), 1.0);
  const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Point normal{-(b.y - a.y) / length, (b.x - a.x) / length};
  if (normal.x * (middle.x - mid.x) + normal.y * (middle.y - mid.y) < 0)
    normal = {-normal.x, -normal.y};
  // A quadratic curve reaches half its control offset; up to a bend as
  // deep as the line is long.
  const double step = kVertexRadius;
  const int steps = static_cast<int>(std::ceil(2 * length / step));
  Route best = r;
  for (int k = 1; k <= steps; ++k)
    for (double side : {1.0, -1.0}) {
      const double offset = side * step * k;
      const Point c{mid.x + normal.x * offset, mid.y + normal.y * offset};
      const double clear = clearance(layout, u, v, true, c, kLineClearance);
      if (clear > best.clearance)
        best = {u, v, true, c, clear};
      if (clear >= kLineClearance) {
        r = best;
        return true;
      }
    }
  // No graph of the tests makes a layout leave a vertex that no bend gets
  // round; what follows from here (the circle instead) stays for the one
  // that would.
  r = best;
  return false;
}

// Routes every line; returns how many could not keep clear.
std::size_t routeAll(const Matrix &a, Layout &layout) {
  layout.routes.clear();
  Point middle{layout.width / 2, layout.height / 2};
  std::size_t blocked = 0;
  for (std::int32_t u = 0; u < a.size(); ++u)
    for (std::int32_t v = u + 1; v < a.size(); ++v)
      if (a.at(u, v) != 0) {
        Route r;
        if (!route(layout, u, v, middle, r))
          ++blocked;
        layout.routes.push_back(r);
      }
  return blocked;
}

void pointOutward(Layout &layout, bool circle) {
  layout.outward.clear();
  const Point middle{layout.width / 2, layout.height / 2};
  for (const Point p : layout.at) {
    const double d = distance(p, middle);
    layout.outward.push_back(
        circle && d > 0 ? Point{(p.x - middle.x) / d, (p.y - middle.y) / d}
                        : Point{0, 1});
  }
}

bool dense(const Matrix &a) {
  std::size_t lines = 0;
  for (std::int32_t u = 0; u < a.size(); ++u)
    for (std::int32_t v = u + 1; v < a.size(); ++v)
      lines += a.at(u, v) != 0 ? 1U : 0U;
  return double(lines) > kDenseEdgesPerVertex * double(a.size());
}

} // namespace

Point onCurve(Point a, Point c, Point b, double t) {
  const double s = 1 - t;
  return {s * s * a.x + 2 * s * t * c.x + t * t * b.x,
          s * s * a.y + 2 * s * t * c.y + t * t * b.y};
}

const Route *Layout::route(std::int32_t u, std::int32_t v) const {
  auto it = std::lower_bound(
      routes.begin(), routes.end(), std::pair{u, v},
      [](const Route &r, std::pair<std::int32_t, std::int32_t> key) {
        return std::pair{r.u, r.v} < key;
      });
  return it != routes.end() && it->u == u && it->v == v ? &*it : nullptr;
}

namespace {

// Lays `a` out on one circle of its own.
void layOutOnCircle(const Matrix &a, Layout &layout) {
  layout.engine = "kreis";
  layout.at.clear();
  layout.edgesGiven = 0;
  placeOnCircle(a.size(), layout);
  routeAll(a, layout);
  pointOutward(layout, true);
}

} // namespace

bool layOut(const Matrix &a, Layout &layout, std::string &error) {
  layout = {};
  if (a.size() == 0) {
    layout.width = 2 * kVertexRadius;
    layout.height = 2 * kVertexRadius;
    return true;
  }
  layout.engine = chooseEngine(a);
  if (layout.engine == "neato" && dense(a)) {
    layOutOnCircle(a, layout);
    return true;
  }

  // Warnings would go to standard error on their own; failures are told
  // by the return values.
  agseterr(AGMAX);
  GVC_t *gvc = context();
  std::vector<Agnode_t *> nodes;
  GraphHandle g = openGraph(a, nodes);
  if (!gvc || !g) {
    error = eulerkreis::text::kGraphvizNotReady;
    return false;
  }
  joinEdges(a, layout.engine, [&](std::int32_t i, std::int32_t j) {
    agedge(g.get(), nodes[static_cast<std::size_t>(i)],
           nodes[static_cast<std::size_t>(j)], nullptr, 1);
    ++layout.edgesGiven;
  });
  if (gvLayout(gvc, g.get(), layout.engine.c_str()) != 0) {
    error = eulerkreis::text::fill(eulerkreis::text::kGraphvizFailed,
                                   {layout.engine});
    return false;
  }
  takePositions(g.get(), nodes, layout);
  gvFreeLayout(gvc, g.get());
  // A spring layout can leave a vertex where no curve gets round it; the
  // circle always has a way round, towards the middle.
  if (routeAll(a, layout) != 0 && layout.engine == "neato") {
    layOutOnCircle(a, layout);
    return true;
  }
  pointOutward(layout, layout.engine == "circo");
  return true;
}

} // namespace eulerkreis::bild
