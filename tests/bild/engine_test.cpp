// The page's engine natively: the same graph, read from the same input,
// gives the program's own section, the vertices stand where the caller put
// them, and bad input gives the program's words.
#include "bild/engine.h"

#include "bild/facts.h"
#include "bild/markup.h"
#include "bild/picture.h"
#include "bild/program.h"
#include "bild/section.h"
#include "bild/svg.h"
#include "dialogue/read_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace eulerkreis::bild {
namespace {

constexpr std::string_view kHouse = "5\n1\n1\n0\n0\n1\n1\n0\n0\n1\n1\nn\n";
// Two graphs: the triangle, then the fan 0-1, 0-2, 0-3, 2-3.
constexpr std::string_view kTwo = "3\n1\n1\n1\ny\n4\n1\n1\n1\n0\n0\n1\nn\n";

TEST(Engine, AnswersWithTheProgramsSectionAndFacts) {
  for (const auto &[input, number] :
       {std::pair{kHouse, 1}, {kTwo, 1}, {kTwo, 2}}) {
    SCOPED_TRACE(std::string(input) + " graph " + std::to_string(number));
    ReadResult read = readInput(input, kMaxDrawnVertices);
    ASSERT_TRUE(read.error.empty());
    Picture p = makePicture(
        std::move(read.passes[static_cast<std::size_t>(number - 1)]), number);
    Layout circle;
    layOutOnCircle(p.a, circle);
    std::string want;
    appendSection(want, p, circle);
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    appendSvg(file, p, circle, SvgMode::File);

    const EngineAnswer answer = answerFor(input, number, {}, true);
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.graphs, input == kTwo ? 2 : 1);
    EXPECT_EQ(answer.section, want);
    EXPECT_EQ(answer.facts, walkFacts(p));
    // What the page saves as a drawing: the program's --svg file, made
    // only when asked for.
    EXPECT_EQ(answer.svg, file);
    EXPECT_EQ(answerFor(input, number, {}).svg, "");
  }
}

TEST(Engine, PutsTheVerticesWhereTheCallerDoes) {
  const std::vector<Point> at{
      {100, 300}, {40, 200}, {160, 200}, {40, 80}, {160, 80}};
  const EngineAnswer answer = answerFor(kHouse, 1, at);
  for (const Point p : at) {
    const std::string circle =
        "cx=\"" + coordinate(p.x) + "\" cy=\"" + coordinate(p.y) + "\"";
    EXPECT_NE(answer.section.find(circle), std::string::npos) << circle;
  }
  // One point short: on a circle instead, never a point read past the end.
  const EngineAnswer fewer =
      answerFor(kHouse, 1, std::vector<Point>(at.begin(), at.end() - 1));
  EXPECT_EQ(fewer.section.find("cx=\"100.0\" cy=\"300.0\""), std::string::npos);
}

// The editor asks at every change, mostly with the vertices where they
// were; what the engine keeps from one answer to the next must not show.
TEST(Engine, EachChangeAnswersAsAFreshLayoutDoes) {
  // 0-2 runs through 1 and must bend round it.
  const std::vector<Point> row{{100, 100}, {200, 100}, {300, 100}, {200, 220}};
  std::vector<Point> moved = row;
  moved[1] = {200, 160};
  const std::array<std::pair<std::string_view, const std::vector<Point> *>, 6>
      asks{{
          {"4\n1\n1\n1\n1\n1\n1\nn\n", &row},
          {"4\n0\n1\n1\n1\n1\n1\nn\n", &row},
          {"4\n0\n2\n1\n1\n1\n1\nn\n", &row},
          {"4\n0\n2\n1\n1\n1\n1\nn\n", &moved},
          {"4\n1\n1\n1\n1\n1\n1\nn\n", &moved},
          {"4\n1\n1\n1\n1\n1\n1\nn\n", &row},
      }};
  bool bent = false;
  for (const auto &[input, at] : asks) {
    SCOPED_TRACE(std::string(input));
    ReadResult read = readInput(input, kMaxDrawnVertices);
    ASSERT_TRUE(read.error.empty());
    Picture p = makePicture(std::move(read.passes[0]), 1);
    Layout fresh;
    layOutAt(p.a, *at, fresh);
    bent = bent || std::any_of(fresh.routes.begin(), fresh.routes.end(),
                               [](const Route &r) { return r.bent; });
    std::string want;
    appendSection(want, p, fresh);
    EXPECT_EQ(answerFor(input, 1, *at).section, want);
  }
  EXPECT_TRUE(bent) << "no line had to bend: the routes were never put to it";
}

TEST(Engine, BadInputGivesTheProgramsWordsAndNoSection) {
  for (std::string_view input : {"x\n", "3\n1\n", "61\n", ""}) {
    SCOPED_TRACE(input);
    const EngineAnswer answer = answerFor(input, 1, {});
    EXPECT_EQ(answer.error, readInput(input, kMaxDrawnVertices).error);
    EXPECT_NE(answer.error, "");
    EXPECT_EQ(answer.section, "");
    EXPECT_EQ(answer.facts, "");
  }
}

TEST(Engine, AGraphBeyondTheInputIsOnlyCounted) {
  for (std::int32_t number : {0, 3, -1}) {
    const EngineAnswer answer = answerFor(kTwo, number, {});
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.graphs, 2);
    EXPECT_EQ(answer.section, "");
  }
}

} // namespace
} // namespace eulerkreis::bild
