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

} // namespace eulerkreis
