// A deliberately plain version of the walk, to check the real one against:
// vector lists, a full reachability count before and after each trial
// removal, and the scan by position exactly as the rule reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace eulerkreis::reference {

using Line = std::pair<std::int32_t, std::int32_t>;

// Vertices are ints, as the walk takes them; this makes one a list index.
inline std::size_t idx(int x) { return static_cast<std::size_t>(x); }

struct PlainGraph {
  explicit PlainGraph(int vertices) : V(vertices), graph(idx(std::max(0, V))) {}

  void addEdge(int u, int v) {
    graph[idx(u)].push_back(v);
    graph[idx(v)].push_back(u);
  }
  void rmvEdge(int u, int v) {
    auto drop = [](std::vector<int> &list, int x) {
      auto it = std::find(list.begin(), list.end(), x);
      if (it != list.end())
        list.erase(it);
    };
    drop(graph[idx(u)], v);
    drop(graph[idx(v)], u);
  }
  int DFSCount(int v, std::vector<bool> &visited) {
    visited[idx(v)] = true;
    int count = 1;
    std::vector<int> stack{v};
    while (!stack.empty()) {
      int x = stack.back();
      stack.pop_back();
      for (int i : graph[idx(x)]) {
        if (!visited[idx(i)]) {
          visited[idx(i)] = true;
          ++count;
          stack.push_back(i);
        }
      }
    }
    return count;
  }
  bool isValidNextEdge(int u, int v) {
    if (graph[idx(u)].size() == 1)
      return true;
    std::vector<bool> visited(idx(V), false);
    int count1 = DFSCount(u, visited);
    rmvEdge(u, v);
    visited.assign(idx(V), false);
    int count2 = DFSCount(u, visited);
    addEdge(u, v);
    return count1 <= count2;
  }
  // One frame per nested walk: its vertex and its position in the scan
  // (frames instead of recursion only so that sanitized builds, with their
  // large stack frames, do not run out of stack on long trails).
  void printEulerUtil(int start, std::vector<Line> &lines) {
    std::vector<std::pair<int, std::size_t>> frames{{start, 0}};
    while (!frames.empty()) {
      auto &[u, k] = frames.back();
      if (k >= graph[idx(u)].size()) {
        frames.pop_back();
        continue;
      }
      int v = graph[idx(u)][k];
      ++k;
      if (!isValidNextEdge(u, v)) {
        refused.emplace_back(u, v);
        continue;
      }
      lines.emplace_back(u, v);
      rmvEdge(u, v);
      frames.emplace_back(v, 0);
    }
  }
  std::vector<Line> printEulerTour() {
    int u = 0;
    for (int i = 0; i < V; ++i) {
      if (graph[idx(i)].size() % 2 != 0) {
        u = i;
        break;
      }
    }
    std::vector<Line> lines;
    if (V > 0)
      printEulerUtil(u, lines);
    return lines;
  }

  int V;
  std::vector<std::vector<int>> graph;
  // The edges the rule refused, in the order it refused them.
  std::vector<Line> refused;
};

// Edges in the order the dialogue adds them: row by row, ascending.
using EdgeList = std::vector<std::pair<int, int>>;

inline EdgeList randomEdges(std::mt19937 &rng, int n, double p) {
  std::bernoulli_distribution pick(p);
  EdgeList edges;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (pick(rng))
        edges.emplace_back(i, j);
  return edges;
}

// Pairs up the odd vertices of `edges` from the `keep`-th on (keep even),
// adding the edge between each pair or removing it where it is there: all
// degrees but those of the first `keep` odd vertices become even.
inline EdgeList makeEven(int n, const EdgeList &edges, std::size_t keep = 0) {
  std::vector<int> degree(idx(n));
  for (auto [u, v] : edges)
    ++degree[idx(u)], ++degree[idx(v)];
  std::vector<int> odd;
  for (int x = 0; x < n; ++x)
    if (degree[idx(x)] % 2 != 0)
      odd.push_back(x);
  std::set<std::pair<int, int>> have(edges.begin(), edges.end());
  for (std::size_t k = keep; k + 1 < odd.size(); k += 2) {
    std::pair<int, int> e{odd[k], odd[k + 1]};
    if (have.erase(e) == 0)
      have.insert(e);
  }
  return {have.begin(), have.end()};
}

// The random graph of test round `round`: edges picked with probability
// p; in even rounds then made even everywhere, or everywhere but at two
// vertices, as matrices of zeros and ones with a circuit or path verdict
// are.
inline EdgeList randomRoundEdges(std::mt19937 &rng, int n, double p,
                                 int round) {
  EdgeList edges = randomEdges(rng, n, p);
  if (round % 2 != 0)
    return edges;
  return makeEven(n, edges, 2 * static_cast<std::size_t>(round % 4 / 2));
}

} // namespace eulerkreis::reference
