//===- dialogue_lines.cpp - What the dialogue writes, as lines -----------===//
#include "bild/dialogue_lines.h"

#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/read_input.h"

namespace eulerkreis::bild {

DialogueLines dialogueLines(const Matrix &a) {
  DialogueLines lines;
  lines.degrees = degreeList(a);
  lines.verdict = judge(lines.degrees);
  const auto writeVerdict = [&lines](Output &out) {
    putDegrees(out, lines.degrees);
    putVerdict(out, lines.verdict);
    if (lines.walks())
      putTrailHeading(out, lines.verdict.kind);
  };
  std::string verdict = writtenText(writeVerdict);
  // The heading's last empty line stands before the trail lines, which
  // the page shows apart.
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

} // namespace eulerkreis::bild
