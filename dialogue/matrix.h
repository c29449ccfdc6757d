//===- matrix.h - The adjacency matrix as typed -------------------------===//
//
// Holds the symmetric matrix of one pass with its zero diagonal. Nearly all
// entries are small, so each takes one byte; an entry beyond a byte is
// marked in its byte and kept aside at 8 bytes, in a per-row array in
// column order, found by counting the marks before it in its row: from the
// entry of that row read last when it lies a little to the left (reads
// come in rising columns), otherwise from a count per 64 columns made when
// the row is first read. For 5000 vertices that is 25 MB for the bytes,
// plus 8 bytes for each wide entry of the upper triangle and 4 bytes per
// 64 columns of a row that holds one.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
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
    return wideAt(i, j);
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
  // The wide entries of row r at columns r and up, in column order; before
  // [b] counts those left of column 64 b, valid while `counted`.
  struct WideRow {
    std::vector<std::int64_t> values;
    std::vector<std::uint32_t> before;
    std::int32_t last = -1; // no wide entry right of this column
    bool counted = false;
    std::int32_t seen = -1; // the column read last, and its rank
    std::size_t seenRank = 0;
  };
  [[nodiscard]] std::int64_t wideAt(std::int32_t i, std::int32_t j) const;
  // How many wide entries row r holds from column r up to column c.
  [[nodiscard]] std::size_t rank(std::int32_t r, std::int32_t c) const;

  std::int32_t n_;
  std::vector<std::int8_t> cells_;
  mutable std::vector<WideRow> wide_;
  std::int32_t lastRow_ = -1; // the row set last, whose values may have room
};

} // namespace eulerkreis
