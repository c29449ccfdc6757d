//===- graph.h - Undirected graph with ordered neighbour lists ----------===//
//
// The graph on which the Euler trail is walked. Each vertex has an ordered
// list of neighbours, and the order is behaviour: the walk tries neighbours
// by position in the live list, and its bridge test moves the tested edge to
// the end of both lists whatever the answer.
//
// Inside, an edge is two half-edges (h and h ^ 1), one in each endpoint's
// list. A list is an array of slots: appending takes the next slot, removing
// empties one, and the array is compacted when full or mostly empty. A
// Fenwick tree over the slots, built only for a vertex whose scan runs deep,
// finds the entry at a position in O(log d).
//
// Bridges are found by searching from both ends of the edge at once, which
// costs the smaller side when the edge is a bridge and usually a few steps
// when it is not. Removing edges never turns a bridge back into a
// non-bridge, so a found bridge is remembered.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/big_allocator.h"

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

  // Where printEulerTour starts: the lowest vertex with an odd list, 0 if
  // none is odd.
  [[nodiscard]] std::int32_t tourStart() const;
  // Walks from tourStart() by Fleury's rule, handing each edge it takes to
  // `visitor` and removing it.
  void printEulerTour(WalkVisitor &visitor);
  // The walk from u alone.
  void printEulerUtil(std::int32_t u, WalkVisitor &visitor);

private:
  using Half = std::int32_t;
  static constexpr std::int32_t kEmpty = -1;

  // A neighbour list: `cap` slots of the pool from `base` on, of which the
  // first `used` have been taken; kEmpty marks an entry removed since.
  struct List {
    std::int64_t base = 0;
    std::int32_t cap = 0;
    std::int32_t used = 0;
    std::int32_t live = 0; // entries in the list
    std::int32_t head = 0; // no live slot before this one
    bool counted = false;  // fenwick_ holds a tree over this list's room
  };
  struct Frame {
    std::int32_t vertex;
    std::int32_t next;
  };

  [[nodiscard]] std::int32_t owner(Half h) const {
    return half_[static_cast<std::size_t>(h ^ 1)].to;
  }
  [[nodiscard]] Half *slots(const List &list) {
    return pool_.data() + list.base;
  }
  [[nodiscard]] const Half *slots(const List &list) const {
    return pool_.data() + list.base;
  }
  [[nodiscard]] Half findHalf(std::int32_t u, std::int32_t v) const;
  void makeRoom(std::int32_t u);
  void append(Half h);
  void remove(Half h);
  void moveToEnd(Half h);
  void compact(std::int32_t u, std::int32_t capacity);
  Half entryAt(std::int32_t u, std::int32_t k);
  void buildFenwick(List &list);
  void fenwickAdd(const List &list, std::int32_t slot, std::int32_t delta);
  [[nodiscard]] std::int32_t fenwickFind(const List &list,
                                         std::int32_t k) const;
  bool rejectNextEdge(Half h, WalkVisitor &out);
  std::int32_t takeEdge(Half h, WalkVisitor &out);
  bool isBridge(Half h);
  bool searchSeparates(Half h);
  // Two fresh mark values (the one returned and the next) for a search.
  std::uint32_t newMarks();
  void setAdjacent(std::int32_t u, std::int32_t v, bool on);
  [[nodiscard]] bool fewOddLists(std::int32_t start);
  void walkSingleTrail(std::int32_t start, WalkVisitor &out);
  void walk(std::int32_t start, WalkVisitor &out);

  std::int32_t V;          // vertex count, 0 for none
  std::vector<List> graph; // the neighbour list of each vertex
  BigVector<Half> pool_;   // the slots of all lists
  // Beside pool_, for lists that need positions: a Fenwick tree of live
  // counts over each such list's room (node i + 1 at base + i).
  BigVector<std::int32_t> fenwick_;
  // Per half-edge, side by side since they are read together: the vertex
  // it leads to and its slot in its owner's list (kEmpty once removed).
  struct HalfEdge {
    std::int32_t to;
    std::int32_t slot;
  };
  BigVector<HalfEdge> half_;
  std::vector<std::uint8_t> bridge_; // per edge: known to be a bridge
  bool bridgesKnown_ = false;

  // Neighbour sets as bit rows, for the common-neighbour shortcut.
  std::size_t words_ = 0;
  std::vector<std::uint64_t> adjacent_;

  // Scratch for the searches.
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  std::vector<Frame> sideA_, sideB_;
};

} // namespace eulerkreis
