//===- matrix.h - The adjacency matrix as typed -------------------------===//
//
// Holds the symmetric matrix of one pass with its zero diagonal, as its
// upper triangle row by row: the dialogue fills it in that order, and the
// other half is the same. Nearly all entries are small, so each takes one
// byte; an entry beyond a byte is marked in its byte and kept aside at 8
// bytes, in one array of blocks (2 MB each) holding the wide entries row
// by row in column order. An entry is found by counting the marks before
// it in its row: on from the entry of that row read last when it lies a
// little to the left (reads come in rising columns), otherwise from a count
// per 64 columns made when the row is first read. For 5000 vertices that
// is 12.5 MB for the bytes, plus 8 bytes for each wide entry and 4 bytes
// per 64 columns of a row that holds one.
//
// Once one entry in 16 is wide, counting marks costs more than it saves:
// the triangle then moves to 8 bytes an entry (100 MB for 5000 vertices),
// the bytes are dropped, and an entry is found by its index.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/big_allocator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace eulerkreis {

class Matrix {
public:
  // An n-by-n matrix of zeros; n must be 0 or more.
  explicit Matrix(std::int32_t n);

  [[nodiscard]] std::int32_t size() const { return n_; }
  [[nodiscard]] std::int64_t at(std::int32_t i, std::int32_t j) const {
    if (i == j)
      return 0;
    const std::int32_t r = std::min(i, j);
    const std::int32_t c = std::max(i, j);
    const std::size_t t = triangle(r, c);
    if (!dense_.empty())
      return dense_[t];
    const std::int8_t small = cells_[t];
    return small != kWide ? small : wideAt(r, c);
  }
  // Stores `value` at (i, j) and at (j, i); the diagonal stays zero.
  void set(std::int32_t i, std::int32_t j, std::int64_t value);

  // Calls each(i, row) for every row i in order, row being a span of its
  // size() values. The entries left of the diagonal lie down a column of
  // the triangle: taking a few rows at a time reads them a cache line at
  // a time.
  template <class Each> void forEachRow(Each each) const {
    const auto n = static_cast<std::size_t>(n_);
    std::vector<std::int64_t> rows(n * kRowBlock);
    for (std::int32_t first = 0; first < n_; first += kRowBlock) {
      const std::int32_t count = std::min(kRowBlock, n_ - first);
      copyRows(first, count, rows.data());
      for (std::int32_t k = 0; k < count; ++k)
        each(first + k, std::span<const std::int64_t>(
                            rows.data() + static_cast<std::size_t>(k) * n, n));
    }
  }

  // How many entries of each row equal 1: the degrees in the graph.
  [[nodiscard]] std::vector<std::int32_t> onesPerRow() const;
  // Replaces `out` by the columns j > i whose entry in row i equals 1, in
  // ascending order.
  void onesRightOf(std::int32_t i, std::vector<std::int32_t> &out) const;

private:
  static constexpr std::int8_t kWide = INT8_MIN; // the value lives aside
  // The place of (r, c), r < c, in the upper triangle row by row.
  [[nodiscard]] std::size_t triangle(std::int32_t r, std::int32_t c) const {
    auto rr = static_cast<std::size_t>(r);
    auto cc = static_cast<std::size_t>(c);
    auto n = static_cast<std::size_t>(n_);
    return rr * (2 * n - rr - 1) / 2 + (cc - rr - 1);
  }
  // The wide entries of row r: `count` of them from `start` on in the
  // blocks, in column order; before[b] counts those left of column 64 b,
  // valid while `counted`.
  struct WideRow {
    std::int64_t start = 0;
    std::int64_t count = 0;
    std::vector<std::uint32_t> before;
    std::int32_t last = -1; // no wide entry right of this column
    bool counted = false;
    std::int32_t seen = -1; // the column read last, and its rank
    std::size_t seenRank = 0;
  };
  // The value of (r, c), r < c, whose byte holds the mark.
  [[nodiscard]] std::int64_t wideAt(std::int32_t r, std::int32_t c) const;
  // How many marks row r holds left of column c.
  [[nodiscard]] std::size_t rank(std::int32_t r, std::int32_t c) const;
  // How many marks row r holds in columns from .. to - 1 (r < from).
  [[nodiscard]] std::size_t marks(std::int32_t r, std::int32_t from,
                                  std::int32_t to) const;
  // Moves the whole triangle to 8 bytes an entry.
  void makeDense();

  // One cache line of values.
  static constexpr std::int32_t kRowBlock = 8;
  // Rows first .. first + count - 1 into `out`, row after row.
  void copyRows(std::int32_t first, std::int32_t count,
                std::int64_t *out) const;
  template <class Value>
  void copyRowsOf(std::int32_t first, std::int32_t count, std::int64_t *out,
                  Value value) const;

  std::int32_t n_;
  BigVector<std::int8_t> cells_; // empty once dense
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
  // The triangle at full size, once wide entries are common.
  BigVector<std::int64_t> dense_;
  std::int32_t filled_ = -1; // rows above this hold no wide value
};

} // namespace eulerkreis
