// The work the bridge test and the walk count, against the bounds their
// files state: counted steps, not time, so that a change that brings back
// a slow case fails here.
#include "graph/bridge_test.h"
#include "graph/graph.h"
#include "graph/ordered_lists.h"

#include "reference_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

namespace eulerkreis {
namespace {

using reference::EdgeList;

std::uint64_t units(const BridgeWork &w) {
  return BridgeTest::kSlotCost * w.slots + w.rowWords;
}

std::uint64_t rowWordsFor(int n) {
  return (static_cast<std::uint64_t>(n) + 63) / 64;
}

// The most a row search alone can cost: every vertex expanded once, each
// expansion a scan for it and its row, and the marks cleared once.
std::uint64_t rowSearchLimit(int n) {
  std::uint64_t w = rowWordsFor(n);
  return static_cast<std::uint64_t>(n) * (2 * w + 2) + 4 * w;
}

EdgeList complete(int n) {
  EdgeList e;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      e.emplace_back(i, j);
  return e;
}

EdgeList completeBipartite(int a) {
  EdgeList e;
  for (int i = 0; i < a; ++i)
    for (int j = a; j < 2 * a; ++j)
      e.emplace_back(i, j);
  return e;
}

// Points and lines of the projective plane mod q: no cycle below six.
EdgeList planeIncidence(int q, int &n) {
  std::vector<std::array<int, 3>> pts;
  for (int x = 0; x < q; ++x)
    for (int y = 0; y < q; ++y)
      pts.push_back({x, y, 1});
  for (int x = 0; x < q; ++x)
    pts.push_back({x, 1, 0});
  pts.push_back({1, 0, 0});
  const int m = static_cast<int>(pts.size());
  EdgeList e;
  for (int p = 0; p < m; ++p)
    for (int l = 0; l < m; ++l) {
      const auto &a = pts[reference::idx(p)];
      const auto &b = pts[reference::idx(l)];
      if ((a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) % q == 0)
        e.emplace_back(p, m + l);
    }
  n = 2 * m;
  return e;
}

// Cliques of k vertices round a ring, joined by one edge each.
EdgeList ringOfCliques(int cliques, int k) {
  std::set<std::pair<int, int>> e;
  for (int c = 0; c < cliques; ++c) {
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j)
        e.insert({c * k + i, c * k + j});
    int next = (c + 1) % cliques * k;
    e.insert({std::min(c * k, next), std::max(c * k, next)});
  }
  return {e.begin(), e.end()};
}

EdgeList torus(int side) {
  std::set<std::pair<int, int>> e;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      int v = r * side + c;
      for (int w : {r * side + (c + 1) % side, (r + 1) % side * side + c})
        e.insert({std::min(v, w), std::max(v, w)});
    }
  return {e.begin(), e.end()};
}

struct Named {
  const char *name;
  int n;
  EdgeList edges;
};

std::vector<Named> structuredGraphs() {
  std::vector<Named> out;
  out.push_back({"complete", 60, complete(60)});
  out.push_back({"complete bipartite", 200, completeBipartite(100)});
  int plane = 0;
  EdgeList p = planeIncidence(7, plane);
  out.push_back({"plane incidence", plane, p});
  out.push_back({"ring of cliques", 7 * 9, ringOfCliques(7, 9)});
  out.push_back({"torus", 144, torus(12)});
  std::mt19937 rng(5);
  out.push_back({"random sparse", 300, reference::randomEdges(rng, 300, 0.01)});
  out.push_back({"random dense", 120, reference::randomEdges(rng, 120, 0.6)});
  return out;
}

// Whether u-v is a bridge: is v out of reach from u without it?
bool plainBridge(int n, const std::set<std::pair<int, int>> &edges, int u,
                 int v) {
  std::vector<std::vector<int>> adj(reference::idx(n));
  for (auto [a, b] : edges)
    if (!((a == u && b == v) || (a == v && b == u))) {
      adj[reference::idx(a)].push_back(b);
      adj[reference::idx(b)].push_back(a);
    }
  std::vector<bool> seen(reference::idx(n));
  std::vector<int> stack{u};
  seen[reference::idx(u)] = true;
  while (!stack.empty()) {
    int x = stack.back();
    stack.pop_back();
    for (int y : adj[reference::idx(x)])
      if (!seen[reference::idx(y)]) {
        seen[reference::idx(y)] = true;
        stack.push_back(y);
      }
  }
  return !seen[reference::idx(v)];
}

// Both searches side by side cost at most twice the cheaper one alone,
// plus one row step; all three agree with a plain reachability check.
// Lists with holes and moved entries, as a walk leaves them.
TEST(BridgeWorkBound, SideBySideCostsTwiceTheCheaperSearch) {
  std::mt19937 rng(11);
  for (const Named &g : structuredGraphs()) {
    SCOPED_TRACE(g.name);
    OrderedLists lists(g.n);
    BridgeTest bridges(g.n);
    std::vector<OrderedLists::Half> halves;
    for (auto [u, v] : g.edges) {
      OrderedLists::Half h = lists.join(u, v);
      bridges.joined(lists, h);
      halves.push_back(h);
    }
    std::set<std::pair<int, int>> left(g.edges.begin(), g.edges.end());
    std::shuffle(halves.begin(), halves.end(), rng);
    // A fifth of the edges go, another fifth move to the end.
    std::size_t cut = halves.size() / 5;
    for (std::size_t k = 0; k < cut; ++k) {
      OrderedLists::Half h = halves[k];
      int u = lists.owner(h);
      int v = lists.to(h);
      lists.remove(h);
      lists.remove(h ^ 1);
      bridges.parted(u, v);
      left.erase({std::min(u, v), std::max(u, v)});
    }
    for (std::size_t k = cut; k < 2 * cut; ++k)
      lists.moveToEnd(halves[k]);

    const std::uint64_t w = bridges.rowWords();
    std::size_t checked = 0;
    for (std::size_t k = cut; k < halves.size() && checked < 150;
         ++k, ++checked) {
      OrderedLists::Half h = halves[k] ^ (k % 2 == 0 ? 1 : 0);
      int u = lists.owner(h);
      int v = lists.to(h);
      SCOPED_TRACE(testing::Message() << "edge " << u << " - " << v);
      std::uint64_t before = units(bridges.work());
      bool bySlots = bridges.search(lists, h, BridgeTest::Searches::Slots);
      std::uint64_t s = units(bridges.work()) - before;
      before = units(bridges.work());
      bool byRows = bridges.search(lists, h, BridgeTest::Searches::Rows);
      std::uint64_t r = units(bridges.work()) - before;
      before = units(bridges.work());
      bool byBoth = bridges.search(lists, h, BridgeTest::Searches::Both);
      std::uint64_t both = units(bridges.work()) - before;

      bool expected = plainBridge(g.n, left, u, v);
      ASSERT_EQ(bySlots, expected);
      ASSERT_EQ(byRows, expected);
      ASSERT_EQ(byBoth, expected);
      ASSERT_LE(both, 2 * std::min(s, r) + 6 * w + BridgeTest::kSlotCost);
      ASSERT_LE(r, rowSearchLimit(g.n));
    }
  }
}

// A whole walk: every search either finds a bridge, which is remembered,
// or is followed by taking its edge; in the frame-free course at most one
// question per edge taken; no search beyond the row search's limit; and
// all the bridge test's work within 64 (E + n)(w + 1) units, the bound the
// families of the benchmark keep to (most far below it).
void expectWalkWithinBounds(int n, const EdgeList &edges, bool singleTrail) {
  Graph g(n);
  for (auto [u, v] : edges)
    g.addEdge(u, v);
  class Count final : public WalkVisitor {
  public:
    void walked(std::int32_t, std::int32_t) override { ++lines; }
    std::uint64_t lines = 0;
  } out;
  g.printEulerTour(out);
  WalkWork work = g.work();
  const BridgeWork &b = work.bridge;
  const std::uint64_t e = edges.size();
  const std::uint64_t w = rowWordsFor(n);
  EXPECT_EQ(work.taken, out.lines);
  EXPECT_EQ(b.questions, b.remembered + b.shortCycles + b.searches);
  EXPECT_LE(b.searches - b.bridgesFound, work.taken);
  EXPECT_LE(b.bridgesFound, e);
  if (singleTrail) {
    EXPECT_EQ(work.taken, e);
    EXPECT_EQ(work.frames, 0u);
    EXPECT_LE(b.questions, work.taken);
  }
  EXPECT_LE(b.costliestSearch,
            2 * rowSearchLimit(n) + 6 * w + BridgeTest::kSlotCost);
  EXPECT_LE(units(b), 64 * (e + static_cast<std::uint64_t>(n)) * (w + 1));
}

TEST(WalkWorkBound, StructuredGraphs) {
  for (const Named &g : structuredGraphs()) {
    SCOPED_TRACE(g.name);
    EdgeList even = reference::makeEven(g.n, g.edges);
    // makeEven can leave parts apart; only a connected one is one trail.
    reference::PlainGraph plain(g.n);
    for (auto [u, v] : even)
      plain.addEdge(u, v);
    std::vector<bool> seen(reference::idx(g.n));
    int start = even.empty() ? 0 : even.front().first;
    int reached = plain.DFSCount(start, seen);
    int withEdges = 0;
    for (int x = 0; x < g.n; ++x)
      withEdges += plain.graph[reference::idx(x)].empty() ? 0 : 1;
    expectWalkWithinBounds(g.n, even, start == 0 && reached == withEdges);
    expectWalkWithinBounds(g.n, g.edges, false);
  }
  // The cases that once cost the degree per test: a complete bipartite
  // graph, as a circuit and with every list odd (the walk stalls).
  expectWalkWithinBounds(400, completeBipartite(200), true);
  EdgeList odd;
  for (auto [u, v] : completeBipartite(201))
    odd.emplace_back(u, v);
  expectWalkWithinBounds(402, odd, false);
}

TEST(WalkWorkBound, RandomGraphs) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> size(2, 160);
  std::uniform_real_distribution<double> density(0.01, 0.9);
  for (int round = 0; round < 300; ++round) {
    int n = size(rng);
    EdgeList edges = reference::randomRoundEdges(rng, n, density(rng), round);
    SCOPED_TRACE(testing::Message() << "round " << round << " n " << n);
    expectWalkWithinBounds(n, edges, false);
  }
}

} // namespace
} // namespace eulerkreis
