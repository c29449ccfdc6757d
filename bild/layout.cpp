//===- layout.cpp - Where each vertex stands ----------------------------===//
#include "bild/layout.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <memory>

namespace eulerkreis::bild {
namespace {

// The cgraph interface predates const.
char *text(const char *s) { return const_cast<char *>(s); }

// The vertices of each part, each part in ascending order.
std::vector<std::vector<std::int32_t>> parts(const TypedMatrix &a) {
  std::vector<std::vector<std::int32_t>> result;
  std::vector<bool> seen(static_cast<std::size_t>(a.n));
  for (std::int32_t s = 0; s < a.n; ++s) {
    if (seen[static_cast<std::size_t>(s)])
      continue;
    std::vector<std::int32_t> part{s};
    seen[static_cast<std::size_t>(s)] = true;
    for (std::size_t k = 0; k < part.size(); ++k)
      for (std::int32_t v = 0; v < a.n; ++v)
        if (a.at(part[k], v) != 0 && !seen[static_cast<std::size_t>(v)]) {
          seen[static_cast<std::size_t>(v)] = true;
          part.push_back(v);
        }
    std::sort(part.begin(), part.end());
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

std::string chooseEngine(const TypedMatrix &a) {
  bool allRound = true;
  bool anyEdge = false;
  for (const std::vector<std::int32_t> &part : parts(a)) {
    if (part.size() == 1)
      continue;
    anyEdge = true;
    auto size = static_cast<std::int32_t>(part.size());
    bool complete = size >= 3;
    bool cycle = size >= 3;
    for (std::int32_t u : part) {
      std::int32_t degree = 0;
      for (std::int32_t v : part)
        degree += a.at(u, v) != 0 ? 1 : 0;
      complete = complete && degree == size - 1;
      cycle = cycle && degree == 2;
    }
    allRound = allRound && (complete || cycle);
  }
  return anyEdge && allRound ? "circo" : "neato";
}

bool layOut(const TypedMatrix &a, Layout &layout, std::string &error) {
  layout = {};
  if (a.n == 0) {
    layout.width = 2 * kVertexRadius;
    layout.height = 2 * kVertexRadius;
    return true;
  }
  layout.engine = chooseEngine(a);

  // Warnings would go to standard error on their own; failures are told
  // by the return values.
  agseterr(AGMAX);
  GVC_t *gvc = context();
  std::unique_ptr<Agraph_t, GraphDeleter> g(
      agopen(text("bild"), Agundirected, nullptr));
  if (!gvc || !g) {
    error = "Graphviz nicht bereit";
    return false;
  }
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

  std::vector<Agnode_t *> nodes;
  for (std::int32_t i = 0; i < a.n; ++i) {
    std::string name = std::to_string(i);
    nodes.push_back(agnode(graph, name.data(), 1));
  }
  auto join = [&](std::int32_t i, std::int32_t j) {
    agedge(graph, nodes[static_cast<std::size_t>(i)],
           nodes[static_cast<std::size_t>(j)], nullptr, 1);
    ++layout.edgesGiven;
  };
  if (layout.engine == "circo") {
    // circo takes minutes for a complete graph of 30 vertices, but places
    // each part on one circle either way: a cycle through each part, in
    // its own order for a cycle and ascending for a complete graph, gives
    // the same drawing at once.
    for (const std::vector<std::int32_t> &part : parts(a)) {
      if (part.size() < 3)
        continue;
      bool cycle = true;
      for (std::int32_t u : part) {
        std::int32_t degree = 0;
        for (std::int32_t v : part)
          degree += a.at(u, v) != 0 ? 1 : 0;
        cycle = cycle && degree == 2;
      }
      if (!cycle) {
        for (std::size_t k = 0; k < part.size(); ++k)
          join(part[k], part[(k + 1) % part.size()]);
        continue;
      }
      for (std::int32_t u : part)
        for (std::int32_t v : part)
          if (u < v && a.at(u, v) != 0)
            join(u, v);
    }
  } else {
    for (std::int32_t i = 0; i < a.n; ++i)
      for (std::int32_t j = i + 1; j < a.n; ++j)
        if (a.at(i, j) != 0)
          join(i, j);
  }

  if (gvLayout(gvc, graph, layout.engine.c_str()) != 0) {
    error = "Graphviz kann den Graphen nicht anordnen (" + layout.engine + ")";
    return false;
  }
  // Graphviz works in points; wider spacing leaves room for the numbers on
  // the edges and the degrees beside the vertices.
  const double scale = 1.6;
  const double margin = 2 * kVertexRadius + 12;
  boxf box = GD_bb(graph);
  for (Agnode_t *node : nodes) {
    pointf p = ND_coord(node);
    layout.at.push_back(
        {(p.x - box.LL.x) * scale + margin, (box.UR.y - p.y) * scale + margin});
  }
  layout.width = (box.UR.x - box.LL.x) * scale + 2 * margin;
  layout.height = (box.UR.y - box.LL.y) * scale + 2 * margin;
  gvFreeLayout(gvc, graph);
  return true;
}

} // namespace eulerkreis::bild
