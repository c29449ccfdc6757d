//===- walk_work.cpp - What the walk counts on a dialogue input ----------===//
//
// Builds the graph of a dialogue input file as the dialogue does (entries
// equal to 1, row by row, lists reserved), walks it from where the dialogue
// starts, and prints the counts of Graph::work() as one line of key=value
// pairs, with the processor time of the walk alone:
//   walk_work FILE [BUDGET [SAMPLE [CORE_DEGREE]]]
// BUDGET: the forest's budget in place of Bridges::kForestBudget, SAMPLE
// the sample in place of Bridges::kForestSample (0: the budget alone),
// CORE_DEGREE the least degree of a core's vertex in place of
// Bridges::kCoreDegree L (0: no cores), to compare the rules on one
// input.
// bench/run.py --work puts these beside the ratios, with the growth of
// the search work from the middle size to the vertex bound.
//
//===----------------------------------------------------------------------===//
#include "graph/graph.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

double processorSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

class Lines final : public eulerkreis::WalkVisitor {
public:
  void walked(std::int32_t, std::int32_t) override { ++count; }
  std::uint64_t count = 0;
};

} // namespace

int main(int argc, char **argv) {
  if (argc < 2 || argc > 5) {
    std::fputs("usage: walk_work FILE [BUDGET [SAMPLE [CORE_DEGREE]]]\n",
               stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const char *p = text.data();
  const char *end = p + text.size();
  auto next = [&] {
    long long v = 0;
    p = std::from_chars(p, end, v).ptr;
    while (p < end && *p == '\n')
      ++p;
    return v;
  };
  const auto n = static_cast<std::int32_t>(next());
  std::vector<std::pair<std::int32_t, std::int32_t>> edges;
  std::vector<std::int32_t> degree(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = i + 1; j < n; ++j)
      if (next() == 1) {
        edges.emplace_back(i, j);
        ++degree[static_cast<std::size_t>(i)];
        ++degree[static_cast<std::size_t>(j)];
      }
  eulerkreis::Graph g(n);
  g.reserve(degree);
  for (auto [u, v] : edges)
    g.addEdge(u, v);
  if (argc >= 3)
    g.setForestBudget(std::stoull(argv[2]));
  if (argc >= 4)
    g.setForestSample(std::stoull(argv[3]));
  if (argc >= 5)
    g.setCoreDegree(std::stoi(argv[4]));
  Lines out;
  const double before = processorSeconds();
  g.printEulerTour(out);
  const double walk = processorSeconds() - before;
  const eulerkreis::WalkWork w = g.work();
  const eulerkreis::BridgeWork &b = w.bridge;
  std::printf("n=%d edges=%zu taken=%llu words=%llu tests=%llu refusals=%llu "
              "frames=%llu questions=%llu remembered=%llu short=%llu "
              "searches=%llu bridges=%llu bridge_units=%llu cycle_units=%llu "
              "short_words=%llu costliest=%llu forest_answers=%llu "
              "forest_bridges=%llu forest_builds=%llu forest_inserts=%llu "
              "forest_raises=%llu forest_splays=%llu forest_joins=%llu "
              "forest_rotations=%llu core_looks=%llu core_found=%llu "
              "core_cycles=%llu core_units=%llu cores_dissolved=%llu "
              "walk_s=%.4f\n",
              n, edges.size(), static_cast<unsigned long long>(w.taken),
              static_cast<unsigned long long>((n + 63) / 64),
              static_cast<unsigned long long>(w.tests),
              static_cast<unsigned long long>(w.refusals),
              static_cast<unsigned long long>(w.frames),
              static_cast<unsigned long long>(b.questions),
              static_cast<unsigned long long>(b.remembered),
              static_cast<unsigned long long>(b.shortCycles),
              static_cast<unsigned long long>(b.searches),
              static_cast<unsigned long long>(b.bridgesFound),
              static_cast<unsigned long long>(b.bridgeSearchUnits),
              static_cast<unsigned long long>(b.cycleSearchUnits),
              static_cast<unsigned long long>(b.shortCycleWords),
              static_cast<unsigned long long>(b.costliestSearch),
              static_cast<unsigned long long>(b.forestAnswers),
              static_cast<unsigned long long>(b.forestBridges),
              static_cast<unsigned long long>(b.forest.builds),
              static_cast<unsigned long long>(b.forest.inserts),
              static_cast<unsigned long long>(b.forest.raises),
              static_cast<unsigned long long>(b.forest.splays),
              static_cast<unsigned long long>(b.forest.joins),
              static_cast<unsigned long long>(b.forest.rotations),
              static_cast<unsigned long long>(b.coreLooks),
              static_cast<unsigned long long>(b.coreCycleFound),
              static_cast<unsigned long long>(b.coreCycles),
              static_cast<unsigned long long>(b.coreWords),
              static_cast<unsigned long long>(b.coresDissolved), walk);
  return 0;
}
