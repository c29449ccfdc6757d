//===- dialogue_lines.h - What the dialogue writes, as lines -------------===//
//
// The picture shows the degree list, the verdict and the trail exactly as
// the dialogue writes them. Every line here is written by the dialogue's
// own page code into a string and split by the dialogue's own line reader
// (linesOf, dialogue/read_input.h).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/int128.h"
#include "dialogue/matrix.h"
#include "dialogue/verdict.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eulerkreis::bild {

// What the dialogue writes after the echo of a pass's matrix, as lines
// without their line breaks, and the facts they rest on.
struct DialogueLines {
  // "Knotengrade:", the degree list and the verdict lines; for a circuit
  // or a path the last one is the heading "Eulerkreis:" or "Eulerweg:".
  std::vector<std::string> verdictLines;
  // The degree list, each degree also in decimal.
  std::vector<Int128> degrees;
  std::vector<std::string> degreeTexts;
  Verdict verdict{VerdictKind::Circuit, 0};

  // Whether the dialogue walks a trail after this verdict.
  [[nodiscard]] bool walks() const {
    return verdict.kind != VerdictKind::Neither;
  }
  // Whether vertex u has an odd degree, as the verdict counts it.
  [[nodiscard]] bool oddDegree(std::int32_t u) const {
    return degrees[static_cast<std::size_t>(u)] % 2 != 0;
  }
};

DialogueLines dialogueLines(const Matrix &a);

// The trail line "u -> v" without its line break.
std::string trailLine(std::int32_t u, std::int32_t v);

} // namespace eulerkreis::bild
