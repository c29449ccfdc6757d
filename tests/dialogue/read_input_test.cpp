// Tests for reading the two input forms whole, as the picture program
// does: the dialogue's input and a saved session, each as a table; every
// cut of a session; and both forms of every end-to-end case read as the
// same graphs.
#include "dialogue/read_input.h"

#include "dialogue/page.h"
#include "dialogue/texts.h"
#include "dialogue_run.h"
#include "page_pieces.h"

#include <gtest/gtest.h>

#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eulerkreis {
namespace {

// The bound of the tables, the picture program's.
constexpr std::int64_t kBound = 60;

ReadResult read(std::string_view text) { return readInput(text, kBound); }

// A graph as its count and upper triangle, row by row.
struct Graph {
  std::int32_t n;
  std::vector<std::int64_t> upper;
  friend bool operator==(const Graph &, const Graph &) = default;
};

std::vector<Graph> graphsOf(const ReadResult &r) {
  std::vector<Graph> graphs;
  for (const Pass &p : r.passes) {
    Graph g{p.a.size(), {}};
    for (std::int32_t i = 0; i < p.a.size(); ++i) {
      EXPECT_EQ(p.a.at(i, i), 0);
      for (std::int32_t j = i + 1; j < p.a.size(); ++j) {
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
  std::string error;         // the message, exactly
};

void check(const Case &c, InputForm form) {
  SCOPED_TRACE(c.name);
  ReadResult r = read(c.text);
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

std::string str(std::int64_t value) { return std::to_string(value); }

// A message naming line `line`.
std::string atLine(std::int64_t line, const std::string &message) {
  return text::fill(text::kAtLine, {str(line), message});
}

std::string entry(std::int32_t i, std::int32_t j) {
  return text::fill(text::kEntryName, {str(i), str(j)});
}

// A first line that is neither a count nor a session's start, shown as
// `shown`: the dialogue's words for it as a count, and the note.
std::string notASession(const std::string &shown) {
  return text::fill(
      text::kNorSessionStart,
      {text::fill(text::kNotAWholeNumber, {text::kCountName, shown})});
}

// Whether `message` reads as `form` with anything in place of each {}.
bool fitsForm(std::string_view message, std::string_view form) {
  std::vector<std::string_view> pieces;
  for (std::size_t from = 0;;) {
    const std::size_t to = form.find("{}", from);
    pieces.push_back(form.substr(from, to - from));
    if (to == std::string_view::npos)
      break;
    from = to + 2;
  }
  if (pieces.size() == 1)
    return message == form;
  if (!message.starts_with(pieces.front()) || !message.ends_with(pieces.back()))
    return false;
  std::size_t at = pieces.front().size();
  for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
    at = message.find(pieces[k], at);
    if (at == std::string_view::npos)
      return false;
    at += pieces[k].size();
  }
  return at + pieces.back().size() <= message.size();
}

TEST(ReadTyped, AnswersReadAsTheDialogueReadsThem) {
  const Graph triangle{3, {1, 1, 1}};
  const Graph path{4, {1, 0, 0, 1, 0, 1}};
  const std::string sixty = "60\n" + repeatLines("0", 60 * 59 / 2) + "n\n";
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
      // A CR is a line ending only before LF: "y\r" is not "y".
      {"last answer y with a lone CR ends", "3\n1\n1\n1\ny\r", {triangle}, ""},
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
       atLine(1, text::fill(text::kTooManyVertices, {"61", "60"}))},
      {"count above the bound in a later graph",
       "1\ny\n5000\n",
       {},
       atLine(3, text::fill(text::kTooManyVertices, {"5000", "60"}))},
      {"count beyond the 64-bit range",
       "99999999999999999999\n",
       {},
       atLine(1, text::fill(text::kTooManyVertices,
                            {"\"99999999999999999999\"", "60"}))},
      {"count below the 64-bit range",
       "-99999999999999999999\n",
       {},
       atLine(1, text::fill(text::kOutOfRange,
                            {text::kCountName, "\"-99999999999999999999\""}))},
      {"empty input",
       "",
       {},
       atLine(1, text::fill(text::kEndOfInput, {text::kCountName}))},
      {"only a byte-order mark",
       "\xEF\xBB\xBF",
       {},
       atLine(1, text::fill(text::kEndOfInput, {text::kCountName}))},
      // The first line that is not empty is a number: typed input, and
      // the empty line before it is a bad count, as in the dialogue.
      {"empty line before the count",
       "\n3\n1\n1\n1\nn\n",
       {},
       atLine(1,
              text::fill(text::kNotAWholeNumber, {text::kCountName, "\"\""}))},
      {"only empty lines",
       "\n\n",
       {},
       atLine(1,
              text::fill(text::kNotAWholeNumber, {text::kCountName, "\"\""}))},
      {"not a number",
       "3\n1\nx\n",
       {},
       atLine(3, text::fill(text::kNotAWholeNumber, {entry(0, 2), "\"x\""}))},
      {"decimal point", "3.0\n", {}, atLine(1, notASession("\"3.0\""))},
      {"control characters escaped",
       "2\n\x1b[2J\n",
       {},
       atLine(2, text::fill(text::kNotAWholeNumber,
                            {entry(0, 1), R"("\x1b[2J")"}))},
      {"long line cut",
       "2\n" + std::string(50, '7') + "x\n",
       {},
       atLine(2, text::fill(
                     text::kNotAWholeNumber,
                     {entry(0, 1), "\"" + std::string(40, '7') + "\"..."}))},
      {"out of range",
       "2\n9223372036854775808\n",
       {},
       atLine(2, text::fill(text::kOutOfRange,
                            {entry(0, 1), "\"9223372036854775808\""}))},
      {"end within the entries",
       "3\n1\n",
       {},
       text::fill(text::kAfterLine,
                  {"2", text::fill(text::kEndOfInput, {entry(0, 2)})})},
      {"end at a later count",
       "1\ny\n",
       {},
       text::fill(text::kAfterLine,
                  {"2", text::fill(text::kEndOfInput, {text::kCountName})})},
      {"bad line in a later graph",
       "3\n1\n1\n1\ny\n2\n\n",
       {},
       atLine(7, text::fill(text::kNotAWholeNumber, {entry(0, 1), "\"\""}))},
  };
  for (const Case &c : cases)
    check(c, InputForm::Typed);
}

// What `eulerkreis | tee` saves for an input: the dialogue's output, where
// the prompts run together up to the echo, as the typed numbers are not in
// it.
std::string sessionOf(std::string_view input) {
  return support::runDialogueOn(input).out;
}

// The triangle, with a trail.
const std::string kTriangleSession = sessionOf("3\n1\n1\n1\nn\n");
// The star with centre 0: no trail.
const std::string kStarSession = sessionOf("4\n1\n1\n1\n0\n0\n0\nn\n");
const std::string kEmptySession = sessionOf("0\nn\n");

// The closing question as its line shows in a session, with its blank.
const std::string kQuestion = [] {
  std::string q(text::kClosingQuestion);
  return q.substr(q.find_first_not_of('\n'));
}();

// The number of the line of `text` that `line` starts (from 1).
std::int64_t lineOf(const std::string &text, const std::string &line) {
  const std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  return std::count(text.begin(),
                    text.begin() + static_cast<std::ptrdiff_t>(at), '\n') +
         1;
}

// `text` in double quotes, as a message shows a short line.
std::string quoted(const std::string &text) {
  std::string q(1, '"');
  q += text;
  q += '"';
  return q;
}

std::string trail(int u, int v) {
  return str(u) + std::string(text::kTrailArrow) + str(v);
}

std::string replaced(std::string text, const std::string &from,
                     const std::string &to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

std::string withCrLf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

TEST(ReadSession, SavedOutputAndTerminalCopyCheckedLineByLine) {
  const Graph triangle{3, {1, 1, 1}};
  const Graph star{4, {1, 1, 1, 0, 0, 0}};
  const std::string &session = kTriangleSession;
  // The same pass as a copy of the terminal: the typed numbers follow the
  // prompts, each on its line, and the answer follows its prompt.
  std::string prompts = std::string(text::kCountPrompt) + "3\n";
  for (auto [i, j] : {std::pair{0, 1}, {0, 2}, {1, 2}})
    prompts += support::entryPrompt(i, j) + "1\n";
  const std::string terminal =
      prompts + session.substr(session.find(text::kMatrixHeading));
  const std::string answeredN =
      replaced(terminal, kQuestion + "\n", kQuestion + "n\n");
  const std::string matrixLine = "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]";
  const std::int64_t matrixAt = lineOf(session, matrixLine);
  auto expected = [](std::int64_t line, const std::string &what,
                     const std::string &found) {
    return atLine(line, text::fill(text::kExpected, {what, found}));
  };
  const std::vector<Case> cases = {
      {"saved output", session, {triangle}, ""},
      {"terminal copy", answeredN, {triangle}, ""},
      {"terminal copy, answer n ends the session",
       answeredN + "junk\n",
       {triangle},
       ""},
      {"terminal copy, answer y",
       replaced(terminal, kQuestion + "\n", kQuestion + "y\n") + kStarSession,
       {triangle, star},
       ""},
      // Only "y" goes on in the dialogue, so the graph after "yes" is not
      // one it asked for.
      {"terminal copy, answer yes ends the session",
       replaced(terminal, kQuestion + "\n", kQuestion + "yes\n") + kStarSession,
       {triangle},
       ""},
      {"leading empty lines", "\n\n" + session, {triangle}, ""},
      {"line ends of Windows", withCrLf(session), {triangle}, ""},
      {"ends right after the question",
       session.substr(0, session.size() - 2),
       {triangle},
       ""},
      {"three graphs",
       session + kStarSession + kEmptySession,
       {triangle, star, {0, {}}},
       ""},
      {"no vertices", kEmptySession, {{0, {}}}, ""},
      {"first line neither form",
       "Hallo\n",
       {},
       atLine(1, notASession("\"Hallo\""))},
      {"first line that is not empty neither form",
       "\n\nHallo\n",
       {},
       atLine(3, notASession("\"Hallo\""))},
      {"edited degree list",
       replaced(session, "[2, 2, 2]", "[2, 2, 3]"),
       {},
       expected(lineOf(session, "[2, 2, 2]"), "\"[2, 2, 2]\"",
                "\"[2, 2, 3]\"")},
      {"edited row",
       replaced(session, "\n[1, 0, 1]\n", "\n[1, 0, 2]\n"),
       {},
       expected(lineOf(session, "[1, 0, 1]\n"), "\"[1, 0, 1]\"",
                "\"[1, 0, 2]\"")},
      {"edited trail line",
       replaced(session, trail(1, 2), trail(1, 0)),
       {},
       expected(lineOf(session, trail(1, 2)), quoted(trail(1, 2)),
                quoted(trail(1, 0)))},
      {"trail line too many",
       replaced(session, trail(2, 0) + "\n",
                trail(2, 0) + "\n" + trail(0, 1) + "\n"),
       {},
       expected(lineOf(session, trail(2, 0)) + 1,
                std::string(text::kAnEmptyLine), quoted(trail(0, 1)))},
      {"matrix not symmetric",
       replaced(session, matrixLine, "[[0, 1, 1], [1, 0, 1], [0, 1, 0]]"),
       {},
       atLine(matrixAt, text::fill(text::kMatrixNotSymmetric,
                                   {entry(0, 2), entry(2, 0)}))},
      {"matrix not square",
       replaced(session, matrixLine, "[[0, 1, 1], [1, 0], [1, 1, 0]]"),
       {},
       atLine(matrixAt, text::fill(text::kMatrixNotSquare, {"1", "2", "3"}))},
      {"matrix with an empty row",
       replaced(session, matrixLine, "[[0, 1, 1], [], [1, 1, 0]]"),
       {},
       atLine(matrixAt, text::fill(text::kMatrixNotSquare, {"1", "0", "3"}))},
      {"diagonal not zero",
       replaced(session, "[[0, 1, 1],", "[[1, 1, 1],"),
       {},
       atLine(matrixAt, text::fill(text::kDiagonalNotZero, {"0"}))},
      {"matrix not in brackets",
       replaced(session, matrixLine, "<b>0 1 1</b>"),
       {},
       atLine(matrixAt, text::fill(text::kNoMatrix, {"\"<b>0 1 1</b>\""}))},
      {"matrix written otherwise",
       replaced(session, matrixLine, "[[0,1,1],[1,0,1],[1,1,0]]"),
       {},
       expected(matrixAt, quoted(matrixLine), "\"[[0,1,1],[1,0,1],[1,1,0]]\"")},
      {"something else after a graph",
       session + "Hallo\n",
       {},
       atLine(lineOf(session + "Hallo\n", "Hallo"),
              text::fill(text::kExpectedCountOrEnd,
                         {quoted(sessionTexts().countPrompt), "\"Hallo\""}))},
      {"question missing",
       replaced(session, kQuestion + "\n", "Ende\n"),
       {},
       expected(lineOf(session, kQuestion), quoted(kQuestion), "\"Ende\"")},
  };
  for (const Case &c : cases)
    check(c, InputForm::Session);
}

TEST(ReadSession, SizeBound) {
  // n rows of `width` entries each, n by default.
  auto session = [](int n, int width = 0) {
    std::string row = "[";
    for (int j = 0; j < (width == 0 ? n : width); ++j)
      row += j == 0 ? "0" : ", 0";
    row += "]";
    std::string matrix = "[";
    for (int i = 0; i < n; ++i)
      matrix += (i == 0 ? "" : ", ") + row;
    matrix += "]";
    return std::string(text::kCountPrompt) + std::string(text::kMatrixHeading) +
           matrix + "\n" + repeatLines(row, n) +
           std::string(text::kDegreesHeading);
  };
  for (int n : {61, 100}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(read(session(n)).error,
              atLine(2, text::fill(text::kTooManyVertices, {str(n), "60"})));
    // Too many rows, each of them short.
    EXPECT_EQ(read(session(n, 1)).error,
              atLine(2, text::fill(text::kTooManyVertices, {str(n), "60"})));
  }
  // At the bound the matrix is read; the cut shows that reading went on:
  // the degree list is missing after the heading on line 63.
  EXPECT_TRUE(fitsForm(read(session(60)).error,
                       atLine(63, text::fill(text::kSessionCut, {"1", "{}"}))))
      << read(session(60)).error;
}

// How many lines a text has, a last one without a line break included.
std::int64_t lineCount(std::string_view text) {
  auto count =
      static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
  return text.empty() || text.back() == '\n' ? count : count + 1;
}

// A session cut off at any byte is refused, naming its last line, unless
// the cut falls after a complete graph (a copy of the terminal may have
// lost the blank after the question).
TEST(ReadSession, CutAnywhere) {
  const std::string whole = kTriangleSession + kStarSession;
  const std::string &question = sessionTexts().answerPrompt;
  const std::size_t firstDone =
      kTriangleSession.find(question) + question.size();
  const std::size_t secondDone =
      kTriangleSession.size() + kStarSession.find(question) + question.size();
  for (std::size_t length = 1; length < whole.size(); ++length) {
    std::string cut = whole.substr(0, length);
    SCOPED_TRACE(cut);
    ReadResult r = read(cut);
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
    std::string graph = length < kTriangleSession.size() ? "1" : "2";
    EXPECT_TRUE(
        fitsForm(r.error, atLine(lineCount(cut),
                                 text::fill(text::kSessionCut, {graph, "{}"}))))
        << length << ": " << r.error;
  }
}

TEST(ReadTyped, CutAtEveryLine) {
  const std::string whole = "3\n1\n1\n1\ny\n4\n1\n0\n0\n1\n0\n1\nn\n";
  std::size_t from = 0;
  for (std::int64_t lines = 1; from < whole.size(); ++lines) {
    from = whole.find('\n', from) + 1;
    std::string cut = whole.substr(0, from);
    SCOPED_TRACE(cut);
    ReadResult r = read(cut);
    // Complete after the first graph's last entry (line 4), or its
    // answer, and at the end.
    if (lines == 4 || lines == 12 || lines == 13) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.passes.size(), lines == 4 ? 1U : 2U);
      continue;
    }
    EXPECT_TRUE(fitsForm(
        r.error,
        text::fill(text::kAfterLine,
                   {str(lines), text::fill(text::kEndOfInput, {"{}"})})))
        << r.error;
  }
}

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
    std::filesystem::path out = in;
    out.replace_extension(".out");
    if (!std::filesystem::exists(out))
      continue;
    SCOPED_TRACE(in.filename().string());
    ReadResult typed = read(slurp(in));
    ReadResult session = read(slurp(out));
    EXPECT_EQ(typed.form, InputForm::Typed);
    EXPECT_EQ(session.form, InputForm::Session);
    // Both fail where the dialogue failed before the question.
    EXPECT_EQ(typed.error.empty(), session.error.empty())
        << typed.error << " / " << session.error;
    if (typed.error.empty() && session.error.empty()) {
      EXPECT_EQ(graphsOf(typed), graphsOf(session));
      ++compared;
    }
  }
  EXPECT_GE(compared, 20);
}

} // namespace
} // namespace eulerkreis
