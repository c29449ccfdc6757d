// Tests for the dialogue loop, run in-process on text input.
#include "dialogue/dialogue.h"

#include "dialogue/input.h"
#include "dialogue/output.h"
#include "dialogue_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace eulerkreis {
namespace {

using support::caseFile;
using Result = support::DialogueRun;

Result runOn(std::string_view input) { return support::runDialogueOn(input); }

// Expected outputs of the end-to-end cases.
const std::string kTriangle = caseFile("triangle.out");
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
  const std::vector<Case> cases = {
      {"y", 2}, {"n", 1},   {"Y", 1},    {"yes", 1}, {" y", 1},  {"y ", 1},
      {"", 1},  {"y\r", 2}, {"y\rn", 1}, {"yy", 1},  {"\xff", 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.answer << '"');
    std::string input = "0\n" + std::string(c.answer) + "\n";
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
  ASSERT_EQ(r.out.substr(0, kTriangle.size()), kTriangle);
  EXPECT_EQ(r.out.substr(kTriangle.size()), runOn("3\n0\n0\n0\nn\n").out);
}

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
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, runOn("3\n7\n0\n10\nn\n").out);
  EXPECT_NE(r.out.find("[[0, 7, 0], [7, 0, 10], [0, 10, 0]]\n"
                       "[0, 7, 0]\n[7, 0, 10]\n[0, 10, 0]\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("[7, 17, 10]\n"), std::string::npos);
  EXPECT_EQ(r.out.find(" -> "), std::string::npos);
}

TEST(Dialogue, InputFailures) {
  struct Case {
    const char *name;
    std::string input;
    std::string outTail; // what stdout ends with
    std::string err;
  };
  const std::vector<Case> cases = {
      {"empty input", "", "Anzahl der Knoten: ",
       "eulerkreis: Eingabe zu Ende bei Anzahl der Knoten\n"},
      {"end at an entry", "3\n1\n",
       "a( 0 , 2 ) = ", "eulerkreis: Eingabe zu Ende bei a( 0 , 2 )\n"},
      {"end at the answer", "0\n", "Neuer Graph? <y> <n> ",
       "eulerkreis: Eingabe zu Ende bei Neuer Graph?\n"},
      {"end in the second pass", "0\ny\n", "\n\nAnzahl der Knoten: ",
       "eulerkreis: Eingabe zu Ende bei Anzahl der Knoten\n"},
      {"bad count", "3.0\n", "Anzahl der Knoten: ",
       "eulerkreis: keine ganze Zahl bei Anzahl der Knoten: \"3.0\"\n"},
      {"bad entry", "2\n0x10\n", "a( 0 , 1 ) = ",
       "eulerkreis: keine ganze Zahl bei a( 0 , 1 ): \"0x10\"\n"},
      {"empty line", "\n", "Anzahl der Knoten: ",
       "eulerkreis: keine ganze Zahl bei Anzahl der Knoten: \"\"\n"},
      {"escape sequence", "\x1b[2J\n", "Anzahl der Knoten: ",
       "eulerkreis: keine ganze Zahl bei Anzahl der Knoten: "
       "\"\\x1b[2J\"\n"},
      {"out of range", "2\n-9223372036854775809\n", "a( 0 , 1 ) = ",
       "eulerkreis: Zahl außerhalb von -9223372036854775808 bis "
       "9223372036854775807 bei a( 0 , 1 ): \"-9223372036854775809\"\n"},
      {"count too large", "5001\n", "Anzahl der Knoten: ",
       "eulerkreis: zu viele Knoten: 5001 (höchstens 5000)\n"},
      {"count far too large", "9223372036854775807\n", "Anzahl der Knoten: ",
       "eulerkreis: zu viele Knoten: 9223372036854775807 "
       "(höchstens 5000)\n"},
      {"count beyond 64 bits", "99999999999999999999\n", "Anzahl der Knoten: ",
       "eulerkreis: zu viele Knoten: \"99999999999999999999\" "
       "(höchstens 5000)\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runOn(c.input);
    EXPECT_EQ(r.status, kExitInput);
    ASSERT_GE(r.out.size(), c.outTail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.outTail.size()), c.outTail);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Dialogue, HugeLineIsReadInPieces) {
  // A line far longer than the input buffer, at the count and at the answer.
  std::string zeros(1 << 20, '0');
  Result count = runOn(zeros + "3\n1\n1\n1\nn\n");
  EXPECT_EQ(count.status, kExitOk);
  EXPECT_EQ(count.out, kTriangle);

  Result answer = runOn("0\n" + std::string(1 << 20, 'y') + "\n");
  EXPECT_EQ(answer.status, kExitOk);
  EXPECT_EQ(answer.out, kEmptyPass);

  Result junk = runOn(std::string(1 << 20, '7') + "x\n");
  EXPECT_EQ(junk.status, kExitInput);
  EXPECT_EQ(junk.err, "eulerkreis: keine ganze Zahl bei Anzahl der Knoten: \"" +
                          std::string(40, '7') + "\"...\n");
}

} // namespace
} // namespace eulerkreis
