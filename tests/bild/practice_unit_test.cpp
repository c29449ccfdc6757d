// Tests for the answers of practice mode on what the page may ask: edges
// that are not there, vertices outside the graph, a step back with none
// taken. Such a question must change nothing, or a student's wrong click
// would reorder the lists and the next answers would differ from the
// program's walk.
#include "bild/practice.h"

#include <gtest/gtest.h>

#include <vector>

namespace eulerkreis {
namespace {

// The fan: 0-1, 0-2, 0-3 and 2-3, whose walk refuses 0-1 first.
Practice fan() { return Practice(4, {1, 1, 1, 0, 0, 1}); }

TEST(Practice, QuestionsAboutMissingEdgesChangeNothing) {
  Practice p = fan();
  const std::vector<std::int32_t> before = p.list(0);
  EXPECT_EQ(before, (std::vector<std::int32_t>{1, 2, 3}));
  for (auto [u, v] : {std::pair{1, 2}, {0, 0}, {-1, 0}, {0, 4}, {4, 0}}) {
    SCOPED_TRACE(std::to_string(u) + "-" + std::to_string(v));
    EXPECT_EQ(p.may(u, v), std::nullopt);
    EXPECT_EQ(p.parts(u, v), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_FALSE(p.step(u, v));
  }
  EXPECT_EQ(p.list(-1), std::vector<std::int32_t>{});
  EXPECT_EQ(p.list(4), std::vector<std::int32_t>{});
  EXPECT_FALSE(p.back());
  EXPECT_EQ(p.steps(), 0u);
  EXPECT_EQ(p.list(0), before);
  // And the answers are still the program's.
  EXPECT_EQ(p.may(0, 1), false);
  EXPECT_EQ(p.parts(0, 1), (std::vector<std::uint8_t>{1, 2, 1, 1}));
  EXPECT_EQ(p.choice(0), 3);
  EXPECT_EQ(p.list(0), before);
}

TEST(Practice, AStepTakenBackLeavesTheGraphAsBefore) {
  Practice p = fan();
  ASSERT_TRUE(p.step(0, 3));
  EXPECT_EQ(p.list(0), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(p.choice(3), 2);
  ASSERT_TRUE(p.back());
  EXPECT_EQ(p.steps(), 0u);
  EXPECT_EQ(p.list(0), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(p.choice(0), 3);
}

} // namespace
} // namespace eulerkreis
