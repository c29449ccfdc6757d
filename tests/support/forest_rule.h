// The rules under which the graph tests hold the bridge test to its
// answers and bounds: the forest's budget and sample, and the least degree
// of a core's vertex, each as the walk has it unless set.
#pragma once

#include "graph/bridges.h"
#include "graph/graph.h"

#include <cstdint>
#include <ostream>

namespace eulerkreis::support {

struct ForestRule {
  std::uint64_t budget = Bridges::kForestBudget;
  std::uint64_t sample = Bridges::kForestSample;
  std::int32_t coreDegree = -1; // -1: kCoreDegree L

  void applyTo(Graph &g) const {
    g.setForestBudget(budget);
    g.setForestSample(sample);
    if (coreDegree >= 0)
      g.setCoreDegree(coreDegree);
  }
};

inline std::ostream &operator<<(std::ostream &out, const ForestRule &rule) {
  return out << "forest budget " << rule.budget << ", sample " << rule.sample
             << ", core degree " << rule.coreDegree;
}

} // namespace eulerkreis::support
