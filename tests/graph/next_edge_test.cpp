// Tests for Graph::nextEdge, the walk's choice at one vertex that practice
// mode shows: hand-worked cases, the plain scan's first step on random
// remaining graphs, and whole walks chained from it.
#include "graph/graph.h"

#include "collect.h"
#include "reference_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace eulerkreis {
namespace {

using reference::EdgeList;
using reference::Line;
using support::Collect;

Graph build(int n, const EdgeList &edges) { return support::graphOf(n, edges); }

TEST(NextEdge, HandWorkedCases) {
  struct Case {
    const char *name;
    int n;
    EdgeList edges;
    std::int32_t at;
    std::int32_t choice;
    std::vector<Line> refusals;
    std::vector<std::int32_t> listAfter; // the list of `at` afterwards
  };
  const std::vector<Case> cases = {
      {"triangle: the first entry",
       3,
       {{0, 1}, {0, 2}, {1, 2}},
       0,
       1,
       {},
       {1, 2}},
      {"fan: 0-1 refused and moved, 0-2 passed over",
       4,
       {{0, 1}, {0, 2}, {0, 3}, {2, 3}},
       0,
       3,
       {{0, 1}},
       {2, 3, 1}},
      {"an only edge is taken without a test", 2, {{0, 1}}, 1, 0, {}, {0}},
      {"star: every test refuses, the list ends as the walk leaves it",
       4,
       {{0, 1}, {0, 2}, {0, 3}},
       0,
       -1,
       {{0, 1}, {0, 3}, {0, 3}},
       {2, 1, 3}},
      {"a vertex without edges", 3, {{1, 2}}, 0, -1, {}, {}},
      {"a vertex beyond the graph", 3, {{0, 1}}, 5, -1, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Graph g = build(c.n, c.edges);
    Collect seen;
    EXPECT_EQ(g.nextEdge(c.at, seen), c.choice);
    EXPECT_TRUE(seen.lines.empty()) << "nextEdge takes nothing";
    EXPECT_EQ(seen.refusals, c.refusals);
    if (c.at < c.n) {
      EXPECT_EQ(g.neighbours(c.at), c.listAfter);
    }
  }
}

// The plain scan's first step at u: what printEulerUtil(u) tests and
// moves before it writes its first line.
int plainFirstStep(reference::PlainGraph &g, int u) {
  for (std::size_t k = 0; k < g.graph[static_cast<std::size_t>(u)].size();
       ++k) {
    int v = g.graph[static_cast<std::size_t>(u)][k];
    if (g.isValidNextEdge(u, v))
      return v;
    g.refused.emplace_back(u, v);
  }
  return -1;
}

// Random graphs with a random part removed, as a student's walk leaves
// them: the choice, the refusals and, once the chosen edge is gone, every
// list as the plain walk leaves them.
// Twice each below: with the bridge test's searches, and with its forest
// answering from the first question (built over the lists with holes).
TEST(NextEdge, FirstStepOfThePlainScanOnRemainingGraphs) {
  for (std::uint64_t budget : {Bridges::kForestBudget, std::uint64_t{0}}) {
    SCOPED_TRACE(testing::Message() << "forest budget " << budget);
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> size(2, 30);
    std::uniform_real_distribution<double> density(0.05, 0.9);
    std::bernoulli_distribution drop(0.3);
    int refusals = 0;
    for (int round = 0; round < 1500; ++round) {
      int n = size(rng);
      EdgeList edges = reference::randomRoundEdges(rng, n, density(rng), round);
      Graph g = build(n, edges);
      g.setForestBudget(budget);
      reference::PlainGraph plain(n);
      for (auto [u, v] : edges)
        plain.addEdge(u, v);
      for (auto [u, v] : edges) {
        if (drop(rng)) {
          g.rmvEdge(u, v);
          plain.rmvEdge(u, v);
        }
      }
      int u = std::uniform_int_distribution<int>(0, n - 1)(rng);
      SCOPED_TRACE(testing::Message() << "round " << round << " at " << u);
      Collect seen;
      int choice = g.nextEdge(u, seen);
      ASSERT_EQ(choice, plainFirstStep(plain, u));
      ASSERT_EQ(seen.refusals, plain.refused);
      refusals += static_cast<int>(seen.refusals.size());
      if (choice >= 0) {
        g.rmvEdge(u, choice);
        plain.rmvEdge(u, choice);
      }
      for (int x = 0; x < n; ++x)
        ASSERT_EQ(g.neighbours(x), plain.graph[static_cast<std::size_t>(x)])
            << "list of " << x;
    }
    EXPECT_GT(refusals, 100) << "the cases should refuse often";
  }
}

// Following the choice from the start, removing each edge chosen, walks
// the program's own trail when it is one trail (every list even).
TEST(NextEdge, ChainedChoicesWalkTheProgramsTrail) {
  for (std::uint64_t budget : {Bridges::kForestBudget, std::uint64_t{0}}) {
    SCOPED_TRACE(testing::Message() << "forest budget " << budget);
    std::mt19937 rng(1919);
    std::uniform_int_distribution<int> size(2, 40);
    std::uniform_real_distribution<double> density(0.05, 0.9);
    for (int round = 0; round < 500; ++round) {
      int n = size(rng);
      EdgeList edges =
          reference::makeEven(n, reference::randomEdges(rng, n, density(rng)));
      SCOPED_TRACE(testing::Message() << "round " << round << " n " << n);
      Graph walked = build(n, edges);
      Collect trail;
      walked.printEulerTour(trail);

      Graph g = build(n, edges);
      g.setForestBudget(budget);
      Collect seen;
      std::vector<Line> chained;
      for (std::int32_t x = g.tourStart();;) {
        std::int32_t v = g.nextEdge(x, seen);
        if (v < 0)
          break;
        chained.emplace_back(x, v);
        g.rmvEdge(x, v);
        x = v;
      }
      ASSERT_EQ(chained, trail.lines);
      ASSERT_EQ(seen.refusals, trail.refusals);
    }
  }
}

} // namespace
} // namespace eulerkreis
