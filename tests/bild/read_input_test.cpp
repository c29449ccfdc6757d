// Tests for reading the two input forms: the dialogue's input and a saved
// session, each as a table; every cut of a session; and both forms of
// every end-to-end case read as the same graphs.
#include "bild/read_input.h"

#include <gtest/gtest.h>

#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eulerkreis::bild {
namespace {

// A graph as its count and upper triangle, row by row.
struct Graph {
  std::int32_t n;
  // Entry (i, j) with i < j stands after all entries of the rows above, so n vertices give n * (n
  // - 1) / 2 numbers. For n = 4 the order is 0-1, 0-2, 0-3, 1-2, 1-3, 2-3.
  std::vector<std::int64_t> upper;
  // The defaulted comparison lets a whole vector of graphs be compared with one EXPECT_EQ. It
  // covers the count too, which matters for 0 and 1 vertices, where the triangle is empty in both.
  friend bool operator==(const Graph &, const Graph &) = default;
};

// Keeps only the upper triangle of each pass, so the half it drops is checked on the way: the
// diagonal must be 0 and each entry must equal its mirror. A failure there is recorded without
// stopping, and the caller still gets graphs to compare.
std::vector<Graph> graphsOf(const ReadResult &r) {
  std::vector<Graph> graphs;
  for (const Pass &p : r.passes) {
    // With n = 0 neither loop runs, and the pass becomes {0, {}}, the form in which the tables
    // expect a graph without vertices.
    Graph g{p.a.n, {}};
    for (std::int32_t i = 0; i < p.a.n; ++i) {
      EXPECT_EQ(p.a.at(i, i), 0);
      for (std::int32_t j = i + 1; j < p.a.n; ++j) {
        EXPECT_EQ(p.a.at(i, j), p.a.at(j, i));
        g.upper.push_back(p.a.at(i, j));
      }
    }
    graphs.push_back(g);
  }
  return graphs;
}

struct Case {
  const char *name;
  std::string text;
  std::vector<Graph> graphs; // when error is empty
  // An empty string means that reading must succeed. Otherwise this is the full text, line number
  // included, and neither the form nor the graphs of the result are looked at.
  std::string error;         // the message, exactly
};

// Runs one row of a table. The error is compared in every case, so an unexpected message shows up
// by its wording and not just as a missing graph.
void check(const Case &c, InputForm form) {
  SCOPED_TRACE(c.name);
  ReadResult r = readInput(c.text);
  EXPECT_EQ(r.error, c.error);
  if (c.error.empty()) {
    EXPECT_EQ(r.form, form);
    EXPECT_EQ(graphsOf(r), c.graphs);
  }
}

std::string repeatLines(const std::string &line, int count) {
  std::string text;
  for (int k = 0; k < count; ++k)
    text += line + "\n";
  return text;
}

TEST(ReadTyped, Table) {
  const Graph triangle{3, {1, 1, 1}};
  const Graph path{4, {1, 0, 0, 1, 0, 1}};
  // 60 vertices need 60 * 59 / 2 = 1770 entries, one to a line, so this input has 1772 lines with
  // the count and the answer.
  const std::string sixty = "60\n" + repeatLines("0", 60 * 59 / 2) + "n\n";
  // The answer is compared exactly: after "Y" or "y " the session is over and the 4 that follows
  // is never read as a count. Numbers are looser, so "+3\t" is 3 and "0_1" is 1, while a count of
  // -7 gives a graph with no vertices. A bad line is quoted up to 40 characters, with the dots
  // outside the quotes: 50 sevens and an x show as 40 sevens.
  const std::vector<Case> cases = {
      {"triangle", "3\n1\n1\n1\nn\n", {triangle}, ""},
      {"two graphs on y",
       "3\n1\n1\n1\ny\n4\n1\n0\n0\n1\n0\n1\nn\n",
       {triangle, path},
       ""},
      {"answer Y ends",
       "3\n1\n1\n1\nY\n4\n1\n0\n0\n1\n0\n1\nn\n",
       {triangle},
       ""},
      {"answer y with blank ends", "3\n1\n1\n1\ny \n4\n", {triangle}, ""},
      {"rest after the last answer is ignored",
       "3\n1\n1\n1\nn\nwhatever\n",
       {triangle},
       ""},
      {"end at the answer is accepted", "3\n1\n1\n1\n", {triangle}, ""},
      {"no final line break", "3\n1\n1\n1", {triangle}, ""},
      {"number forms as the dialogue reads them",
       " +3\t\n0_1\n-0\n 2 \nn\n",
       {{3, {1, 0, 2}}},
       ""},
      {"other entries kept at their value",
       "3\n2\n-1\n9223372036854775807\nn\n",
       {{3, {2, -1, 9223372036854775807}}},
       ""},
      {"count zero", "0\nn\n", {{0, {}}}, ""},
      {"count negative", "-7\ny\n1\nn\n", {{0, {}}, {1, {}}}, ""},
      {"count at the bound",
       sixty,
       {{60, std::vector<std::int64_t>(60 * 59 / 2, 0)}},
       ""},
      {"count above the bound",
       "61\n",
       {},
       "Zeile 1: zu viele Knoten für ein Bild: 61 (höchstens 60)"},
      {"count above the bound in a later graph",
       "1\ny\n5000\n",
       {},
       "Zeile 3: zu viele Knoten für ein Bild: 5000 (höchstens 60)"},
      {"empty input", "", {}, "Zeile 1: die Eingabe ist leer"},
      {"not a number",
       "3\n1\nx\n",
       {},
       "Zeile 3: keine ganze Zahl bei a( 0 , 2 ): \"x\""},
      {"decimal point",
       "3.0\n",
       {},
       "Zeile 1: keine ganze Zahl bei Anzahl der Knoten und kein Anfang "
       "einer Sitzung: \"3.0\""},
      {"control characters escaped",
       "2\n\x1b[2J\n",
       {},
       R"(Zeile 2: keine ganze Zahl bei a( 0 , 1 ): "\x1b[2J")"},
      {"long line cut",
       "2\n" + std::string(50, '7') + "x\n",
       {},
       "Zeile 2: keine ganze Zahl bei a( 0 , 1 ): \"" + std::string(40, '7') +
           "\"..."},
      {"out of range",
       "2\n9223372036854775808\n",
       {},
       "Zeile 2: Zahl außerhalb von -9223372036854775808 bis "
       "9223372036854775807 bei a( 0 , 1 ): \"9223372036854775808\""},
      {"end within the entries",
       "3\n1\n",
       {},
       "nach Zeile 2: Eingabe zu Ende bei a( 0 , 2 )"},
      {"end at a later count",
       "1\ny\n",
       {},
       "nach Zeile 2: Eingabe zu Ende bei Anzahl der Knoten"},
      {"bad line in a later graph",
       "3\n1\n1\n1\ny\n2\n\n",
       {},
       "Zeile 7: keine ganze Zahl bei a( 0 , 1 ): \"\""},
  };
  for (const Case &c : cases)
    check(c, InputForm::Typed);
}

// The triangle as `eulerkreis | tee` saves it: prompts without the typed
// numbers, run together up to the echo.
const std::string kTriangleSession =
    "Anzahl der Knoten: a( 0 , 1 ) = a( 0 , 2 ) "
    "= a( 1 , 2 ) = Adjazenzmatrix:\n"
    "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]\n"
    "[0, 1, 1]\n"
    "[1, 0, 1]\n"
    "[1, 1, 0]\n"
    "Knotengrade:\n"
    "[2, 2, 2]\n"
    "Der Grad jedes Knotens ist geradzahlig,\n"
    "folglich hat der Graph einen Eulerkreis.\n"
    "\n"
    "Eulerkreis:\n"
    "\n"
    "0 -> 1\n"
    "1 -> 2\n"
    "2 -> 0\n"
    "\n"
    "\n"
    "Neuer Graph? <y> <n> \n"
    "\n";

// The star with centre 0: no trail.
const std::string kStarSession =
    "Anzahl der Knoten: a( 0 , 1 ) = a( 0 , 2 ) = a( 0 , 3 ) = a( 1 , 2 ) = "
    "a( 1 , 3 ) = a( 2 , 3 ) = Adjazenzmatrix:\n"
    "[[0, 1, 1, 1], [1, 0, 0, 0], [1, 0, 0, 0], [1, 0, 0, 0]]\n"
    "[0, 1, 1, 1]\n"
    "[1, 0, 0, 0]\n"
    "[1, 0, 0, 0]\n"
    "[1, 0, 0, 0]\n"
    "Knotengrade:\n"
    "[3, 1, 1, 1]\n"
    "Da  4  Knoten einen ungeraden Grad haben,\n"
    "besitzt der Graph weder einen Eulerkreis noch einen Eulerweg.\n"
    "\n"
    "\n"
    "Neuer Graph? <y> <n> \n"
    "\n";

// Without vertices there are no entry prompts, so the echo follows the count prompt directly. No
// row lines stand between matrix and degrees, and no trail lines follow the heading, which leaves
// only the empty lines there.
const std::string kEmptySession = "Anzahl der Knoten: Adjazenzmatrix:\n"
                                  "[]\n"
                                  "Knotengrade:\n"
                                  "[]\n"
                                  "Der Grad jedes Knotens ist geradzahlig,\n"
                                  "folglich hat der Graph einen Eulerkreis.\n"
                                  "\n"
                                  "Eulerkreis:\n"
                                  "\n"
                                  "\n"
                                  "\n"
                                  "Neuer Graph? <y> <n> \n"
                                  "\n";

// Changes the first occurrence only. A pattern may therefore need its line breaks: "[1, 0, 1]"
// first occurs inside the matrix line, and only "\n[1, 0, 1]\n" reaches the row below it.
std::string replaced(std::string text, const std::string &from,
                     const std::string &to) {
  std::size_t at = text.find(from);
  // Without this check a pattern that no longer matches the session would leave it unedited, and
  // the case would test something other than its name says.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

// Puts a carriage return before each line break. The text must not contain any yet, or they would
// be doubled.
std::string withCrLf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

TEST(ReadSession, Table) {
  const Graph triangle{3, {1, 1, 1}};
  // Vertex 0 is joined to 1, 2 and 3, which are the first three entries. The pairs 1-2, 1-3 and
  // 2-3 have no edge.
  const Graph star{4, {1, 1, 1, 0, 0, 0}};
  // The same pass as a copy of the terminal: the typed numbers follow the
  // prompts, each on its line, and the answer follows its prompt.
  const std::string terminal =
      "Anzahl der Knoten: 3\na( 0 , 1 ) = 1\na( 0 , 2 ) = 1\na( 1 , 2 ) = 1\n" +
      kTriangleSession.substr(kTriangleSession.find("Adjazenzmatrix:"));
  const std::vector<Case> cases = {
      {"saved output", kTriangleSession, {triangle}, ""},
      {"terminal copy",
       replaced(terminal, "Neuer Graph? <y> <n> \n",
                "Neuer Graph? <y> <n> n\n"),
       {triangle},
       ""},
      {"terminal copy, answer n ends the session",
       replaced(terminal, "Neuer Graph? <y> <n> \n",
                "Neuer Graph? <y> <n> n\n") +
           "junk\n",
       {triangle},
       ""},
      {"terminal copy, answer y",
       replaced(terminal, "Neuer Graph? <y> <n> \n",
                "Neuer Graph? <y> <n> y\n") +
           kStarSession,
       {triangle, star},
       ""},
      {"leading empty lines", "\n\n" + kTriangleSession, {triangle}, ""},
      {"line ends of Windows", withCrLf(kTriangleSession), {triangle}, ""},
      {"ends right after the question",
       kTriangleSession.substr(0, kTriangleSession.size() - 2),
       {triangle},
       ""},
      {"three graphs",
       kTriangleSession + kStarSession + kEmptySession,
       {triangle, star, {0, {}}},
       ""},
      {"no vertices", kEmptySession, {{0, {}}}, ""},
      {"first line neither form",
       "Hallo\n",
       {},
       "Zeile 1: keine ganze Zahl bei Anzahl der Knoten und kein Anfang "
       "einer Sitzung: \"Hallo\""},
      {"only empty lines", "\n\n", {}, "Zeile 1: die Eingabe ist leer"},
      {"edited degree list",
       replaced(kTriangleSession, "[2, 2, 2]", "[2, 2, 3]"),
       {},
       R"(Zeile 7: erwartet "[2, 2, 2]", gefunden "[2, 2, 3]")"},
      {"edited row",
       replaced(kTriangleSession, "\n[1, 0, 1]\n", "\n[1, 0, 2]\n"),
       {},
       R"(Zeile 4: erwartet "[1, 0, 1]", gefunden "[1, 0, 2]")"},
      {"edited trail line",
       replaced(kTriangleSession, "1 -> 2", "1 -> 0"),
       {},
       R"(Zeile 14: erwartet "1 -> 2", gefunden "1 -> 0")"},
      {"trail line too many",
       replaced(kTriangleSession, "2 -> 0\n", "2 -> 0\n0 -> 1\n"),
       {},
       "Zeile 16: erwartet eine leere Zeile, gefunden \"0 -> 1\""},
      {"matrix not symmetric",
       replaced(kTriangleSession, "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]",
                "[[0, 1, 1], [1, 0, 1], [0, 1, 0]]"),
       {},
       "Zeile 2: die Matrix ist nicht symmetrisch (a( 0 , 2 ) und a( 2 , 0 ))"},
      {"matrix not square",
       replaced(kTriangleSession, "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]",
                "[[0, 1, 1], [1, 0], [1, 1, 0]]"),
       {},
       "Zeile 2: die Matrix ist nicht quadratisch (Zeile 1 hat 2 Einträge, "
       "erwartet 3)"},
      {"diagonal not zero",
       replaced(kTriangleSession, "[[0, 1, 1],", "[[1, 1, 1],"),
       {},
       "Zeile 2: die Diagonale der Matrix ist nicht 0 (Zeile 0)"},
      {"matrix not in brackets",
       replaced(kTriangleSession, "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]",
                "<b>0 1 1</b>"),
       {},
       "Zeile 2: keine Matrix in der Form [[0, 1], [1, 0]]: \"<b>0 1 1</b>\""},
      {"matrix written otherwise",
       replaced(kTriangleSession, "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]",
                "[[0,1,1],[1,0,1],[1,1,0]]"),
       {},
       "Zeile 2: erwartet \"[[0, 1, 1], [1, 0, 1], [1, 1, 0]]\", gefunden "
       "\"[[0,1,1],[1,0,1],[1,1,0]]\""},
      {"something else after a graph",
       kTriangleSession + "Hallo\n",
       {},
       "Zeile 20: erwartet \"Anzahl der Knoten:\" oder das Ende, gefunden "
       "\"Hallo\""},
      {"question missing",
       replaced(kTriangleSession, "Neuer Graph? <y> <n> \n", "Ende\n"),
       {},
       R"(Zeile 18: erwartet "Neuer Graph? <y> <n> ", gefunden "Ende")"},
  };
  for (const Case &c : cases)
    check(c, InputForm::Session);
}

// The bound has to be reported at the matrix line, since a saved session shows no typed count that
// could be checked earlier.
TEST(ReadSession, SizeBound) {
  // Builds the start of a session for n vertices without edges and stops after the heading of the
  // degrees. For n = 2 the matrix is "[[0, 0], [0, 0]]", followed by "[0, 0]" twice.
  auto session = [](int n) {
    std::string row = "[";
    for (int j = 0; j < n; ++j)
      row += j == 0 ? "0" : ", 0";
    row += "]";
    std::string matrix = "[";
    for (int i = 0; i < n; ++i)
      matrix += (i == 0 ? "" : ", ") + row;
    matrix += "]";
    return "Anzahl der Knoten: Adjazenzmatrix:\n" + matrix + "\n" +
           repeatLines(row, n) + "Knotengrade:\n";
  };
  // 61 is the first count above the bound.
  for (int n : {61, 100}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(readInput(session(n)).error,
              "Zeile 2: zu viele Knoten für ein Bild: " + std::to_string(n) +
                  " (höchstens 60)");
  }
  // At the bound the matrix is read; the cut shows that reading went on.
  EXPECT_TRUE(readInput(session(60))
                  .error.starts_with("Zeile 63: die Sitzung endet hier mitten "
                                     "in Graph 1; es fehlt \"[0, 0"));
}

// How many lines a text has, a last one without a line break included.
std::int64_t lineCount(std::string_view text) {
  auto count =
      static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
  // The test for an empty text must come first, because back() on an empty view is undefined.
  // "a\n" has one line and "a\nb" has two, though both contain one line break.
  return text.empty() || text.back() == '\n' ? count : count + 1;
}

// A session cut off at any byte is refused, naming its last line, unless
// the cut falls after a complete graph (a copy of the terminal may have
// lost the blank after the question).
TEST(ReadSession, CutAnywhere) {
  const std::string whole = kTriangleSession + kStarSession;
  // The question is 20 characters long up to its closing ">", so this is the shortest length at
  // which the first graph counts as complete.
  const std::size_t firstDone =
      kTriangleSession.find("Neuer Graph? <y> <n>") + 20;
  // find() counts from the start of the second session, so the length of the first is added to get
  // a position in the joined text.
  const std::size_t secondDone =
      kTriangleSession.size() + kStarSession.find("Neuer Graph? <y> <n>") + 20;
  // Starts at 1 because an empty input has a message of its own. Even the single letter "A" must
  // already be taken for the start of a session, not for a bad number.
  for (std::size_t length = 1; length < whole.size(); ++length) {
    std::string cut = whole.substr(0, length);
    SCOPED_TRACE(cut);
    ReadResult r = readInput(cut);
    // The upper end is included: a cut exactly between the two sessions leaves one whole graph.
    // One byte more begins the second, which is then incomplete.
    if (length >= firstDone && length <= kTriangleSession.size()) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.passes.size(), 1U);
      continue;
    }
    if (length >= secondDone) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.passes.size(), 2U);
      continue;
    }
    // A cut exactly at the end of the first session was dealt with above, so a length that is not
    // smaller lies inside the second graph.
    std::string graph = length < kTriangleSession.size() ? "1" : "2";
    // Only the beginning is compared, as the text named as missing changes with the place of the
    // cut.
    EXPECT_TRUE(r.error.starts_with(
        "Zeile " + std::to_string(lineCount(cut)) +
        ": die Sitzung endet hier mitten in Graph " + graph + "; es fehlt "))
        << length << ": " << r.error;
  }
}

TEST(ReadTyped, CutAtEveryLine) {
  const std::string whole = "3\n1\n1\n1\ny\n4\n1\n0\n0\n1\n0\n1\nn\n";
  std::size_t from = 0;
  for (std::int64_t lines = 1; from < whole.size(); ++lines) {
    // Moves behind the next line break: from 0 to 2 after "3\n", then to 4. The text has to end
    // with a line break, or find() would return npos, the sum would wrap to 0 and the loop would
    // start over.
    from = whole.find('\n', from) + 1;
    std::string cut = whole.substr(0, from);
    SCOPED_TRACE(cut);
    ReadResult r = readInput(cut);
    // Complete after the first graph's last entry (line 4), or its
    // answer, and at the end.
    if (lines == 4 || lines == 12 || lines == 13) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.passes.size(), lines == 4 ? 1U : 2U);
      continue;
    }
    EXPECT_TRUE(r.error.starts_with("nach Zeile " + std::to_string(lines) +
                                    ": Eingabe zu Ende bei "))
        << r.error;
  }
}

// Binary mode keeps the line ends as they are in the file. A file that can't be opened gives an
// empty text, which the reader reports as empty input.
std::string slurp(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the dialogue was given and what it wrote describe the same graphs.
TEST(ReadBothForms, EveryEndToEndCase) {
  int compared = 0;
  for (const auto &entry :
       std::filesystem::directory_iterator(EULERKREIS_E2E_CASES)) {
    const std::filesystem::path &in = entry.path();
    if (in.extension() != ".in")
      continue;
    // A copy, because replace_extension() changes the path in place and the name of the input is
    // still needed.
    std::filesystem::path out = in;
    out.replace_extension(".out");
    if (!std::filesystem::exists(out))
      continue;
    SCOPED_TRACE(in.filename().string());
    ReadResult typed = readInput(slurp(in));
    ReadResult session = readInput(slurp(out));
    EXPECT_EQ(typed.form, InputForm::Typed);
    EXPECT_EQ(session.form, InputForm::Session);
    // Both fail where the dialogue failed before the question.
    EXPECT_EQ(typed.error.empty(), session.error.empty())
        << typed.error << " / " << session.error;
    // The two forms word their errors differently, so failing cases are compared only by whether
    // both failed. Graphs are compared, and the case counted, when both could be read.
    if (typed.error.empty() && session.error.empty()) {
      EXPECT_EQ(graphsOf(typed), graphsOf(session));
      ++compared;
    }
  }
  // Guards against a loop that compares nothing: a wrong directory or lost .out files would
  // otherwise let the test pass.
  EXPECT_GE(compared, 20);
}

} // namespace
} // namespace eulerkreis::bild
