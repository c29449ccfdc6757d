//===- walk.h - The trail and the rule's decisions, step by step --------===//
//
// The picture replays the walk of the dialogue on the graph the dialogue
// builds (dialogue/build_graph.h), and records each edge taken with the
// edges the rule refused before it. For each refusal it also keeps the two
// parts the refused edge would separate, so that the page can show why.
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

// An edge the rule refused, a bridge of what was left: without it the
// vertices of `sideOfU` (with u) and of `sideOfV` (with v) fall apart.
// Both ascending.
struct Refusal {
  Move edge;
  std::vector<std::int32_t> sideOfU;
  std::vector<std::int32_t> sideOfV;
};

struct WalkStep {
  Move taken;
  // Whether it was the only edge left at taken.u (taken without a test).
  bool onlyEdge = false;
  // Edges the rule refused (bridges) since the step before, in order.
  std::vector<Refusal> refused;
};

struct Walk {
  std::int32_t start = 0;
  std::vector<WalkStep> steps;
  // Refusals after the last edge taken, when the walk had no more to take.
  std::vector<Refusal> refusedAtEnd;
};

// Walks the graph of the entries equal to 1 of `a` by Fleury's rule, as the
// dialogue does for a circuit or path verdict.
Walk walkTrail(const Matrix &a);

} // namespace eulerkreis::bild
