//===- walk_fuzzer.cpp - The trail walk against the plain version --------===//
//
// Builds a small graph from the fuzzer's bytes, puts it through a few adds,
// removals, edge tests and reachability counts, then walks it, doing each
// step on the Graph and on the plain reference walk of the tests alike.
// Any difference in an answer, a count, a trail line or a neighbour list
// aborts, and so does the walk's work beyond any term of the bound at the
// top of walk.cpp, with its constants.
//
// Bytes: the first says whether the walk runs only when the degree verdict
// allows a trail, as in the dialogue (bit 7), how the graph is given (bit
// 6), and whether the forest answers from the first question (bit 5, a
// budget of 0; bridges.h). Matrix form: the low five bits pick up to 12
// vertices, then one byte
// per entry of the upper triangle: below 0x80 its low bit is the entry,
// otherwise the entry is the byte minus 0xc0 (-64 to 63), so that entries
// other than 0 and 1 make the verdict and the odd lists disagree. Edge
// form: the first byte's low five bits, when not 0, are the sparse graphs'
// sample in place of 64 (bridges.h), so that the forest comes in halfway
// through a walk; one byte picks 13 to 48 vertices, one the number of
// edges, then two bytes per edge; only here can a list grow past the few
// dozen slots that the Graph scans before it builds its position tree.
// The rest are operations of three bytes each.
//
//===----------------------------------------------------------------------===//
#include "graph/graph.h"

#include "collect.h"
#include "random_operations.h"
#include "reference_walk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using eulerkreis::Graph;
using eulerkreis::reference::Line;
using eulerkreis::reference::PlainGraph;
using eulerkreis::support::Collect;
using eulerkreis::support::joined;
using eulerkreis::support::Operation;
namespace support = eulerkreis::support;

constexpr int kMaxMatrixVertices = 12;
constexpr int kMaxEdgeListVertices = 48;
constexpr std::size_t kMaxOperations = 64;

[[noreturn]] void broken(const std::string &what) {
  std::fprintf(stderr, "walk_fuzzer: %s\n", what.c_str());
  std::abort();
}

class Bytes {
public:
  Bytes(const std::uint8_t *data, std::size_t size)
      : data_(data), size_(size) {}
  [[nodiscard]] bool empty() const { return at_ == size_; }
  // Zero once the bytes run out.
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
  const std::uint8_t *data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string show(const std::vector<int> &list) {
  std::string s = "[";
  for (int x : list)
    s += std::to_string(x) + " ";
  return s + "]";
}

const std::vector<int> &listOf(const PlainGraph &plain, int u) {
  return plain.graph[static_cast<std::size_t>(u)];
}

void sameList(const Graph &g, const PlainGraph &plain, int x,
              const char *when) {
  const std::vector<int> &theirs = listOf(plain, x);
  std::vector<std::int32_t> mine = g.neighbours(x);
  if (!std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end()))
    broken(std::string("lists differ ") + when + " at vertex " +
           std::to_string(x) + ": " +
           show(std::vector<int>(mine.begin(), mine.end())) + " vs " +
           show(theirs));
}

void sameLists(const Graph &g, const PlainGraph &plain, const char *when) {
  for (int x = 0; x < plain.V; ++x)
    sameList(g, plain, x, when);
}

} // namespace

// The name is libFuzzer's.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  Bytes bytes(data, size);
  const std::uint8_t head = bytes.next();
  const bool likeDialogue = (head & 0x80) != 0;
  const bool edgeList = (head & 0x40) != 0;
  const bool forestFirst = (head & 0x20) != 0;
  const int n =
      edgeList ? kMaxMatrixVertices + 1 +
                     bytes.next() % (kMaxEdgeListVertices - kMaxMatrixVertices)
               : (head & 0x1f) % (kMaxMatrixVertices + 1);

  Graph g(n);
  if (forestFirst)
    g.setForestBudget(0);
  if (edgeList && (head & 0x1f) != 0)
    g.setForestSample(head & 0x1f);
  // In the matrix form the low bits beyond n choose cores of vertices of
  // two or three edges left (the walk's own bound is far above them).
  if (!edgeList && (head & 0x1f) > kMaxMatrixVertices) {
    g.setCoreDegree((head & 0x1f) / (kMaxMatrixVertices + 1) + 1);
    g.setForestSample(1);
  }
  PlainGraph plain(n);
  std::vector<std::int64_t> degree(static_cast<std::size_t>(n));
  auto enter = [&](int i, int j, int entry) {
    degree[static_cast<std::size_t>(i)] += entry;
    degree[static_cast<std::size_t>(j)] += entry;
    if (entry != 1)
      return;
    g.addEdge(i, j);
    plain.addEdge(i, j);
  };
  if (edgeList) {
    for (int k = bytes.next(); k > 0; --k) {
      const int u = bytes.next() % n;
      const int v = bytes.next() % n;
      if (u != v && !joined(plain, u, v))
        enter(u, v, 1);
    }
  } else {
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        const std::uint8_t b = bytes.next();
        enter(i, j, b < 0x80 ? (b & 1) : b - 0xc0);
      }
    }
  }
  sameLists(g, plain, "after building");

  for (std::size_t op = 0; op < kMaxOperations && !bytes.empty() && n >= 2;
       ++op) {
    const auto kind =
        static_cast<Operation>(bytes.next() % support::kOperations);
    const int u = bytes.next() % n;
    const int v = bytes.next() % n;
    const std::string differs = support::applyToBoth(kind, u, v, g, plain);
    if (!differs.empty())
      broken(differs);
    // An operation touches the lists of u and v only; the rest are
    // compared after the walk.
    sameList(g, plain, u, "after an operation");
    sameList(g, plain, v, "after an operation");
  }

  if (likeDialogue) {
    const auto odd = std::count_if(degree.begin(), degree.end(),
                                   [](std::int64_t d) { return d % 2 != 0; });
    if (odd != 0 && odd != 2)
      return 0;
  }

  // The walk's own work is what it adds to the counts.
  const eulerkreis::WalkWork before = g.work();
  std::uint64_t edges = 0;
  std::uint64_t squares = 0;
  for (int x = 0; x < n; ++x) {
    const auto d = static_cast<std::uint64_t>(listOf(plain, x).size());
    edges += d;
    squares += d * (d + 1);
  }
  edges /= 2;

  Collect trail;
  g.printEulerTour(trail);
  const std::vector<Line> expected = plain.printEulerTour();
  if (trail.lines != expected) {
    std::string text = "trails differ:\n";
    for (auto [u, v] : trail.lines)
      text += std::to_string(u) + " -> " + std::to_string(v) + "\n";
    text += "expected:\n";
    for (auto [u, v] : expected)
      text += std::to_string(u) + " -> " + std::to_string(v) + "\n";
    broken(text);
  }
  if (trail.refusals != plain.refused)
    broken("refused edges differ");
  sameLists(g, plain, "after the walk");

  // The bound at the top of walk.cpp, term by term with its constants.
  const eulerkreis::WalkWork all = g.work();
  const eulerkreis::BridgeWork &b = all.bridge;
  const eulerkreis::BridgeWork &b0 = before.bridge;
  const std::uint64_t k = eulerkreis::Bridges::kSlotCost;
  const std::uint64_t w = (static_cast<std::uint64_t>(n) + 63) / 64;
  const auto vertices = static_cast<std::uint64_t>(n);
  const std::uint64_t summary = (w + 63) / 64;
  std::uint64_t look = 0; // floor(log2 n) + 1 words a pass
  for (std::uint64_t x = vertices; x != 0; x >>= 1)
    ++look;
  const std::uint64_t rowLimit = vertices * (2 * w + 1 + 2 * summary) + 4 * w;
  const std::uint64_t oneSearch =
      std::min({3 * k * (all.weight + 1), 2 * rowLimit + 6 * w + k,
                2 * k * (all.weight + 1) + 6 * w + k});
  const std::uint64_t taken = all.taken - before.taken;
  const std::uint64_t found = b.bridgesFound - b0.bridgesFound;
  const std::uint64_t ways = b.searches - b0.searches - found;
  if (taken != trail.lines.size())
    broken("edges taken miscounted");
  if (b.questions != b.remembered + b.shortCycles + b.coreCycles + b.searches +
                         b.forestAnswers)
    broken("bridge questions miscounted");
  if (k * b.slots + b.rowWords != b.shortCycleWords + b.coreWords +
                                      b.bridgeSearchUnits + b.cycleSearchUnits)
    broken("units of no kind");
  // Looks inside cores (walk.cpp, term 7).
  if (b.coreCycles > b.coreLooks + b.coreSearches ||
      b.coreWords >
          b.coreLooks * (2 * look + 4 * (1 + summary) +
                         2 * look * (k + 1 + look + 2 * (1 + summary))) +
              (eulerkreis::Bridges::kForestBudget + 2) * k * (all.weight + 1) *
                  std::max<std::uint64_t>(1, b.forest.builds))
    broken("looks inside cores beyond their bound");
  if (b.costliestSearch > oneSearch)
    broken("a search beyond its bound: " + std::to_string(b.costliestSearch));
  if (b.shortCycleWords - b0.shortCycleWords >
      (b.shortCycleChecks - b0.shortCycleChecks) *
          (2 * look + 4 * (1 + summary)))
    broken("short cycles beyond their bound");
  if (all.tests - before.tests > squares ||
      all.frames - before.frames > edges + 1)
    broken("more tests or frames than the degrees allow");
  if (all.refusals - before.refusals != b.remembered - b0.remembered + found +
                                            b.forestBridges -
                                            b0.forestBridges ||
      found > edges || ways > taken)
    broken("a bridge searched for twice, or a way round not taken");
  std::uint64_t log2W = 0;
  for (std::uint64_t x = all.weight; x != 0; x >>= 1)
    ++log2W;
  if (b.bridgeSearchUnits - b0.bridgeSearchUnits >
          4 * k * all.weight * log2W + found * (6 * w + k) ||
      b.bridgeSearchUnits - b0.bridgeSearchUnits > 6 * k * all.weight * log2W)
    broken("searches that found bridges beyond W log W");
  if (b.cycleSearchUnits - b0.cycleSearchUnits > ways * oneSearch)
    broken("searches that found a way round beyond their bound");
  // The forest's counts, over everything done to the graph: each against
  // its constant (walk.cpp, term 6).
  const eulerkreis::ForestWork &f = b.forest;
  // Its nodes for vertices include n / 2 centres of cores.
  std::uint64_t levels = 0;
  for (std::uint64_t x = std::max<std::uint64_t>(1, vertices + vertices / 2);
       x != 0; x >>= 1)
    ++levels;
  std::uint64_t logNodes = 0;
  for (std::uint64_t x = 5 * vertices; x != 0; x >>= 1)
    ++logNodes;
  if (f.standIns > f.builds * vertices || b.corePeels > f.builds * vertices)
    broken("more stand-ins than vertices");
  if (f.largestLevel >= levels || f.raises > (levels - 1) * f.inserts ||
      f.erases > f.inserts || f.cuts > f.erases)
    broken("forest levels beyond log2 n");
  if (f.splays > (14 * levels + 7) * f.cuts + 11 * f.raises +
                     2 * (f.erases - f.cuts) + 2 * f.inserts + 8 * f.standIns ||
      f.joins > 6 * levels * f.cuts + 5 * f.raises + 3 * vertices * f.builds +
                    5 * f.standIns ||
      f.rotations > (3 * logNodes + 1) * f.splays + logNodes * f.joins)
    broken("forest work beyond its bound");
  return 0;
}
