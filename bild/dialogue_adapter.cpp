//===- dialogue_adapter.cpp - What the picture takes from the dialogue --===//
#include "bild/dialogue_adapter.h"

#include "dialogue/matrix.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/verdict.h"
#include "dialogue/whole_number.h"

#include <span>

namespace eulerkreis::bild {
namespace {

// Cuts the text at each '\n'. A final break ends the last line and starts no empty one, while
// empty lines in between are kept: "a\n\nb\n" gives "a", "" and "b", and empty text gives no
// lines.
std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t nl = text.find('\n', from);
    if (nl == std::string::npos)
      nl = text.size();
    lines.push_back(text.substr(from, nl - from));
    // Without a further break nl is text.size(), so from ends up one past the end and the loop
    // stops.
    from = nl + 1;
  }
  return lines;
}

} // namespace

// The value is 0 unless the kind is Ok, so callers must look at the kind to tell a typed 0 from a
// failure.
WholeNumber readWholeNumber(std::string_view line) {
  NumberResult r = parseWholeNumber(line);
  switch (r.status) {
  case NumberStatus::Ok:
    return {NumberKind::Ok, r.value};
  case NumberStatus::OutOfRange:
    return {NumberKind::OutOfRange, 0};
  case NumberStatus::Malformed:
    break;
  }
  return {NumberKind::Malformed, 0};
}

std::string quoteLine(std::string_view line) {
  LinePreview preview;
  preview.feed(line);
  return preview.quoted();
}

// Expects n * n entries in a, but reads just those above the diagonal; what a holds on or below it
// has no effect on the lines.
DialogueLines dialogueLines(const TypedMatrix &a) {
  Matrix m(a.n);
  for (std::int32_t i = 0; i < a.n; ++i)
    for (std::int32_t j = i + 1; j < a.n; ++j)
      m.set(i, j, a.at(i, j));

  DialogueLines lines;
  std::string echo;
  {
    Output out(&echo);
    putMatrixEcho(out, m);
    // Flushed before echo is split, so that text still held by the Output is not missed.
    static_cast<void>(out.flush());
  }
  lines.echo = splitLines(echo);

  std::string verdict;
  {
    const std::vector<Int128> g = degreeList(m);
    const Verdict v = judge(g);
    Output out(&verdict);
    putDegrees(out, g);
    putVerdict(out, v);
    if (v.kind != VerdictKind::Neither)
      putTrailHeading(out, v.kind);
    static_cast<void>(out.flush());
    lines.anzahl = v.anzahl;
  }
  // The heading's last empty line stands before the trail lines; the
  // session reader takes it with them.
  if (verdict.ends_with("\n\n"))
    verdict.pop_back();
  lines.verdict = splitLines(verdict);

  // A fresh Output for each degree keeps every number in a string of its own, in vertex order.
  for (Int128 d : degreeList(m)) {
    std::string text;
    Output out(&text);
    out.putInt128(d);
    static_cast<void>(out.flush());
    lines.degrees.push_back(text);
  }
  return lines;
}

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers.
const SessionTexts &sessionTexts() {
  static const SessionTexts texts = [] {
    auto written = [](void (*put)(Output &)) {
      std::string text;
      Output out(&text);
      put(out);
      static_cast<void>(out.flush());
      // A prompt ends in a blank; a question starts after empty lines.
      while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
      text.erase(0, text.find_first_not_of('\n'));
      return text;
    };
    // A matrix of size 0 is enough here, since just the first line of its echo, the heading, is
    // kept.
    std::string echo =
        written([](Output &out) { eulerkreis::putMatrixEcho(out, Matrix(0)); });
    return SessionTexts{written(putCountPrompt),
                        echo.substr(0, echo.find('\n')),
                        written(putClosingQuestion)};
  }();
  return texts;
}

std::string countName() { return countPromptName(); }

std::string entryName(std::int32_t i, std::int32_t j) {
  return entryPromptName(i, j);
}

} // namespace eulerkreis::bild
