//===- matrix.h - The adjacency matrix as typed -------------------------===//
//
// Holds the symmetric matrix of one pass with its zero diagonal. Nearly all
// entries are small, so each takes one byte; the rare entry beyond a byte
// is kept aside at full size. For 5000 vertices that is 25 MB instead of
// 200 MB.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eulerkreis {

class Matrix {
public:
  // An n-by-n matrix of zeros; n must be 0 or more.
  explicit Matrix(std::int32_t n);

  [[nodiscard]] std::int32_t size() const { return n_; }
  [[nodiscard]] std::int64_t at(std::int32_t i, std::int32_t j) const {
    std::int8_t small = cells_[index(i, j)];
    if (small != kWide)
      return small;
    return wide_.at(index(i, j));
  }
  // Stores `value` at (i, j) and at (j, i).
  void set(std::int32_t i, std::int32_t j, std::int64_t value);

  // How many entries of row i equal 1: the degree of i in the graph.
  [[nodiscard]] std::int32_t onesInRow(std::int32_t i) const;
  // Replaces `out` by the columns j > i whose entry in row i equals 1, in
  // ascending order.
  void onesRightOf(std::int32_t i, std::vector<std::int32_t> &out) const;

private:
  static constexpr std::int8_t kWide = INT8_MIN; // the value lives in wide_
  [[nodiscard]] std::size_t index(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n_) +
           static_cast<std::size_t>(j);
  }

  std::int32_t n_;
  std::vector<std::int8_t> cells_;
  std::unordered_map<std::size_t, std::int64_t> wide_;
};

} // namespace eulerkreis
