//===- matrix.cpp - The adjacency matrix as typed -----------------------===//
#include "dialogue/matrix.h"

namespace eulerkreis {

Matrix::Matrix(std::int32_t n)
    : n_(n), cells_(static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
}

void Matrix::set(std::int32_t i, std::int32_t j, std::int64_t value) {
  for (std::size_t at : {index(i, j), index(j, i)}) {
    if (value > INT8_MIN && value <= INT8_MAX) {
      if (cells_[at] == kWide)
        wide_.erase(at);
      cells_[at] = static_cast<std::int8_t>(value);
      continue;
    }
    cells_[at] = kWide;
    wide_[at] = value;
  }
}

// Both read the byte cells alone: a value kept aside is never 1. They run
// without branches, since ones and zeros alternate at random in a matrix.
std::int32_t Matrix::onesInRow(std::int32_t i) const {
  const std::int8_t *row = cells_.data() + index(i, 0);
  std::int32_t count = 0;
  for (std::int32_t j = 0; j < n_; ++j)
    count += row[j] == 1 ? 1 : 0;
  return count;
}

void Matrix::onesRightOf(std::int32_t i, std::vector<std::int32_t> &out) const {
  const std::int8_t *row = cells_.data() + index(i, 0);
  out.resize(static_cast<std::size_t>(n_));
  std::size_t count = 0;
  for (std::int32_t j = i + 1; j < n_; ++j) {
    out[count] = j;
    count += row[j] == 1 ? 1 : 0;
  }
  out.resize(count);
}

} // namespace eulerkreis
