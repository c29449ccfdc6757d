//===- dialogue_lines.cpp - What the dialogue writes, as lines -----------===//
#include "bild/dialogue_lines.h"

#include "dialogue/input.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"

namespace eulerkreis::bild {
namespace {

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

DialogueLines dialogueLines(const Matrix &a) {
  DialogueLines lines;
  lines.echo =
      linesOf(writtenText([&](Output &out) { putMatrixEcho(out, a); }));
  lines.degrees = degreeList(a);
  lines.verdict = judge(lines.degrees);
  const auto writeVerdict = [&lines](Output &out) {
    putDegrees(out, lines.degrees);
    putVerdict(out, lines.verdict);
    if (lines.walks())
      putTrailHeading(out, lines.verdict.kind);
  };
  std::string verdict = writtenText(writeVerdict);
  // The heading's last empty line stands before the trail lines; the
  // session reader takes it with them.
  if (verdict.ends_with("\n\n"))
    verdict.pop_back();
  lines.verdictLines = linesOf(verdict);
  for (Int128 d : lines.degrees)
    lines.degreeTexts.push_back(
        writtenText([d](Output &out) { out.putInt128(d); }));
  return lines;
}

std::string trailLine(std::int32_t u, std::int32_t v) {
  return linesOf(writtenText([=](Output &out) { putTrailLine(out, u, v); }))
      .front();
}

const SessionTexts &sessionTexts() {
  static const SessionTexts texts{trimmed(text::kCountPrompt),
                                  trimmed(text::kMatrixHeading),
                                  trimmed(text::kClosingQuestion)};
  return texts;
}

} // namespace eulerkreis::bild
