//===- bridges.h - Whether an edge is a bridge of what is left -----------===//
//
// The question "is the edge u-v a bridge?" is answered, cheapest first, by
//  1. a remembered answer: removing edges never turns a bridge back into a
//     non-bridge, so a bridge once found stays one until an edge is added.
//     No way around an edge passes a bridge (with the edge it would make a
//     cycle), so the searches and the short-cycle looks leave remembered
//     bridges out: they stay in the lists but leave the bit rows;
//  2. short cycles on bit rows (one bit per pair of vertices, w = ceil(n /
//     64) words a row): a neighbour x of u with a neighbour other than u in
//     common with v (a cycle of four), or a common neighbour of u and v (a
//     triangle). Each is one pass over two rows from the first word both
//     may hold, of at most lookWords() = floor(log2 n) + 1 words, and on
//     dense graphs one or two; a cycle further on is left to 3;
//  3. two searches for a way from u to v around the edge, run side by side
//     until either decides:
//     - edge by edge: breadth first from u and from v at once, one slot per
//       side in turn; they meet (no bridge) or one side runs dry (a bridge,
//       at about twice the smaller side's slots);
//     - row by row: the same from both ends over bit rows, a whole row per
//       step, so a dense side is covered in a few steps;
//  4. once the searches that found a way round have spent kForestBudget
//     edge searches through every list, or once they number kForestSample
//     and have spent a kForestShare-th of one (without bit rows: on a
//     sparse graph, once they number kForestSample), a spanning forest of
//     what is left (connectivity.h) instead of 2 and 3: an edge outside it
//     lies on a cycle, and a forest edge is a bridge exactly when no other
//     edge joins its two sides again, which the forest finds in O(log^2 n)
//     amortized. A search that finds a way round has no bound of its own
//     below the whole piece. The dense parts of the graph (cores, below)
//     stand in the forest as stars and answer their own questions by short
//     cycles inside them, so the forest stays small on any graph.
//
// What the whole walk costs, with each term's argument, is stated once at
// the top of walk.cpp; what follows is one question's part of it.
//
// Work is counted in units: a row word read or cleared is one, a slot
// looked at is kSlotCost (a jump in memory against a run). One row step
// costs at most 2w + 1 + 2s words, s = ceil(w / 64): a scan for the next
// vertex (at most w), its first-word look (1 + s), and the words of its
// row that hold a bit, found through the row's summary (at most w + s,
// about its degree on a sparse graph); the first step 4w more to clear
// four bit sets. So the row search starts only once the edge search has
// spent 6w + 1 units, and after that the search that has done less work
// takes the next step. With S and R what the edge and the row search
// would cost alone, a search costs at most
//     min(3S, 2 min(S, R) + 6w + kSlotCost):
// the row search never passes the edge search by more than one step, at
// most what the edge search had already spent, and the edge search never
// passes the row search by more than one slot, or 6w + kSlotCost before
// the row search starts.
// Alone, the row search expands each vertex at most once, for at most
// 2w + 1 + 2s words, so R <= n (2w + 1 + 2s) + 4w; S is at most every slot of
// the graph's lists and one more per vertex, times kSlotCost: K (W + 1), W the
// lists' room and one per vertex.
//
// The edge search is slow where the sides meet only after whole lists are
// read (a dense bipartite graph: no triangle, and the second layer comes
// after the full first); the row search is slow where rows are long and
// nearly empty (a sparse graph with many vertices). Neither is slow where
// the other is, and where both are (no cycle of three or four through the
// edge, large balls round both ends before they meet: the points and lines
// of a finite plane) the cost is a few dozen rows per search.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/connectivity.h"
#include "graph/ordered_lists.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace eulerkreis {

// What the bridge test has done; every count only grows.
struct BridgeWork {
  std::uint64_t questions = 0;        // isBridge calls
  std::uint64_t remembered = 0;       // answered from a bridge found before
  std::uint64_t shortCycleChecks = 0; // looks for a cycle of three or four
  std::uint64_t shortCycles = 0;      // answered by one
  std::uint64_t shortCycleWords = 0;  // row words those looks read
  std::uint64_t searches = 0;         // answered by the two searches
  std::uint64_t bridgesFound = 0;     // searches that found a bridge
  std::uint64_t slots = 0;            // slots looked at by edge searches
  std::uint64_t rowWords = 0;         // row and mark words read or cleared
  // The units of the searches, as they found a bridge or a way round.
  std::uint64_t bridgeSearchUnits = 0;
  std::uint64_t cycleSearchUnits = 0;
  // The work of the costliest single search (kSlotCost slots + words).
  std::uint64_t costliestSearch = 0;
  // Answered by the forest once the searches spent their budget, and of
  // those, bridges; the forest's own work.
  std::uint64_t forestAnswers = 0;
  std::uint64_t forestBridges = 0;
  // With the forest, the cores: looks for a cycle of three or four inside
  // one, at a question or as an edge goes, and those that found one;
  std::uint64_t coreLooks = 0;
  std::uint64_t coreCycleFound = 0;
  std::uint64_t coreCycles = 0;     // questions settled inside a core
  std::uint64_t coreWords = 0;      // units of the looks and searches there
  std::uint64_t coreSearches = 0;   // searches inside a core
  std::uint64_t corePeels = 0;      // vertices leaving (with those they take)
  std::uint64_t coresDissolved = 0; // cores given up
  ForestWork forest;
};

class Bridges {
public:
  // Which searches decide: both side by side (the normal case), or one
  // alone (to check the other against).
  enum class Searches { Both, Slots, Rows };

  // A slot looked at costs about as much as this many row words read (it
  // is a jump in memory, they are a run): the measure in which the two
  // searches take turns and in which a search's cost is counted.
  static constexpr std::uint64_t kSlotCost = 16;

  // Bit rows cost n^2 / 8 bytes; above this many vertices they are left
  // out and the edge search runs alone.
  static constexpr std::int32_t kMaxBitRows = 8192;

  // What the searches that find a way round may spend, in multiples of
  // kSlotCost (W + 1) units (one edge search through every list), before
  // the forest (connectivity.h) answers instead.
  static constexpr std::uint64_t kForestBudget = 4;

  // On a sparse graph, lists of at most kSparseRoom L slots a vertex
  // (W <= kSparseRoom L n, L = floor(log2 n) + 1), the forest comes in
  // sooner, once kForestSample searches have found a way round: there the
  // searches grow faster than the graph does (the balls round both ends
  // meet late), the forest's cost only by L^2 an edge, and its memory is
  // O(n log n). The sample keeps a handful of searches from building it.
  static constexpr std::uint64_t kSparseRoom = 8;
  static constexpr std::uint64_t kForestSample = 64;

  // Vertices with at least kCoreDegree L edges left (and bit rows) form
  // cores when the forest is built: the parts of what is left that such
  // vertices make among themselves. A core stands in the forest as a star
  // of edges of its own round a centre, its inner edges left out, so that
  // the forest holds fewer than kCoreDegree L n of the lists' edges on any
  // graph (until a core is given up) and the sample rule needs no sparse
  // graph. Drawing a joined set
  // of vertices together into one changes no other edge's answer, so this
  // is exact while each core's inner edges keep it joined: an inner edge
  // is no bridge when a cycle of three or four runs inside the core, and
  // it may go when such a cycle shows the rest still joined. An end left
  // with one inner edge (at a question) or none (as one goes) leaves the
  // core, the rest joined without it; otherwise, with no cycle found, the
  // core is given up, its inner edges put into the forest.
  static constexpr std::uint64_t kCoreDegree = 4;
  // With cores the sample rule holds on every graph, but only once the
  // searches have spent a kForestShare-th of an edge search through
  // every list: about what building the forest costs, so that a dense
  // graph whose few searches are cheap never pays for it.
  static constexpr std::uint64_t kForestShare = 64;

  explicit Bridges(std::int32_t vertices);

  // Each call below reads the lists it is given (the graph's, which may
  // have moved since the last call).

  // The lists gained the edge u-v (half h): it can join what a bridge
  // separated, so every remembered bridge is forgotten.
  void joined(const OrderedLists &lists, OrderedLists::Half h);
  // The lists lost the edge u-v, half h.
  void parted(const OrderedLists &lists, std::int32_t u, std::int32_t v,
              OrderedLists::Half h);
  // The budget in multiples as kForestBudget; 0 makes the forest answer
  // from the first question that memory does not.
  void setForestBudget(std::uint64_t multiple) {
    budget_ = multiple;
    forestDue_ = multiple == 0;
  }
  // The sample of the rule for sparse graphs in place of kForestSample;
  // 0 leaves the rule out, so that the budget alone decides.
  void setForestSample(std::uint64_t searches) { sample_ = searches; }
  // The least degree of a core's vertex in place of kCoreDegree L; 0 has
  // no cores.
  void setCoreDegree(std::int32_t degree) { coreDegree_ = degree; }

  // Whether h's edge is a bridge of the graph the lists hold.
  bool isBridge(const OrderedLists &lists, OrderedLists::Half h);
  // A search alone, neither remembered nor looking for short cycles.
  bool search(const OrderedLists &lists, OrderedLists::Half h, Searches which);

  [[nodiscard]] BridgeWork work() const;
  [[nodiscard]] bool hasRows() const { return words_ != 0; }
  // Row words per vertex: w.
  [[nodiscard]] std::size_t rowWords() const { return words_; }
  // The most row words one pass of a short-cycle look reads past its
  // first word: floor(log2 n) + 1, 0 without rows.
  [[nodiscard]] std::size_t lookWords() const { return lookWords_; }
  // L = floor(log2 n) + 1: the forest's levels, the sparse graphs' factor.
  [[nodiscard]] std::uint64_t levels() const {
    return static_cast<std::uint64_t>(
        std::bit_width(static_cast<std::uint32_t>(V)));
  }

private:
  using Half = OrderedLists::Half;
  struct Frame {
    std::int32_t vertex;
    std::int32_t next; // index into the vertex's slots
  };
  // One side of the row search: its marks, the vertices it has expanded,
  // and the lowest word that may hold a mark not yet expanded.
  struct RowSide {
    std::uint64_t *marked;
    std::uint64_t *expanded;
    std::size_t from;
    std::int32_t root;
    std::int32_t skip; // the vertex at the root's end of the edge tested
  };

  [[nodiscard]] bool known(Half h) const {
    auto e = static_cast<std::size_t>(h / 2);
    return (known_[e / 64] >> (e % 64) & 1) != 0;
  }
  [[nodiscard]] std::uint64_t units() const {
    return kSlotCost * work_.slots + work_.rowWords;
  }
  [[nodiscard]] const std::uint64_t *row(std::int32_t x) const {
    return rows_.data() + static_cast<std::size_t>(x) * words_;
  }
  void setRowBit(std::int32_t u, std::int32_t v);
  void clearRowBit(std::int32_t u, std::int32_t v);
  void setSummary(std::int32_t x, std::int32_t word, bool any);
  // The first word of x's row that holds a bit (w if none), at most
  // 1 + ceil(w / 64) words read. Rows only lose bits during a walk, so
  // the hint only moves right; an added edge moves it back.
  std::size_t firstWord(std::int32_t x) {
    ++work_.rowWords;
    const std::uint32_t at = first_[static_cast<std::size_t>(x)];
    if (at >= words_ || row(x)[at] != 0)
      return at;
    return firstWordPast(x);
  }
  // The same when the word at the hint is empty.
  std::size_t firstWordPast(std::int32_t x);
  // u's first neighbour other than v, -1 if none.
  [[nodiscard]] std::int32_t firstOther(std::int32_t u, std::int32_t v) const;
  // W: the room of the lists and one slot a vertex.
  [[nodiscard]] std::uint64_t listsWeight() const {
    return static_cast<std::uint64_t>(lists_->room()) +
           static_cast<std::uint64_t>(V);
  }
  bool shortCycle(std::int32_t u, std::int32_t v);
  void remember(Half h);
  bool forestAnswer(Half h);
  // Cores (kCoreDegree): made with the forest, kept beside it.
  // The least degree of a core's vertex; 0 for no cores.
  [[nodiscard]] std::int32_t coreLeast() const;
  void buildForest();
  [[nodiscard]] bool inner(std::int32_t u, std::int32_t v) const {
    if (core_.empty())
      return false;
    const std::int32_t c = core_[static_cast<std::size_t>(u)];
    return c >= 0 && c == core_[static_cast<std::size_t>(v)];
  }
  bool coreCycle(std::int32_t u, std::int32_t v);
  bool coreSearch(Half h);
  // search() over the lists of the last call, InCore: inside the core of
  // h's ends.
  template <bool InCore> bool searchIn(Half h, Searches which);
  bool coreCommon(std::int32_t x, std::int32_t y, std::int32_t not1,
                  std::size_t start);
  void peel(std::int32_t y);
  void leaveWithThoseLeftBare(std::int32_t y);
  void leave(std::int32_t y);
  void dissolve(std::int32_t core);

  void slotStart(std::int32_t u, std::int32_t v, Half h);
  template <bool InCore> int slotStep();
  void rowStart(std::int32_t u, std::int32_t v);
  template <bool InCore> int rowStep();
  template <bool InCore> int rowSideStep(RowSide &mine, const RowSide &other);

  const OrderedLists *lists_ = nullptr; // those of the call running
  std::int32_t V;
  std::size_t words_ = 0;
  std::size_t lookWords_ = 0;
  std::vector<std::uint64_t> rows_;  // n rows of w words
  std::vector<std::uint32_t> first_; // per row: no bit in a word before
  // Per row, one bit per row word: whether it holds a bit. ceil(w / 64)
  // words a row, so that a first-word look never runs over empty words.
  std::size_t summaryWords_ = 0;
  std::vector<std::uint64_t> summary_;
  std::vector<std::uint64_t> known_; // one bit per edge: a bridge
  bool anyKnown_ = false;
  BridgeWork work_;

  // The forest, built once the way-round searches since the last edge
  // added have spent budget_ times kSlotCost (W + 1) units, or on a
  // sparse graph once sample_ of them were made.
  Connectivity forest_;
  std::uint64_t budget_ = kForestBudget;
  std::uint64_t spent_ = 0;
  bool forestDue_ = false; // spent_ has reached the budget
  // Searches that found a way round since the last edge added.
  std::uint64_t waySearches_ = 0;
  std::uint64_t sample_ = kForestSample;
  std::int32_t coreDegree_ = -1; // -1: kCoreDegree L
  // Per vertex its core, -1 for none (empty without cores); per core its
  // members (some may have left) and the first row word holding one; one
  // row of the vertices in cores.
  std::vector<std::int32_t> core_;
  std::vector<std::int32_t> innerDegree_; // edges left inside its core
  std::vector<Half> standIn_;             // its edge to its core's centre
  std::vector<std::vector<std::int32_t>> coreMembers_;
  std::vector<std::uint32_t> coreFirst_;
  std::vector<std::int32_t> peelStack_;
  std::vector<std::uint64_t> coreMask_;
  Half certified_ = -1; // the inner edge a question just found no bridge
  std::uint64_t coreSpent_ = 0; // by edge searches inside cores

  // The edge search: marks by stamp (two per search), two queues.
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  std::vector<Frame> sideA_, sideB_;
  std::size_t frontA_ = 0, frontB_ = 0;
  Half skip_ = 0;
  bool turnA_ = true;

  // The row search: four bit sets of w words.
  std::vector<std::uint64_t> rowMarks_;
  RowSide rowA_{}, rowB_{};
  bool rowFresh_ = false;
  bool rowTurnA_ = true;
  std::int32_t rowU_ = 0, rowV_ = 0;
};

} // namespace eulerkreis
