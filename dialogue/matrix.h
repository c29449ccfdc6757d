//===- matrix.h - The adjacency matrix as typed -------------------------===//
//
// Holds the symmetric matrix of one pass with its zero diagonal, as its
// upper triangle row by row: the dialogue fills it in that order, and the
// other half is the same. Nearly all entries are small, so each takes one
// byte; an entry beyond a byte is marked in its byte and kept aside at 8
// bytes, in one array of blocks (2 MB each) holding the wide entries row
// by row in column order. A wide entry is found by counting the marks
// before it in its row: a reading of all rows counts on from where it
// stood in that row (it reads in rising columns), a single read from the
// row's start. For 5000 vertices that is 12.5 MB for the bytes, plus 8
// bytes for each wide entry.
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
#include <type_traits>
#include <vector>

namespace eulerkreis {

class Matrix {
public:
  // How the triangle is held. A matrix starts with bytes, holds wide
  // values aside while there are any, and once dense stays dense.
  enum class Layout : std::uint8_t {
    Bytes,        // every entry in its byte
    BytesAndWide, // bytes; the wide entries marked there, their values aside
    Dense,        // 8 bytes an entry
  };

  // An n-by-n matrix of zeros; n must be 0 or more.
  explicit Matrix(std::int32_t n);

  [[nodiscard]] std::int32_t size() const { return n_; }
  [[nodiscard]] Layout layout() const { return layout_; }
  [[nodiscard]] std::int64_t at(std::int32_t i, std::int32_t j) const;
  // Stores `value` at (i, j) and at (j, i); the diagonal stays zero.
  void set(std::int32_t i, std::int32_t j, std::int64_t value);

  // Calls each(i, row) for every row i in order, row being a span of its
  // size() values. The entries left of the diagonal lie down a column of
  // the triangle: taking a few rows at a time reads them a cache line at
  // a time.
  template <class Each> void forEachRow(Each each) const {
    const auto n = static_cast<std::size_t>(n_);
    std::vector<std::int64_t> rows(n * kRowBlock);
    std::vector<WideCursor> cursors(n);
    for (std::int32_t first = 0; first < n_; first += kRowBlock) {
      const std::int32_t count = std::min(kRowBlock, n_ - first);
      copyRows(first, count, rows.data(), cursors);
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

  // The one place that tells the layouts apart for reading: calls
  // read(cells, marked) with the triangle's cells (bytes, or 8-byte values
  // once dense) and whether a byte may hold a wide entry's mark
  // (std::true_type or std::false_type).
  template <class Read> void visit(Read read) const {
    switch (layout_) {
    case Layout::Bytes:
      read(cells_.data(), std::false_type{});
      return;
    case Layout::BytesAndWide:
      read(cells_.data(), std::true_type{});
      return;
    case Layout::Dense:
      read(dense_.data(), std::false_type{});
      return;
    }
  }

  // The wide entries of row r lie from `start` on in the blocks, in column
  // order; none lies right of column `last`.
  struct WideRow {
    std::int64_t start = 0;
    std::int32_t last = -1;
  };
  // Where a reading of row r stands: the marks left of `column` number
  // `rank`. Reads come in rising columns, so each counts on from the last.
  struct WideCursor {
    std::int32_t column = -1;
    std::size_t rank = 0;
  };
  // The value of (r, c), r < c, whose byte holds the mark.
  [[nodiscard]] std::int64_t wideAt(std::int32_t r, std::int32_t c,
                                    WideCursor &cursor) const;
  // How many marks row r holds in columns from .. to - 1 (r < from).
  [[nodiscard]] std::size_t marks(std::int32_t r, std::int32_t from,
                                  std::int32_t to) const;
  // Moves the whole triangle to 8 bytes an entry.
  void makeDense();

  // One cache line of values.
  static constexpr std::int32_t kRowBlock = 8;
  // Rows first .. first + count - 1 into `out`, row after row.
  void copyRows(std::int32_t first, std::int32_t count, std::int64_t *out,
                std::vector<WideCursor> &cursors) const;

  std::int32_t n_;
  Layout layout_ = Layout::Bytes;
  BigVector<std::int8_t> cells_; // empty once dense
  std::vector<WideRow> wide_;
  static constexpr int kBlockBits = 18; // 2 MB of values
  [[nodiscard]] std::int64_t value(std::int64_t k) const {
    return blocks_[static_cast<std::size_t>(k >> kBlockBits)]
        .get()[k & ((std::int64_t{1} << kBlockBits) - 1)];
  }
  [[nodiscard]] std::int64_t &value(std::int64_t k) {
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
