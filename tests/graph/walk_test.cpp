// Tests for the trail walk: the documented cases, every small graph and
// random larger ones against the plain version, and large inputs for the
// stack.
#include "graph/graph.h"

#include "collect.h"
#include "forest_rule.h"
#include "reference_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace eulerkreis {
namespace {

using reference::EdgeList;
using reference::Line;

using support::Collect;

Graph build(int n, const EdgeList &edges) { return support::graphOf(n, edges); }

std::vector<Line> walk(Graph &g) {
  Collect out;
  g.printEulerTour(out);
  return out.lines;
}

std::vector<Line> plainWalk(int n, const EdgeList &edges) {
  reference::PlainGraph g(n);
  for (auto [u, v] : edges)
    g.addEdge(u, v);
  return g.printEulerTour();
}

TEST(Walk, SmallGraphsWalkAsWorkedByHand) {
  struct Case {
    const char *name;
    int n;
    EdgeList edges;
    std::vector<Line> lines;
  };
  const std::vector<Case> cases = {
      {"triangle", 3, {{0, 1}, {0, 2}, {1, 2}}, {{0, 1}, {1, 2}, {2, 0}}},
      {"square",
       4,
       {{0, 1}, {0, 3}, {1, 2}, {2, 3}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
      {"path", 4, {{0, 1}, {1, 2}, {2, 3}}, {{0, 1}, {1, 2}, {2, 3}}},
      {"bridge first, entry behind it passed over",
       4,
       {{0, 1}, {0, 2}, {0, 3}, {2, 3}},
       {{0, 3}, {3, 2}, {2, 0}, {0, 1}}},
      {"pendant at the start",
       4,
       {{0, 1}, {1, 2}, {1, 3}, {2, 3}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 1}}},
      {"house",
       5,
       {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
       {{1, 0}, {0, 2}, {2, 1}, {1, 3}, {3, 4}, {4, 2}}},
      {"two triangles at 0",
       5,
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {3, 4}},
       {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {4, 0}}},
      {"K5",
       5,
       {{0, 1},
        {0, 2},
        {0, 3},
        {0, 4},
        {1, 2},
        {1, 3},
        {1, 4},
        {2, 3},
        {2, 4},
        {3, 4}},
       {{0, 1},
        {1, 2},
        {2, 0},
        {0, 3},
        {3, 1},
        {1, 4},
        {4, 3},
        {3, 2},
        {2, 4},
        {4, 0}}},
      {"two disjoint triangles",
       6,
       {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5}, {4, 5}},
       {{0, 1}, {1, 2}, {2, 0}}},
      {"isolated start", 4, {{1, 2}, {1, 3}, {2, 3}}, {}},
      {"no edges", 2, {}, {}},
      {"four odd lists, every test says no", 4, {{0, 1}, {0, 2}, {0, 3}}, {}},
      {"four odd lists, the walk stalls and resumes",
       5,
       {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 3}},
       {{0, 1}, {0, 3}, {3, 2}}},
      {"no vertices", 0, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Graph g = build(c.n, c.edges);
    EXPECT_EQ(walk(g), c.lines);
    EXPECT_EQ(plainWalk(c.n, c.edges), c.lines);
  }
}

TEST(Walk, RejectedEntryMovesToTheEndOfBothLists) {
  Graph g = build(4, {{0, 1}, {0, 2}, {0, 3}, {2, 3}});
  EXPECT_FALSE(g.isValidNextEdge(0, 1));
  EXPECT_EQ(g.neighbours(0), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(g.neighbours(1), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(g.isValidNextEdge(0, 3));
  EXPECT_EQ(g.neighbours(0), (std::vector<std::int32_t>{2, 1, 3}));
  EXPECT_EQ(g.neighbours(3), (std::vector<std::int32_t>{2, 0}));
  // A vertex's only edge is taken without a test and without a move.
  EXPECT_TRUE(g.isValidNextEdge(1, 0));
  EXPECT_EQ(g.neighbours(0), (std::vector<std::int32_t>{2, 1, 3}));
}

// Walks `edges` both ways, from the tour's start or from `start`, and
// compares the lines, the refusals and what is left: with the searches
// answering until they have spent their budget (or made their sample on
// a sparse graph), with the forest answering every question from the
// first (budget 0), and with the forest coming in after the first search
// that found a way round on a sparse graph (sample 1), over what is left;
// the last two with cores of every vertex of two or three edges left.
void expectSameAsPlain(int n, const EdgeList &edges, int start = -1) {
  reference::PlainGraph plain(n);
  for (auto [u, v] : edges)
    plain.addEdge(u, v);
  std::vector<Line> expected;
  if (start < 0)
    expected = plain.printEulerTour();
  else
    plain.printEulerUtil(start, expected);
  using support::ForestRule;
  for (const ForestRule &rule :
       {ForestRule{}, ForestRule{0}, ForestRule{Bridges::kForestBudget, 1},
        ForestRule{0, Bridges::kForestSample, 2},
        ForestRule{Bridges::kForestBudget, 1, 3}}) {
    SCOPED_TRACE(testing::Message() << rule);
    Graph g = build(n, edges);
    rule.applyTo(g);
    Collect out;
    if (start < 0)
      g.printEulerTour(out);
    else
      g.printEulerUtil(start, out);
    ASSERT_EQ(out.lines, expected);
    ASSERT_EQ(out.refusals, plain.refused);
    for (int x = 0; x < n; ++x)
      ASSERT_EQ(g.neighbours(x), plain.graph[reference::idx(x)])
          << "vertex " << x;
  }
}

TEST(Walk, EveryGraphUpToSixVerticesFromEveryStartMatchesThePlainWalk) {
  for (int n = 0; n <= 6; ++n) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        pairs.emplace_back(i, j);
    for (std::uint32_t mask = 0; mask < (1u << pairs.size()); ++mask) {
      EdgeList edges;
      for (std::size_t b = 0; b < pairs.size(); ++b)
        if ((mask >> b) & 1u)
          edges.push_back(pairs[b]);
      for (int start = -1; start < n; ++start) {
        SCOPED_TRACE(testing::Message()
                     << "n " << n << " mask " << mask << " start " << start);
        expectSameAsPlain(n, edges, start);
        if (HasFatalFailure())
          return;
      }
    }
  }
}

TEST(Walk, AnEvenStartInAPartWithTwoOddListsMayStop) {
  // Odd lists at 1 and 2; from 4 the walk stops at 1 and the scan of 0
  // goes on.
  const EdgeList edges = {{0, 1}, {0, 2}, {0, 3}, {0, 4},
                          {1, 2}, {1, 4}, {2, 3}};
  Graph g = build(5, edges);
  Collect out;
  g.printEulerUtil(4, out);
  EXPECT_EQ(out.lines, (std::vector<Line>{{4, 0}, {0, 1}, {0, 3}, {3, 2}}));
  expectSameAsPlain(5, edges, 4);
}

TEST(Walk, AMovedGraphWalksAsBefore) {
  // Two cycles of four sharing vertex 0 and one with a chord: tests that
  // need a search, on a graph that moved after it was built.
  const EdgeList edges = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5},
                          {2, 5}, {3, 6}, {4, 6}, {5, 6}};
  Graph built = build(7, edges);
  Graph moved(std::move(built));
  Collect out;
  moved.printEulerTour(out);
  EXPECT_EQ(out.lines, plainWalk(7, edges));
  EXPECT_GT(moved.work().bridge.questions, 0u);
}

TEST(Walk, RandomGraphsMatchThePlainWalk) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> size(2, 40);
  std::uniform_real_distribution<double> density(0.02, 0.9);
  for (int round = 0; round < 3000; ++round) {
    int n = size(rng);
    EdgeList edges = reference::randomRoundEdges(rng, n, density(rng), round);
    SCOPED_TRACE(testing::Message() << "round " << round << " n " << n);
    expectSameAsPlain(n, edges);
    if (HasFatalFailure())
      return;
  }
}

// The benchmark's families at about 150 vertices, where the plain walk
// still finishes: dense and sparse, circuits and paths, a late bridge
// between two halves, and a matrix whose entries of 3 leave nearly every
// list odd so that the walk stalls and resumes.
TEST(Walk, BenchmarkFamiliesMatchThePlainWalk) {
  auto complete = [](int n) {
    EdgeList e;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        e.emplace_back(i, j);
    return e;
  };
  std::mt19937 rng(150);
  struct Family {
    const char *name;
    int n;
    EdgeList edges;
  };
  std::vector<Family> families;
  families.push_back({"complete", 151, complete(151)});
  {
    EdgeList half = reference::randomEdges(rng, 150, 0.5);
    families.push_back({"random half", 150, reference::makeEven(150, half)});
  }
  {
    std::set<std::pair<int, int>> e;
    for (int off : {0, 75})
      for (int i = 0; i < 75; ++i)
        for (int j = i + 1; j < 75; ++j)
          e.insert({off + i, off + j});
    e.insert({0, 75});
    e.insert({1, 75});
    families.push_back({"two cliques", 150, {e.begin(), e.end()}});
  }
  {
    std::set<std::pair<int, int>> e;
    const int side = 12;
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) {
        int v = r * side + c;
        for (int w : {r * side + (c + 1) % side, (r + 1) % side * side + c})
          e.insert({std::min(v, w), std::max(v, w)});
      }
    families.push_back({"torus", side * side, {e.begin(), e.end()}});
  }
  {
    EdgeList e;
    for (int v = 0; v + 1 < 150; ++v)
      e.emplace_back(v, v + 1);
    families.push_back({"path", 150, e});
  }
  {
    std::set<std::pair<int, int>> e;
    std::uniform_int_distribution<int> vertex(0, 149);
    while (e.size() < 300) {
      int a = vertex(rng), b = vertex(rng);
      if (a != b)
        e.insert({std::min(a, b), std::max(a, b)});
    }
    families.push_back(
        {"sparse even", 150, reference::makeEven(150, {e.begin(), e.end()})});
  }
  {
    std::set<std::pair<int, int>> e;
    for (int v = 0; v < 150; ++v)
      e.insert({std::min(v, (v + 1) % 150), std::max(v, (v + 1) % 150)});
    std::uniform_int_distribution<int> vertex(0, 149);
    for (int t = 0; t < 50; ++t) {
      int a = vertex(rng), b = vertex(rng), c = vertex(rng);
      if (a == b || b == c || a == c)
        continue;
      const std::array<std::pair<int, int>, 3> tri = {
          {{std::min(a, b), std::max(a, b)},
           {std::min(b, c), std::max(b, c)},
           {std::min(a, c), std::max(a, c)}}};
      if (e.count(tri[0]) + e.count(tri[1]) + e.count(tri[2]) == 0)
        e.insert(tri.begin(), tri.end());
    }
    families.push_back({"cycle with triangles", 150, {e.begin(), e.end()}});
  }
  {
    // (0, 1), (2, 3), ... typed as 3: no edge there.
    EdgeList e;
    for (auto [u, v] : complete(151))
      if (!(u % 2 == 0 && v == u + 1))
        e.emplace_back(u, v);
    families.push_back({"complete with threes", 151, e});
  }
  for (const Family &f : families) {
    SCOPED_TRACE(f.name);
    expectSameAsPlain(f.n, f.edges);
  }
}

// The two families against the searches that find a way round, as
// bench/families.py builds them, at about 150 vertices.
EdgeList gatedRing(int n, int layers, int layer) {
  int ring = n - 2 * layers * layer;
  ring -= ring % 4;
  auto blob = [&](int b, int l, int i) { return b + 2 * (l * layer + i); };
  const int base = 2 * layers * layer;
  std::set<std::pair<int, int>> e;
  for (int b = 0; b < 2; ++b)
    for (int l = 0; l + 1 < layers; ++l)
      for (int i = 0; i < layer; ++i)
        for (int j = 0; j < layer; ++j)
          e.insert({std::min(blob(b, l, i), blob(b, l + 1, j)),
                    std::max(blob(b, l, i), blob(b, l + 1, j))});
  std::array<int, 2> gate{};
  for (int i = 0; i < ring; ++i) {
    const int c = base + i;
    const int d = base + (i + 1) % ring;
    e.insert({std::min(c, d), std::max(c, d)});
    const int b = i % 2;
    for (int g = 0; g < 2; ++g)
      e.insert({blob(b, 0, gate[reference::idx(b)]++ % layer), c});
  }
  return reference::makeEven(base + ring, {e.begin(), e.end()});
}

EdgeList regularGirthFive(int n, int degree, std::mt19937 &rng) {
  std::vector<std::set<int>> adj(reference::idx(n));
  auto near = [&](int u, int v) {
    std::vector<int> layer{u};
    std::set<int> seen{u};
    for (int step = 0; step < 3; ++step) {
      std::vector<int> next;
      for (int x : layer)
        for (int y : adj[reference::idx(x)]) {
          if (y == v)
            return true;
          if (seen.insert(y).second)
            next.push_back(y);
        }
      layer = next;
    }
    return false;
  };
  std::uniform_int_distribution<int> pick(0, n - 1);
  for (int tries = 0; tries < 200 * n; ++tries) {
    const int u = pick(rng);
    const int v = pick(rng);
    auto &au = adj[reference::idx(u)];
    auto &av = adj[reference::idx(v)];
    if (u == v || std::cmp_greater_equal(au.size(), degree) ||
        std::cmp_greater_equal(av.size(), degree) || near(u, v))
      continue;
    au.insert(v);
    av.insert(u);
  }
  // Reverse breadth-first labels from vertex 0; the rest after.
  std::vector<int> order{0};
  std::vector<bool> seen(reference::idx(n));
  seen[0] = true;
  for (std::size_t k = 0; k < order.size(); ++k)
    for (int y : adj[reference::idx(order[k])])
      if (!seen[reference::idx(y)]) {
        seen[reference::idx(y)] = true;
        order.push_back(y);
      }
  std::reverse(order.begin(), order.end());
  for (int x = 0; x < n; ++x)
    if (!seen[reference::idx(x)])
      order.push_back(x);
  std::vector<int> name(reference::idx(n));
  for (std::size_t k = 0; k < order.size(); ++k)
    name[reference::idx(order[k])] = static_cast<int>(k);
  std::set<std::pair<int, int>> e;
  for (int x = 0; x < n; ++x)
    for (int y : adj[reference::idx(x)]) {
      const int a = name[reference::idx(x)];
      const int b = name[reference::idx(y)];
      e.insert({std::min(a, b), std::max(a, b)});
    }
  return reference::makeEven(n, {e.begin(), e.end()});
}

TEST(Walk, WayRoundFamiliesMatchThePlainWalk) {
  // Rings of 88 and 68 vertices: 148 in all.
  expectSameAsPlain(148, gatedRing(150, 3, 10));
  expectSameAsPlain(148, gatedRing(150, 2, 20));
  std::mt19937 rng(11);
  for (int round = 0; round < 3; ++round)
    expectSameAsPlain(150, regularGirthFive(150, 8, rng));
}

// Sparse graphs of over a thousand vertices, where the forest comes in
// after the first searches (bridges.h): a torus and random graphs of
// average degree 3, as circuits and as paths.
TEST(Walk, SparseGraphsMatchThePlainWalk) {
  const int side = 36;
  std::set<std::pair<int, int>> torus;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      const int v = r * side + c;
      for (int w : {r * side + (c + 1) % side, (r + 1) % side * side + c})
        torus.insert({std::min(v, w), std::max(v, w)});
    }
  expectSameAsPlain(side * side, {torus.begin(), torus.end()});
  std::mt19937 rng(1500);
  for (int round = 0; round < 2; ++round)
    expectSameAsPlain(
        1500, reference::randomRoundEdges(rng, 1500, 3.0 / 1500, 2 * round));
}

// Hubs whose scans pass long runs of remembered bridges: a frame's position
// beyond what its compact form holds, lists that grow while they have a
// position tree, and compactions in the middle of a run of refusals.
TEST(Walk, HubsWithManyBridgesMatchThePlainWalk) {
  struct Case {
    const char *name;
    int n;
    EdgeList edges;
    bool reserved;
  };
  std::vector<Case> cases;
  {
    // Hub 0 with 4,099 leaves and a triangle: the first frame's scan runs
    // to position 4,100, past the 4,095 its four bytes hold.
    const int leaves = 4099;
    EdgeList e;
    for (int x = 1; x <= leaves; ++x)
      e.emplace_back(0, x);
    e.emplace_back(0, leaves + 1);
    e.emplace_back(0, leaves + 2);
    e.emplace_back(leaves + 1, leaves + 2);
    cases.push_back(
        {"star of 4099 leaves and a triangle", leaves + 3, e, false});
  }
  // Vertex 0 joined to the leaves 1..a, then to b more vertices on a
  // cycle: without reserve() its list fills most of its room, so a move to
  // the end makes it grow after the scans past the leaves have built its
  // position tree.
  for (auto [a, b] : {std::pair{40, 190}, {20, 100}, {60, 400}, {9, 23}}) {
    EdgeList e;
    for (int x = 1; x <= a + b; ++x)
      e.emplace_back(0, x);
    for (int x = a + 1; x < a + b; ++x)
      e.emplace_back(x, x + 1);
    e.emplace_back(a + 1, a + b);
    for (bool reserved : {false, true})
      cases.push_back(
          {"hub with leaves, then a wheel", a + b + 1, e, reserved});
  }
  {
    // Leaves labelled lowest, triangles through the hub: every return to
    // the hub scans the leaves again.
    const int leaves = 300;
    const int hub = leaves;
    EdgeList e;
    for (int x = 0; x < leaves; ++x)
      e.emplace_back(x, hub);
    int n = hub + 1;
    for (int t = 0; t < 60; ++t, n += 2) {
      e.emplace_back(hub, n);
      e.emplace_back(hub, n + 1);
      e.emplace_back(n, n + 1);
    }
    for (bool reserved : {false, true})
      cases.push_back({"hub with leaves and triangles", n, e, reserved});
  }
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", n " << c.n
                                    << (c.reserved ? ", reserved" : ", grown"));
    Graph g(c.n);
    if (c.reserved) {
      std::vector<std::int32_t> degree(reference::idx(c.n));
      for (auto [u, v] : c.edges)
        ++degree[reference::idx(u)], ++degree[reference::idx(v)];
      g.reserve(degree);
    }
    for (auto [u, v] : c.edges)
      g.addEdge(u, v);
    reference::PlainGraph plain(c.n);
    for (auto [u, v] : c.edges)
      plain.addEdge(u, v);
    Collect out;
    g.printEulerTour(out);
    ASSERT_EQ(out.lines, plain.printEulerTour());
    ASSERT_EQ(out.refusals, plain.refused);
    for (int x = 0; x < c.n; ++x)
      ASSERT_EQ(g.neighbours(x), plain.graph[reference::idx(x)])
          << "vertex " << x;
  }
}

// Each edge once, each line starting where the one before ended.
void expectEulerTrail(int n, const EdgeList &edges,
                      const std::vector<Line> &lines) {
  ASSERT_EQ(lines.size(), edges.size());
  std::set<std::pair<int, int>> left(edges.begin(), edges.end());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    auto [u, v] = lines[k];
    ASSERT_TRUE(u >= 0 && u < n && v >= 0 && v < n);
    if (k > 0) {
      ASSERT_EQ(u, lines[k - 1].second) << "line " << k;
    }
    ASSERT_EQ(left.erase({std::min(u, v), std::max(u, v)}), 1u) << "line " << k;
  }
}

TEST(Walk, LargeGraphsRunWithoutDeepRecursion) {
  EdgeList path;
  for (int v = 0; v + 1 < 3000; ++v)
    path.emplace_back(v, v + 1);
  Graph p = build(3000, path);
  std::vector<Line> lines = walk(p);
  expectEulerTrail(3000, path, lines);
  EXPECT_EQ(lines.front(), Line(0, 1));

  EdgeList complete;
  for (int i = 0; i < 401; ++i)
    for (int j = i + 1; j < 401; ++j)
      complete.emplace_back(i, j);
  Graph k = build(401, complete);
  std::vector<Line> circuit = walk(k);
  expectEulerTrail(401, complete, circuit);
  EXPECT_EQ(circuit.front().first, 0);
  EXPECT_EQ(circuit.back().second, 0);

  // Beyond the vertices that get bit rows, the searches go by the lists
  // alone: a long cycle through 0 with a tail at 0, where 0 - 1 must be
  // found to lie on a cycle before it is walked.
  const std::int32_t n = Bridges::kMaxBitRows + 100;
  EdgeList lollipop;
  for (std::int32_t v = 0; v + 1 < n; ++v)
    lollipop.emplace_back(v, v + 1);
  lollipop.emplace_back(0, n - 1);
  lollipop.emplace_back(0, n);
  Graph l = build(n + 1, lollipop);
  std::vector<Line> trail = walk(l);
  expectEulerTrail(n + 1, lollipop, trail);
  EXPECT_EQ(trail.front(), Line(0, 1));
  EXPECT_EQ(trail.back(), Line(0, n));
  EXPECT_GT(l.work().bridge.searches, 0u);
}

} // namespace
} // namespace eulerkreis
