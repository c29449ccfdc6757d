//===- build_graph.cpp - The graph the trail is walked on ----------------===//
#include "dialogue/build_graph.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eulerkreis {
namespace {

// The entries equal to 1 of the upper triangle, row by row, one bit each
// (1.5 MB for 5000 vertices), with each row's count of them.
struct Ones {
  std::int32_t n = 0;
  std::vector<std::int32_t> degree;
  std::vector<std::uint64_t> bits;
};

Ones collectOnes(const Matrix &a) {
  Ones ones{a.size(), a.onesPerRow(), {}};
  const auto size = static_cast<std::size_t>(ones.n);
  ones.bits.resize((size * (size - (size > 0 ? 1 : 0)) / 2 + 63) / 64);
  std::vector<std::int32_t> columns;
  std::size_t rowStart = 0; // bit of row i's first entry right of the diagonal
  for (std::int32_t i = 0; i < ones.n; ++i) {
    a.onesRightOf(i, columns);
    for (std::int32_t j : columns) {
      const std::size_t bit = rowStart + static_cast<std::size_t>(j - i - 1);
      ones.bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    rowStart += static_cast<std::size_t>(ones.n - i - 1);
  }
  return ones;
}

// Only entries equal to 1 are edges, added row by row.
Graph graphOf(const Ones &ones) {
  Graph graph(ones.n);
  graph.reserve(ones.degree);
  std::size_t rowStart = 0;
  for (std::int32_t i = 0; i < ones.n; ++i) {
    const std::size_t rowEnd =
        rowStart + static_cast<std::size_t>(ones.n - i - 1);
    for (std::size_t w = rowStart / 64; w * 64 < rowEnd; ++w) {
      std::uint64_t bits = ones.bits[w];
      if (w * 64 < rowStart)
        bits &= ~std::uint64_t{0} << (rowStart % 64);
      if ((w + 1) * 64 > rowEnd)
        bits &= ~std::uint64_t{0} >> (64 - rowEnd % 64);
      for (; bits != 0; bits &= bits - 1) {
        const std::size_t bit =
            w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        graph.addEdge(i, i + 1 + static_cast<std::int32_t>(bit - rowStart));
      }
    }
    rowStart = rowEnd;
  }
  return graph;
}

} // namespace

Graph buildGraph(const Matrix &a) { return graphOf(collectOnes(a)); }

Graph buildGraph(Matrix &&a) {
  // The matrix goes before the graph takes its room: a dense matrix of wide
  // entries (100 MB) and the lists of a dense graph (300 MB) are never
  // alive at once.
  const Ones ones = collectOnes(a);
  a = Matrix(0);
  return graphOf(ones);
}

} // namespace eulerkreis
