//===- layout.cpp - Where each vertex stands ----------------------------===//
#include "bild/layout.h"

#include "dialogue/texts.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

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

bool dense(const Matrix &a) {
  std::size_t lines = 0;
  for (std::int32_t u = 0; u < a.size(); ++u)
    for (std::int32_t v = u + 1; v < a.size(); ++v)
      lines += a.at(u, v) != 0 ? 1U : 0U;
  return double(lines) > kDenseEdgesPerVertex * double(a.size());
}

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
  if (anyEdge && allRound)
    return "circo";
  return dense(a) ? "kreis" : "neato";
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

} // namespace

// circo takes minutes for a complete graph of 30 vertices, but places each
// part on one circle either way, so a cycle draws the same.
std::vector<std::pair<std::int32_t, std::int32_t>>
graphvizEdges(const Matrix &a, const std::string &engine) {
  std::vector<std::pair<std::int32_t, std::int32_t>> edges;
  const auto join = [&](std::int32_t u, std::int32_t v) {
    edges.emplace_back(u, v);
  };
  if (engine == "kreis")
    return edges;
  if (engine != "circo") {
    for (std::int32_t i = 0; i < a.size(); ++i)
      for (std::int32_t j = i + 1; j < a.size(); ++j)
        if (a.at(i, j) != 0)
          join(i, j);
    return edges;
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
  return edges;
}

namespace {

// Takes the positions Graphviz found, in drawing units, y downwards.
void takePositions(Agraph_t *graph, const std::vector<Agnode_t *> &nodes,
                   Layout &layout) {
  // Graphviz works in points; wider spacing leaves room for the numbers on
  // the edges and the degrees beside the vertices.
  const double scale = 1.6;
  const double margin = kMargin;
  const boxf box = GD_bb(graph);
  // Screens and slides are wider than high: a layout clearly higher than
  // wide is mirrored about its diagonal, or it would be drawn small. One
  // nearly square stays as it is, its labels set for it.
  const bool upright = box.UR.y - box.LL.y > 1.25 * (box.UR.x - box.LL.x);
  for (Agnode_t *node : nodes) {
    const pointf p = ND_coord(node);
    const Point at{(p.x - box.LL.x) * scale + margin,
                   (box.UR.y - p.y) * scale + margin};
    layout.at.push_back(upright ? Point{at.y, at.x} : at);
  }
  layout.width = (box.UR.x - box.LL.x) * scale + 2 * margin;
  layout.height = (box.UR.y - box.LL.y) * scale + 2 * margin;
  if (upright)
    std::swap(layout.width, layout.height);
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
  if (layout.engine == "kreis") {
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
  for (auto [i, j] : graphvizEdges(a, layout.engine)) {
    agedge(g.get(), nodes[static_cast<std::size_t>(i)],
           nodes[static_cast<std::size_t>(j)], nullptr, 1);
    ++layout.edgesGiven;
  }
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
