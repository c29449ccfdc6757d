//===- bild_fuzzer.cpp - The picture program on arbitrary input ---------===//
//
// Feeds the fuzzer's bytes to eulerkreis-bild as its standard input, in
// memory, so that they reach both readers (the dialogue's input and a saved
// session) and, once read, the drawing and the page. Whatever the bytes:
//
//  - the run ends with one error line and status 1 and no page, or with a
//    page of one section per graph read, made only of the program's own
//    markup (a tokenizer checks every tag and attribute);
//  - a session the reader accepts is one the dialogue could have written:
//    the graphs it read, typed into the dialogue, give the same lines;
//  - typed input the reader accepts gives, through the dialogue, a session
//    that reads as the same graphs.
//
//===----------------------------------------------------------------------===//
#include "bild/program.h"
#include "bild/texts.h"
#include "checks.h"
#include "dialogue/failure.h"
#include "dialogue/matrix.h"
#include "dialogue/read_input.h"
#include "dialogue_run.h"
#include "page_markup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using eulerkreis::InputForm;
using eulerkreis::Pass;
using eulerkreis::ReadResult;

// The picture program's reading of `text`.
ReadResult readForPicture(std::string_view text) {
  return eulerkreis::readInput(text, eulerkreis::bild::kMaxDrawnVertices);
}

// Each graph is laid out by Graphviz, the slow part of a run; a few
// kilobytes reach every path of the readers and keep a run short.
constexpr std::size_t kMaxFuzzBytes = std::size_t{8} << 10;

[[noreturn]] void broken(const char *what, std::string_view detail) {
  std::fprintf(stderr, "bild_fuzzer: %s\n%.*s\n", what,
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::size_t countOf(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

// The dialogue's input for the graphs read: the count, the upper triangle
// row by row, and "y" between the graphs.
std::string typedInputOf(const std::vector<Pass> &passes) {
  std::string input;
  for (std::size_t k = 0; k < passes.size(); ++k) {
    const eulerkreis::Matrix &a = passes[k].a;
    input += std::to_string(a.size()) + "\n";
    for (std::int32_t i = 0; i < a.size(); ++i)
      for (std::int32_t j = i + 1; j < a.size(); ++j)
        input += std::to_string(a.at(i, j)) + "\n";
    input += k + 1 < passes.size() ? "y\n" : "n\n";
  }
  return input;
}

// A session's first `passes` graphs with what may differ between the
// dialogue's output and a copy of the terminal taken out: the prompt lines
// of each graph (with or without the typed numbers) become one line, the
// answers after the question are kept apart, and empty lines between the
// graphs go.
struct Canonical {
  std::vector<std::string> lines;
  std::vector<std::string> answers;
  bool moreAfterLast = false; // a non-empty line after the last graph
};

Canonical canonical(std::string_view text, std::size_t passes) {
  const eulerkreis::SessionTexts &t = eulerkreis::sessionTexts();
  const std::vector<std::string> lines = eulerkreis::linesOf(text);
  Canonical c;
  std::size_t k = 0;
  for (std::size_t pass = 0; pass < passes && k < lines.size(); ++pass) {
    while (k < lines.size() && lines[k].empty())
      ++k;
    if (k == lines.size() || !lines[k].starts_with(t.countPrompt))
      break;
    while (k < lines.size() && !lines[k].ends_with(t.echoHeading))
      ++k;
    c.lines.emplace_back("(prompts)");
    for (++k; k < lines.size() && !lines[k].starts_with(t.answerPrompt); ++k)
      c.lines.push_back(lines[k]);
    if (k == lines.size())
      break;
    c.lines.push_back(t.answerPrompt);
    std::string_view answer =
        std::string_view(lines[k]).substr(t.answerPrompt.size());
    if (answer.starts_with(' '))
      answer.remove_prefix(1);
    c.answers.emplace_back(answer);
    ++k;
  }
  for (; k < lines.size(); ++k)
    c.moreAfterLast = c.moreAfterLast || !lines[k].empty();
  return c;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines)
    text += line + "\n";
  return text;
}

// The dialogue goes on only after "y": every graph but the last was
// answered so (or not at all, in its saved output), and text after the
// last graph follows another answer.
void checkSessionAsWritten(std::string_view session, const ReadResult &read) {
  const std::string input = typedInputOf(read.passes);
  const eulerkreis::support::DialogueRun run =
      eulerkreis::support::runDialogueOn(input);
  if (run.status != eulerkreis::kExitOk)
    broken("the dialogue refuses the graphs of an accepted session", input);
  const Canonical given = canonical(session, read.passes.size());
  const Canonical written = canonical(run.out, read.passes.size());
  if (given.lines != written.lines)
    broken("an accepted session differs from the dialogue's",
           joined(given.lines) + "----- the dialogue's:\n" +
               joined(written.lines));
  if (given.answers.size() != read.passes.size())
    broken("an accepted session without a question per graph", input);
  for (std::size_t k = 0; k + 1 < given.answers.size(); ++k)
    if (!given.answers[k].empty() && given.answers[k] != "y")
      broken("a graph read after an answer other than y", given.answers[k]);
  const std::string &last = given.answers.back();
  if (given.moreAfterLast && (last.empty() || last == "y"))
    broken("text after the last graph read, where the dialogue goes on", last);
}

bool sameMatrix(const eulerkreis::Matrix &a, const eulerkreis::Matrix &b) {
  if (a.size() != b.size())
    return false;
  for (std::int32_t i = 0; i < a.size(); ++i)
    for (std::int32_t j = 0; j < a.size(); ++j)
      if (a.at(i, j) != b.at(i, j))
        return false;
  return true;
}

// Typed into the dialogue, the input gives a session of the same graphs.
void checkTypedAsSession(std::string_view input, const ReadResult &read) {
  const eulerkreis::support::DialogueRun run =
      eulerkreis::support::runDialogueOn(input);
  const ReadResult session = readForPicture(run.out);
  if (!session.error.empty())
    broken("the dialogue's session of an accepted input is refused",
           session.error);
  if (session.form != InputForm::Session ||
      session.passes.size() != read.passes.size())
    broken("the dialogue's session holds other graphs", run.out);
  for (std::size_t k = 0; k < read.passes.size(); ++k)
    if (!sameMatrix(session.passes[k].a, read.passes[k].a))
      broken("the dialogue's session holds another matrix", run.out);
}

} // namespace

// The name is libFuzzer's.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes,
                                      std::size_t size) {
  if (size > kMaxFuzzBytes)
    return -1; // not added to the corpus
  std::string_view data(reinterpret_cast<const char *>(bytes), size);

  const ReadResult read = readForPicture(data);
  if (read.error.empty() && read.form == InputForm::Session)
    checkSessionAsWritten(data, read);
  if (read.error.empty() && read.form == InputForm::Typed)
    checkTypedAsSession(data, read);

  std::string out;
  std::string err;
  const int status = eulerkreis::bild::runBild(
      {},
      [&](std::string &text) {
        text = data;
        return 0;
      },
      out, err);
  if (status != eulerkreis::kExitOk) {
    const std::string start =
        eulerkreis::errorLine(eulerkreis::text::kPicture, "");
    if (status != eulerkreis::kExitInput || !out.empty())
      broken("a failure with another status or a page",
             std::to_string(status) + "\n" + err);
    if (!err.starts_with(start.substr(0, start.size() - 1)) ||
        countOf(err, "\n") != 1 || !err.ends_with('\n') ||
        !eulerkreis::support::printableTextProblem(err, true).empty())
      broken("a failure not told in one line", err);
    if (read.error.empty())
      broken("a failure on an input the reader accepts", err);
    return 0;
  }
  if (!err.empty())
    broken("a page with something on standard error", err);
  if (!read.error.empty())
    broken("a page of an input the reader refuses", read.error);
  if (countOf(out, "<section class=\"graph\"") != read.passes.size())
    broken("a page without one section per graph read", out.substr(0, 200));
  if (std::string problem = eulerkreis::support::pageMarkupProblem(out);
      !problem.empty())
    broken(problem.c_str(), data);
  if (std::string problem =
          eulerkreis::support::printableTextProblem(out, true);
      !problem.empty())
    broken(problem.c_str(), data);
  return 0;
}
