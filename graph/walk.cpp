//===- walk.cpp - The Euler trail walk by Fleury's rule -----------------===//
//
// The plain rule, and how this walk does the same thing faster:
//
// The plain rule scans the live list of u by position k from 0 and tests
// each entry v with isValidNextEdge(u, v): an only entry is taken without a
// test; otherwise it counts the vertices reachable from u, removes the
// edge, counts again and adds the edge back (so it moves to the end of
// both lists, whatever the answer), and refuses the edge when the second
// count is smaller. A taken edge is written, removed, and the walk nests at
// v with a position of its own; afterwards the scan of u goes on at k + 1
// over whatever the nested walk left.
//
//  - Positions: the entry at position k is looked up in the live list
//    (ordered_lists.h), never in a copy, in O(log d).
//  - Moves: an accepted edge is removed at once, which leaves both lists
//    as its move to the end followed by the removal would; so only a
//    refused edge is moved.
//  - The two counts differ exactly when the edge is a bridge of u's part,
//    so one bridge test replaces them (bridges.h), and a bridge once
//    found is remembered: removing edges never undoes one.
//  - Frames: the nesting is an explicit stack of (vertex, position). A
//    frame whose position has reached the length of its list when it takes
//    an edge is dropped then instead of when the nested walk returns: the
//    lists only shrink meanwhile, so its scan would end at once.
//  - The frame-free course. Let t be the trail's end. If u's part has no
//    odd list (t = u) or exactly two with u one of them (t the other), the
//    walk is one trail through every edge of the part (Fleury's rule), so
//    when it stops, every list it passed is empty and the outer scans end
//    without a test: no frames are kept. In that course the remaining
//    graph's odd lists are those of the current vertex x and of t (none
//    when x is t), which gives:
//      * at x = t every degree is even, so no edge is a bridge (each lies
//        on a cycle) and the first entry is taken without a search;
//      * at x other than t at most one edge is a bridge, and it separates
//        x from t. Proof: without a bridge x-v, the side of x holds an
//        even number of odd lists; x has become even, so t is not there.
//        Were x-w a second bridge, t would lie beyond x-w too, so some way
//        from w to t avoids x-w; as t lies beyond x-v, that way passes x,
//        and its part from w to x avoids x-w: x-w lies on a cycle, no
//        bridge. So once the first entry is refused, the second one
//        tested is taken, again without a search.
//    A start of even degree in a part with two odd lists does not meet the
//    precondition: its walk can stop early and the outer scans go on, so
//    it takes the course with frames.
//
// The cost of the walk, stated here once. n vertices, E edges when the
// walk starts, d(x) the degree of x then, w = ceil(n / 64) words a bit row
// (none above Bridges::kMaxBitRows), K = Bridges::kSlotCost, c(x)
// the room of x's list in slots (it never shrinks; reserve() makes it
// d + d/7 + 8, as the dialogue builds, and without it a list grows by
// doubling), and W = the sum of c(x) + 1 over all x. The bridge test counts
// units: a row word read or cleared is one, a slot looked at is K. A piece
// is a part of the graph left when the remembered bridges are taken out;
// during a walk pieces only fall apart, as edges only go and remembered
// bridges stay.
//
//  1. Tests. Each costs a position lookup (a scan of at most 32 slots, a
//     descent of the position tree in O(log d), or, right after a refusal,
//     a few slots on from the refused entry's place) and, unless the entry
//     is the only one, one question to the bridge test. A refusal moves two
//     entries to the end, O(log d) each, O(1) amortized over compactions.
//     Frame-free: at most 2E tests, as an edge taken follows at most one
//     refusal. With frames: a frame tests each position of its list at
//     most once, and x has at most one frame per arrival and the start, so
//     at most the sum of d(x)(d(x) + 1) tests, at most E + 1 frames.
//  2. Remembered bridges: O(1) a question.
//  3. Short cycles: at most 2L + 4(1 + s) words a look, L = floor(log2 n)
//     + 1 (Bridges::lookWords()) and s = ceil(w / 64): two passes of at
//     most L words over two rows each, from the later of their first
//     words, and four first-word looks of at most 1 + s words (the row's
//     word at the hint, then a summary of one bit a row word). A cycle
//     further on is left to the search. One look a question that memory
//     does not answer, until the forest: each is followed by taking its
//     edge or finds a bridge, so at most 2E looks, O(E log n) in all.
//  4. Searches that find a bridge: in all at most
//         6K W log2 W.
//     Proof: no way around an edge passes a bridge, so the searches leave
//     the remembered ones out, and the two sides A and B of a bridge found
//     are the two pieces its piece falls into. The edge search looks at
//     each slot of a side once, plus one step a vertex, taking turns: when
//     the smaller side runs dry the other has done no more steps, so alone
//     it costs S <= 2K min(W(A), W(B)), W(A) the sum of c(x) + 1 over A.
//     Side by side with the row search a search costs at most 3S: the row
//     search starts once the edge search has spent 6w + 1 units, at least
//     what a row step costs (bridges.h), and then steps only while it has
//     spent less, so it ends within twice the edge search's units. Charge
//     the search to the vertices of its smaller side, c(x) + 1 each:
//     afterwards each lies in a piece of at most half the weight of its
//     piece before, so no vertex is charged more than log2 W times.
//  5. Searches that find a way round: each is followed by taking its edge,
//     so there are at most E (frame-free: at most one per edge taken, none
//     at t), each at most min(3K (W(P) + 1), 2R + 6w + K), P the edge's
//     piece and R <= n(2w + 1 + 2s) + 4w the row search alone. Alone
//     they have no better bound than E min(KW, 2nw) (a way round is
//     found where the balls round both ends meet, nothing carried from
//     one search to the next), so they may spend B K (W + 1) units in
//     all, B = Bridges::kForestBudget = 4; the search that passes that is
//     the last: at most
//         B K (W + 1) + min(3K (W + 1), 2R + 6w + K).
//     With bit rows (cores, term 7) the forest comes in sooner on every
//     graph, once Bridges::kForestSample = 64 searches have found a way
//     round and spent at least K (W + 1) / Bridges::kForestShare units,
//     kForestShare = 64; without rows, on a sparse graph (W <= 8 L n)
//     after the 64 searches alone. Either only ends the searches earlier,
//     within the same bound, and the forest costs there what it costs
//     anywhere (terms 6 and 7).
//  6. The forest (connectivity.h), built once the searches end, over
//     what is left without the remembered bridges and without the inner
//     edges of cores (term 7), each core a star of stand-in edges round a
//     centre of its own, answers every question that memory and the
//     cores do not: an edge outside it is no bridge; a forest edge is
//     taken out, and is a bridge exactly when no replacement joins its
//     two sides (found, it goes back in outside the forest). Its vertices
//     are the n of the graph and n / 2 centres, so L' = floor(log2 (n +
//     n / 2)) + 1 <= L + 1 levels. Edges come in at level 0: at most E at
//     the build, at most n stand-ins, an inner edge of a core once, when
//     one of its ends leaves the core or the core is given up, and one
//     more a replacement found by a question; questions that reach the
//     forest are followed by taking their edge or are bridges found, so
//     at most 2E, and I <= 2E + n edges come in. Each is raised at most
//     L' - 1 times while it stays (a tree of level i holds at most (n +
//     n / 2) / 2^i vertices, and a raise moves an edge into the smaller
//     side's tree of level i + 1), so the raises are at most (L' - 1) I.
//     Counting the code's splays: a forest edge out costs at most 14 L' +
//     7 (three a level to cut, four a level to size the sides and find
//     nothing more, the replacement's links at up to L' levels), a raise
//     at most 11, a stand-in in at most 10, an edge in or out otherwise
//     2; joins at most 6 L' a forest edge out, 5 a raise or a stand-in
//     in, 3n the build. A splay costs at most 3 log2 N + 1 rotations
//     amortized and a join adds at most log2 N to the potential (the sum
//     over nodes of log2 of their subtree's size), N < 5n nodes a level;
//     every walk down a tree ends in a splay of the node reached. So the
//     forest costs O((E + n) L log n) = O((E + n) log^2 n), its build
//     O(E + n).
//     Memory, once built: 13 bytes an edge of the lists (level, record and
//     the places of its two list entries), 8 bytes for the two entries of
//     an edge it holds, 8 L' a forest edge and 4.5n nodes of 20 bytes a
//     level in use. It holds fewer than 4 L n + n edges (term 7) until a
//     core is given up, so beyond the 13 bytes an edge it needs O(n
//     log^2 n) on any graph where none is; a core given up brings its
//     inner edges in (no graph measured gives one up).
//  7. Cores (bridges.h), with bit rows: at the build, the parts that the
//     vertices with at least Bridges::kCoreDegree L = 4L edges left make
//     among themselves, found over those vertices' rows: at most (2E / 4L)
//     w words, within 5E as w <= 128. A vertex outside them has fewer than
//     4L edges or none to such a vertex, so the forest holds fewer than
//     4 L n of the lists' edges. An inner edge's question goes to the
//     forest at once if an end has no other inner edge (that end leaves
//     the core: its one inner edge into the forest, its stand-in out);
//     otherwise it is a look for a cycle of three or four inside the
//     core, at most 2L + 4(1 + s) words as in term 3, and where an end has
//     at most L inner edges left, each of up to 2L of its slots tried as
//     the cycle's second vertex, 1 + L + 2(1 + s) words each: O(L^2) a
//     look. An inner edge that goes is looked at once more, unless its
//     question just found a cycle or an end is left with no inner edge
//     (that end leaves the core, its stand-in out). So at most 2E + E
//     looks, O(E log^2 n) in all. Where a look finds nothing, both
//     searches of term 5 run inside the core, on a budget of their own of
//     B K (W + 1) units a build, one search beyond it at most; where they
//     find no way round either, or the budget is spent, the core is given
//     up (its inner edges into the forest, its stand-ins out), which term
//     6 counts.
//
// So the bridge test costs O(W log W + E log n) units before the forest
// and O((E + n) log^2 n) after it, for every graph: W = O(E + n), and no
// term has a factor w any more (s <= 2 within kMaxBitRows). What rows
// cost beyond units: n w words zeroed once when the test is made (n^2/8
// bytes, 3.1 MB at 5,000 vertices) and one word set a row bit.
//
// The walk's own steps come to O(E log n) frame-free, and to O(sum d(x)^2
// log n) with frames (reached by a hub whose leaves, remembered bridges, are
// refused again at every return: n^2/8 refusals for a hub with n/2 leaves
// and triangles through it). The counts are read through Graph::work(); the
// tests and the walk fuzzer hold every walk to each term above.
//
//===----------------------------------------------------------------------===//
#include "graph/graph.h"

namespace eulerkreis {
namespace {

std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

bool Graph::refuse(Half h, WalkVisitor &out) {
  if (!bridges_.isBridge(graph, h))
    return false;
  graph.moveToEnd(h);
  graph.moveToEnd(h ^ 1);
  ++work_.refusals;
  out.refused(graph.owner(h), graph.to(h));
  return true;
}

std::int32_t Graph::take(Half h, WalkVisitor &out) {
  std::int32_t u = graph.owner(h);
  std::int32_t v = graph.to(h);
  out.walked(u, v);
  graph.remove(h);
  graph.remove(h ^ 1);
  bridges_.parted(graph, u, v, h);
  ++work_.taken;
  return v;
}

std::int32_t Graph::singleTrailEnd(std::int32_t start) {
  std::int32_t odd = 0;
  for (std::int32_t x = 0; x < V; ++x)
    odd += graph.live(x) % 2;
  if (odd == 0)
    return start;
  const bool startOdd = graph.live(start) % 2 != 0;
  if (odd == 2 && startOdd) {
    for (std::int32_t x = 0; x < V; ++x)
      if (x != start && graph.live(x) % 2 != 0)
        return x;
  }
  // The odd lists of the start's part, up to three.
  std::vector<bool> seen(index(V));
  std::vector<std::int32_t> stack{start};
  std::vector<std::int32_t> found;
  seen[index(start)] = true;
  while (!stack.empty() && found.size() <= 2) {
    std::int32_t x = stack.back();
    stack.pop_back();
    if (graph.live(x) % 2 != 0)
      found.push_back(x);
    for (Half h : graph.slots(x)) {
      if (h == OrderedLists::kNone || seen[index(graph.to(h))])
        continue;
      seen[index(graph.to(h))] = true;
      stack.push_back(graph.to(h));
    }
  }
  if (found.empty())
    return start;
  if (found.size() == 2 && startOdd)
    return found[0] == start ? found[1] : found[0];
  return -1;
}

void Graph::walkSingleTrail(std::int32_t start, std::int32_t end,
                            WalkVisitor &out) {
  std::int32_t x = start;
  for (;;) {
    std::int32_t d = graph.live(x);
    if (d == 0)
      return;
    ++work_.tests;
    Half h = graph.entryAt(x, 0);
    if (d == 1) {
      ++work_.onlyEdge;
    } else if (x == end) {
      ++work_.noBridge;
    } else if (refuse(h, out)) {
      // It was the one bridge at x; the entry now at position 1 is none.
      ++work_.tests;
      ++work_.noBridge;
      h = graph.entryAt(x, 1);
    }
    x = take(h, out);
  }
}

namespace {

// The frames of the walk that may stall, four bytes each, as there can be
// one per edge: the vertex in the low 20 bits, the position in the high 12
// bits, and a position beyond those in a second stack beside.
class FrameStack {
public:
  explicit FrameStack(std::size_t room) { frames_.reserve(room); }
  [[nodiscard]] bool empty() const { return frames_.empty(); }
  void push(std::int32_t vertex) {
    frames_.push_back(static_cast<std::uint32_t>(vertex));
  }
  void pop() {
    if (frames_.back() >> kVertexBits == kFar)
      far_.pop_back();
    frames_.pop_back();
  }
  [[nodiscard]] std::int32_t vertex() const {
    return static_cast<std::int32_t>(frames_.back() & kVertexMask);
  }
  [[nodiscard]] std::int32_t next() const {
    std::uint32_t near = frames_.back() >> kVertexBits;
    return near == kFar ? far_.back() : static_cast<std::int32_t>(near);
  }
  void advance() {
    std::uint32_t &top = frames_.back();
    std::uint32_t near = top >> kVertexBits;
    if (near == kFar) {
      ++far_.back();
    } else if (near + 1 == kFar) {
      top |= kFar << kVertexBits;
      far_.push_back(static_cast<std::int32_t>(kFar));
    } else {
      top += std::uint32_t{1} << kVertexBits;
    }
  }

private:
  static constexpr int kVertexBits = 20;
  static_assert(Graph::kMaxVertices <= 1 << kVertexBits);
  static constexpr std::uint32_t kVertexMask = (1u << kVertexBits) - 1;
  static constexpr std::uint32_t kFar = (1u << (32 - kVertexBits)) - 1;
  BigVector<std::uint32_t> frames_; // reserved, so never copied
  std::vector<std::int32_t> far_;
};

} // namespace

void Graph::walkWithFrames(std::int32_t start, WalkVisitor &out) {
  FrameStack frames(graph.halves() / 2 + 1);
  frames.push(start);
  ++work_.frames;
  // The last refusal: at position k of x's list, from where it stood. The
  // entry then at k + 1 is the second live one behind that place, as the
  // refused entry left a hole there and went to the end; refusals come in
  // long runs where a hub's scan passes its remembered bridges.
  std::int32_t refusedAt = -1;
  std::int32_t refusedK = 0;
  OrderedLists::Place refusedFrom{};
  while (!frames.empty()) {
    const std::int32_t x = frames.vertex();
    const std::int32_t k = frames.next();
    if (k >= graph.live(x)) {
      frames.pop();
      continue;
    }
    frames.advance();
    ++work_.tests;
    Half h = OrderedLists::kNone;
    if (x == refusedAt && k == refusedK + 1)
      h = graph.after(x, refusedFrom, 2);
    if (h == OrderedLists::kNone)
      h = graph.entryAt(x, k);
    refusedAt = -1;
    if (graph.live(x) == 1) {
      ++work_.onlyEdge;
    } else {
      const OrderedLists::Place from = graph.placeOf(h);
      if (refuse(h, out)) {
        refusedAt = x;
        refusedK = k;
        refusedFrom = from;
        continue;
      }
    }
    std::int32_t v = take(h, out);
    if (k + 1 >= graph.live(x))
      frames.pop();
    frames.push(v);
    ++work_.frames;
  }
}

std::int32_t Graph::nextEdge(std::int32_t u, WalkVisitor &out) {
  if (u < 0 || u >= V)
    return -1;
  // The plain scan's first step at u; the walks above reach the same edge
  // by shorter ways.
  for (std::int32_t k = 0; k < graph.live(u); ++k) {
    Half h = graph.entryAt(u, k);
    if (graph.live(u) == 1 || !refuse(h, out))
      return graph.to(h);
  }
  return -1;
}

void Graph::printEulerUtil(std::int32_t u, WalkVisitor &out) {
  if (u < 0 || u >= V)
    return;
  std::int32_t end = singleTrailEnd(u);
  if (end >= 0)
    walkSingleTrail(u, end, out);
  else
    walkWithFrames(u, out);
}

std::int32_t Graph::tourStart() const {
  for (std::int32_t i = 0; i < V; ++i) {
    if (graph.live(i) % 2 != 0)
      return i;
  }
  return 0;
}

void Graph::printEulerTour(WalkVisitor &out) {
  printEulerUtil(tourStart(), out);
}

} // namespace eulerkreis
