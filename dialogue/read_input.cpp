//===- read_input.cpp - The one reader of the dialogue's input ----------===//
#include "dialogue/read_input.h"

#include "dialogue/dialogue.h"
#include "dialogue/failure.h"
#include "dialogue/input.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"
#include "dialogue/whole_number.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace eulerkreis {
namespace {

std::string str(std::int64_t value) { return std::to_string(value); }

// --- One answer a line -------------------------------------------------------

// The words for a line that is not a whole number (`status` Malformed) or
// lies beyond the 64-bit range, shown as `shown`, at the prompt `where`.
std::string badNumberWords(NumberStatus status, const std::string &shown,
                           const std::string &where) {
  const std::string_view form = status == NumberStatus::Malformed
                                    ? text::kNotAWholeNumber
                                    : text::kOutOfRange;
  return text::fill(form, {where, shown});
}

std::string tooManyWords(const std::string &count, std::int64_t maxVertices) {
  return text::fill(text::kTooManyVertices, {count, str(maxVertices)});
}

Failure inputFailure(std::string message) {
  return {kExitInput, std::move(message)};
}

} // namespace

AnswerReader::AnswerReader(Input &in, std::int64_t maxVertices)
    : in_(in), maxVertices_(maxVertices) {
  assert(maxVertices >= 0 && maxVertices <= INT32_MAX);
}

bool AnswerReader::fail(Failure f) {
  failure_ = std::move(f);
  return false;
}

bool AnswerReader::failToRead(const std::string &where) {
  if (in_.error() != 0)
    return fail(inputFailure(text::fill(text::kInputUnreadable,
                                        {describeErrno(in_.error()), where})));
  return fail(
      Failure{kExitInput, text::fill(text::kEndOfInput, {where}), true});
}

bool AnswerReader::failAtEntry(std::int32_t i, std::int32_t j) {
  return failToRead(entryPromptName(i, j));
}

bool AnswerReader::failBadEntry(NumberStatus status, const LinePreview &preview,
                                std::int32_t i, std::int32_t j) {
  return fail(inputFailure(
      badNumberWords(status, preview.quoted(), entryPromptName(i, j))));
}

bool AnswerReader::count(std::int32_t &n) {
  WholeNumberParser parser;
  LinePreview preview;
  if (!readNumber(parser, preview))
    return failToRead(countPromptName());
  const NumberResult r = parser.finish();
  if (r.status == NumberStatus::Ok && r.value <= maxVertices_) {
    n = static_cast<std::int32_t>(r.value < 0 ? 0 : r.value);
    return true;
  }
  // A count beyond the 64-bit range is just another count too large.
  if (r.status == NumberStatus::Malformed || r.value < 0)
    return fail(inputFailure(
        badNumberWords(r.status, preview.quoted(), countPromptName())));
  return fail(inputFailure(tooManyWords(
      r.status == NumberStatus::Ok ? str(r.value) : preview.quoted(),
      maxVertices_)));
}

bool AnswerReader::answer(EndAtAnswer atEnd, bool &again) {
  // Only "y" matters, so a line of any length is read in constant memory.
  std::size_t length = 0;
  bool startsWithY = false;
  const bool got = readLine([&](std::string_view piece) {
    if (length == 0 && !piece.empty())
      startsWithY = piece[0] == 'y';
    length += piece.size();
  });
  if (!got && atEnd == EndAtAnswer::Fails)
    return failToRead(closingQuestionName());
  again = got && startsWithY && length == 1;
  return true;
}

namespace {

// --- Messages naming a line --------------------------------------------------

std::string at(std::int64_t line, const std::string &message) {
  return text::fill(text::kAtLine, {str(line), message});
}

// The input ended after `lines` lines: after the last one, or on the
// first line when there is none.
std::string after(std::int64_t lines, const std::string &message) {
  return lines == 0 ? at(1, message)
                    : text::fill(text::kAfterLine, {str(lines), message});
}

std::string tooMany(std::int64_t line, std::int64_t count,
                    std::int64_t maxVertices) {
  return at(line, tooManyWords(str(count), maxVertices));
}

// --- The dialogue's input ----------------------------------------------------

ReadResult readTypedInput(std::string_view text, std::int64_t maxVertices) {
  ReadResult result;
  result.form = InputForm::Typed;
  Input in(text);
  AnswerReader answers(in, maxVertices);
  // One graph; false at the first line that fails.
  auto pass = [&] {
    std::int32_t n = 0;
    if (!answers.count(n))
      return false;
    Pass p{Matrix(n), answers.linesRead()};
    for (std::int32_t i = 0; i < p.a.size(); ++i)
      for (std::int32_t j = i + 1; j < p.a.size(); ++j) {
        std::int64_t value = 0;
        if (!answers.entry(i, j, value))
          return false;
        p.a.set(i, j, value);
      }
    result.passes.push_back(std::move(p));
    return true;
  };
  // Input that ends at the question loses nothing for the drawing.
  bool again = true;
  while (again)
    if (!pass() || !answers.answer(EndAtAnswer::Stops, again)) {
      // A text in memory is never unreadable: the input ended, or the
      // line last read is wrong.
      const Failure &failure = answers.failure();
      result.error = failure.endOfInput
                         ? after(answers.linesRead(), failure.message)
                         : at(answers.linesRead(), failure.message);
      break;
    }
  return result;
}

// --- A saved session ---------------------------------------------------------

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

// A prompt in quotes, as the session messages name it.
std::string quotedPrompt(std::string_view prompt) {
  std::string quoted(1, '"');
  quoted += prompt;
  quoted += '"';
  return quoted;
}

enum class MatrixLine { Ok, Malformed, TooLarge };

using Rows = std::vector<std::vector<std::int64_t>>;

// Reads a matrix line such as "[[0, 1], [1, 0]]"; blanks are optional.
// Stops once a row or the rows exceed `maxVertices`.
class MatrixLineParser {
public:
  MatrixLineParser(std::string_view line, std::int64_t maxVertices)
      : line_(line), maxVertices_(maxVertices) {}

  MatrixLine parse(Rows &rows) {
    if (!take('['))
      return MatrixLine::Malformed;
    if (!take(']')) {
      do {
        std::vector<std::int64_t> row;
        if (MatrixLine r = parseRow(row); r != MatrixLine::Ok)
          return r;
        rows.push_back(std::move(row));
        if (std::cmp_greater(rows.size(), maxVertices_))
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
      // Beyond the bound nothing is read: the graph is refused anyway.
      if (std::cmp_greater(row.size(), maxVertices_))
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
  std::int64_t maxVertices_;
  std::size_t k_ = 0;
};

class SessionReader {
public:
  SessionReader(std::string_view text, std::int64_t maxVertices)
      : in_(text), maxVertices_(maxVertices) {}

  ReadResult read() {
    result_.form = InputForm::Session;
    // Each pass starts at the count prompt; empty lines before it come
    // from a terminal copy.
    for (bool first = true;; first = false) {
      std::string_view line;
      do {
        if (!in_.next(line)) {
          // readInput comes here only for a line that is not empty.
          if (first)
            fail(after(in_.number(),
                       text::fill(text::kEndOfInput, {countPromptName()})));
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

  // The first line is the dialogue's words for it as a count, and the
  // note that it does not start a session either.
  void failNoCountPrompt(std::string_view line, bool first) {
    const std::string shown = quoteLine(line);
    fail(at(in_.number(),
            first ? text::fill(text::kNorSessionStart,
                               {badNumberWords(parseWholeNumber(line).status,
                                               shown, countPromptName())})
                  : text::fill(text::kExpectedCountOrEnd,
                               {quotedPrompt(countPrompt()), shown})));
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
    if (!skipPrompts(line) || !readMatrix(p.a) || !expectWritten(p.a))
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
    const MatrixLine form = MatrixLineParser(line, maxVertices_).parse(rows);
    if (form == MatrixLine::TooLarge) {
      // One opening bracket for the matrix, one for each row.
      auto count = std::count(line.begin(), line.end(), '[') - 1;
      fail(tooMany(number, static_cast<std::int64_t>(count), maxVertices_));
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

  // The echo, degrees, verdict and trail, and the empty lines before the
  // question, as the dialogue writes them for `a`.
  bool expectWritten(const Matrix &a) {
    const std::vector<std::string> written =
        linesOf(writtenText([&a](Output &out) {
          putPassResult(out, a);
          putClosingQuestion(out);
        }));
    // The echo's heading and the matrix line are read; the question, the
    // last line, comes with its answer.
    if (matrixLine_ != written[1]) {
      failExpected(in_.number(), quoteLine(written[1]), matrixLine_);
      return false;
    }
    for (std::size_t k = 2; k + 1 < written.size(); ++k)
      if (!expect(written[k]))
        return false;
    return true;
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
  std::int64_t maxVertices_;
  ReadResult result_;
  std::string matrixLine_;
};

// A prompt or question without the empty lines before it and the blank
// after it.
std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
    text.remove_suffix(1);
  while (!text.empty() && text.front() == '\n')
    text.remove_prefix(1);
  return std::string(text);
}

} // namespace

ReadResult readInput(std::string_view text, std::int64_t maxVertices) {
  // The first line that is not empty tells the forms apart; input without
  // one is typed input that ends at once or has an empty line.
  Lines probe(text);
  std::string_view first;
  while (probe.next(first)) {
    if (first.empty())
      continue;
    if (parseWholeNumber(first).status == NumberStatus::Malformed)
      return SessionReader(text, maxVertices).read();
    break;
  }
  return readTypedInput(text, maxVertices);
}

const SessionTexts &sessionTexts() {
  static const SessionTexts texts{trimmed(text::kCountPrompt),
                                  trimmed(text::kMatrixHeading),
                                  trimmed(text::kClosingQuestion)};
  return texts;
}

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  Input in(text);
  std::string line;
  while (in.readLine([&](std::string_view piece) { line += piece; })) {
    lines.push_back(std::move(line));
    line.clear();
  }
  return lines;
}

} // namespace eulerkreis
