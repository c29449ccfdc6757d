// The work the bridge test and the walk count, against the bounds their
// files state: counted steps, not time, so that a change that brings back
// a slow case fails here.
#include "graph/bridges.h"
#include "graph/graph.h"
#include "graph/ordered_lists.h"

#include "collect.h"
#include "forest_rule.h"
#include "reference_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <ostream>
#include <random>
#include <set>

namespace eulerkreis {
namespace {

using reference::EdgeList;

std::uint64_t units(const BridgeWork &w) {
  return Bridges::kSlotCost * w.slots + w.rowWords;
}

std::uint64_t rowWordsFor(int n) {
  return (static_cast<std::uint64_t>(n) + 63) / 64;
}

// The work of the walk on n vertices with these edges, added in order.
WalkWork walkWorkOf(int n, const EdgeList &edges) {
  Graph g(n);
  for (auto [u, v] : edges)
    g.addEdge(u, v);
  class Ignore final : public WalkVisitor {
  public:
    void walked(std::int32_t, std::int32_t) override {}
  } out;
  g.printEulerTour(out);
  return g.work();
}

// Words a first-word look reads past the row's own word: its summary.
std::uint64_t summaryWordsFor(int n) { return (rowWordsFor(n) + 63) / 64; }

// Words one pass of a short-cycle look reads at most.
std::uint64_t lookWordsFor(int n) {
  return static_cast<std::uint64_t>(
      std::bit_width(static_cast<std::uint64_t>(n)));
}

// The most a row search alone can cost: every vertex expanded once, each
// expansion a scan for it, its first-word look and its row's words that
// hold a bit with the row's summary, and the marks cleared once.
std::uint64_t rowSearchLimit(int n) {
  std::uint64_t w = rowWordsFor(n);
  return static_cast<std::uint64_t>(n) * (2 * w + 1 + 2 * summaryWordsFor(n)) +
         4 * w;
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
// Lists with holes and moved entries, as a walk leaves them. Each search
// runs on a bridge test of its own, built alike, so that none finds the
// first-word hints already moved by another.
TEST(BridgeWorkBound, SideBySideCostsTwiceTheCheaperSearch) {
  std::mt19937 rng(11);
  for (const Named &g : structuredGraphs()) {
    SCOPED_TRACE(g.name);
    OrderedLists lists(g.n);
    std::vector<OrderedLists::Half> halves;
    for (auto [u, v] : g.edges)
      halves.push_back(lists.join(u, v));
    std::set<std::pair<int, int>> left(g.edges.begin(), g.edges.end());
    std::shuffle(halves.begin(), halves.end(), rng);
    // A fifth of the edges go, another fifth move to the end.
    std::size_t cut = halves.size() / 5;
    std::vector<OrderedLists::Half> gone;
    for (std::size_t k = 0; k < cut; ++k) {
      OrderedLists::Half h = halves[k];
      int u = lists.owner(h);
      int v = lists.to(h);
      lists.remove(h);
      lists.remove(h ^ 1);
      gone.push_back(h);
      left.erase({std::min(u, v), std::max(u, v)});
    }
    for (std::size_t k = cut; k < 2 * cut; ++k)
      lists.moveToEnd(halves[k]);
    auto fresh = [&] {
      Bridges b(g.n);
      for (std::size_t h = 0; h < lists.halves(); h += 2)
        b.joined(lists, static_cast<OrderedLists::Half>(h));
      for (OrderedLists::Half h : gone)
        b.parted(lists, lists.owner(h), lists.to(h), h);
      return b;
    };
    Bridges slotsAlone = fresh();
    Bridges rowsAlone = fresh();
    Bridges both = fresh();

    const std::uint64_t w = both.rowWords();
    std::size_t checked = 0;
    for (std::size_t k = cut; k < halves.size() && checked < 150;
         ++k, ++checked) {
      OrderedLists::Half h = halves[k] ^ (k % 2 == 0 ? 1 : 0);
      int u = lists.owner(h);
      int v = lists.to(h);
      SCOPED_TRACE(testing::Message() << "edge " << u << " - " << v);
      auto measure = [&](Bridges &b, Bridges::Searches which,
                         std::uint64_t &cost) {
        std::uint64_t before = units(b.work());
        bool bridge = b.search(lists, h, which);
        cost = units(b.work()) - before;
        return bridge;
      };
      std::uint64_t s = 0;
      std::uint64_t r = 0;
      std::uint64_t c = 0;
      bool byBoth = measure(both, Bridges::Searches::Both, c);
      bool bySlots = measure(slotsAlone, Bridges::Searches::Slots, s);
      bool byRows = measure(rowsAlone, Bridges::Searches::Rows, r);

      bool expected = plainBridge(g.n, left, u, v);
      ASSERT_EQ(bySlots, expected);
      ASSERT_EQ(byRows, expected);
      ASSERT_EQ(byBoth, expected);
      ASSERT_LE(c, 2 * std::min(s, r) + 6 * w + Bridges::kSlotCost);
      ASSERT_LE(c, 3 * s);
      ASSERT_LE(r, rowSearchLimit(g.n));
    }
  }
}

std::uint64_t log2Above(std::uint64_t x) {
  return static_cast<std::uint64_t>(std::bit_width(x));
}

// A whole walk against the bound at the top of walk.cpp, term by term and
// with its constants: the tests the scan makes, the frames, the short-cycle
// looks, the searches that find a bridge (the smaller side, W log W in
// all) and those that find a way round (one per edge taken, each within
// the cheaper search's limit); and every unit is one of theirs.
void expectWalkWithinBoundsFor(int n, const EdgeList &edges, bool singleTrail,
                               bool reserved, const support::ForestRule &rule) {
  Graph g(n);
  rule.applyTo(g);
  const std::uint64_t budget = rule.budget;
  std::vector<std::int32_t> degree(reference::idx(n));
  for (auto [u, v] : edges)
    ++degree[reference::idx(u)], ++degree[reference::idx(v)];
  if (reserved)
    g.reserve(degree);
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
  const std::uint64_t k = Bridges::kSlotCost;
  const std::uint64_t e = edges.size();
  const std::uint64_t w = rowWordsFor(n);
  const auto vertices = static_cast<std::uint64_t>(n);
  const std::uint64_t bigW = work.weight;
  EXPECT_EQ(work.taken, out.lines);
  EXPECT_LE(work.frames, e + 1);

  // The tests of the scan.
  std::uint64_t squares = 0;
  for (std::int32_t d : degree)
    squares +=
        static_cast<std::uint64_t>(d) * static_cast<std::uint64_t>(d + 1);
  EXPECT_LE(work.tests, squares);
  EXPECT_EQ(work.refusals, b.remembered + b.bridgesFound + b.forestBridges);
  if (singleTrail) {
    EXPECT_EQ(work.taken, e);
    EXPECT_EQ(work.frames, 0u);
    EXPECT_LE(work.tests, 2 * e);
    EXPECT_LE(b.questions, work.taken);
  }

  // The bridge questions and their units.
  EXPECT_EQ(b.questions, b.remembered + b.shortCycles + b.coreCycles +
                             b.searches + b.forestAnswers);
  EXPECT_EQ(units(b), b.shortCycleWords + b.coreWords + b.bridgeSearchUnits +
                          b.cycleSearchUnits);
  // Term 3: no factor w, however sparse the rows.
  EXPECT_LE(b.shortCycleWords,
            b.shortCycleChecks *
                (2 * lookWordsFor(n) + 4 * (1 + summaryWordsFor(n))));
  EXPECT_LE(b.bridgesFound, e);
  // Term 4, and the bound the pair's limit alone gives.
  EXPECT_LE(b.bridgeSearchUnits, 6 * k * bigW * log2Above(bigW));
  EXPECT_LE(b.bridgeSearchUnits,
            4 * k * bigW * log2Above(bigW) + b.bridgesFound * (6 * w + k));
  const std::uint64_t cycleSearches = b.searches - b.bridgesFound;
  EXPECT_LE(cycleSearches, work.taken);
  const std::uint64_t oneSearch =
      std::min({3 * k * (bigW + 1), 2 * rowSearchLimit(n) + 6 * w + k,
                2 * k * (bigW + 1) + 6 * w + k});
  EXPECT_LE(b.costliestSearch, oneSearch);
  EXPECT_LE(b.cycleSearchUnits, cycleSearches * oneSearch);
  // Term 5: the budget, and the one search that may pass it.
  EXPECT_LE(b.cycleSearchUnits, budget * k * (bigW + 1) + oneSearch);
  if (b.forest.builds == 0) {
    EXPECT_EQ(b.forestAnswers, 0u);
  }

  // Term 6: the forest, its every count against its constant; its nodes
  // for vertices include n / 2 centres of cores.
  const ForestWork &f = b.forest;
  const auto levels = static_cast<std::uint64_t>(
      std::bit_width(static_cast<std::uint64_t>(std::max(1, n + n / 2))));
  const auto logNodes = log2Above(5 * vertices);
  EXPECT_LE(f.builds, 1u);
  EXPECT_LE(b.forestAnswers, work.taken + b.forestBridges);
  // An edge comes in once a build (at the build, or as its core's
  // vertex leaves or the core is given up), a stand-in once a vertex.
  EXPECT_LE(f.standIns, f.builds * vertices);
  EXPECT_LE(f.inserts, f.builds * (e + vertices) + b.forestAnswers);
  // Term 7: a core look a question and one an edge gone, each at most
  // the two passes of a short-cycle look and, where an end has few edges
  // left in its core, 2L slots each with a pass.
  const std::uint64_t look = lookWordsFor(n);
  const std::uint64_t first = 1 + summaryWordsFor(n);
  EXPECT_LE(b.coreCycles, b.coreLooks + b.coreSearches);
  EXPECT_LE(b.coreLooks, b.questions + work.taken);
  // And the edge searches inside cores, on the budget of those before.
  EXPECT_LE(b.coreWords, b.coreLooks * (2 * look + 4 * first +
                                        2 * look * (k + 1 + look + 2 * first)) +
                             budget * k * (bigW + 1) + 2 * k * (bigW + 1));
  EXPECT_LE(b.corePeels, vertices);
  if (f.builds == 0) {
    EXPECT_EQ(b.coreLooks, 0u);
  }
  EXPECT_LE(f.erases, f.inserts);
  EXPECT_LE(f.cuts, f.erases);
  EXPECT_LT(f.largestLevel, levels);
  EXPECT_LE(f.raises, (levels - 1) * f.inserts);
  EXPECT_LE(f.splays, (14 * levels + 7) * f.cuts + 11 * f.raises +
                          2 * (f.erases - f.cuts) + 2 * f.inserts +
                          8 * f.standIns);
  EXPECT_LE(f.joins, 6 * levels * f.cuts + 5 * f.raises +
                         3 * vertices * f.builds + 5 * f.standIns);
  EXPECT_LE(f.rotations, (3 * logNodes + 1) * f.splays + logNodes * f.joins);
}

// Each walk three times: with the searches on their budget, with the
// forest answering from the first question, and so with cores of every
// vertex of three edges or more left.
void expectWalkWithinBounds(int n, const EdgeList &edges, bool singleTrail,
                            bool reserved = false) {
  using support::ForestRule;
  for (const ForestRule &rule : {ForestRule{}, ForestRule{0},
                                 ForestRule{0, Bridges::kForestSample, 3}}) {
    SCOPED_TRACE(testing::Message() << rule);
    expectWalkWithinBoundsFor(n, edges, singleTrail, reserved, rule);
  }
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

// Graphs made against the bound's terms.
std::vector<Named> adversarialGraphs() {
  std::vector<Named> out;
  {
    // Triangles along a path, each detour vertex labelled below the path:
    // at every step an edge back into the triangle just cut is a fresh
    // bridge with a long side either way.
    const int m = 1001;
    EdgeList e;
    for (int i = 0; i + 1 < m; ++i) {
      const int p = m - 1 + i;
      e.emplace_back(i, p);
      e.emplace_back(i, p + 1);
      e.emplace_back(p, p + 1);
    }
    out.push_back({"triangle chain", 2 * m - 1, e});
  }
  {
    // The same with detours of three vertices: no cycle of three or four,
    // every question a search.
    const int m = 400;
    const int base = 3 * (m - 1);
    EdgeList e;
    for (int i = 0; i + 1 < m; ++i) {
      const int a = 3 * i;
      e.emplace_back(a, a + 1);
      e.emplace_back(a, base + i);
      e.emplace_back(a + 1, a + 2);
      e.emplace_back(a + 2, base + i + 1);
      e.emplace_back(base + i, base + i + 1);
    }
    out.push_back({"pentagon chain", base + m, e});
  }
  {
    // Cycles of five, each vertex the root of a further cycle: bridges
    // whose far side is a whole subtree.
    EdgeList e;
    std::vector<int> roots{0};
    int next = 1;
    for (std::size_t r = 0; r < roots.size() && next + 4 <= 1500; ++r) {
      const std::array<int, 5> c = {roots[r], next, next + 1, next + 2,
                                    next + 3};
      next += 4;
      for (std::size_t i = 0; i < c.size(); ++i) {
        const int a = c[i];
        const int b = c[(i + 1) % c.size()];
        e.emplace_back(std::min(a, b), std::max(a, b));
      }
      roots.insert(roots.end(), c.begin() + 1, c.end());
    }
    std::sort(e.begin(), e.end());
    out.push_back({"cactus tree", next, e});
  }
  {
    // A torus with every edge cut in two: no cycle below eight.
    const int side = 20;
    EdgeList e;
    int mid = side * side;
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) {
        const int v = r * side + c;
        for (int w : {r * side + (c + 1) % side, (r + 1) % side * side + c}) {
          e.emplace_back(v, mid);
          e.emplace_back(w, mid);
          ++mid;
        }
      }
    std::sort(e.begin(), e.end());
    out.push_back({"mesh", mid, e});
  }
  return out;
}

// Leaves labelled lowest on a hub with triangles through it: the walk
// keeps frames and every return to the hub refuses the leaves again, each
// a remembered bridge.
EdgeList hubWithLeaves(int leaves, int triangles, int &n) {
  EdgeList e;
  for (int x = 0; x < leaves; ++x)
    e.emplace_back(x, leaves);
  n = leaves + 1;
  for (int t = 0; t < triangles; ++t, n += 2) {
    e.emplace_back(leaves, n);
    e.emplace_back(leaves, n + 1);
    e.emplace_back(n, n + 1);
  }
  return e;
}

TEST(WalkWorkBound, AdversarialGraphs) {
  for (const Named &g : adversarialGraphs()) {
    for (bool reserved : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << g.name << (reserved ? ", reserved" : ", grown"));
      expectWalkWithinBounds(g.n, g.edges, true, reserved);
    }
  }
  int n = 0;
  EdgeList hub = hubWithLeaves(400, 100, n);
  for (bool reserved : {true, false}) {
    SCOPED_TRACE(reserved ? "hub with leaves, reserved" : "hub with leaves");
    expectWalkWithinBounds(n, hub, false, reserved);
  }
}

// Every bridge is searched for once: the hub's leaves are refused again
// and again, and all but the first refusal of each come from memory.
TEST(WalkWorkBound, FoundBridgesAreRemembered) {
  int n = 0;
  const int leaves = 200;
  EdgeList edges = hubWithLeaves(leaves, 50, n);
  const WalkWork work = walkWorkOf(n, edges);
  EXPECT_GT(work.refusals, 10u * edges.size());
  EXPECT_LE(work.bridge.bridgesFound, static_cast<std::uint64_t>(leaves));
  EXPECT_EQ(work.bridge.remembered + work.bridge.bridgesFound, work.refusals);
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

// On a sparse graph the forest comes in once kForestSample searches have
// found a way round: on a torus of 1296 vertices, where once the walk has
// cut into it few cycles of four are left. Beside a complete graph of 401
// vertices, whose lists make the room more than 8 L slots a vertex, the
// forest comes later, once the searches have spent their share, with the
// clique as a core. Joined to the torus by two edges, the clique is
// walked too, its questions answered by cycles inside the core and its
// vertices leaving it one by one as the walk leaves them without edges.
TEST(WalkWorkBound, SparseGraphsHandTheirQuestionsToTheForest) {
  const int side = 36;
  const int n = side * side;
  const EdgeList plain = torus(side);
  const BridgeWork alone = walkWorkOf(n, plain).bridge;
  EXPECT_EQ(alone.forest.builds, 1u);
  EXPECT_EQ(alone.searches - alone.bridgesFound, Bridges::kForestSample);
  EXPECT_GT(alone.forestAnswers, 10 * alone.searches);
  expectWalkWithinBounds(n, plain, true);

  EdgeList beside = plain;
  const int k = 401;
  for (auto [u, v] : complete(k))
    beside.emplace_back(u + n, v + n);
  const WalkWork dense = walkWorkOf(n + k, beside);
  const BridgeWork &d = dense.bridge;
  ASSERT_GT(dense.weight, 8 * lookWordsFor(n + k) * (n + k));
  // Dense as a whole, the graph still gets the forest once the searches
  // have spent their share (later than the sample), the clique standing
  // in it as a core: a star of k stand-ins, none of its edges.
  EXPECT_EQ(d.forest.builds, 1u);
  EXPECT_GT(d.searches - d.bridgesFound, Bridges::kForestSample);
  EXPECT_EQ(d.forest.standIns, static_cast<std::uint64_t>(k));
  EXPECT_LE(d.forest.inserts, plain.size() + k + d.forestAnswers);

  const int bigger = 48 * 48;
  EdgeList joined = torus(48);
  for (auto [u, v] : complete(k))
    joined.emplace_back(u + bigger, v + bigger);
  joined.emplace_back(0, bigger);
  joined.emplace_back(1, bigger);
  joined = reference::makeEven(bigger + k, joined);
  const WalkWork through = walkWorkOf(bigger + k, joined);
  const BridgeWork &t = through.bridge;
  EXPECT_EQ(through.taken, joined.size());
  EXPECT_EQ(t.forest.builds, 1u);
  EXPECT_EQ(t.coresDissolved, 0u);
  EXPECT_GT(t.coreCycles, static_cast<std::uint64_t>(k) * (k - 1) / 2 * 9 / 10);
  EXPECT_EQ(t.corePeels, static_cast<std::uint64_t>(k));
  EXPECT_LT(t.forestAnswers, joined.size() - t.coreCycles);

  std::mt19937 rng(1500);
  expectWalkWithinBounds(
      1500, reference::randomRoundEdges(rng, 1500, 3.0 / 1500, 0), false);
}

// The forest comes in exactly when the way-round searches have spent
// their budget, and then answers every question memory does not: on two
// random Hamiltonian cycles laid over each other (few short cycles, long
// ways round), reserved so that W stays as built. The search that passes
// the budget is the last, and a smaller budget hands more questions to
// the forest (with row steps that read only a row's non-empty words the
// searches are cheap here, so at the default budget the forest answers
// the last few dozen questions, at a quarter of it most). The rule for
// sparse graphs is left out here: it would bring the forest in after
// kForestSample searches. A complete graph and a ring of cliques never
// spend it: short cycles settle nearly every question, and the links'
// searches find bridges.
TEST(WalkWorkBound, TheForestComesInOnceTheBudgetIsSpent) {
  const int n = 1500;
  std::mt19937 rng(26);
  std::set<std::pair<int, int>> two;
  for (int round = 0; round < 2; ++round) {
    std::vector<int> order(reference::idx(n));
    for (int i = 0; i < n; ++i)
      order[reference::idx(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (int i = 0; i < n; ++i) {
      const int a = order[reference::idx(i)];
      const int b = order[reference::idx((i + 1) % n)];
      two.insert({std::min(a, b), std::max(a, b)});
    }
  }
  const EdgeList quartic = reference::makeEven(n, {two.begin(), two.end()});
  std::vector<std::int32_t> degree(reference::idx(n));
  for (auto [u, v] : quartic)
    ++degree[reference::idx(u)], ++degree[reference::idx(v)];
  std::uint64_t answersBefore = 0;
  for (std::uint64_t multiple : {Bridges::kForestBudget, std::uint64_t{1}}) {
    SCOPED_TRACE(testing::Message() << "budget " << multiple);
    Graph g(n);
    g.setForestBudget(multiple);
    g.setForestSample(0);
    g.reserve(degree);
    for (auto [u, v] : quartic)
      g.addEdge(u, v);
    support::Collect out;
    g.printEulerTour(out);
    const WalkWork work = g.work();
    const BridgeWork &b = work.bridge;
    const std::uint64_t budget =
        multiple * Bridges::kSlotCost * (work.weight + 1);
    ASSERT_EQ(b.forest.builds, 1u);
    EXPECT_GE(b.cycleSearchUnits, budget);
    EXPECT_LT(b.cycleSearchUnits, budget + b.costliestSearch);
    EXPECT_GT(b.forestAnswers, answersBefore);
    if (multiple == 1) {
      EXPECT_GT(b.forestAnswers, b.searches);
    }
    answersBefore = b.forestAnswers;
  }
  expectWalkWithinBounds(n, quartic, false, true);
  EXPECT_EQ(walkWorkOf(60, complete(60)).bridge.forest.builds, 0u);
  EXPECT_EQ(walkWorkOf(7 * 9, ringOfCliques(7, 9)).bridge.forest.builds, 0u);
}

// Exact counts on graphs small enough to follow by hand. The bounds above
// leave room; these pin each count, so that a counter that skips a step,
// a weight without its one per vertex, or a search that asks again about
// a bridge it found (or walks through one) shows as a wrong number.

// The walk's own counts and the bridge test's, as one comparable record.
struct Counts {
  std::uint64_t tests, onlyEdge, noBridge, refusals, taken, frames;
  std::uint64_t questions, remembered, shortCycleChecks, shortCycles,
      shortCycleWords, searches, bridgesFound, slots, rowWords,
      bridgeSearchUnits, cycleSearchUnits, costliestSearch, weight;
  bool operator==(const Counts &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Counts &c) {
  return os << "tests " << c.tests << " onlyEdge " << c.onlyEdge << " noBridge "
            << c.noBridge << " refusals " << c.refusals << " taken " << c.taken
            << " frames " << c.frames << " questions " << c.questions
            << " remembered " << c.remembered << " checks "
            << c.shortCycleChecks << " shortCycles " << c.shortCycles
            << " shortWords " << c.shortCycleWords << " searches " << c.searches
            << " bridgesFound " << c.bridgesFound << " slots " << c.slots
            << " rowWords " << c.rowWords << " bridgeUnits "
            << c.bridgeSearchUnits << " cycleUnits " << c.cycleSearchUnits
            << " costliest " << c.costliestSearch << " weight " << c.weight;
}

Counts countsOf(const WalkWork &w) {
  const BridgeWork &b = w.bridge;
  return {w.tests,
          w.onlyEdge,
          w.noBridge,
          w.refusals,
          w.taken,
          w.frames,
          b.questions,
          b.remembered,
          b.shortCycleChecks,
          b.shortCycles,
          b.shortCycleWords,
          b.searches,
          b.bridgesFound,
          b.slots,
          b.rowWords,
          b.bridgeSearchUnits,
          b.cycleSearchUnits,
          b.costliestSearch,
          w.weight};
}

struct HandWalk {
  const char *name;
  int n;
  EdgeList edges; // added in this order, as the dialogue adds rows
  bool reserved;
  std::vector<reference::Line> trail;
  Counts counts;
};

TEST(WalkWorkExact, HandWorkedWalks) {
  // Triangle 0 1 2 with the bar 0 - 1 to triangle 1 4 5; 0 and 1 odd, so
  // one trail from 0 to 1. Lists: 0 [1 2 3], 1 [0 4 5].
  //  - At 0 the first entry 0 - 1 is asked: no cycle of four (rows of 2
  //    and 1 share only 0) nor three (rows of 0 and 1 share nothing), six
  //    words: two first-word looks and one pass for each. Then the search:
  //    a slot step (the edge itself, skipped), the row search's first
  //    step (4 words cleared, 1 to find 0, 1 first-word look, 1 word of
  //    its row: 7), and row steps of 3 words while 16 units of slots are
  //    ahead: 1, 2, 4, then a slot step (1's own edge) at 16 = 16 words,
  //    3 and 5 on the rows, and side A runs dry (2 words): a bridge, 2
  //    slots and 24 words, 56 units; it is refused and remembered.
  //  - The entry now second, 0 - 3, is taken without a question; at 3,
  //    2 and back at 0 an only edge; at 1 = t no question; 4 and 5 only
  //    edges. 8 tests: 5 only edges, 2 without a question, 1 refusal.
  // Room: 4 slots a list grown by appends, d + d/7 + 8 reserved (3 -> 11,
  // 2 -> 10), plus one a vertex.
  const EdgeList bar = {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {2, 3}, {4, 5}};
  const std::vector<reference::Line> barTrail = {{0, 3}, {3, 2}, {2, 0}, {0, 1},
                                                 {1, 4}, {4, 5}, {5, 1}};
  // Triangle 0 1 2 with the bar 2 - 3 to triangle 3 4 5; 2 and 3 odd. At 2
  // the first entry 2 - 0 lies on the triangle: no cycle of four (rows of
  // 1 and 0 share only 2), one of three (rows of 2 and 0 share 1), six
  // words. Everything after is an only edge but at 3 = t.
  const EdgeList triangles = {{0, 1}, {0, 2}, {1, 2}, {2, 3},
                              {3, 4}, {3, 5}, {4, 5}};
  const std::vector<reference::Line> trianglesTrail = {
      {2, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 3}};
  // A star: 0 and its leaves are odd, four odd lists, so the walk keeps
  // frames. At 0 the rule refuses 0 - 1 (list then [2 3 1]), then 0 - 3
  // at position 1 (then [2 1 3]), then 0 - 3 again at position 2, now
  // from memory, and its scan ends having taken nothing. Each search: one
  // slot (the edge, then a hole), the first row step (7 words), the leaf's
  // step (3), the other leaf's (3) and the dry leaf side (2): 16 + 15.
  // Four lists of 4 slots, grown by appends.
  const EdgeList star = {{0, 1}, {0, 2}, {0, 3}};
  const std::vector<HandWalk> cases = {
      {"bar",
       6,
       bar,
       false,
       barTrail,
       {8, 5, 2, 1, 7, 0, 1, 0, 1, 0, 6, 1, 1, 2, 30, 56, 0, 56, 30}},
      {"bar, reserved",
       6,
       bar,
       true,
       barTrail,
       {8, 5, 2, 1, 7, 0, 1, 0, 1, 0, 6, 1, 1, 2, 30, 56, 0, 56, 68}},
      {"triangles",
       6,
       triangles,
       false,
       trianglesTrail,
       {7, 5, 1, 0, 7, 0, 1, 0, 1, 1, 6, 0, 0, 0, 6, 0, 0, 0, 30}},
      {"star",
       4,
       star,
       false,
       {},
       {3, 0, 0, 3, 0, 1, 3, 1, 2, 0, 12, 2, 2, 2, 42, 62, 0, 31, 20}},
  };
  for (const HandWalk &c : cases) {
    SCOPED_TRACE(c.name);
    Graph g(c.n);
    std::vector<std::int32_t> degree(reference::idx(c.n));
    for (auto [u, v] : c.edges)
      ++degree[reference::idx(u)], ++degree[reference::idx(v)];
    if (c.reserved)
      g.reserve(degree);
    for (auto [u, v] : c.edges)
      g.addEdge(u, v);
    support::Collect out;
    g.printEulerTour(out);
    EXPECT_EQ(out.lines, c.trail);
    EXPECT_EQ(countsOf(g.work()), c.counts);
  }
}

// The forest from the first question (budget 0), on the first two walks
// above, counted by hand. Each graph's forest is built breadth first from
// 0 over the lists as they stand.
//  - bar: forest 0-1 0-2 0-3 1-4 1-5, outside it 2-3 and 4-5 (7 in). The
//    question 0-1 cuts it: sides {0 2 3} and {1 4 5}, three each, so 0's
//    side is searched: 0-2 and 0-3 go up to level 1, then 2-3 reaches no
//    vertex of the other side and goes up too (3 raises): a bridge. 0-3,
//    taken, cuts at levels 0 and 1; at level 1 the side {3} has 2-3, which
//    reaches 0: the replacement. 3-2, 2-0 and 1-4, 4-5, 5-1 go as forest
//    edges (1-4 replaced by 4-5), 0-1 no more, being out: 7 erases, all
//    cuts.
//  - triangles: forest 0-1 0-2 2-3 3-4 3-5, outside 1-2 and 4-5. The
//    question 2-0 cuts it: sides {2 3 4 5} and {0 1}; 0-1 goes up (1
//    raise) and 1-2 reaches 2: the replacement, and 2-0 goes back in
//    outside the forest (8 in). Taken, it goes without a cut; then 0-1,
//    1-2, 2-3, 3-4 (replaced by 4-5), 4-5, 5-3: 8 erases, 7 cuts.
TEST(WalkWorkExact, TheForestCountedByHand) {
  struct Case {
    const char *name;
    EdgeList edges;
    std::vector<reference::Line> trail;
    std::uint64_t refusals;
    std::array<std::uint64_t, 8> forest; // builds inserts erases cuts
                                         // raises level answers bridges
  };
  const std::vector<Case> cases = {
      {"bar",
       {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {2, 3}, {4, 5}},
       {{0, 3}, {3, 2}, {2, 0}, {0, 1}, {1, 4}, {4, 5}, {5, 1}},
       1,
       {1, 7, 7, 7, 3, 1, 1, 1}},
      {"triangles",
       {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 5}},
       {{2, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 3}},
       0,
       {1, 8, 8, 7, 1, 1, 1, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Graph g(6);
    g.setForestBudget(0);
    for (auto [u, v] : c.edges)
      g.addEdge(u, v);
    support::Collect out;
    g.printEulerTour(out);
    EXPECT_EQ(out.lines, c.trail);
    const WalkWork w = g.work();
    const ForestWork &f = w.bridge.forest;
    EXPECT_EQ(w.refusals, c.refusals);
    EXPECT_EQ(w.bridge.questions, 1u);
    EXPECT_EQ(w.bridge.searches + w.bridge.shortCycleChecks, 0u);
    const std::array<std::uint64_t, 8> got = {f.builds,
                                              f.inserts,
                                              f.erases,
                                              f.cuts,
                                              f.raises,
                                              f.largestLevel,
                                              w.bridge.forestAnswers,
                                              w.bridge.forestBridges};
    EXPECT_EQ(got, c.forest);
  }
}

// The searches alone on the square 0 1 2 3 (lists 0 [1 3], 1 [0 2], 2 [1
// 3], 3 [0 2]), asked about 0 - 1:
//  - edge by edge, taking turns: 0's two slots (the edge, then 3), 1's
//    two (the edge, then 2), each side's end of its first list, 3's first
//    slot (0, its own), 2's (1, its own), and 3's second meets 2: 9 slots;
//  - row by row: the marks cleared (4), 0's step (find it, first-word
//    look, its row: 3), 1's step (3), 3's step meets 2 (3): 13 words;
//  - side by side: a slot first, then rows while 16 units of slots are
//    ahead, which lasts to the end: 1 slot and the 13 words, 29 units.
TEST(BridgeWorkExact, SearchesOnASquare) {
  OrderedLists lists(4);
  const OrderedLists::Half h = lists.join(0, 1);
  lists.join(0, 3);
  lists.join(1, 2);
  lists.join(2, 3);
  struct Case {
    Bridges::Searches which;
    std::uint64_t slots, words;
  };
  const std::array<Case, 3> cases = {{{Bridges::Searches::Slots, 9, 0},
                                      {Bridges::Searches::Rows, 0, 13},
                                      {Bridges::Searches::Both, 1, 13}}};
  for (const Case &c : cases) {
    Bridges b(4);
    for (OrderedLists::Half g = 0; g < 8; g += 2)
      b.joined(lists, g);
    EXPECT_FALSE(b.search(lists, h, c.which));
    EXPECT_EQ(b.work().slots, c.slots);
    EXPECT_EQ(b.work().rowWords, c.words);
    EXPECT_EQ(b.work().costliestSearch, Bridges::kSlotCost * c.slots + c.words);
  }
}

// The short-cycle looks on 1280 vertices: rows of w = 20 words, passes of
// at most lookWords() = 11. On the triangle 0 1 z, asked about 0 - 1:
// first-word looks at 1 and z (word 0 each: 1 + 1), the pass for a cycle
// of four over the rows of z and 1 (they share only 0, left out: 11
// words), first-word looks at 0 and 1 (1 + 1), and the pass for a
// triangle, which meets z in word 10 at its eleventh word, or stops short
// of word 11 and leaves the question to the search: 26 words either way.
// The lone edge 2 - y, y in word 19, asked from 2: no neighbour of 2 but
// y; y's first word (1), 2's hint at word 0 is empty and its summary
// shows word 19 (1 + 1), y's again (1), one word of the pass: 5, where a
// scan of 2's row would have read 20.
TEST(BridgeWorkExact, ShortCycleLooksStopAfterLog2nWords) {
  const int n = 1280;
  struct Case {
    const char *name;
    EdgeList edges; // the first one is asked about, from its first end
    bool bridge;
    std::uint64_t shortCycles, searches, words;
  };
  const std::array<Case, 3> cases = {{
      {"triangle in reach", {{0, 1}, {0, 645}, {1, 645}}, false, 1, 0, 26},
      {"triangle past reach", {{0, 1}, {0, 709}, {1, 709}}, false, 0, 1, 26},
      {"sparse row", {{2, 1235}}, true, 0, 1, 5},
  }};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    OrderedLists lists(n);
    Bridges b(n);
    ASSERT_EQ(b.rowWords(), 20u);
    ASSERT_EQ(b.lookWords(), 11u);
    std::vector<OrderedLists::Half> half;
    for (auto [u, v] : c.edges) {
      half.push_back(lists.join(u, v));
      b.joined(lists, half.back());
    }
    EXPECT_EQ(b.isBridge(lists, half[0]), c.bridge);
    const BridgeWork w = b.work();
    EXPECT_EQ(w.shortCycleChecks, 1u);
    EXPECT_EQ(w.shortCycles, c.shortCycles);
    EXPECT_EQ(w.searches, c.searches);
    EXPECT_EQ(w.shortCycleWords, c.words);
  }
}

// A row step reads the words of its row that hold a bit, found through the
// row's summary, and not the empty ones between. On 1280 vertices (w =
// 20), the triangle 0 - 700 - 1279, the row search alone asked about
// 0 - 1279: the marks cleared (80 words); 0's step: the scan finds 0 (1),
// its first-word look finds word 0 empty and the summary shows word 10
// (2), word 10 marks 700, the summary word read once (1) leads to word
// 19, which holds only the edge itself, left out (1 + 1): 86; 1279's
// step: the scan (1), its first word 0 (1), word 0 holds only the edge
// (1), the summary (1) leads to word 10, which meets 700 (1): 91 words in
// all.
TEST(BridgeWorkExact, RowStepsReadOnlyWordsThatHoldABit) {
  const int n = 1280;
  OrderedLists lists(n);
  Bridges b(n);
  const OrderedLists::Half h = lists.join(0, 1279);
  b.joined(lists, h);
  b.joined(lists, lists.join(0, 700));
  b.joined(lists, lists.join(700, 1279));
  EXPECT_FALSE(b.search(lists, h, Bridges::Searches::Rows));
  EXPECT_EQ(b.work().slots, 0u);
  EXPECT_EQ(b.work().rowWords, 91u);
}

// A core by hand: K4 with cores of vertices of three edges or more and
// the forest from the first question.
//  - 0 - 1 asked: the four vertices make one core, a star of four
//    stand-ins round its centre, no edge of the lists in the forest; x =
//    2, and the rows of 2 and 1 share 3 (not 0): a cycle of four inside
//    the core, no bridge (two first words and one word: 3);
//  - 0 - 1 goes: that cycle holds, no look;
//  - 0 - 2 goes without a question: x = 3, whose row shares 1 with 2's:
//    the core stays joined (3 words);
//  - 0 - 3 asked: 0 has no other edge in the core, so it leaves it (its
//    edge into the forest, its stand-in out, 0 - 3 the replacement), and
//    the forest finds 0 - 3 a bridge.
TEST(BridgeWorkExact, ACoreByHand) {
  OrderedLists lists(4);
  Bridges b(4);
  b.setForestBudget(0);
  b.setCoreDegree(3);
  std::vector<OrderedLists::Half> half;
  for (auto [u, v] : EdgeList{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}) {
    half.push_back(lists.join(u, v));
    b.joined(lists, half.back());
  }
  auto gone = [&](OrderedLists::Half h) {
    const std::int32_t u = lists.owner(h);
    const std::int32_t v = lists.to(h);
    lists.remove(h);
    lists.remove(h ^ 1);
    b.parted(lists, u, v, h);
  };
  EXPECT_FALSE(b.isBridge(lists, half[0]));
  EXPECT_EQ(b.work().forest.standIns, 4u);
  EXPECT_EQ(b.work().forest.inserts, 4u);
  EXPECT_EQ(b.work().coreCycles, 1u);
  gone(half[0]);
  EXPECT_EQ(b.work().coreLooks, 1u);
  gone(half[1]);
  EXPECT_EQ(b.work().coreLooks, 2u);
  EXPECT_EQ(b.work().corePeels, 0u);
  EXPECT_TRUE(b.isBridge(lists, half[2]));
  const BridgeWork w = b.work();
  EXPECT_EQ(w.coreLooks, 2u);
  EXPECT_EQ(w.coreCycleFound, 2u);
  EXPECT_EQ(w.coreCycles, 1u);
  EXPECT_EQ(w.coreWords, 6u);
  EXPECT_EQ(w.corePeels, 1u);
  EXPECT_EQ(w.coresDissolved, 0u);
  EXPECT_EQ(w.coreSearches, 0u);
  EXPECT_EQ(w.forestAnswers, 1u);
  EXPECT_EQ(w.forestBridges, 1u);
  EXPECT_EQ(w.forest.builds, 1u);
  EXPECT_EQ(w.forest.inserts, 5u);
  EXPECT_EQ(w.questions, 2u);
}

// A bridge once found is neither searched for again nor searched through.
// Beyond the bit rows (more vertices than kMaxBitRows, all but six
// without edges) the edge search answers alone. Triangle 0 1 2, bar 2 - 3,
// triangle 3 4 5:
//  - 2 - 3: the sides take turns, 2's slots (0, 1, the edge, end), 3's
//    likewise, then 0 and 4, 1 and 5 (two slots and the end each), and
//    side A is dry at its tenth step: a bridge, 19 slots;
//  - 3 - 2 and 2 - 3 again: remembered, no slot;
//  - with 3 - 5 gone, 3 - 4: 3's slots (the bar, skipped; the edge; a
//    hole; its end) against 4's (the edge; 5; its end): A is dry at its
//    fourth step, 7 slots. Walking through the bar would have taken A into
//    the first triangle, and B dry at its sixth step, 12 slots.
TEST(BridgeWorkExact, RememberedBridgesAreNotSearchedAgain) {
  const std::int32_t n = Bridges::kMaxBitRows + 1;
  OrderedLists lists(n);
  Bridges b(n);
  std::vector<OrderedLists::Half> half;
  for (auto [u, v] :
       EdgeList{{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 5}}) {
    half.push_back(lists.join(u, v));
    b.joined(lists, half.back());
  }
  ASSERT_FALSE(b.hasRows());
  EXPECT_TRUE(b.isBridge(lists, half[3]));
  EXPECT_EQ(b.work().slots, 19u);
  EXPECT_TRUE(b.isBridge(lists, half[3] ^ 1));
  EXPECT_TRUE(b.isBridge(lists, half[3]));
  EXPECT_EQ(b.work().slots, 19u);
  EXPECT_EQ(b.work().remembered, 2u);
  lists.remove(half[5]);
  lists.remove(half[5] ^ 1);
  b.parted(lists, 3, 5, half[5]);
  EXPECT_TRUE(b.isBridge(lists, half[4]));
  EXPECT_EQ(b.work().slots, 19u + 7u);
  EXPECT_EQ(b.work().searches, 2u);
  EXPECT_EQ(b.work().bridgesFound, 2u);
  EXPECT_EQ(b.work().questions, 4u);
  EXPECT_EQ(b.work().shortCycleChecks, 0u);
  EXPECT_EQ(units(b.work()), b.work().bridgeSearchUnits);
}

} // namespace
} // namespace eulerkreis
