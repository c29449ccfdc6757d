//===- matrix.h - The adjacency matrix as typed -------------------------===//
//
// Holds the symmetric matrix of one pass with its zero diagonal. Nearly all
// entries are small, so each takes one byte; an entry beyond a byte is
// marked in its byte and kept aside at 8 bytes, in one array of blocks
// (2 MB each, so that reading down a column does not miss the address
// cache at every row) holding the upper triangle's wide entries row by row
// in column order. An entry is found by counting the marks before it in
// its row: on from the entry of that row read last when it lies a little
// to the left (reads come in rising columns), otherwise from a count per
// 64 columns made when the row is first read. For 5000 vertices that is
// 25 MB for the bytes, plus 8 bytes for each wide entry of the upper
// triangle and 4 bytes per 64 columns of a row that holds one.
//
// Once one entry in 16 of the upper triangle is wide, counting marks costs
// more than it saves: the whole upper triangle then moves to 8 bytes an
// entry (100 MB for 5000 vertices) and an entry is found by its index.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/big_allocator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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
    if (!dense_.empty())
      return dense_[triangle(i, j)];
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
  // The wide entries of row r at columns r and up: `count` of them from
  // `start` on in the blocks, in column order; before[b] counts those left
  // of column 64 b, valid while `counted`.
  struct WideRow {
    std::int64_t start = 0;
    std::int64_t count = 0;
    std::vector<std::uint32_t> before;
    std::int32_t last = -1; // no wide entry right of this column
    bool counted = false;
    std::int32_t seen = -1; // the column read last, and its rank
    std::size_t seenRank = 0;
  };
  [[nodiscard]] std::int64_t wideAt(std::int32_t i, std::int32_t j) const;
  // The place of (i, j), i != j, in the upper triangle row by row.
  [[nodiscard]] std::size_t triangle(std::int32_t i, std::int32_t j) const {
    auto r = static_cast<std::size_t>(std::min(i, j));
    auto c = static_cast<std::size_t>(std::max(i, j));
    auto n = static_cast<std::size_t>(n_);
    return r * (2 * n - r - 1) / 2 + (c - r - 1);
  }
  // Moves every entry of the upper triangle into dense_.
  void makeDense();
  // How many wide entries row r holds from column r up to column c.
  [[nodiscard]] std::size_t rank(std::int32_t r, std::int32_t c) const;

  std::int32_t n_;
  BigVector<std::int8_t> cells_; // huge pages: the echo reads columns too
  mutable std::vector<WideRow> wide_;
  static constexpr int kBlockBits = 18; // 2 MB of values
  [[nodiscard]] std::int64_t &value(std::int64_t k) const {
    return blocks_[static_cast<std::size_t>(k >> kBlockBits)]
        .get()[k & ((std::int64_t{1} << kBlockBits) - 1)];
  }
  // Room for one more value in the blocks, at `total_`.
  void grow();
  // Makes room at k, or closes the gap there, moving the later values of
  // every row.
  void shift(std::int64_t k, std::int32_t row, bool open);

  struct Freeing {
    void operator()(std::int64_t *p) const;
  };
  std::vector<std::unique_ptr<std::int64_t, Freeing>> blocks_;
  std::int64_t total_ = 0; // wide values held
  // The upper triangle at full size, once wide entries are common.
  BigVector<std::int64_t> dense_;
  std::int32_t filled_ = -1; // rows above this hold no wide value
};

} // namespace eulerkreis
