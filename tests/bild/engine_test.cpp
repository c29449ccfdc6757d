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
