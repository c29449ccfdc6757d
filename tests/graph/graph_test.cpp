// Tests for the Graph's store operations: list order, removal, counting.
#include "graph/graph.h"

#include "forest_rule.h"
#include "random_operations.h"
#include "reference_walk.h"

#include <gtest/gtest.h>

namespace eulerkreis {
namespace {

using List = std::vector<std::int32_t>;

Graph triangle() {
  Graph g(3);
  g.addEdge(0, 1);
  g.addEdge(0, 2);
  g.addEdge(1, 2);
  return g;
}

std::int64_t countFrom(const Graph &g, std::int32_t v) {
  std::vector<bool> visited(static_cast<std::size_t>(g.vertexCount()));
  return g.DFSCount(v, visited);
}

TEST(GraphStore, ListsKeepTheirOrderThroughRemoveAndAdd) {
  Graph g = triangle();
  EXPECT_EQ(g.neighbours(0), (List{1, 2}));
  EXPECT_EQ(g.neighbours(1), (List{0, 2}));
  EXPECT_EQ(g.neighbours(2), (List{0, 1}));

  g.rmvEdge(0, 1);
  g.addEdge(0, 1);
  EXPECT_EQ(g.neighbours(0), (List{2, 1}));
  EXPECT_EQ(g.neighbours(1), (List{2, 0}));
  EXPECT_EQ(g.neighbours(2), (List{0, 1}));

  g.rmvEdge(2, 0); // either direction
  EXPECT_EQ(g.neighbours(0), (List{1}));
  EXPECT_EQ(g.neighbours(2), (List{1}));
}

TEST(GraphStore, RemovingAMissingEdgeChangesNothing) {
  Graph g(4);
  g.addEdge(0, 1);
  g.addEdge(0, 2);
  g.rmvEdge(1, 2);
  g.rmvEdge(0, 3);
  g.rmvEdge(3, 3);
  g.rmvEdge(-1, 0);
  g.rmvEdge(4, 0);
  EXPECT_EQ(g.neighbours(0), (List{1, 2}));
  EXPECT_EQ(g.neighbours(1), (List{0}));
  EXPECT_EQ(g.neighbours(2), (List{0}));
  EXPECT_EQ(g.neighbours(3), (List{}));
}

TEST(GraphStore, ReachableCountSkipsWhatIsFlaggedAlready) {
  Graph g = triangle();
  for (std::int32_t v = 0; v < 3; ++v)
    EXPECT_EQ(countFrom(g, v), 3);
  g.rmvEdge(0, 1);
  g.rmvEdge(0, 2);
  EXPECT_EQ(countFrom(g, 0), 1);
  EXPECT_EQ(countFrom(g, 1), 2);

  // Flags carry over: what is flagged is not counted again.
  Graph h(4);
  h.addEdge(0, 1);
  h.addEdge(2, 3);
  std::vector<bool> visited(4);
  EXPECT_EQ(h.DFSCount(0, visited), 2);
  EXPECT_EQ(h.DFSCount(2, visited), 2);
  EXPECT_EQ(visited, std::vector<bool>(4, true));
}

TEST(GraphStore, LongPathCountsWithoutDeepRecursion) {
  constexpr std::int32_t kN = 200000;
  Graph g(kN);
  for (std::int32_t v = 0; v + 1 < kN; ++v)
    g.addEdge(v, v + 1);
  EXPECT_EQ(countFrom(g, 0), kN);
}

TEST(GraphStore, NoVertices) {
  for (std::int64_t n : {0, -1, -1000000}) {
    Graph g(n);
    EXPECT_EQ(g.vertexCount(), 0);
  }
}

// Random sequences of adding, removing and testing edges and of counting
// reachable vertices answer and keep the same lists as the plain version; many
// operations on few vertices force the slot arrays through their compactions.
// Three times: with the bridge test's searches, with its forest answering
// from the first question, rebuilt after every edge added, and so with
// cores of every vertex of two edges or more. Every so often a copy (as
// the practice mode makes one to try a step) takes an operation of its
// own, and then answers as a copy of the plain graph does.
TEST(GraphStore, RandomOperationsMatchThePlainLists) {
  using support::ForestRule;
  for (const ForestRule &rule : {ForestRule{}, ForestRule{0},
                                 ForestRule{0, Bridges::kForestSample, 2}}) {
    SCOPED_TRACE(testing::Message() << rule);
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
      const int n = 2 + round % 9;
      Graph g(n);
      rule.applyTo(g);
      reference::PlainGraph plain(n);
      std::uniform_int_distribution<int> vertex(0, n - 1);
      for (int op = 0; op < 400; ++op) {
        int u = vertex(rng);
        int v = vertex(rng);
        if (u == v)
          continue;
        const auto kind =
            static_cast<support::Operation>(rng() % support::kOperations);
        ASSERT_EQ(support::applyToBoth(kind, u, v, g, plain), "")
            << "round " << round << " op " << op;
        if (op % 16 == 0) {
          Graph copy = g;
          reference::PlainGraph plainCopy = plain;
          for (auto kindThen :
               {support::Operation::Remove, support::Operation::TestEdge,
                support::Operation::Remove, support::Operation::TestEdge,
                support::Operation::Remove, support::Operation::TestEdge,
                support::Operation::TestEdge, support::Operation::Count}) {
            const int a = vertex(rng);
            const int b = vertex(rng);
            if (a == b)
              continue;
            ASSERT_EQ(support::applyToBoth(kindThen, a, b, copy, plainCopy), "")
                << "round " << round << " op " << op << ", the copy";
          }
        }
        for (int x = 0; x < n; ++x)
          ASSERT_EQ(g.neighbours(x), plain.graph[reference::idx(x)])
              << "round " << round << " op " << op << " vertex " << x;
      }
    }
  }
}

// A copy made after the forest and its cores were built (as the practice
// mode copies the graph to try a step) answers from its own lists: the
// triangle 0 1 2 with a pendant 2 - 3, a core of the triangle; in the
// copy 0 - 1 and 0 - 2 go, after which 2 - 1 is a bridge (1 is left with
// it alone), while the original still has its triangle.
TEST(GraphStore, ACopyWithCoresAnswersFromItsOwnLists) {
  Graph g(4);
  g.setForestBudget(0);
  g.setCoreDegree(2);
  for (auto [u, v] : reference::EdgeList{{0, 1}, {0, 2}, {1, 2}, {2, 3}})
    g.addEdge(u, v);
  ASSERT_TRUE(g.isValidNextEdge(0, 1));
  ASSERT_EQ(g.work().bridge.forest.builds, 1u);
  Graph copy = g;
  copy.rmvEdge(0, 1);
  copy.rmvEdge(0, 2);
  EXPECT_FALSE(copy.isValidNextEdge(2, 1));
  EXPECT_TRUE(g.isValidNextEdge(2, 1));
}

} // namespace
} // namespace eulerkreis
