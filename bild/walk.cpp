//===- walk.cpp - The trail and the rule's decisions, step by step ------===//
#include "bild/walk.h"

#include "dialogue/build_graph.h"

namespace eulerkreis::bild {
namespace {

// The flagged vertices, ascending.
std::vector<std::int32_t> flagged(const std::vector<bool> &flags) {
  std::vector<std::int32_t> vertices;
  for (std::size_t x = 0; x < flags.size(); ++x)
    if (flags[x])
      vertices.push_back(static_cast<std::int32_t>(x));
  return vertices;
}

// Records the walk. `left_` mirrors what is left of the walked graph (each
// walked edge removed), so that a refusal's two parts are counted on the
// graph as it was then, by the graph's own reachability count; the order
// of its lists plays no part in that.
class Recorder final : public WalkVisitor {
public:
  Recorder(Walk &walk, Graph left) : walk_(walk), left_(std::move(left)) {}
  void walked(std::int32_t u, std::int32_t v) override {
    const bool only = left_.neighbours(u).size() == 1;
    left_.rmvEdge(u, v);
    walk_.steps.push_back({{u, v}, only, std::move(pending_)});
    pending_.clear();
  }
  void refused(std::int32_t u, std::int32_t v) override {
    Refusal r{{u, v}, {}, {}};
    left_.rmvEdge(u, v);
    const auto size = static_cast<std::size_t>(left_.vertexCount());
    std::vector<bool> sideOfU(size);
    std::vector<bool> sideOfV(size);
    left_.DFSCount(u, sideOfU);
    left_.DFSCount(v, sideOfV);
    left_.addEdge(u, v);
    r.sideOfU = flagged(sideOfU);
    r.sideOfV = flagged(sideOfV);
    pending_.push_back(std::move(r));
  }
  void finish() { walk_.refusedAtEnd = std::move(pending_); }

private:
  Walk &walk_;
  Graph left_;
  std::vector<Refusal> pending_;
};

} // namespace

Walk walkTrail(const Matrix &a) {
  Graph graph = buildGraph(a);

  Walk walk;
  walk.start = graph.tourStart();
  Recorder recorder(walk, buildGraph(a));
  graph.printEulerTour(recorder);
  recorder.finish();
  return walk;
}

} // namespace eulerkreis::bild
