//===- read_input.h - The one reader of the dialogue's input ------------===//
//
// Both programs read the answers the dialogue asks for through here, so
// that a bad line gets the same words in both:
//
//  - the dialogue, line at a time as it asks (AnswerReader): the vertex
//    count, the entries of the upper triangle row by row, the answer to
//    "Neuer Graph?";
//  - the picture program, a whole text at once (readInput), which is
//    either those answers (typed input) or a saved session, the
//    dialogue's standard output (`eulerkreis | tee sitzung.txt`, where the
//    typed numbers are missing, or a copy of the terminal, where they
//    follow the prompts).
//
// The first line that is not empty tells the two forms apart: a whole
// number (or one beyond the 64-bit range) starts typed input, anything
// else a session, which starts with "Anzahl der Knoten:". Typed input is
// read by the AnswerReader, as the dialogue reads it; a session is checked
// line by line against what the dialogue writes for its matrix (echo,
// degrees, verdict and trail), so a cut or edited file is reported rather
// than drawn.
//
// The largest vertex count is the caller's: the dialogue's
// kMaxVertexCount, the picture program's bound of what can be drawn.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/failure.h"
#include "dialogue/input.h"
#include "dialogue/matrix.h"
#include "dialogue/whole_number.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eulerkreis {

// What the end of input at "Neuer Graph?" means.
enum class EndAtAnswer {
  Fails, // the dialogue: a question went unanswered
  Stops, // the picture program: every graph is read, the input may end
};

// Reads the dialogue's answers from `in`, one line each. Each read stores
// the value and returns true, or returns false and keeps the Failure
// (failure()) whose message says what is wrong with the line, or that the
// input ended there (endOfInput) or could not be read; the message names
// the prompt, not the line. Nothing here throws: the page's engine, built
// without exceptions, reads through it too.
class AnswerReader {
public:
  // `maxVertices`, the largest vertex count accepted, lies between 0 and
  // INT32_MAX.
  AnswerReader(Input &in, std::int64_t maxVertices);

  // The vertex count; 0 for a count of 0 or less.
  [[nodiscard]] bool count(std::int32_t &n);
  // The entry a(i, j). Here, not in the source file: a matrix has
  // millions of entries, and only a failure leaves the caller's loop.
  [[nodiscard]] bool entry(std::int32_t i, std::int32_t j,
                           std::int64_t &value) {
    WholeNumberParser parser;
    LinePreview preview;
    if (!readNumber(parser, preview))
      return failAtEntry(i, j);
    const NumberResult r = parser.finish();
    if (r.status != NumberStatus::Ok)
      return failBadEntry(r.status, preview, i, j);
    value = r.value;
    return true;
  }
  // Whether the answer to "Neuer Graph?" is the line "y", the only one
  // that asks for another graph. A line of any length is read in constant
  // memory.
  [[nodiscard]] bool answer(EndAtAnswer atEnd, bool &again);

  // Why the last read returned false.
  [[nodiscard]] const Failure &failure() const { return failure_; }
  // The number of lines read so far.
  [[nodiscard]] std::int64_t linesRead() const { return lines_; }

private:
  // Reads a line into `take`; false at the end of input or on a read error.
  template <class Take> bool readLine(Take &&take) {
    if (!in_.readLine(take))
      return false;
    ++lines_;
    return true;
  }
  // Reads a line into both, for a whole number and its error message.
  bool readNumber(WholeNumberParser &parser, LinePreview &preview) {
    return readLine([&](std::string_view piece) {
      parser.feed(piece);
      preview.feed(piece);
    });
  }
  // Keep the Failure of no line at a prompt, of a bad entry, or of `f`;
  // false.
  bool failToRead(const std::string &where);
  bool failAtEntry(std::int32_t i, std::int32_t j);
  bool failBadEntry(NumberStatus status, const LinePreview &preview,
                    std::int32_t i, std::int32_t j);
  bool fail(Failure f);

  Input &in_;
  std::int64_t maxVertices_;
  std::int64_t lines_ = 0;
  Failure failure_;
};

enum class InputForm { Typed, Session };

// One graph of the input.
struct Pass {
  Matrix a{0};           // no vertices for a count of 0 or less
  std::int64_t line = 0; // where the pass begins
};

struct ReadResult {
  InputForm form = InputForm::Typed;
  std::vector<Pass> passes;
  // Empty on success; otherwise one German line naming the line number,
  // such as: Zeile 3: keine ganze Zahl bei a( 0 , 2 ): "x".
  std::string error;
};

// Reads every graph of `text`, typed input or a saved session, refusing a
// vertex count above `maxVertices`. On an error `passes` holds the graphs
// read before it, which are not to be drawn. Typed input may end at the
// answer to "Neuer Graph?".
ReadResult readInput(std::string_view text, std::int64_t maxVertices);

// The dialogue's prompts and headings as a saved session shows them,
// without the blank that ends a prompt: "Anzahl der Knoten:",
// "Adjazenzmatrix:", "Neuer Graph? <y> <n>".
struct SessionTexts {
  std::string countPrompt;
  std::string echoHeading;
  std::string answerPrompt;
};
const SessionTexts &sessionTexts();

// `text` as the dialogue reads it, line by line.
std::vector<std::string> linesOf(std::string_view text);

} // namespace eulerkreis
