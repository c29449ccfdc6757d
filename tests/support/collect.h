// A walk visitor that keeps what the walk reports (every edge taken and
// every refusal, in order), and a graph built from a list of edges.
#pragma once

#include "graph/graph.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace eulerkreis::support {

class Collect final : public WalkVisitor {
public:
  using Line = std::pair<std::int32_t, std::int32_t>;

  void walked(std::int32_t u, std::int32_t v) override {
    lines.emplace_back(u, v);
  }
  void refused(std::int32_t u, std::int32_t v) override {
    refusals.emplace_back(u, v);
  }
  std::vector<Line> lines;
  std::vector<Line> refusals;
};

// The graph on n vertices with `edges` added in order.
template <class Edges> Graph graphOf(std::int32_t n, const Edges &edges) {
  Graph g(n);
  for (auto [u, v] : edges)
    g.addEdge(u, v);
  return g;
}

} // namespace eulerkreis::support
