// Tests for what a drawing shows: the walk with the rule's refusals step by
// step, the walk order on the lines, the engine per graph, and the
// sentences on edges the walk leaves.
#include "bild/layout.h"
#include "bild/page.h"
#include "bild/picture.h"
#include "bild/texts.h"
#include "bild/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include <cmath>

namespace eulerkreis::bild {
namespace {

using Edges = std::vector<std::pair<int, int>>;

using Others = std::vector<std::tuple<int, int, std::int64_t>>;

// A matrix as a table row holds it: edges (entries 1) and other entries.
struct Entries {
  // The vertex count stands apart from the edge lists, so a graph can have vertices without an
  // edge, up to a matrix of zeros.
  int n = 0;
  // Pairs are written once, in either order: (0, 4) closes a ring here as well as (59, 0) does.
  Edges ones;
  Others others;
};

// With `others` left out, the matrix holds nothing but zeros and ones.
Entries matrix(int n, const Edges &ones, const Others &others = {}) {
  return {n, ones, others};
}

// Writes the ones first and the other entries after them, so a pair named in both lists ends up
// with the value from `others`. A pair listed twice among the ones is set to 1 again and does not
// add up to 2.
Matrix built(const Entries &e) {
  Matrix a(e.n);
  for (auto [i, j] : e.ones)
    a.set(i, j, 1);
  for (auto [i, j, value] : e.others)
    a.set(i, j, value);
  return a;
}

Pass pass(const Entries &e) { return {built(e), 1}; }

// An edge list as the notes write it.
std::string edgeList(const Edges &edges) {
  // Puts the separator in front of an entry, never behind it, so one edge stands without any and
  // an empty list gives an empty string.
  std::string list;
  for (std::size_t k = 0; k < edges.size(); ++k) {
    // For three edges k = 1 gets the comma and k = 2, where k + 1 equals the size, gets the "and".
    // With two edges k = 1 is already the last, so there is no comma.
    if (k != 0)
      list += k + 1 == edges.size() ? text::kListAnd : text::kListComma;
    list += text::fill(text::kEdgeName, {std::to_string(edges[k].first),
                                         std::to_string(edges[k].second)});
  }
  return list;
}

// The edges of a list of refusals.
std::vector<Move> edgesOf(const std::vector<Refusal> &refused) {
  // Keeps the order and the repeats, since one edge may be refused twice in a row and the tests
  // count on seeing it both times.
  std::vector<Move> edges;
  edges.reserve(refused.size());
  for (const Refusal &r : refused)
    edges.push_back(r.edge);
  return edges;
}

using Side = std::vector<std::int32_t>;
using Sides = std::vector<std::pair<Side, Side>>;

// The order within a pair matters: the side of the vertex where the test was made comes first. A
// refusal of 2-0 gives {1, 2, 4} and then {0}, not the other way round.
Sides sidesOf(const std::vector<Refusal> &refused) {
  Sides sides;
  for (const Refusal &r : refused)
    sides.emplace_back(r.sideOfU, r.sideOfV);
  return sides;
}

// Each refusal belongs to the step after it, with the two parts the refused
// edge would separate in what is left then; an edge taken as the only one
// at its vertex is marked so.
TEST(Walk, RefusalsWithTheirPartsBelongToTheStepAfterThem) {
  // The per-step columns run in parallel with `taken`: `only`, `refused` and `sides` need one
  // entry for each step, an empty one where nothing was refused, because the loop below reads all
  // of them at the same k.
  struct Case {
    const char *name;
    Entries a;
    std::int32_t start;
    std::vector<Move> taken;
    std::vector<bool> only;
    std::vector<std::vector<Move>> refused; // per step
    std::vector<Sides> sides;               // per step
    // Refusals after the last step have no step to belong to and are kept here. In a walk stuck at
    // its start these are all the refusals there are.
    std::vector<Move> atEnd;
    Sides sidesAtEnd;
  };
  // A refused entry goes to the end while the scan moves on by one, so an entry can be tested
  // twice and another not at all. In "stuck at the start" the list of 0 is 1, 2, 3. Position 0
  // refuses 1 and leaves 2, 3, 1; position 1 refuses 3 and leaves 2, 1, 3; position 2 meets 3
  // again. Hence 0-1, 0-3, 0-3 and no test of 2.
  const std::vector<Case> cases = {
      // The test of 1 says no and moves it to the end; 3 is tested next.
      {"bridge first",
       matrix(4, {{0, 1}, {0, 2}, {0, 3}, {2, 3}}),
       0,
       {{0, 3}, {3, 2}, {2, 0}, {0, 1}},
       {false, true, true, true},
       {{{0, 1}}, {}, {}, {}},
       {{{{0, 2, 3}, {1}}}, {}, {}, {}},
       {},
       {}},
      {"house",
       matrix(5, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}),
       1,
       {{1, 0}, {0, 2}, {2, 1}, {1, 3}, {3, 4}, {4, 2}},
       {false, true, false, true, true, true},
       {{}, {}, {}, {}, {}, {}},
       {{}, {}, {}, {}, {}, {}},
       {},
       {}},
      // Four odd lists: every test at 0 says no and nothing is walked. The
      // entry 3 joins nothing: 1 and 2 are parts of their own.
      {"stuck at the start",
       matrix(4, {{0, 1}, {0, 2}, {0, 3}}, {{1, 2, 3}}),
       0,
       {},
       {},
       {},
       {},
       {{0, 1}, {0, 3}, {0, 3}},
       {{{0, 2, 3}, {1}}, {{0, 1, 2}, {3}}, {{0, 1, 2}, {3}}}},
      // The walk stops at 1 and the scan of 0 goes on elsewhere; the
      // parts are those of what is left after 0 -> 1.
      {"stops and goes on",
       matrix(5, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 3}}, {{2, 4, 3}}),
       0,
       {{0, 1}, {0, 3}, {3, 2}},
       {false, false, true},
       {{}, {{1, 2}, {1, 2}}, {}},
       {{}, {{{1, 4}, {0, 2, 3}}, {{1, 4}, {0, 2, 3}}}, {}},
       {{2, 0}, {2, 0}},
       {{{1, 2, 4}, {0}}, {{1, 2, 4}, {0}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Walk w = walkTrail(built(c.a));
    EXPECT_EQ(w.start, c.start);
    // Must stop the test on a mismatch: the loop indexes the steps by the length of `taken`, and a
    // shorter walk would be read past its end.
    ASSERT_EQ(w.steps.size(), c.taken.size());
    for (std::size_t k = 0; k < c.taken.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(w.steps[k].taken, c.taken[k]);
      EXPECT_EQ(w.steps[k].onlyEdge, c.only[k]);
      // Edges and parts are compared apart, so a failure tells whether the scan went another way
      // or the parts were worked out differently.
      EXPECT_EQ(edgesOf(w.steps[k].refused), c.refused[k]);
      EXPECT_EQ(sidesOf(w.steps[k].refused), c.sides[k]);
    }
    EXPECT_EQ(edgesOf(w.refusedAtEnd), c.atEnd);
    EXPECT_EQ(sidesOf(w.refusedAtEnd), c.sidesAtEnd);
  }
}

// Takes a matrix through makePicture and checks what the reader gets to see: whether there is a
// walk, where it ends, the number on every line and the sentences beside the drawing.
TEST(Picture, WalkOrderEndsAndNotes) {
  struct Case {
    const char *name;
    Entries a;
    bool walks;
    // The vertex the last step leads to, which need not be where a scan gave up first. It is 0
    // where no walk takes place.
    std::int32_t end;
    // (u, v, order) of every line, in the order drawn.
    std::vector<std::tuple<int, int, int>> orders;
    // The sentences on edges the walk leaves, which close the truth note.
    std::vector<std::string> unwalked;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {"circuit",
       matrix(3, {{0, 1}, {0, 2}, {1, 2}}),
       true,
       0,
       {{0, 1, 1}, {0, 2, 3}, {1, 2, 2}},
       {},
       {}},
      {"another part never reached",
       matrix(6, {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5}, {4, 5}}),
       true,
       0,
       {{0, 1, 1}, {0, 2, 3}, {1, 2, 2}, {3, 4, 0}, {3, 5, 0}, {4, 5, 0}},
       {text::fill(
            text::kApartFromStart,
            {text::fill(text::kEdgesLie, {edgeList({{3, 4}, {3, 5}, {4, 5}})}),
             "0"}),
        std::string(text::kBothByTheRules)},
       {}},
      {"left behind",
       matrix(5, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 3}}, {{2, 4, 3}}),
       true,
       2,
       {{0, 1, 1},
        {0, 2, 0},
        {0, 3, 2},
        {1, 2, 0},
        {1, 4, 0},
        {2, 3, 3},
        {2, 4, 0}},
       {text::fill(
            text::kLeftBehind,
            {text::fill(text::kEdgesStay, {edgeList({{0, 2}, {1, 2}, {1, 4}})}),
             "4",
             std::string("0") + std::string(text::kListComma) + "1" +
                 std::string(text::kListComma) + "2" +
                 std::string(text::kListAnd) + "4"}),
        std::string(text::kBothByTheRules)},
       {std::string(text::kOtherEntries)}},
      {"verdict neither: no walk",
       matrix(4, {{0, 1}, {0, 2}, {0, 3}}),
       false,
       0,
       {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}},
       {},
       {std::string(text::kNoTrail)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = makePicture(pass(c.a), 1);
    EXPECT_EQ(p.dialogue.walks(), c.walks);
    EXPECT_EQ(p.end, c.end);
    std::vector<std::tuple<int, int, int>> orders;
    // Collected in drawing order and not sorted, so the comparison also fixes the order of the
    // lines: by u, then by v.
    for (const DrawnLine &line : p.lines)
      orders.emplace_back(line.u, line.v, line.order);
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(p.notes, c.notes);
    // Guards the iterator arithmetic below, which would step in front of begin() if there were
    // fewer notes than expected.
    ASSERT_GE(p.truthNotes.size(), c.unwalked.size());
    // Takes the tail of the notes, as the sentences on the verdict may stand before these;
    // TruthBesideTheVerdict compares that front part.
    EXPECT_EQ(
        std::vector<std::string>(
            p.truthNotes.end() - static_cast<std::ptrdiff_t>(c.unwalked.size()),
            p.truthNotes.end()),
        c.unwalked);
  }
}

// What is true of the edges beside the verdict, and the note where they
// disagree: the verdict's rule, the truth, why they differ. (The sentences
// on edges the walk leaves, which follow, are checked above.)
TEST(Picture, TruthBesideTheVerdict) {
  using Kind = Truth::Kind;
  // Builds the first sentence of a note: what was found about odd degrees and the verdict that
  // follows from it by the rule.
  const auto rule = [](std::string_view odd, std::string_view verdict) {
    return text::fill(text::kTruthRule, {odd, verdict});
  };
  const auto is = [](const std::string &truth) {
    return text::fill(text::kTruthIs, {truth});
  };
  const std::string noOdd(text::kTruthNoOddDegree);
  const std::string twoOdd = text::fill(text::kTruthOddDegrees, {"2"});
  const std::string others(text::kTruthOtherEntries);
  struct Case {
    const char *name;
    Entries a;
    Kind kind;
    // Counts the parts that hold an edge. A vertex alone adds nothing, so a triangle beside a lone
    // vertex is 1 and a graph without edges is 0.
    std::int32_t parts;
    // The vertices with an odd number of entries 1, ascending. Other entries are left out here
    // though they count towards the degree, and that is where verdict and truth can part.
    std::vector<std::int32_t> oddEdges;
    // Agreement does not mean silence: with vertex 0 alone and a triangle elsewhere the verdict is
    // right, yet a note is due because the walk starts away from the edges.
    bool agrees;
    std::vector<std::string> head; // empty: no note
  };
  // The verdict goes by degrees that add up entry values, the truth by entries 1 alone. In
  // "entries 3 and 2" the degrees are 5, 4, 5, 4, two of them odd, so a path; but every vertex has
  // two edges, so a circuit. In "a path by both, with other ends" the degrees 1, 2, 4, 3 put the
  // ends at 0 and 3, while the edges put them at 0 and 2.
  const std::vector<Case> cases = {
      {"triangle",
       matrix(3, {{0, 1}, {0, 2}, {1, 2}}),
       Kind::Circuit,
       1,
       {},
       true,
       {}},
      {"house: the same two ends",
       matrix(5, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}),
       Kind::Path,
       1,
       {1, 2},
       true,
       {}},
      {"star: neither, rightly",
       matrix(4, {{0, 1}, {0, 2}, {0, 3}}),
       Kind::ManyOdd,
       1,
       {0, 1, 2, 3},
       true,
       {}},
      {"no edge, all zero: an empty circuit",
       matrix(3, {}),
       Kind::NoEdges,
       0,
       {},
       true,
       {}},
      {"no edge, an entry 2: an empty circuit",
       matrix(2, {}, {{0, 1, 2}}),
       Kind::NoEdges,
       0,
       {},
       true,
       {}},
      {"two paths apart: neither, rightly",
       matrix(4, {{0, 1}, {2, 3}}, {{1, 2, 2}}),
       Kind::Parts,
       2,
       {0, 1, 2, 3},
       true,
       {}},
      // The verdict is right, but the walk starts at 0, which has no edge.
      {"vertex 0 alone, a triangle elsewhere",
       matrix(4, {{1, 2}, {1, 3}, {2, 3}}),
       Kind::Circuit,
       1,
       {},
       true,
       {rule(noOdd, text::kVerdictCircuit),
        is(std::string(text::kTruthCircuit)),
        text::fill(
            text::kApartFromStart,
            {text::fill(text::kEdgesLie, {edgeList({{1, 2}, {1, 3}, {2, 3}})}),
             "0"})}},
      {"two triangles apart: two cycles, no circuit",
       matrix(6, {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5}, {4, 5}}),
       Kind::Parts,
       2,
       {},
       false,
       {rule(noOdd, text::kVerdictCircuit),
        is(text::fill(text::kTruthPartsEven, {"2"}))}},
      {"entries 3 and 2: a path by parity, a closed walk by the edges",
       matrix(4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}, {{0, 2, 3}, {1, 3, 2}}),
       Kind::Circuit,
       1,
       {},
       false,
       {rule(twoOdd, text::kVerdictPath), is(std::string(text::kTruthCircuit)),
        others}},
      {"an entry 3: a circuit by parity, a path by the edges",
       matrix(3, {{0, 1}, {1, 2}}, {{0, 2, 3}}),
       Kind::Path,
       1,
       {0, 2},
       false,
       {rule(noOdd, text::kVerdictCircuit),
        is(text::fill(text::kTruthPath, {"0", "2", "0", "2"})), others}},
      {"a path by both, with other ends",
       matrix(4, {{0, 1}, {1, 2}}, {{2, 3, 3}}),
       Kind::Path,
       1,
       {0, 2},
       false,
       {rule(twoOdd, text::kVerdictPath),
        is(text::fill(text::kTruthPath, {"0", "2", "0", "2"})), others}},
      {"an entry -1: degrees 0, 0, 2",
       matrix(3, {{0, 2}, {1, 2}}, {{0, 1, -1}}),
       Kind::Path,
       1,
       {0, 1},
       false,
       {rule(noOdd, text::kVerdictCircuit),
        is(text::fill(text::kTruthPath, {"0", "1", "0", "1"})), others,
        text::fill(text::kTruthNegative, {"0", "0", text::kOneEdge})}},
      {"Eulerweg without a single edge",
       matrix(2, {}, {{0, 1, 3}}),
       Kind::NoEdges,
       0,
       {},
       false,
       {rule(twoOdd, text::kVerdictPath), is(std::string(text::kTruthNoEdges)),
        others}},
      {"four odd edge counts, so the walk is stuck",
       matrix(5, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 3}}, {{2, 4, 3}}),
       Kind::ManyOdd,
       1,
       {0, 1, 2, 4},
       false,
       {rule(twoOdd, text::kVerdictPath),
        is(text::fill(text::kTruthManyOdd,
                      {"4", std::string("0") + std::string(text::kListComma) +
                                "1" + std::string(text::kListComma) + "2" +
                                std::string(text::kListAnd) + "4"})),
        others}},
      {"neither by parity, a circuit by the edges",
       matrix(5, {{0, 1}, {0, 2}, {1, 2}}, {{0, 3, 3}, {1, 4, 3}}),
       Kind::Circuit,
       1,
       {},
       false,
       {rule(text::fill(text::kTruthOddDegrees, {"4"}), text::kVerdictNeither),
        is(std::string(text::kTruthCircuit)), others,
        std::string(text::kTruthNoWalk)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = makePicture(pass(c.a), 1);
    EXPECT_EQ(p.truth.kind, c.kind);
    EXPECT_EQ(p.truth.parts, c.parts);
    EXPECT_EQ(p.truth.oddEdges, c.oddEdges);
    EXPECT_EQ(verdictAgrees(p.truth, p.dialogue), c.agrees);
    // Needed before the slice below, which would run past the end of a shorter list.
    ASSERT_GE(p.truthNotes.size(), c.head.size());
    // Compares the front part alone, because sentences on edges left by the walk may follow, as
    // they do for the graph with four odd edge counts.
    EXPECT_EQ(
        std::vector<std::string>(
            p.truthNotes.begin(),
            p.truthNotes.begin() + static_cast<std::ptrdiff_t>(c.head.size())),
        c.head);
    // An empty head makes the slice above match any notes, so the absence of a note has to be
    // asked for separately.
    if (c.head.empty()) {
      EXPECT_EQ(p.truthNotes, std::vector<std::string>{});
    }
  }
}

// The start note speaks of edges; where the start's degree, which counts
// every entry at its value, is even, it says so.
TEST(Picture, StartNote) {
  struct Case {
    const char *name;
    Entries a;
    std::string note;
  };
  // The second sentence depends on edge count and degree differing in parity at the start. Vertex
  // 0 has one edge in both of the last cases, but its degree is 1 + (-1) = 0 in one and 1 + 3 = 4
  // in the other. The sentences are joined by a single space.
  const std::vector<Case> cases = {
      {"circuit", matrix(3, {{0, 1}, {0, 2}, {1, 2}}),
       std::string(text::kStartAtZero)},
      {"path", matrix(3, {{0, 1}, {1, 2}}),
       text::fill(text::kStartAtOdd, {"0"})},
      {"an entry -1: one edge, degree 0",
       matrix(3, {{0, 2}, {1, 2}}, {{0, 1, -1}}),
       text::fill(text::kStartAtOdd, {"0"}) + " " +
           text::fill(text::kStartDegreeEven, {"0"})},
      {"an entry 3: one edge, degree 4",
       matrix(3, {{0, 1}, {1, 2}}, {{0, 2, 3}}),
       text::fill(text::kStartAtOdd, {"0"}) + " " +
           text::fill(text::kStartDegreeEven, {"4"})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(makePicture(pass(c.a), 1).startNote, c.note);
  }
}

// The title shows the input's name as text: control characters and stray
// bytes written out, a long name cut in the middle at a character.
TEST(Page, TitleName) {
  // This makes 101 characters but 102 bytes in UTF-8, as the umlaut takes two.
  const std::string longName =
      std::string(50, 'a') + "ä" + std::string(50, 'z');
  struct Case {
    const char *name;
    std::string input;
    std::string shown;
  };
  // A long name is cut to 60 characters: the first 30, the ellipsis and the last 29. In the last
  // case the 30th character is a two-byte umlaut and must come through whole. Valid UTF-8 stays as
  // it is, a C1 control is written by its code (c2 9b becomes \x9b), and bytes that form no valid
  // character are written out one by one.
  const std::vector<Case> cases = {
      {"plain", "haus.txt", "haus.txt"},
      {"umlauts stay", "Häuser/Brücke.txt", "Häuser/Brücke.txt"},
      {"markup stays text here", "<b>&x.txt", "<b>&x.txt"},
      {"control characters", "a\nb\x1b[31m\x7f", R"(a\x0ab\x1b[31m\x7f)"},
      {"a C1 control", "a\xc2\x9b", "a\\x9b"},
      {"three and four bytes stay", "\xe2\x82\xac \xf0\x9f\x98\x80",
       "\xe2\x82\xac \xf0\x9f\x98\x80"},
      {"an overlong form", "\xe0\x80\xaf", R"(\xe0\x80\xaf)"},
      {"a surrogate", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
      {"a stray byte and a cut sequence", "a\xff\xc3", "a\\xff\\xc3"},
      {"long", longName, std::string(30, 'a') + "…" + std::string(29, 'z')},
      {"long, cut next to an umlaut",
       std::string(29, 'a') + "äöü" + std::string(60, 'z'),
       std::string(29, 'a') + "ä…" + std::string(29, 'z')},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(titleName(c.input), c.shown);
  }
}

// The page's title names the input, escaped like any text; standard input
// by a word.
TEST(Page, TitleNamesTheInput) {
  // Cuts the title out of a page without any pictures. The 7 is the length of the opening tag.
  const auto title = [](std::optional<std::string_view> name) {
    std::string page;
    appendPage(page, {}, name);
    const std::size_t from = page.find("<title>") + 7;
    // Looks for the first closing tag in the page, so a name that brought its own closing tag in
    // unescaped would end the title early and fail the comparison.
    return page.substr(from, page.find("</title>") - from);
  };
  const std::string rest(text::kPageTitle);
  EXPECT_EQ(title(std::nullopt),
            text::fill(text::kPageTitleFor, {text::kStandardInput, rest}));
  EXPECT_EQ(title("haus.txt"),
            text::fill(text::kPageTitleFor, {"haus.txt", rest}));
  // Two steps show here: the control byte turns into the visible text \x01, and the markup
  // characters and both kinds of quotes turn into entities. The backslash from the first step
  // passes the second unchanged.
  EXPECT_EQ(
      title("</title><script>x\x01'\".txt"),
      text::fill(text::kPageTitleFor,
                 {"&lt;/title&gt;&lt;script&gt;x\\x01&#39;&quot;.txt", rest}));
}

// Degrees may leave the 64-bit range and must still be shown exactly. Vertices 0 and 1 have 1 plus
// the smallest 64-bit value; vertex 2 has twice that value, -2^64, which no 64-bit integer holds.
TEST(Picture, DegreesAsTheDialogueCountsThem) {
  // The smallest value is written as a subtraction because 9223372036854775808 does not fit a
  // signed 64-bit literal, and the minus sign would be applied only afterwards.
  Picture p = makePicture(pass(matrix(3, {{0, 1}},
                                      {{1, 2, -9223372036854775807 - 1},
                                       {0, 2, -9223372036854775807 - 1}})),
                          1);
  EXPECT_EQ(
      p.dialogue.degreeTexts,
      (std::vector<std::string>{"-9223372036854775807", "-9223372036854775807",
                                "-18446744073709551616"}));
  // The dialogue's own line has to show the same three numbers as the separate texts, without
  // wrapping round.
  EXPECT_EQ(p.dialogue.verdictLines[1],
            "[-9223372036854775807, -9223372036854775807, "
            "-18446744073709551616]");
}

TEST(Layout, EnginePerGraph) {
  struct Case {
    const char *name{};
    Entries a;
    const char *engine{};
  };
  // A graph gets circo when its parts with edges are complete or cycles; vertices alone do not
  // matter, and an entry 2 closes a cycle as well as an edge does. A single edge is complete on
  // two vertices but still goes to neato, as does a graph without edges.
  const std::vector<Case> cases = {
      {"complete graph",
       matrix(4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}), "circo"},
      {"cycle", matrix(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}}), "circo"},
      {"two triangles apart, a vertex alone",
       matrix(7, {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5}, {4, 5}}), "circo"},
      {"cycle closed by another entry",
       matrix(3, {{0, 1}, {1, 2}}, {{0, 2, 2}}), "circo"},
      {"house", matrix(5, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}),
       "neato"},
      {"path", matrix(3, {{0, 1}, {1, 2}}), "neato"},
      {"single edge", matrix(2, {{0, 1}}), "neato"},
      {"no edge", matrix(3, {}), "neato"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseEngine(built(c.a)), c.engine);
  }
}

// circo would take minutes on a complete graph at the bound; it is given
// one circle per part instead.
TEST(Layout, CircleForCompleteGraphsAndCycles) {
  struct Case {
    const char *name{};
    Entries a;
    const char *engine{};
    std::size_t edgesGiven{};
  };
  // All 60 * 59 / 2 = 1770 pairs, of which the layout engine is to be given just 60.
  Edges complete;
  for (int u = 0; u < 60; ++u)
    for (int v = u + 1; v < 60; ++v)
      complete.emplace_back(u, v);
  Edges parts; // K5 on 0..4, the cycle 5-7-6-8-5, vertex 9 alone
  for (int u = 0; u < 5; ++u)
    for (int v = u + 1; v < 5; ++v)
      parts.emplace_back(u, v);
  // The cycle runs 5, 7, 6, 8 on purpose out of numeric order, so its neighbours cannot be taken
  // from the vertex numbers.
  for (auto e : Edges{{5, 7}, {7, 6}, {6, 8}, {8, 5}})
    parts.push_back(e);
  // Drops the pair added last, 58-59. One missing edge is enough to leave the complete case.
  Edges fan = complete;
  fan.pop_back();
  // A complete part is handed over as a ring through its vertices. In "parts" K5 has ten edges but
  // passes on five, the cycle passes on its four, and vertex 9 none, which makes 9.
  const std::vector<Case> cases = {
      {"complete graph at the bound", matrix(60, complete), "circo", 60},
      {"parts", matrix(10, parts), "circo", 9},
      {"not quite complete: one circle, without Graphviz", matrix(60, fan),
       "kreis", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    std::string error;
    ASSERT_TRUE(layOut(built(c.a), layout, error)) << error;
    EXPECT_EQ(layout.engine, c.engine);
    EXPECT_EQ(layout.edgesGiven, c.edgesGiven);
  }
}

// The edges handed to Graphviz, each as (smaller, larger), sorted.
Edges handed(const Matrix &a, const std::string &engine) {
  Edges edges;
  for (auto [u, v] : graphvizEdges(a, engine))
    edges.emplace_back(std::min(u, v), std::max(u, v));
  std::sort(edges.begin(), edges.end());
  return edges;
}

// Every edge u-v with u < v of a complete graph on `first` .. `first`+n-1.
Edges completeOn(int first, int n) {
  Edges edges;
  for (int u = first; u < first + n; ++u)
    for (int v = u + 1; v < first + n; ++v)
      edges.emplace_back(u, v);
  return edges;
}

Edges joined(std::initializer_list<Edges> lists) {
  Edges all;
  for (const Edges &l : lists)
    all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  return all;
}

// Each graph gets its engine, and Graphviz every part it lays out: a part
// given no edges would be strewn about as lone vertices. Dense begins past
// three lines per vertex, lone vertices counted, and only where not every
// part is round.
TEST(Layout, EngineAndEdgesPerGraph) {
  struct Case {
    const char *name{};
    Entries a;
    const char *engine{};
    Edges given;
  };
  Edges k8less4 = completeOn(0, 8); // 24 lines on 8 vertices: 3 per vertex
  for (auto e : Edges{{0, 1}, {2, 3}, {4, 5}, {6, 7}})
    k8less4.erase(std::find(k8less4.begin(), k8less4.end(), e));
  Edges k8less3 = completeOn(0, 8); // one line more
  k8less3.erase(
      std::find(k8less3.begin(), k8less3.end(), Edges::value_type{0, 1}));
  k8less3.erase(
      std::find(k8less3.begin(), k8less3.end(), Edges::value_type{2, 3}));
  k8less3.erase(
      std::find(k8less3.begin(), k8less3.end(), Edges::value_type{4, 5}));
  const Edges triangle{{0, 1}, {0, 2}, {1, 2}};
  const std::vector<Case> cases = {
      {"complete graph: a cycle through it",
       matrix(4, completeOn(0, 4)),
       "circo",
       {{0, 1}, {0, 3}, {1, 2}, {2, 3}}},
      {"triangle", matrix(3, triangle), "circo", triangle},
      {"cycle: its own lines",
       matrix(5, {{0, 3}, {3, 1}, {1, 4}, {4, 2}, {0, 2}}),
       "circo",
       {{0, 2}, {0, 3}, {1, 3}, {1, 4}, {2, 4}}},
      {"cycle closed by another entry",
       matrix(3, {{0, 1}, {1, 2}}, {{0, 2, 2}}), "circo", triangle},
      {"parts: K4, a cycle, lone vertices between",
       matrix(10, joined({{{1, 3}, {1, 5}, {1, 6}, {3, 5}, {3, 6}, {5, 6}},
                          {{2, 8}, {8, 4}, {4, 9}, {9, 2}}})),
       "circo",
       {{1, 3}, {1, 6}, {2, 8}, {2, 9}, {3, 5}, {4, 8}, {4, 9}, {5, 6}}},
      {"two triangles and a lone vertex",
       matrix(7, {{0, 1}, {0, 2}, {1, 2}, {4, 5}, {4, 6}, {5, 6}}),
       "circo",
       {{0, 1}, {0, 2}, {1, 2}, {4, 5}, {4, 6}, {5, 6}}},
      {"complete graph, dense as it is",
       matrix(8, completeOn(0, 8)),
       "circo",
       {{0, 1}, {0, 7}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}},
      {"triangle and a single edge",
       matrix(5, {{0, 1}, {0, 2}, {1, 2}, {3, 4}}),
       "neato",
       {{0, 1}, {0, 2}, {1, 2}, {3, 4}}},
      {"cycle and a path",
       matrix(7, {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6}}),
       "neato",
       {{0, 1}, {0, 3}, {1, 2}, {2, 3}, {4, 5}, {5, 6}}},
      {"cycle with a chord",
       matrix(4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {0, 2}}),
       "neato",
       {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}}},
      {"two cycles through one vertex",
       matrix(5, {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {3, 4}, {0, 4}}),
       "neato",
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {3, 4}}},
      {"star",
       matrix(4, {{0, 1}, {0, 2}, {0, 3}}),
       "neato",
       {{0, 1}, {0, 2}, {0, 3}}},
      {"single edge", matrix(2, {{0, 1}}), "neato", {{0, 1}}},
      {"no edge", matrix(3, {}), "neato", {}},
      {"three lines per vertex: not yet dense", matrix(8, k8less4), "neato",
       k8less4},
      {"one line more: dense", matrix(8, k8less3), "kreis", {}},
      {"the same with a lone vertex: not dense", matrix(9, k8less3), "neato",
       k8less3},
      {"a line of another entry counts as one",
       matrix(8, k8less4, {{0, 1, 2}}),
       "kreis",
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix a = built(c.a);
    const std::string engine = chooseEngine(a);
    EXPECT_EQ(engine, c.engine);
    EXPECT_EQ(handed(a, engine), c.given);
    // The layout goes by that choice and hands Graphviz those edges.
    Layout layout;
    std::string error;
    ASSERT_TRUE(layOut(a, layout, error)) << error;
    EXPECT_EQ(layout.engine, c.engine);
    EXPECT_EQ(layout.edgesGiven, c.given.size());
  }
}

// The same on random unions of shapes, whose engine follows from the
// shapes alone: circo for cycles and complete graphs (lone vertices beside
// them), a cycle per part through exactly that part's vertices; otherwise
// every line to neato, or none where the graph is dense.
TEST(Layout, EngineAndEdgesOfRandomParts) {
  std::mt19937 random(25);
  enum Shape { Cycle, Complete, Path, Star, Edge, Lone };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::pair<Shape, int>> shapes(1 + random() % 4);
    int used = 0;
    for (auto &[shape, size] : shapes) {
      shape = static_cast<Shape>(random() % 6);
      size = shape == Edge ? 2 : shape == Lone ? 1 : 3 + int(random() % 8);
      used += size;
    }
    const int n = used + int(random() % 3); // more lone vertices
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<std::vector<int>> parts;
    Edges lines;
    bool allRound = true;
    bool anyLine = false;
    used = 0;
    for (auto [shape, size] : shapes) {
      std::vector<int> vs(order.begin() + used, order.begin() + used + size);
      used += size;
      auto line = [&](int u, int v) {
        lines.emplace_back(std::min(u, v), std::max(u, v));
      };
      for (int i = 0; i + 1 < size; ++i)
        if (shape == Cycle || shape == Path || shape == Edge)
          line(vs[std::size_t(i)], vs[std::size_t(i) + 1]);
      if (shape == Cycle)
        line(vs.front(), vs.back());
      for (int i = 0; i < size; ++i)
        for (int j = i + 1; j < size; ++j)
          if (shape == Complete || (shape == Star && i == 0))
            line(vs[std::size_t(i)], vs[std::size_t(j)]);
      if (shape != Lone) {
        anyLine = true;
        allRound = allRound && (shape == Cycle || shape == Complete);
        parts.push_back(vs);
      }
    }
    std::sort(lines.begin(), lines.end());
    const Matrix a = built(matrix(n, lines));
    const bool dense = double(lines.size()) > kDenseEdgesPerVertex * n;
    const std::string engine = chooseEngine(a);
    const Edges given = handed(a, engine);
    if (anyLine && allRound) {
      ASSERT_EQ(engine, "circo");
      // Per part a cycle through its vertices: each of them on two edges
      // of the part, and all of them reached from one.
      std::size_t inParts = 0;
      for (const auto &vs : parts) {
        inParts += vs.size();
        std::map<int, int> degree;
        for (auto [u, v] : given) {
          const bool hasU = std::count(vs.begin(), vs.end(), u) != 0;
          const bool hasV = std::count(vs.begin(), vs.end(), v) != 0;
          ASSERT_EQ(hasU, hasV) << "an edge between parts: " << u << "-" << v;
          if (hasU) {
            ++degree[u];
            ++degree[v];
          }
        }
        ASSERT_EQ(degree.size(), vs.size()) << "a vertex of a part left out";
        for (auto [v, d] : degree)
          EXPECT_EQ(d, 2) << "vertex " << v;
        std::vector<int> reached{vs.front()};
        for (std::size_t k = 0; k < reached.size(); ++k)
          for (auto [u, v] : given)
            for (auto [from, to] : {std::pair{u, v}, std::pair{v, u}})
              if (from == reached[k] &&
                  std::count(reached.begin(), reached.end(), to) == 0)
                reached.push_back(to);
        EXPECT_EQ(reached.size(), vs.size()) << "more than one cycle in a part";
      }
      EXPECT_EQ(given.size(), inParts);
    } else {
      ASSERT_EQ(engine, dense ? "kreis" : "neato");
      EXPECT_EQ(given, dense ? Edges{} : lines);
    }
  }
}

// Checks spacing and margins at sizes from a lone vertex up to 60, on graphs that fall into
// several pieces.
TEST(Layout, VerticesApartAndInside) {
  for (int n : {1, 2, 5, 12, 60}) {
    SCOPED_TRACE(n);
    Edges ring;
    // Leaving out every u with u % 7 == 3 breaks the ring into paths: for n = 12 the gaps are
    // behind 3 and 10, for n = 60 there are nine. Below three vertices no edge is added, as the
    // ring would be a loop or name the same pair twice.
    for (int u = 0; u < n; ++u)
      if (n > 2 && u % 7 != 3)
        ring.emplace_back(u, (u + 1) % n);
    Layout layout;
    std::string error;
    ASSERT_TRUE(layOut(built(matrix(n, ring)), layout, error)) << error;
    // The loop below indexes `at` by vertex, so a wrong size has to end the test here.
    ASSERT_EQ(layout.at.size(), static_cast<std::size_t>(n));
    for (int u = 0; u < n; ++u) {
      Point p = layout.at[static_cast<std::size_t>(u)];
      EXPECT_GE(p.x, kVertexRadius);
      EXPECT_GE(p.y, kVertexRadius);
      EXPECT_LE(p.x, layout.width - kVertexRadius);
      EXPECT_LE(p.y, layout.height - kVertexRadius);
      for (int v = 0; v < u; ++v) {
        Point q = layout.at[static_cast<std::size_t>(v)];
        // Two radii between the centres is the least at which the circles do not overlap; touching
        // is allowed.
        EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 2 * kVertexRadius)
            << u << " and " << v << " overlap";
      }
    }
  }
}

// Every line, as drawn, passes each vertex it does not end at with room
// to spare: sparse graphs in a spring layout, dense ones on a circle, where
// a straight chord to the next but one vertex would touch the one between.
TEST(Layout, LinesClearOfOtherVertices) {
  Edges sparse; // a ring with chords, the spring layout's case
  Edges dense;  // on the circle: every vertex to the next eight
  Edges windmill;
  for (int u = 0; u < 60; ++u) {
    sparse.emplace_back(u, (u + 1) % 60);
    // The chord never meets its own vertex or a ring neighbour: that would need 6u to be 57, 58 or
    // 56 modulo 60, none a multiple of 6. Some chords are named from both ends, such as 2-17,
    // which sets the same entry again.
    sparse.emplace_back(u, (u * 7 + 3) % 60);
    for (int d = 1; d <= 8; ++d)
      dense.emplace_back(u, (u + d) % 60);
  }
  // 29 triangles that share vertex 0. The last one uses 57 and 58, hence the 59 vertices in the
  // table below, and the hub has 58 lines.
  for (int t = 0; t < 29; ++t)
    for (auto e : Edges{{0, 2 * t + 1}, {0, 2 * t + 2}, {2 * t + 1, 2 * t + 2}})
      windmill.push_back(e);
  Edges complete;
  for (int u = 0; u < 60; ++u)
    for (int v = u + 1; v < 60; ++v)
      complete.emplace_back(u, v);
  for (const auto &[name, a] :
       {std::pair{"sparse", built(matrix(60, sparse))},
        {"dense", built(matrix(60, dense))},
        {"windmill", built(matrix(59, windmill))},
        {"complete", built(matrix(60, complete))},
        {"entries", built(matrix(4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}},
                                 {{0, 2, 3}, {1, 3, 2}}))}}) {
    SCOPED_TRACE(name);
    Layout layout;
    std::string error;
    ASSERT_TRUE(layOut(a, layout, error)) << error;
    std::size_t lines = 0;
    for (int u = 0; u < a.size(); ++u)
      for (int v = u + 1; v < a.size(); ++v) {
        // Any entry other than 0 is drawn as a line, so the entries 2 and 3 of the last graph are
        // checked as well.
        if (a.at(u, v) == 0)
          continue;
        ++lines;
        const Route *r = layout.route(u, v);
        // Ends the test when a line has no route, since r is dereferenced below.
        ASSERT_NE(r, nullptr) << u << "-" << v;
        const Point p = layout.at[static_cast<std::size_t>(u)];
        const Point q = layout.at[static_cast<std::size_t>(v)];
        double nearest = 1e300;
        // Samples 401 points, both ends included, in place of solving for the nearest point of a
        // curve.
        for (int k = 0; k <= 400; ++k) {
          const double t = k / 400.0;
          // A bent route is a curve from p to q steered by its control point; otherwise the point
          // is interpolated on the straight chord, p at t = 0 and q at t = 1.
          const Point at =
              r->bent ? onCurve(p, r->control, q, t)
                      : Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
          // The line's own ends are skipped: it runs to their centres, where the distance would be
          // 0.
          for (int w = 0; w < a.size(); ++w)
            if (w != u && w != v) {
              const Point c = layout.at[static_cast<std::size_t>(w)];
              nearest = std::min(nearest, std::hypot(at.x - c.x, at.y - c.y));
            }
        }
        // The distance is taken from the vertex centre, so the line keeps 3 units clear of the
        // drawn circle.
        EXPECT_GE(nearest, kVertexRadius + 3) << u << "-" << v;
      }
    // With a route found for every line above, equal counts mean there are no further routes for
    // pairs without an entry.
    EXPECT_EQ(layout.routes.size(), lines);
  }
}

} // namespace
} // namespace eulerkreis::bild
