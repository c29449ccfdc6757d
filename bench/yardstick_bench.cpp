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

#include <algorithm>
#include <array>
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
  // Vertices and edge numbers stay int, as the walk keeps them; offsets into
  // the adjacency array are size_t.
  auto index = [](int x) { return static_cast<std::size_t>(x); };
  const std::size_t n = index(e.n);
  std::vector<std::size_t> start(n + 1, 0);
  for (auto [u, v] : e.list)
    ++start[index(u) + 1], ++start[index(v) + 1];
  for (std::size_t i = 0; i < n; ++i)
    start[i + 1] += start[i];
  std::vector<std::size_t> fill(start.begin(), start.end() - 1);
  std::vector<int> to(2 * e.list.size());
  std::vector<int> id(2 * e.list.size());
  for (std::size_t k = 0; k < e.list.size(); ++k) {
    auto [u, v] = e.list[k];
    to[fill[index(u)]] = v, id[fill[index(u)]++] = static_cast<int>(k);
    to[fill[index(v)]] = u, id[fill[index(v)]++] = static_cast<int>(k);
  }
  std::vector<char> used(e.list.size(), 0);
  std::vector<std::size_t> cursor(start.begin(), start.end() - 1);
  int first = 0;
  for (std::size_t i = 0; i < n; ++i)
    if ((start[i + 1] - start[i]) % 2 != 0) {
      first = static_cast<int>(i);
      break;
    }
  out.clear();
  if (n == 0)
    return 0;
  std::vector<int> stack{first};
  std::size_t lines = 0;
  std::array<char, 32> buf{};
  int prev = -1;
  while (!stack.empty()) {
    int u = stack.back();
    std::size_t &c = cursor[index(u)];
    while (c < start[index(u) + 1] && used[index(id[c])])
      ++c;
    if (c == start[index(u) + 1]) {
      stack.pop_back();
      if (prev >= 0) {
        char *q = std::to_chars(buf.data(), buf.data() + 16, prev).ptr;
        q = std::copy_n(" -> ", 4, q);
        q = std::to_chars(q, buf.data() + buf.size(), u).ptr;
        *q++ = '\n';
        out.append(buf.data(), static_cast<std::size_t>(q - buf.data()));
        ++lines;
      }
      prev = u;
      continue;
    }
    used[index(id[c])] = 1;
    stack.push_back(to[c]);
  }
  return lines;
}

std::string inputPath;

void bmHierholzer(benchmark::State &state) {
  Edges e = readInput(inputPath);
  std::string out;
  out.reserve(e.list.size() * 14);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hierholzer(e, out));
    benchmark::ClobberMemory();
  }
  state.counters["edges"] = static_cast<double>(e.list.size());
}

void bmReferenceWalk(benchmark::State &state) {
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
    benchmark::RegisterBenchmark("reference_walk", bmReferenceWalk)
        ->Unit(benchmark::kMillisecond);
  else
    benchmark::RegisterBenchmark("hierholzer", bmHierholzer)
        ->Unit(benchmark::kMillisecond);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
