//===- walk.h - The trail and the rule's decisions, step by step --------===//
//
// The picture replays the walk of the dialogue on the graph the dialogue
// builds (dialogue/build_graph.h), and records each edge taken with the
// edges the rule refused before it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"

#include <cstdint>
#include <vector>

namespace eulerkreis::bild {

// An edge as the walk meets it: from u to v.
struct Move {
  std::int32_t u = 0;
  std::int32_t v = 0;
  friend bool operator==(const Move &, const Move &) = default;
};

struct WalkStep {
  Move taken;
  // Edges the rule refused (bridges) since the step before, in order.
  std::vector<Move> refused;
};

struct Walk {
  std::int32_t start = 0;
  std::vector<WalkStep> steps;
  // Refusals after the last edge taken, when the walk had no more to take.
  std::vector<Move> refusedAtEnd;
};

// Walks the graph of the entries equal to 1 of `a` by Fleury's rule, as the
// dialogue does for a circuit or path verdict.
Walk walkTrail(const Matrix &a);

} // namespace eulerkreis::bild
