//===- verdict.cpp - Degree list and parity verdict ---------------------===//
#include "dialogue/verdict.h"

namespace eulerkreis {

// Sums each matrix row into a 128-bit degree, then judges the list by its count of odd degrees
// alone.
std::vector<Int128> degreeList(const Matrix &a) {
  std::vector<Int128> g(static_cast<std::size_t>(a.size()));
  a.forEachRow([&](std::int32_t i, std::span<const std::int64_t> row) {
    Int128 sum = 0;
    for (std::int64_t value : row)
      sum += value;
    g[static_cast<std::size_t>(i)] = sum;
  });
  return g;
}

Verdict judge(std::span<const Int128> g) {
  std::int64_t anzahl = 0;
  // Comparing with 0 also catches negative odd degrees, since -3 % 2 is -1. An empty list counts
  // none and yields Circuit.
  for (Int128 d : g)
    anzahl += (d % 2 != 0) ? 1 : 0;
  if (anzahl == 0)
    return {VerdictKind::Circuit, anzahl};
  if (anzahl == 2)
    return {VerdictKind::Path, anzahl};
  return {VerdictKind::Neither, anzahl};
}

} // namespace eulerkreis
