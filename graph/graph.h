//===- graph.h - Undirected graph with ordered neighbour lists ----------===//
//
// The graph on which the Euler trail is walked, and the place where its
// three parts meet:
//  - ordered_lists.h: the neighbour lists, whose order is behaviour;
//  - bridges.h: whether an edge is a bridge of what is left;
//  - walk.cpp: the walk by Fleury's rule with its exact scan order, and
//    why it costs what it costs.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/bridges.h"
#include "graph/ordered_lists.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eulerkreis {

// Sees the walk as it happens; the graph itself writes nothing.
class WalkVisitor {
public:
  virtual ~WalkVisitor() = default;
  // The walk takes the edge from `u` to `v` and removes it.
  virtual void walked(std::int32_t u, std::int32_t v) = 0;
  // The rule refused the edge from `u` to `v`: a bridge of what is left,
  // while `u` has another edge. It moved to the end of both lists.
  virtual void refused(std::int32_t u, std::int32_t v) {
    static_cast<void>(u);
    static_cast<void>(v);
  }
};

// What the walk has done, beside the bridge test's own counts.
struct WalkWork {
  std::uint64_t tests = 0;    // edge tests by the scan rule
  std::uint64_t onlyEdge = 0; // of which at a vertex's only edge
  std::uint64_t noBridge = 0; // of which settled without a bridge test
  std::uint64_t refusals = 0; // edges refused
  std::uint64_t taken = 0;    // edges walked
  std::uint64_t frames = 0;   // frames kept (the course that may stall)
  // W of the bound in walk.cpp: the slots each list has room for, plus
  // one, summed over the vertices.
  std::uint64_t weight = 0;
  BridgeWork bridge;
};

// The names of addEdge, rmvEdge, DFSCount, isValidNextEdge, printEulerTour
// and printEulerUtil are fixed from outside this tree, so they keep them and
// their behaviour against its naming; they share the one bridge test and
// scan with the rest of the walk.
class Graph {
public:
  // The largest vertex count a Graph takes.
  static constexpr std::int64_t kMaxVertices = 1 << 20;

  // A graph on the vertices 0 to vertices - 1, without edges; none at all
  // for 0 or less. `vertices` must not exceed kMaxVertices.
  explicit Graph(std::int64_t vertices);

  // Optional: room for `degree[i]` entries in the list of vertex i, so that
  // building a large graph does not reallocate.
  void reserve(std::span<const std::int32_t> degree);

  // Appends v to the list of u, then u to the list of v. u and v must be
  // distinct vertices not yet joined.
  void addEdge(std::int32_t u, std::int32_t v);
  // Removes v from the list of u and u from the list of v; the other entries
  // keep their order. Without such an edge nothing changes.
  void rmvEdge(std::int32_t u, std::int32_t v);
  // Counts the vertices reachable from v (v included) that are not yet
  // flagged in `visited`, and flags them. `visited` holds one flag per vertex.
  std::int64_t DFSCount(std::int32_t v, std::vector<bool> &visited) const;

  // The neighbour list of u, in order.
  [[nodiscard]] std::vector<std::int32_t> neighbours(std::int32_t u) const;
  [[nodiscard]] std::int32_t vertexCount() const { return V; }

  // Whether the edge from u to v (v in the list of u) may be walked next:
  // yes when it is u's only edge or not a bridge. Unless it is the only
  // edge, it moves to the end of both lists.
  bool isValidNextEdge(std::int32_t u, std::int32_t v);

  // The edge the walk would take next on arriving at u: its scan of u's
  // list from the first position, by its own tests, moving each refused
  // edge to the end of both lists (and telling `visitor`) as the walk does,
  // but taking nothing; the accepted edge stays where it stands. The vertex
  // it leads to, or -1 when every test refuses or u has no edge.
  std::int32_t nextEdge(std::int32_t u, WalkVisitor &visitor);

  // Where printEulerTour starts: the lowest vertex with an odd list, 0 if
  // none is odd.
  [[nodiscard]] std::int32_t tourStart() const;
  // Walks from tourStart() by Fleury's rule, handing each edge it takes to
  // `visitor` and removing it.
  void printEulerTour(WalkVisitor &visitor);
  // The walk from u alone.
  void printEulerUtil(std::int32_t u, WalkVisitor &visitor);

  // How much the searches that find a way round may spend before the
  // forest answers instead, as Bridges::setForestBudget: 0 has the forest
  // answer from the first question, so that tests hold it to the plain
  // rule on every graph.
  void setForestBudget(std::uint64_t multiple) {
    bridges_.setForestBudget(multiple);
  }
  // The sample of the rule for sparse graphs, as Bridges::setForestSample.
  void setForestSample(std::uint64_t searches) {
    bridges_.setForestSample(searches);
  }
  // The least degree of a core's vertex, as Bridges::setCoreDegree.
  void setCoreDegree(std::int32_t degree) { bridges_.setCoreDegree(degree); }

  // What the walks and tests so far have done.
  [[nodiscard]] WalkWork work() const;

private:
  using Half = OrderedLists::Half;
  bool refuse(Half h, WalkVisitor &out);
  std::int32_t take(Half h, WalkVisitor &out);
  // The trail's end when the walk from `start` is one trail through its
  // whole part, -1 when it may stall.
  std::int32_t singleTrailEnd(std::int32_t start);
  void walkSingleTrail(std::int32_t start, std::int32_t end, WalkVisitor &out);
  void walkWithFrames(std::int32_t start, WalkVisitor &out);

  std::int32_t V;     // vertex count, 0 for none
  OrderedLists graph; // the neighbour list of each vertex
  Bridges bridges_;
  WalkWork work_;
};

} // namespace eulerkreis
