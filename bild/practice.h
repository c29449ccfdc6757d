//===- practice.h - The page's practice mode, answered by graph/ --------===//
//
// A student walks the graph edge by edge and asks before each step. The
// same class answers in the page (compiled to WebAssembly, see
// practice_module.cpp) and in the tests (natively), so the two run the
// very same calls on graph/.
//
// The remaining graph is the graph built as the dialogue builds it (edges
// added row by row), and then, for each step u -> v the student took, the
// walk's own scan at u as on arriving there (nextEdge: refused edges move to
// the end of both lists) followed by the removal of u-v. Following the
// program's choice at every step thus walks the program's own trail.
// Questions are answered on a copy and change nothing; a step back builds
// the graph again and replays the steps.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/graph.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eulerkreis {

class Practice {
public:
  // The graph on n vertices whose edges are the 1 bits of `upper`: the
  // matrix's upper triangle, row by row (0-1, 0-2, ..., 1-2, ...).
  Practice(std::int32_t n, std::vector<std::uint8_t> upper);

  // Where the program's walk starts.
  [[nodiscard]] std::int32_t start() const { return start_; }
  // Takes the step u -> v; false (and nothing changes) without that edge.
  bool step(std::int32_t u, std::int32_t v);
  // Takes back the last step; false when there is none.
  bool back();
  // Whether the walk may take u-v next from u (isValidNextEdge); nullopt
  // without that edge.
  [[nodiscard]] std::optional<bool> may(std::int32_t u, std::int32_t v) const;
  // The program's own choice at u: the vertex its walk would go to, -1 for
  // none.
  [[nodiscard]] std::int32_t choice(std::int32_t u) const;
  // The two parts u-v would separate: for each vertex 1 on u's side, 2 on
  // v's side, 0 in neither (all 1 or 0 when u-v is no bridge).
  [[nodiscard]] std::vector<std::uint8_t> parts(std::int32_t u,
                                                std::int32_t v) const;
  // u's remaining neighbours, in list order.
  [[nodiscard]] std::vector<std::int32_t> list(std::int32_t u) const;
  [[nodiscard]] std::int32_t vertices() const { return n_; }
  [[nodiscard]] std::size_t steps() const { return steps_.size(); }

private:
  void build();
  void apply(std::int32_t u, std::int32_t v);
  [[nodiscard]] bool joined(std::int32_t u, std::int32_t v) const;

  std::int32_t n_;
  std::vector<std::uint8_t> upper_;
  std::int32_t start_ = 0;
  Graph graph_;
  std::vector<std::pair<std::int32_t, std::int32_t>> steps_;
};

} // namespace eulerkreis
