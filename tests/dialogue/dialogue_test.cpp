// Tests for the dialogue loop, run in-process on text input.
#include "dialogue/dialogue.h"

#include "dialogue/input.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"
#include "dialogue_run.h"
#include "page_pieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace eulerkreis {
namespace {

using support::caseFile;
using support::entryPrompt;
using Result = support::DialogueRun;

Result runOn(std::string_view input) { return support::runDialogueOn(input); }

// Expected outputs of the end-to-end cases.
const std::string kTriangle = caseFile("triangle.out");
// The output of one whole pass for the count 0, answer included. Since a pass leaves nothing
// behind for the next, two passes must print exactly this text twice.
const std::string kEmptyPass = caseFile("empty_pass.out");

TEST(Dialogue, TriangleSessionByteForByte) {
  Result r = runOn("3\n1\n1\n1\nn\n");
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, kTriangle);
  EXPECT_EQ(r.err, "");
}

TEST(Dialogue, OnlyExactlyYStartsAnotherPass) {
  struct Case {
    std::string_view answer;
    int passes;
  };
  // "y\r" counts as yes because the "\n" added below makes it a line ending of two characters. In
  // "y\rn" the carriage return stands alone and stays part of the answer, which is then not "y".
  const std::vector<Case> cases = {
      {"y", 2}, {"n", 1},   {"Y", 1},    {"yes", 1}, {" y", 1},  {"y ", 1},
      {"", 1},  {"y\r", 2}, {"y\rn", 1}, {"yy", 1},  {"\xff", 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.answer << '"');
    std::string input = "0\n" + std::string(c.answer) + "\n";
    // A second pass needs a count and an answer of its own, or it would end in an input error.
    // Where one pass is expected nothing follows, so an answer wrongly taken for yes shows in the
    // status as well.
    if (c.passes == 2)
      input += "0\nn\n";
    Result r = runOn(input);
    EXPECT_EQ(r.status, kExitOk);
    std::string expected;
    for (int k = 0; k < c.passes; ++k)
      expected += kEmptyPass;
    EXPECT_EQ(r.out, expected);
  }
}

TEST(Dialogue, PassesStartAfresh) {
  // The second graph has no edges: nothing of the first may show.
  Result r = runOn("3\n1\n1\n1\ny\n3\n0\n0\n0\nn\n");
  EXPECT_EQ(r.status, kExitOk);
  // Has to be an ASSERT: substr() in the next check throws if the output is shorter than the first
  // pass.
  ASSERT_EQ(r.out.substr(0, kTriangle.size()), kTriangle);
  EXPECT_EQ(r.out.substr(kTriangle.size()), runOn("3\n0\n0\n0\nn\n").out);
}

// Zero and every negative count tried here give the same output, down to the smallest 64-bit
// number, whose negation would not fit. One vertex also needs no entries but has a row and a
// degree to print.
TEST(Dialogue, CountsOfOneOrLess) {
  EXPECT_EQ(runOn("0\nn\n").out, kEmptyPass);
  EXPECT_EQ(runOn("-7\nn\n").out, kEmptyPass);
  EXPECT_EQ(runOn("-9223372036854775808\nn\n").out, kEmptyPass);
  EXPECT_EQ(runOn("1\nn\n").out, caseFile("count_one.out"));
}

TEST(Dialogue, EntriesEchoAsNumbersAndOnlyOnesBecomeEdges) {
  // How a number is typed does not show; 7 and 10 count in the degrees
  // but give no edge, so the path has no trail line.
  Result r = runOn("3\n+007\n -0 \n1_0\nn");
  // The closing "n" has no line break here and is still accepted as an answer.
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, runOn("3\n7\n0\n10\nn\n").out);
  EXPECT_NE(r.out.find("[[0, 7, 0], [7, 0, 10], [0, 10, 0]]\n"
                       "[0, 7, 0]\n[7, 0, 10]\n[0, 10, 0]\n"),
            std::string::npos);
  // Degrees are sums of rows, not numbers of edges: 0 + 7 + 0 = 7, 7 + 0 + 10 = 17 and 0 + 10 + 0
  // = 10.
  EXPECT_NE(r.out.find("[7, 17, 10]\n"), std::string::npos);
  EXPECT_EQ(r.out.find(text::kTrailArrow), std::string::npos);
}

// The dialogue's error line for `message`.
std::string errorOf(const std::string &message) {
  return errorLine(text::kDialogue, message);
}

// The name of an entry as error messages give it; the expected end of stdout uses entryPrompt
// instead.
std::string entryName(int i, int j) { return entryPromptName(i, j); }

TEST(Dialogue, InputFailures) {
  struct Case {
    const char *name;
    std::string input;
    std::string outTail; // what stdout ends with
    std::string err;
  };
  const std::string count(text::kCountPrompt);
  const std::string countName(text::kCountName);
  const std::string question(text::kClosingQuestion);
  auto endAt = [](const std::string &where) {
    return errorOf(text::fill(text::kEndOfInput, {where}));
  };
  auto notANumber = [](const std::string &where, const std::string &shown) {
    return errorOf(text::fill(text::kNotAWholeNumber, {where, shown}));
  };
  // The caller decides on the quotes: 5001 is shown as a plain number, while 99999999999999999999
  // doesn't fit in 64 bits and is shown as the quoted input.
  auto tooMany = [](const std::string &shown) {
    return errorOf(text::fill(text::kTooManyVertices, {shown, "5000"}));
  };
  // Each outTail is the prompt that was waiting, so nothing may be written to stdout after the
  // failure. A number beyond 64 bits is reported as too many vertices at the count but as out of
  // range at an entry.
  const std::vector<Case> cases = {
      {"empty input", "", count, endAt(countName)},
      {"end at an entry", "3\n1\n", entryPrompt(0, 2), endAt(entryName(0, 2))},
      {"end at the answer", "0\n", question,
       endAt(std::string(text::kClosingName))},
      {"end in the second pass", "0\ny\n",
       std::string(text::kAfterAnswer) + count, endAt(countName)},
      {"bad count", "3.0\n", count, notANumber(countName, "\"3.0\"")},
      {"bad entry", "2\n0x10\n", entryPrompt(0, 1),
       notANumber(entryName(0, 1), "\"0x10\"")},
      {"empty line", "\n", count, notANumber(countName, "\"\"")},
      {"escape sequence", "\x1b[2J\n", count,
       notANumber(countName, R"("\x1b[2J")")},
      {"out of range", "2\n-9223372036854775809\n", entryPrompt(0, 1),
       errorOf(text::fill(text::kOutOfRange,
                          {entryName(0, 1), "\"-9223372036854775809\""}))},
      {"count too large", "5001\n", count, tooMany("5001")},
      {"count far too large", "9223372036854775807\n", count,
       tooMany("9223372036854775807")},
      {"count beyond 64 bits", "99999999999999999999\n", count,
       tooMany("\"99999999999999999999\"")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runOn(c.input);
    EXPECT_EQ(r.status, kExitInput);
    // Keeps the subtraction in the next line from wrapping below zero, which would make substr()
    // throw.
    ASSERT_GE(r.out.size(), c.outTail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.outTail.size()), c.outTail);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Dialogue, HugeLineIsReadInPieces) {
  // A line far longer than the input buffer, at the count and at the answer.
  std::string zeros(1 << 20, '0');
  // Over a million leading zeros must not change the value 3.
  Result count = runOn(zeros + "3\n1\n1\n1\nn\n");
  EXPECT_EQ(count.status, kExitOk);
  EXPECT_EQ(count.out, kTriangle);

  // Each piece of this line begins with "y", but the answer as a whole is not "y", so there is no
  // second pass.
  Result answer = runOn("0\n" + std::string(1 << 20, 'y') + "\n");
  EXPECT_EQ(answer.status, kExitOk);
  EXPECT_EQ(answer.out, kEmptyPass);

  // The digits leave the 64-bit range long before the "x" arrives, yet the "x" decides the
  // message: not a number, rather than too many vertices.
  Result junk = runOn(std::string(1 << 20, '7') + "x\n");
  EXPECT_EQ(junk.status, kExitInput);
  EXPECT_EQ(junk.err,
            errorOf(text::fill(
                text::kNotAWholeNumber,
                {text::kCountName, "\"" + std::string(40, '7') + "\"..."})));
}

} // namespace
} // namespace eulerkreis
