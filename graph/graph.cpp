//===- graph.cpp - Undirected graph with ordered neighbour lists --------===//
#include "graph/graph.h"

#include <algorithm>
#include <cassert>

namespace eulerkreis {
namespace {

std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i); }

std::int32_t clampVertices(std::int64_t vertices) {
  assert(vertices <= Graph::kMaxVertices &&
         "vertex count beyond the Graph's range");
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(vertices, 0, Graph::kMaxVertices));
}

} // namespace

Graph::Graph(std::int64_t vertices)
    : V(clampVertices(vertices)), graph(V), bridges_(V) {}

void Graph::reserve(std::span<const std::int32_t> degree) {
  graph.reserve(degree);
}

void Graph::addEdge(std::int32_t u, std::int32_t v) {
  assert(u != v && u >= 0 && v >= 0 && u < V && v < V && "bad edge");
  bridges_.joined(graph, graph.join(u, v));
}

void Graph::rmvEdge(std::int32_t u, std::int32_t v) {
  if (u < 0 || u >= V)
    return;
  Half h = graph.find(u, v);
  if (h == OrderedLists::kNone)
    return;
  graph.remove(h);
  graph.remove(h ^ 1);
  bridges_.parted(graph, u, v, h);
}

std::vector<std::int32_t> Graph::neighbours(std::int32_t u) const {
  return graph.neighbours(u);
}

std::int64_t Graph::DFSCount(std::int32_t v, std::vector<bool> &visited) const {
  // An explicit stack: a path of thousands of vertices would overflow the
  // call stack. Only the count is used, so the visiting order is free.
  std::vector<std::int32_t> stack{v};
  visited[index(v)] = true;
  std::int64_t count = 1;
  while (!stack.empty()) {
    std::int32_t x = stack.back();
    stack.pop_back();
    for (Half h : graph.slots(x)) {
      if (h == OrderedLists::kNone)
        continue;
      std::int32_t y = graph.to(h);
      if (visited[index(y)])
        continue;
      visited[index(y)] = true;
      ++count;
      stack.push_back(y);
    }
  }
  return count;
}

bool Graph::isValidNextEdge(std::int32_t u, std::int32_t v) {
  Half h = graph.find(u, v);
  assert(h != OrderedLists::kNone && "v is not in the list of u");
  if (graph.live(u) == 1)
    return true;
  // The walk's own test: a bridge is refused and moved to the end.
  class Unseen final : public WalkVisitor {
    // Never called: refuse() reports refusals, and takes no edge.
    void walked(std::int32_t, std::int32_t) override {}
  } unseen;
  if (refuse(h, unseen))
    return false;
  // Asked on its own, the test takes the edge out and puts it back: it
  // ends up last in both lists when it is no bridge too.
  graph.moveToEnd(h);
  graph.moveToEnd(h ^ 1);
  return true;
}

WalkWork Graph::work() const {
  WalkWork w = work_;
  w.bridge = bridges_.work();
  for (std::int32_t x = 0; x < V; ++x)
    w.weight += static_cast<std::uint64_t>(graph.room(x)) + 1;
  return w;
}

} // namespace eulerkreis
