//===- read_input.cpp - The two input forms -----------------------------===//
#include "bild/read_input.h"

#include "bild/dialogue_lines.h"
#include "bild/walk.h"
#include "dialogue/input.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"
#include "dialogue/whole_number.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace eulerkreis::bild {
namespace {

// The dialogue's own prompts, as a session shows them.
const std::string &countPrompt() { return sessionTexts().countPrompt; }
const std::string &echoHeading() { return sessionTexts().echoHeading; }
const std::string &answerPrompt() { return sessionTexts().answerPrompt; }

// The input line by line as the dialogue reads it, with line numbers from 1.
class Lines {
public:
  explicit Lines(std::string_view text) : in_(text) {}

  bool next(std::string_view &line) {
    line_.clear();
    if (!in_.readLine([this](std::string_view piece) { line_ += piece; }))
      return false;
    ++number_;
    line = line_;
    return true;
  }
  // The number of the line last read (0 before the first).
  [[nodiscard]] std::int64_t number() const { return number_; }
  // Whether the line last read ended in a line break.
  [[nodiscard]] bool terminated() const { return in_.lineEnded(); }

private:
  Input in_;
  std::string line_;
  std::int64_t number_ = 0;
};

std::string str(std::int64_t value) { return std::to_string(value); }

std::string at(std::int64_t line, const std::string &message) {
  return text::fill(text::kAtLine, {str(line), message});
}

std::string tooMany(std::int64_t line, std::int64_t count) {
  return at(line, text::fill(text::kTooManyToDraw,
                             {str(count), str(kMaxDrawnVertices)}));
}

// A prompt in quotes, as the session messages name it.
std::string quotedPrompt(std::string_view prompt) {
  std::string quoted(1, '"');
  quoted += prompt;
  quoted += '"';
  return quoted;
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
               ? at(1, std::string(text::kEmptyInput))
               : text::fill(text::kAfterLine,
                            {str(in_.number()),
                             text::fill(text::kEndOfInput, {what})}));
      return std::nullopt;
    }
    const NumberResult r = parseWholeNumber(line);
    if (r.status == NumberStatus::Ok)
      return r.value;
    const std::string_view form = r.status == NumberStatus::OutOfRange
                                      ? text::kOutOfRange
                                      : text::kNotAWholeNumber;
    fail(at(in_.number(), text::fill(form, {what, quoteLine(line)})));
    return std::nullopt;
  }

  bool pass() {
    std::optional<std::int64_t> count = number(countPromptName());
    if (!count)
      return false;
    const std::int64_t line = in_.number();
    if (*count > kMaxDrawnVertices) {
      fail(tooMany(line, *count));
      return false;
    }
    Pass p{Matrix(static_cast<std::int32_t>(std::max<std::int64_t>(*count, 0))),
           line};
    for (std::int32_t i = 0; i < p.a.size(); ++i) {
      for (std::int32_t j = i + 1; j < p.a.size(); ++j) {
        std::optional<std::int64_t> entry = number(entryPromptName(i, j));
        if (!entry)
          return false;
        p.a.set(i, j, *entry);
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

using Rows = std::vector<std::vector<std::int64_t>>;

// Reads a matrix line such as "[[0, 1], [1, 0]]"; blanks are optional.
// Stops once a row or the rows exceed the bound of the drawing.
class MatrixLineParser {
public:
  explicit MatrixLineParser(std::string_view line) : line_(line) {}

  MatrixLine parse(Rows &rows) {
    if (!take('['))
      return MatrixLine::Malformed;
    if (!take(']')) {
      do {
        std::vector<std::int64_t> row;
        if (MatrixLine r = parseRow(row); r != MatrixLine::Ok)
          return r;
        rows.push_back(std::move(row));
        if (std::cmp_greater(rows.size(), kMaxDrawnVertices))
          return MatrixLine::TooLarge;
      } while (take(','));
      if (!take(']'))
        return MatrixLine::Malformed;
    }
    skipBlanks();
    return k_ == line_.size() ? MatrixLine::Ok : MatrixLine::Malformed;
  }

private:
  MatrixLine parseRow(std::vector<std::int64_t> &row) {
    if (!take('['))
      return MatrixLine::Malformed;
    if (take(']'))
      return MatrixLine::Ok;
    do {
      skipBlanks();
      const std::size_t from = k_;
      while (k_ < line_.size() && isNumberChar(line_[k_]))
        ++k_;
      const NumberResult r = parseWholeNumber(line_.substr(from, k_ - from));
      if (r.status != NumberStatus::Ok)
        return MatrixLine::Malformed;
      row.push_back(r.value);
      // Beyond the bound nothing is read: the drawing is refused anyway.
      if (std::cmp_greater(row.size(), kMaxDrawnVertices))
        return MatrixLine::TooLarge;
    } while (take(','));
    return take(']') ? MatrixLine::Ok : MatrixLine::Malformed;
  }

  static bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '_';
  }
  void skipBlanks() {
    while (k_ < line_.size() && (line_[k_] == ' ' || line_[k_] == '\t'))
      ++k_;
  }
  bool take(char c) {
    skipBlanks();
    if (k_ < line_.size() && line_[k_] == c) {
      ++k_;
      return true;
    }
    return false;
  }

  std::string_view line_;
  std::size_t k_ = 0;
};

class SessionReader {
public:
  explicit SessionReader(std::string_view text) : in_(text) {}

  ReadResult read() {
    result_.form = InputForm::Session;
    // Each pass starts at the count prompt; empty lines before it come
    // from a terminal copy.
    for (bool first = true;; first = false) {
      std::string_view line;
      do {
        if (!in_.next(line)) {
          if (first)
            fail(at(1, std::string(text::kEmptyInput)));
          return std::move(result_);
        }
      } while (line.empty());
      if (cutWithin(line, countPrompt()))
        return std::move(result_);
      if (!line.starts_with(countPrompt())) {
        failNoCountPrompt(line, first);
        return std::move(result_);
      }
      std::optional<bool> more = pass(line);
      if (!more || !*more)
        return std::move(result_);
    }
  }

private:
  void fail(std::string message) { result_.error = std::move(message); }

  void failNoCountPrompt(std::string_view line, bool first) {
    fail(at(in_.number(),
            first
                ? text::fill(text::kNeitherNumberNorSession,
                             {countPromptName(), quoteLine(line)})
                : text::fill(text::kExpectedCountOrEnd,
                             {quotedPrompt(countPrompt()), quoteLine(line)})));
  }

  static std::string describe(std::string_view expected) {
    return expected.empty() ? std::string(text::kAnEmptyLine)
                            : quoteLine(expected);
  }

  // The session stops before `missing`: cut off, or the dialogue failed.
  void failCut(const std::string &missing) {
    fail(at(
        in_.number(),
        text::fill(text::kSessionCut,
                   {str(static_cast<std::int64_t>(result_.passes.size()) + 1),
                    missing})));
  }

  void failExpected(std::int64_t line, const std::string &expected,
                    std::string_view found) {
    fail(at(line, text::fill(text::kExpected, {expected, quoteLine(found)})));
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
    if (!in_.next(line)) {
      failCut(describe(expected));
      return false;
    }
    if (line == expected)
      return true;
    // A last line broken off within itself.
    if (!cutWithin(line, expected))
      failExpected(in_.number(), describe(expected), line);
    return false;
  }

  // One graph, from its "Anzahl der Knoten:" line `line` up to the answer.
  // Returns whether another graph may follow; nullopt on an error.
  std::optional<bool> pass(std::string_view line) {
    Pass p{Matrix(0), in_.number()};
    if (!skipPrompts(line) || !readMatrix(p.a) ||
        !expectDialogueLines(dialogueLines(p.a), p.a))
      return std::nullopt;
    std::optional<bool> more = readAnswer();
    if (more)
      result_.passes.push_back(std::move(p));
    return more;
  }

  // The prompts run together up to the echo's heading: the typed numbers
  // are missing in a saved output, or follow each prompt in a copy of the
  // terminal.
  bool skipPrompts(std::string_view line) {
    while (!line.ends_with(echoHeading())) {
      if (!in_.next(line)) {
        failCut(quotedPrompt(echoHeading()));
        return false;
      }
    }
    return true;
  }

  // The matrix line after the echo's heading, into `a`; the line stays in
  // matrixLine_ to be checked as the dialogue writes it.
  bool readMatrix(Matrix &a) {
    std::string_view line;
    if (!in_.next(line)) {
      failCut(std::string(text::kTheMatrix));
      return false;
    }
    matrixLine_ = line;
    const std::int64_t number = in_.number();
    Rows rows;
    const MatrixLine form = MatrixLineParser(line).parse(rows);
    if (form == MatrixLine::TooLarge) {
      // One opening bracket for the matrix, one for each row.
      auto count = std::count(line.begin(), line.end(), '[') - 1;
      fail(tooMany(number, static_cast<std::int64_t>(count)));
      return false;
    }
    if (form == MatrixLine::Malformed) {
      if (!in_.terminated())
        failCut(std::string(text::kTheRestOfTheMatrix));
      else
        fail(at(number, text::fill(text::kNoMatrix, {quoteLine(line)})));
      return false;
    }
    if (!checkMatrix(rows, number))
      return false;
    a = Matrix(static_cast<std::int32_t>(rows.size()));
    for (std::int32_t i = 0; i < a.size(); ++i)
      for (std::int32_t j = i + 1; j < a.size(); ++j)
        a.set(i, j,
              rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    return true;
  }

  // The echo, degrees, verdict and trail, as the dialogue writes them.
  bool expectDialogueLines(const DialogueLines &dialogue, const Matrix &a) {
    // The whole matrix line once more, now as the dialogue writes it.
    if (matrixLine_ != dialogue.echo[1]) {
      failExpected(in_.number(), quoteLine(dialogue.echo[1]), matrixLine_);
      return false;
    }
    for (std::size_t k = 2; k < dialogue.echo.size(); ++k)
      if (!expect(dialogue.echo[k]))
        return false;
    for (const std::string &expected : dialogue.verdictLines)
      if (!expect(expected))
        return false;
    if (dialogue.walks()) {
      if (!expect(""))
        return false;
      for (const WalkStep &step : walkTrail(a).steps)
        if (!expect(trailLine(step.taken.u, step.taken.v)))
          return false;
    }
    return expect("") && expect("");
  }

  // The closing question; whether another graph may follow. A copy of the
  // terminal shows the answer after the prompt; a saved output does not,
  // and the next graph's prompt tells.
  std::optional<bool> readAnswer() {
    std::string_view line;
    if (!in_.next(line)) {
      failCut(quotedPrompt(answerPrompt() + " "));
      return std::nullopt;
    }
    if (cutWithin(line, answerPrompt()))
      return std::nullopt;
    if (!line.starts_with(answerPrompt())) {
      failExpected(in_.number(), quotedPrompt(answerPrompt() + " "), line);
      return std::nullopt;
    }
    std::string_view answer = line.substr(answerPrompt().size());
    if (answer.starts_with(' '))
      answer.remove_prefix(1);
    return answer.empty() || answer == "y";
  }

  bool checkMatrix(const Rows &rows, std::int64_t line) {
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (rows[i].size() != n) {
        fail(at(line,
                text::fill(text::kMatrixNotSquare,
                           {std::to_string(i), std::to_string(rows[i].size()),
                            std::to_string(n)})));
        return false;
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (rows[i][i] != 0) {
        fail(at(line, text::fill(text::kDiagonalNotZero, {std::to_string(i)})));
        return false;
      }
      for (std::size_t j = i + 1; j < n; ++j) {
        if (rows[i][j] == rows[j][i])
          continue;
        auto u = static_cast<std::int32_t>(i);
        auto v = static_cast<std::int32_t>(j);
        fail(at(line,
                text::fill(text::kMatrixNotSymmetric,
                           {entryPromptName(u, v), entryPromptName(v, u)})));
        return false;
      }
    }
    return true;
  }

  Lines in_;
  ReadResult result_;
  std::string matrixLine_;
};

} // namespace

ReadResult readInput(std::string_view text) {
  if (text.size() > kMaxInputBytes) {
    ReadResult r;
    r.error = text::fill(text::kInputTooLarge, {str(kMaxInputBytes >> 20)});
    return r;
  }
  Lines probe(text);
  std::string_view first;
  if (probe.next(first) &&
      parseWholeNumber(first).status != NumberStatus::Malformed)
    return TypedReader(text).read();
  return SessionReader(text).read();
}

} // namespace eulerkreis::bild
