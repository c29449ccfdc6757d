//===- connectivity.h - Which vertices stay joined as edges go ----------===//
//
// A spanning forest of what is left, kept up to date as edges go, after
// Holm, de Lichtenberg and Thorup: the bridge test's answer once its
// searches have spent their budget (bridges.h), because a search that
// finds a way round has no bound of its own better than the whole piece.
//
//  - Every edge has a level, 0 when it comes in, raised by one at a time,
//    never lowered. F_i is the forest of the forest edges of level i or
//    more; each of its trees holds at most n / 2^i vertices, so no level
//    exceeds log2 n.
//  - Every non-forest edge of level i joins two vertices of one tree of
//    F_i. So an edge outside the forest lies on a cycle: it is no bridge.
//  - A forest edge of level l that goes splits a tree of F_0 ... F_l. From
//    l down to 0, the smaller side at level i (at most half its tree) has
//    its level-i forest edges raised, which keeps the first rule, and its
//    level-i non-forest edges looked at one by one: one that reaches the
//    other side joins them again at levels 0 to i, one that does not is
//    raised (both its ends now lie in one tree of F_i+1). Each look either
//    ends the search or raises an edge, and an edge is raised at most
//    log2 n times while it stays, so a deletion costs O(log^2 n) amortized.
//  - Each F_i is held as Euler tours in splay trees: a node per vertex, two
//    per forest edge (one each way), each subtree knowing its vertex count
//    and whether it holds a level-i forest edge or a vertex with level-i
//    non-forest edges, so that either is found in O(log n) amortized.
//
//  - Beside the lists' edges it holds stand-ins of its own (addStandIn),
//    which may meet at n / 2 vertices of its own (centre()): the bridge
//    test puts a dense part's edges into it as a star of those.
//
// Work is counted in splay rotations, splays and joins; what they come to
// is stated with the walk's cost at the top of walk.cpp. Memory, once
// built: 13 bytes an edge of the lists, 8 more an edge it holds and
// 8 (log2 n + 2) a forest edge, plus 4.5n splay nodes of 20 bytes a level
// in use.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/big_allocator.h"
#include "graph/ordered_lists.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace eulerkreis {

// What the forest has done; every count only grows.
struct ForestWork {
  std::uint64_t builds = 0;       // times it was built over what is left
  std::uint64_t inserts = 0;      // edges put in at level 0, the builds' too
  std::uint64_t standIns = 0;     // of which stand-ins
  std::uint64_t erases = 0;       // edges taken out
  std::uint64_t cuts = 0;         // of which forest edges
  std::uint64_t raises = 0;       // an edge's level raised by one
  std::uint64_t splays = 0;       // splay operations
  std::uint64_t joins = 0;        // trees joined or built a node at a time
  std::uint64_t rotations = 0;    // single rotations of the splays
  std::uint64_t largestLevel = 0; // the highest level an edge reached
};

class Connectivity {
public:
  using Half = OrderedLists::Half;

  explicit Connectivity(std::int32_t vertices);

  // Builds the forest over every edge the lists hold but those marked in
  // `leftOut` (one bit per edge, h / 2), each at level 0. The lists must
  // stay the graph's own: their ends are read later.
  // With `core` (one entry per vertex, -1 for none), edges whose two ends
  // share a core are left out too, and the lists of vertices marked in
  // `innerOnly` (all their edges left out) are not read.
  void build(const OrderedLists &lists,
             const std::vector<std::uint64_t> &leftOut,
             const std::vector<std::int32_t> *core = nullptr,
             const std::vector<bool> *innerOnly = nullptr);
  // Drops everything; built() is false afterwards.
  void clear();
  [[nodiscard]] bool built() const { return !levels_.empty(); }

  // Whether h's edge is held, and whether as a forest edge.
  [[nodiscard]] bool holds(Half h) const { return state(h) != kAbsent; }
  [[nodiscard]] bool inForest(Half h) const { return state(h) >= 0; }

  // Takes h's edge out (it must be held); returns whether its two ends
  // are still joined by what is held.
  bool erase(Half h);
  // Puts h's edge back at level 0 outside the forest; its ends must be
  // joined by what is held (as erase() just said).
  void restoreJoined(Half h);
  // An edge a-b of the forest's own, in no list, put in at level 0 (in
  // the forest if a and b are not joined yet): a stand-in for edges left
  // out, taken out by erase() like any other. At most n of them a build.
  Half addStandIn(std::int32_t a, std::int32_t b);
  // A vertex of the forest's own that no list has, for stand-ins to meet
  // at: i below n / 2.
  [[nodiscard]] std::int32_t centre(std::int32_t i) const { return V + i; }

  [[nodiscard]] const ForestWork &work() const { return work_; }
  // The levels a forest may need: floor(log2 (n + n / 2)) + 1, its
  // centres counted.
  [[nodiscard]] std::int32_t levels() const { return maxLevels_; }

private:
  static constexpr std::int32_t kAbsent = -1;
  static constexpr std::int32_t kNonForest = -2;
  static constexpr std::uint8_t kForestBit = 1; // a forest edge of this level
  static constexpr std::uint8_t kListBit = 2;   // a vertex with non-forest ones

  struct Node {
    std::int32_t left = -1, right = -1, parent = -1;
    std::int32_t vertices = 0; // vertex nodes in the subtree
    std::uint8_t own = 0, all = 0;
  };
  // One level: vertex nodes 0 to n - 1, then arc pairs (a: owner(h) to
  // to(h), a + 1 back), and the level's non-forest halves per vertex.
  struct Level {
    std::vector<Node> node;
    std::vector<Half> arcHalf; // per pair
    std::vector<std::int32_t> freePairs;
    std::vector<std::vector<Half>> nonForest;
  };

  [[nodiscard]] std::int32_t state(Half h) const {
    auto e = static_cast<std::size_t>(h / 2);
    return e < record_.size() ? record_[e] : kAbsent;
  }
  [[nodiscard]] std::int32_t toOf(Half h) const {
    return h < standInBase_
               ? lists_->to(h)
               : standInTo_[static_cast<std::size_t>(h - standInBase_)];
  }
  [[nodiscard]] std::int32_t ownerOf(Half h) const { return toOf(h ^ 1); }

  std::int32_t &pairAt(std::int32_t record, std::int32_t i) {
    return pairs_[static_cast<std::size_t>(record) *
                      static_cast<std::size_t>(maxLevels_) +
                  static_cast<std::size_t>(i)];
  }
  Level &level(std::int32_t i);
  void update(Level &l, std::int32_t x);
  void rotate(Level &l, std::int32_t x);
  void splay(Level &l, std::int32_t x);
  std::int32_t join(Level &l, std::int32_t a, std::int32_t b);
  std::int32_t reroot(Level &l, std::int32_t x);
  bool joined(Level &l, std::int32_t u, std::int32_t v);
  std::int32_t treeVertices(Level &l, std::int32_t x);
  std::int32_t findFlag(Level &l, std::int32_t x, std::uint8_t bit);
  void setOwn(Level &l, std::int32_t x, std::uint8_t bit, bool on);
  std::int32_t newPair(Level &l, Half h);
  void link(std::int32_t i, Half h);
  // Splays x and cuts its tree on both sides of it: the roots of what came
  // before and after x (-1 for none). x keeps its stale child links, for
  // the caller to drop.
  std::pair<std::int32_t, std::int32_t> splitAround(Level &l, std::int32_t x);
  void cut(std::int32_t i, std::int32_t pair);

  void addNonForest(Half h, std::int32_t i);
  void removeNonForest(Half h, std::int32_t i);
  void makeForest(Half h, std::int32_t top);
  std::int32_t newRecord();

  const OrderedLists *lists_ = nullptr;
  std::int32_t V;
  // Nodes for vertices: the graph's V, then n / 2 centres (centre()).
  std::int32_t vertexNodes_;
  std::int32_t maxLevels_;
  std::vector<Level> levels_;
  // Levels and places are written before they are read: left unset, so
  // that on a graph whose cores keep most edges out their pages are
  // never touched.
  BigUnsetVector<std::uint8_t> level_; // per edge
  BigVector<std::int32_t> record_; // per edge: kAbsent, kNonForest, a record
  BigUnsetVector<std::int32_t> place_; // per half: its index in its list
  // Per record (a forest edge): its arc pair at each level up to its own.
  std::vector<std::int32_t> pairs_;
  std::vector<std::int32_t> freeRecords_;
  // Stand-in edges take the halves from the lists' end on, their ends here.
  Half standInBase_ = 0;
  std::vector<std::int32_t> standInTo_;
  ForestWork work_;
};

} // namespace eulerkreis
