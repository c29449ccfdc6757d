//===- yardstick_bench.cpp - What the walk is measured against ----------===//
//
// Two walks over the graph of a dialogue input file, in memory:
//  - a plain linear-time Hierholzer trail that formats its lines into a
//    buffer: the cost of a trail with no fixed order, the yardstick;
//  - the plain reference walk from the tests (two full reachability counts
//    per test), at the sizes where it finishes, to show the growth.
// The input files come from generate.py; pass them as
//   yardstick_bench --input=FILE [--reference] [benchmark flags]
//
//===----------------------------------------------------------------------===//
#include "reference_walk.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Edges {
  int n = 0;
  std::vector<std::pair<int, int>> list; // entries equal to 1, row by row
};

Edges readInput(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  const char *p = text.data();
  const char *end = p + text.size();
  auto next = [&]() {
    long long v = 0;
    auto r = std::from_chars(p, end, v);
    p = r.ptr;
    while (p < end && *p == '\n')
      ++p;
    return v;
  };
  Edges e;
  e.n = static_cast<int>(next());
  for (int i = 0; i < e.n; ++i)
    for (int j = i + 1; j < e.n; ++j)
      if (next() == 1)
        e.list.emplace_back(i, j);
  return e;
}

// Hierholzer's algorithm with an explicit stack; each vertex keeps a cursor
// into its adjacency array, so every edge is looked at twice in all.
std::size_t hierholzer(const Edges &e, std::string &out) {
  int n = e.n;
  std::vector<int> start(n + 1, 0);
  for (auto [u, v] : e.list)
    ++start[u + 1], ++start[v + 1];
  for (int i = 0; i < n; ++i)
    start[i + 1] += start[i];
  std::vector<int> fill(start.begin(), start.end() - 1);
  std::vector<int> to(2 * e.list.size());
  std::vector<int> id(2 * e.list.size());
  for (std::size_t k = 0; k < e.list.size(); ++k) {
    auto [u, v] = e.list[k];
    to[fill[u]] = v, id[fill[u]++] = static_cast<int>(k);
    to[fill[v]] = u, id[fill[v]++] = static_cast<int>(k);
  }
  std::vector<char> used(e.list.size(), 0);
  std::vector<int> cursor(start.begin(), start.end() - 1);
  int first = 0;
  for (int i = 0; i < n; ++i)
    if ((start[i + 1] - start[i]) % 2 != 0) {
      first = i;
      break;
    }
  out.clear();
  if (n == 0)
    return 0;
  std::vector<int> stack{first};
  std::size_t lines = 0;
  char buf[32];
  int prev = -1;
  while (!stack.empty()) {
    int u = stack.back();
    int &c = cursor[u];
    while (c < start[u + 1] && used[id[c]])
      ++c;
    if (c == start[u + 1]) {
      stack.pop_back();
      if (prev >= 0) {
        char *q = std::to_chars(buf, buf + 16, prev).ptr;
        std::memcpy(q, " -> ", 4);
        q = std::to_chars(q + 4, buf + 32, u).ptr;
        *q++ = '\n';
        out.append(buf, static_cast<std::size_t>(q - buf));
        ++lines;
      }
      prev = u;
      continue;
    }
    used[id[c]] = 1;
    stack.push_back(to[c]);
  }
  return lines;
}

std::string inputPath;

void BM_Hierholzer(benchmark::State &state) {
  Edges e = readInput(inputPath);
  std::string out;
  out.reserve(e.list.size() * 14);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hierholzer(e, out));
    benchmark::ClobberMemory();
  }
  state.counters["edges"] = static_cast<double>(e.list.size());
}

void BM_ReferenceWalk(benchmark::State &state) {
  Edges e = readInput(inputPath);
  for (auto _ : state) {
    eulerkreis::reference::PlainGraph g(e.n);
    for (auto [u, v] : e.list)
      g.addEdge(u, v);
    benchmark::DoNotOptimize(g.printEulerTour());
  }
  state.counters["edges"] = static_cast<double>(e.list.size());
}

} // namespace

int main(int argc, char **argv) {
  bool reference = false;
  std::vector<char *> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--input=", 8) == 0)
      inputPath = argv[i] + 8;
    else if (std::strcmp(argv[i], "--reference") == 0)
      reference = true;
    else
      rest.push_back(argv[i]);
  }
  if (inputPath.empty()) {
    std::cerr << "usage: yardstick_bench --input=FILE [--reference]\n";
    return 2;
  }
  if (reference)
    benchmark::RegisterBenchmark("reference_walk", BM_ReferenceWalk)
        ->Unit(benchmark::kMillisecond);
  else
    benchmark::RegisterBenchmark("hierholzer", BM_Hierholzer)
        ->Unit(benchmark::kMillisecond);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
