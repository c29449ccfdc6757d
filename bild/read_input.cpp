//===- read_input.cpp - The two input forms -----------------------------===//
#include "bild/read_input.h"

#include "bild/walk.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace eulerkreis::bild {
namespace {

// The dialogue's own prompts, as a session shows them.
const std::string &countPrompt() { return sessionTexts().countPrompt; }
const std::string &echoHeading() { return sessionTexts().echoHeading; }
const std::string &answerPrompt() { return sessionTexts().answerPrompt; }

// The input line by line, with line numbers from 1, each without its line
// ending (LF or CR LF, as the dialogue reads them). A last line without a
// line break still counts as a line.
class Lines {
public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool next(std::string_view &line) {
    if (pos_ >= text_.size())
      return false;
    std::size_t nl = text_.find('\n', pos_);
    terminated_ = nl != std::string_view::npos;
    if (!terminated_)
      nl = text_.size();
    line = text_.substr(pos_, nl - pos_);
    if (terminated_ && line.ends_with('\r'))
      line.remove_suffix(1);
    pos_ = nl + 1;
    ++number_;
    return true;
  }
  // The number of the line last read (0 before the first).
  [[nodiscard]] std::int64_t number() const { return number_; }
  // Whether the line last read ended in a line break.
  [[nodiscard]] bool terminated() const { return terminated_; }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t number_ = 0;
  bool terminated_ = true;
};

std::string at(std::int64_t line) { return "Zeile " + std::to_string(line); }

std::string tooMany(std::int64_t line, std::int64_t count) {
  return at(line) + ": zu viele Knoten für ein Bild: " + std::to_string(count) +
         " (höchstens " + std::to_string(kMaxDrawnVertices) + ")";
}

// --- The dialogue's input ---------------------------------------------------

class TypedReader {
public:
  explicit TypedReader(std::string_view text) : in_(text) {}

  ReadResult read() {
    result_.form = InputForm::Typed;
    for (;;) {
      if (!pass())
        return std::move(result_);
      // Only "y" asks for another graph, as in the dialogue. Input that
      // ends at the question loses nothing for the drawing.
      std::string_view answer;
      if (!in_.next(answer) || answer != "y")
        return std::move(result_);
    }
  }

private:
  std::optional<std::int64_t> number(const std::string &what) {
    std::string_view line;
    if (!in_.next(line)) {
      fail(in_.number() == 0
               ? at(1) + ": die Eingabe ist leer"
               : "nach " + at(in_.number()) + ": Eingabe zu Ende bei " + what);
      return std::nullopt;
    }
    WholeNumber r = readWholeNumber(line);
    if (r.kind == NumberKind::Ok)
      return r.value;
    if (r.kind == NumberKind::OutOfRange)
      fail(at(in_.number()) +
           ": Zahl außerhalb von -9223372036854775808 bis "
           "9223372036854775807 bei " +
           what + ": " + quoteLine(line));
    else
      fail(at(in_.number()) + ": keine ganze Zahl bei " + what + ": " +
           quoteLine(line));
    return std::nullopt;
  }

  bool pass() {
    std::optional<std::int64_t> count = number(countName());
    if (!count)
      return false;
    Pass p;
    p.line = in_.number();
    if (*count > kMaxDrawnVertices) {
      fail(tooMany(in_.number(), *count));
      return false;
    }
    p.a.n = static_cast<std::int32_t>(*count < 0 ? 0 : *count);
    auto size = static_cast<std::size_t>(p.a.n);
    p.a.entries.assign(size * size, 0);
    for (std::int32_t i = 0; i < p.a.n; ++i) {
      for (std::int32_t j = i + 1; j < p.a.n; ++j) {
        std::optional<std::int64_t> entry = number(entryName(i, j));
        if (!entry)
          return false;
        p.a.entries[static_cast<std::size_t>(i) * size +
                    static_cast<std::size_t>(j)] = *entry;
        p.a.entries[static_cast<std::size_t>(j) * size +
                    static_cast<std::size_t>(i)] = *entry;
      }
    }
    result_.passes.push_back(std::move(p));
    return true;
  }

  void fail(std::string message) { result_.error = std::move(message); }

  Lines in_;
  ReadResult result_;
};

// --- A saved session --------------------------------------------------------

enum class MatrixLine { Ok, Malformed, TooLarge };

// Reads the matrix line "[[0, 1], [1, 0]]" into rows; blanks are optional.
// Stops reading once a row or the rows exceed the bound of the drawing.
MatrixLine parseMatrixLine(std::string_view line,
                           std::vector<std::vector<std::int64_t>> &rows) {
  std::size_t k = 0;
  auto skipBlanks = [&] {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t'))
      ++k;
  };
  auto take = [&](char c) {
    skipBlanks();
    if (k < line.size() && line[k] == c) {
      ++k;
      return true;
    }
    return false;
  };
  auto isNumberChar = [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '_';
  };
  if (!take('['))
    return MatrixLine::Malformed;
  if (!take(']')) {
    do {
      if (!take('['))
        return MatrixLine::Malformed;
      std::vector<std::int64_t> row;
      if (!take(']')) {
        do {
          skipBlanks();
          std::size_t from = k;
          while (k < line.size() && isNumberChar(line[k]))
            ++k;
          WholeNumber r = readWholeNumber(line.substr(from, k - from));
          if (r.kind != NumberKind::Ok)
            return MatrixLine::Malformed;
          row.push_back(r.value);
          // Beyond the bound nothing is read: the drawing is refused anyway.
          if (std::cmp_greater(row.size(), kMaxDrawnVertices))
            return MatrixLine::TooLarge;
        } while (take(','));
        if (!take(']'))
          return MatrixLine::Malformed;
      }
      rows.push_back(std::move(row));
      if (std::cmp_greater(rows.size(), kMaxDrawnVertices))
        return MatrixLine::TooLarge;
    } while (take(','));
    if (!take(']'))
      return MatrixLine::Malformed;
  }
  skipBlanks();
  return k == line.size() ? MatrixLine::Ok : MatrixLine::Malformed;
}

class SessionReader {
public:
  explicit SessionReader(std::string_view text) : in_(text) {}

  ReadResult read() {
    result_.form = InputForm::Session;
    std::string_view line;
    // Each pass starts at the count prompt; empty lines before it come
    // from a terminal copy.
    for (bool first = true;; first = false) {
      do {
        if (!nextLine(line)) {
          if (first)
            fail(at(1) + ": die Eingabe ist leer");
          return std::move(result_);
        }
      } while (line.empty());
      if (cutWithin(line, countPrompt()))
        return std::move(result_);
      if (!line.starts_with(countPrompt())) {
        fail(first
                 ? at(in_.number()) + ": keine ganze Zahl bei " + countName() +
                       " und kein Anfang einer Sitzung: " + quoteLine(line)
                 : at(in_.number()) + ": erwartet \"" + countPrompt() +
                       "\" oder das Ende, gefunden " + quoteLine(line));
        return std::move(result_);
      }
      std::optional<bool> more = pass(line);
      if (!more || !*more)
        return std::move(result_);
    }
  }

private:
  // The next line, without the carriage return of a file saved on Windows.
  bool nextLine(std::string_view &line) {
    if (!in_.next(line))
      return false;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return true;
  }

  void fail(std::string message) { result_.error = std::move(message); }

  static std::string describe(std::string_view expected) {
    return expected.empty() ? std::string("eine leere Zeile")
                            : quoteLine(expected);
  }

  // The session stops before `missing`: cut off, or the dialogue failed.
  void failCut(const std::string &missing) {
    fail(at(in_.number()) + ": die Sitzung endet hier mitten in Graph " +
         std::to_string(result_.passes.size() + 1) + "; es fehlt " + missing);
  }

  // Whether `line` is the last one, broken off within `prompt`; if so,
  // reports the cut.
  bool cutWithin(std::string_view line, std::string_view prompt) {
    if (in_.terminated() || line.size() >= prompt.size() ||
        !prompt.starts_with(line))
      return false;
    failCut(quoteLine(prompt));
    return true;
  }

  // The next line must read `expected`.
  bool expect(std::string_view expected) {
    std::string_view line;
    if (!nextLine(line)) {
      failCut(describe(expected));
      return false;
    }
    if (line == expected)
      return true;
    // A last line broken off within itself.
    if (cutWithin(line, expected))
      return false;
    fail(at(in_.number()) + ": erwartet " + describe(expected) + ", gefunden " +
         quoteLine(line));
    return false;
  }

  // One graph, from its "Anzahl der Knoten:" line `line` up to the answer.
  // Returns whether another graph may follow; nullopt on an error.
  std::optional<bool> pass(std::string_view line) {
    Pass p;
    p.line = in_.number();
    // The prompts run together up to the echo's heading: the typed numbers
    // are missing in a saved output, or follow each prompt in a copy of the
    // terminal.
    while (!line.ends_with(echoHeading())) {
      if (!nextLine(line)) {
        failCut("\"" + echoHeading() + "\"");
        return std::nullopt;
      }
    }
    if (!nextLine(line)) {
      failCut("die Matrix");
      return std::nullopt;
    }
    std::int64_t matrixLine = in_.number();
    std::vector<std::vector<std::int64_t>> rows;
    MatrixLine form = parseMatrixLine(line, rows);
    if (form == MatrixLine::TooLarge) {
      // One opening bracket for the matrix, one for each row.
      auto count = std::count(line.begin(), line.end(), '[') - 1;
      fail(tooMany(matrixLine, static_cast<std::int64_t>(count)));
      return std::nullopt;
    }
    if (form == MatrixLine::Malformed) {
      if (!in_.terminated()) {
        failCut("der Rest der Matrix");
        return std::nullopt;
      }
      fail(at(matrixLine) +
           ": keine Matrix in der Form [[0, 1], [1, 0]]: " + quoteLine(line));
      return std::nullopt;
    }
    if (!checkMatrix(rows, matrixLine))
      return std::nullopt;
    p.a.n = static_cast<std::int32_t>(rows.size());
    for (const std::vector<std::int64_t> &row : rows)
      p.a.entries.insert(p.a.entries.end(), row.begin(), row.end());

    DialogueLines dialogue = dialogueLines(p.a);
    // The whole line once more, now as the dialogue writes it.
    if (line != dialogue.echo[1]) {
      fail(at(matrixLine) + ": erwartet " + quoteLine(dialogue.echo[1]) +
           ", gefunden " + quoteLine(line));
      return std::nullopt;
    }
    for (std::size_t k = 2; k < dialogue.echo.size(); ++k)
      if (!expect(dialogue.echo[k]))
        return std::nullopt;
    for (const std::string &expected : dialogue.verdict)
      if (!expect(expected))
        return std::nullopt;
    if (dialogue.anzahl == 0 || dialogue.anzahl == 2) {
      if (!expect(""))
        return std::nullopt;
      for (const WalkStep &step : walkTrail(p.a).steps)
        if (!expect(std::to_string(step.taken.u) + " -> " +
                    std::to_string(step.taken.v)))
          return std::nullopt;
    }
    for (int k = 0; k < 2; ++k)
      if (!expect(""))
        return std::nullopt;
    if (!nextLine(line)) {
      failCut("\"" + answerPrompt() + " \"");
      return std::nullopt;
    }
    if (cutWithin(line, answerPrompt()))
      return std::nullopt;
    if (!line.starts_with(answerPrompt())) {
      fail(at(in_.number()) + ": erwartet \"" + answerPrompt() +
           " \", gefunden " + quoteLine(line));
      return std::nullopt;
    }
    result_.passes.push_back(std::move(p));
    // A copy of the terminal shows the answer after the prompt; a saved
    // output does not, and the next graph's prompt tells.
    std::string_view answer = line.substr(answerPrompt().size());
    if (answer.starts_with(' '))
      answer.remove_prefix(1);
    return answer.empty() || answer == "y";
  }

  bool checkMatrix(const std::vector<std::vector<std::int64_t>> &rows,
                   std::int64_t line) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].size() != rows.size()) {
        fail(at(line) + ": die Matrix ist nicht quadratisch (Zeile " +
             std::to_string(i) + " hat " + std::to_string(rows[i].size()) +
             " Einträge, erwartet " + std::to_string(rows.size()) + ")");
        return false;
      }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i][i] != 0) {
        fail(at(line) + ": die Diagonale der Matrix ist nicht 0 (Zeile " +
             std::to_string(i) + ")");
        return false;
      }
      for (std::size_t j = i + 1; j < rows.size(); ++j) {
        if (rows[i][j] == rows[j][i])
          continue;
        auto u = static_cast<std::int32_t>(i);
        auto v = static_cast<std::int32_t>(j);
        fail(at(line) + ": die Matrix ist nicht symmetrisch (" +
             entryName(u, v) + " und " + entryName(v, u) + ")");
        return false;
      }
    }
    return true;
  }

  Lines in_;
  ReadResult result_;
};

} // namespace

ReadResult readInput(std::string_view text) {
  if (text.size() > kMaxInputBytes) {
    ReadResult r;
    r.error = "die Eingabe ist größer als " +
              std::to_string(kMaxInputBytes >> 20) + " MiB";
    return r;
  }
  // A byte-order mark, as some editors save a file, is not part of line 1.
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  Lines probe(text);
  std::string_view first;
  if (probe.next(first) && readWholeNumber(first).kind != NumberKind::Malformed)
    return TypedReader(text).read();
  return SessionReader(text).read();
}

} // namespace eulerkreis::bild
