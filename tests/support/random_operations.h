// The random-operations model: one operation done on the graph and on the
// plain graph alike, so that their answers can be held side by side. The
// lists themselves are compared by the caller.
#pragma once

#include "graph/graph.h"
#include "reference_walk.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace eulerkreis::support {

enum class Operation : std::uint8_t { Add, Remove, TestEdge, Count };
inline constexpr int kOperations = 4;

inline bool joined(const reference::PlainGraph &plain, int u, int v) {
  const std::vector<int> &list = plain.graph[reference::idx(u)];
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Does `op` on both; returns what differs between their answers, empty
// when they agree. Adding joins only distinct vertices not yet joined,
// testing asks only of an edge that is there.
inline std::string applyToBoth(Operation op, int u, int v, Graph &g,
                               reference::PlainGraph &plain) {
  switch (op) {
  case Operation::Add:
    if (u != v && !joined(plain, u, v)) {
      g.addEdge(u, v);
      plain.addEdge(u, v);
    }
    break;
  case Operation::Remove:
    g.rmvEdge(u, v);
    plain.rmvEdge(u, v);
    break;
  case Operation::TestEdge:
    if (joined(plain, u, v) &&
        g.isValidNextEdge(u, v) != plain.isValidNextEdge(u, v))
      return "edge tests differ for " + std::to_string(u) + " -> " +
             std::to_string(v);
    break;
  case Operation::Count: {
    std::vector<bool> mine(reference::idx(plain.V));
    std::vector<bool> theirs(reference::idx(plain.V));
    if (g.DFSCount(u, mine) != plain.DFSCount(u, theirs) || mine != theirs)
      return "reachability differs from " + std::to_string(u);
    break;
  }
  }
  return "";
}

} // namespace eulerkreis::support
