// A walk visitor that keeps what the walk reports: every edge taken and
// every refusal, in order.
#pragma once

#include "graph/graph.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace eulerkreis::support {

class Collect final : public WalkVisitor {
public:
  using Line = std::pair<std::int32_t, std::int32_t>;

  void walked(std::int32_t u, std::int32_t v) override {
    lines.emplace_back(u, v);
  }
  void refused(std::int32_t u, std::int32_t v) override {
    refusals.emplace_back(u, v);
  }
  std::vector<Line> lines;
  std::vector<Line> refusals;
};

} // namespace eulerkreis::support
