//===- build_graph.cpp - The graph the trail is walked on ----------------===//
#include "dialogue/build_graph.h"

#include <vector>

namespace eulerkreis {

Graph buildGraph(const Matrix &a) {
  const std::int32_t n = a.size();
  Graph graph(n);
  graph.reserve(a.onesPerRow());
  std::vector<std::int32_t> columns;
  for (std::int32_t i = 0; i < n; ++i) {
    a.onesRightOf(i, columns);
    for (std::int32_t j : columns)
      graph.addEdge(i, j);
  }
  return graph;
}

} // namespace eulerkreis
