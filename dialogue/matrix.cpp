//===- matrix.cpp - The adjacency matrix as typed -----------------------===//
#include "dialogue/matrix.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace eulerkreis {
namespace {

// How many bytes of row[from, to) hold the mark of a wide entry (0x80):
// eight at a time, as the count is taken for every wide entry read.
std::size_t countMarks(const std::int8_t *row, std::size_t from,
                       std::size_t to) {
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  constexpr std::uint64_t kLow = 0x7f7f7f7f7f7f7f7fu;
  std::size_t count = 0;
  std::size_t k = from;
  for (; k + 8 <= to; k += 8) {
    std::uint64_t x = 0;
    std::memcpy(&x, row + k, 8);
    std::uint64_t y = x ^ kHigh; // a mark becomes a zero byte
    // Adding 0x7f to the low seven bits sets a byte's top bit unless they are all zero, and never
    // carries into the next byte. With y or-ed in, only a zero byte keeps its top bit clear: a
    // mark gives y = 0 and t = 0x7f and is counted, an entry 1 gives y = t = 0x81 and is not.
    std::uint64_t t = ((y & kLow) + kLow) | y;
    // One bit per mark at the bottom of its byte, summed by a multiply
    // (no popcount instruction is assumed).
    count += static_cast<std::size_t>(
        ((~t & kHigh) >> 7) * 0x0101010101010101u >> 56);
  }
  for (; k < to; ++k)
    count += row[k] == INT8_MIN ? 1 : 0;
  return count;
}

} // namespace

Matrix::Matrix(std::int32_t n)
    : n_(n), cells_(static_cast<std::size_t>(n) *
                    static_cast<std::size_t>(std::max(n - 1, 0)) / 2),
      wide_(static_cast<std::size_t>(n)) {}

std::size_t Matrix::marks(std::int32_t r, std::int32_t from,
                          std::int32_t to) const {
  if (from >= to)
    return 0;
  const std::int8_t *row = cells_.data() + triangle(r, from);
  return countMarks(row, 0, static_cast<std::size_t>(to - from));
}

// The number of marks before c is the entry's offset from the row's start in the blocks. A fresh
// cursor, or one already past c, starts over at column r + 1. With marks in columns 3 and 7 of row
// 0, reading 3 leaves the cursor at {4, 1}; reading 7 then counts columns 4 to 6 alone and gets
// rank 1.
std::int64_t Matrix::wideAt(std::int32_t r, std::int32_t c,
                            WideCursor &cursor) const {
  if (cursor.column < 0 || c < cursor.column)
    cursor = {r + 1, 0};
  const std::size_t rank = cursor.rank + marks(r, cursor.column, c);
  cursor = {c + 1, rank + 1};
  return value(wide_[static_cast<std::size_t>(r)].start +
               static_cast<std::int64_t>(rank));
}

std::int64_t Matrix::at(std::int32_t i, std::int32_t j) const {
  if (i == j)
    return 0;
  const std::int32_t r = std::min(i, j);
  const std::int32_t c = std::max(i, j);
  const std::size_t t = triangle(r, c);
  std::int64_t entry = 0;
  visit([&](const auto *cells, auto marked) {
    entry = std::int64_t{cells[t]};
    // Once dense, -128 is an ordinary value and not a mark, so this test must not be made there.
    if constexpr (marked) {
      if (cells[t] == kWide) {
        WideCursor fromStart;
        entry = wideAt(r, c, fromStart);
      }
    }
  });
  return entry;
}

void Matrix::Freeing::operator()(std::int64_t *p) const {
  deallocateBig(p, sizeof(std::int64_t) << kBlockBits);
}

// A new block is needed only when total_ has reached the end of the last one, as at 262144 values
// with one block. A block emptied by shift() stays and is used again.
void Matrix::grow() {
  if ((total_ >> kBlockBits) == static_cast<std::int64_t>(blocks_.size()))
    blocks_.emplace_back(static_cast<std::int64_t *>(
        allocateBig(sizeof(std::int64_t) << kBlockBits)));
  ++total_;
}

// Opening copies from the back and closing from the front, so no value is overwritten before it
// has moved. After opening, slot k still holds an old value that the caller must replace. Rows up
// to filled_ begin one place later or earlier; rows beyond it get their start in set().
void Matrix::shift(std::int64_t k, std::int32_t row, bool open) {
  if (open) {
    grow();
    for (std::int64_t m = total_ - 1; m > k; --m)
      value(m) = value(m - 1);
  } else {
    for (std::int64_t m = k; m + 1 < total_; ++m)
      value(m) = value(m + 1);
    --total_;
  }
  for (std::int32_t r = row + 1; r <= filled_; ++r)
    wide_[static_cast<std::size_t>(r)].start += open ? 1 : -1;
}

// Within a row the wide values lie in column order, so k simply steps on at each mark. Both forms
// exist until the copy is done, and swapping with an empty vector then gives the bytes back, which
// clear() alone would not.
void Matrix::makeDense() {
  BigVector<std::int64_t> dense(cells_.size());
  for (std::int32_t r = 0; r + 1 < n_; ++r) {
    std::int64_t k = wide_[static_cast<std::size_t>(r)].start;
    for (std::size_t t = triangle(r, r + 1),
                     end = t + static_cast<std::size_t>(n_ - r - 1);
         t < end; ++t)
      dense[t] = cells_[t] != kWide ? std::int64_t{cells_[t]} : value(k++);
  }
  dense_ = std::move(dense);
  BigVector<std::int8_t>().swap(cells_);
  blocks_.clear();
  wide_.clear();
  wide_.shrink_to_fit();
  total_ = 0;
  layout_ = Layout::Dense;
}

void Matrix::set(std::int32_t i, std::int32_t j, std::int64_t value) {
  if (i == j)
    return;
  const std::int32_t r = std::min(i, j);
  const std::int32_t c = std::max(i, j);
  if (layout_ == Layout::Dense) {
    dense_[triangle(r, c)] = value;
    return;
  }
  WideRow &w = wide_[static_cast<std::size_t>(r)];
  std::int8_t &cell = cells_[triangle(r, c)];
  const bool wasWide = cell == kWide;
  // -128 fits a byte but is the mark itself, so it goes aside too; a byte holds -127 to 127.
  const bool isWide = value <= INT8_MIN || value > INT8_MAX;
  // Rows skipped on the way to r hold no wide values, so they all start where the next value will
  // go: with filled_ = 2 and total_ = 5, a first write to row 5 sets the starts of rows 3 to 5 to
  // 5.
  if (r > filled_) {
    for (std::int32_t q = filled_ + 1; q <= r; ++q)
      wide_[static_cast<std::size_t>(q)].start = total_;
    filled_ = r;
  }
  if (isWide && !wasWide && r == filled_ && c > w.last) {
    // Past every wide entry so far: how the dialogue fills the matrix.
    grow();
    this->value(total_ - 1) = value;
    w.last = c;
  } else if (wasWide || isWide) {
    const std::int64_t k =
        w.start + static_cast<std::int64_t>(marks(r, r + 1, c));
    if (wasWide && isWide) {
      this->value(k) = value;
    } else {
      shift(k, r, isWide);
      if (isWide)
        this->value(k) = value;
      // `last` is only an upper bound: it is not lowered when a wide entry is replaced by a small
      // one. A later write left of it then takes this slower path, with the same result.
      w.last = std::max(w.last, c);
    }
  }
  // Has to come before makeDense(), which looks for the mark to fetch the new value and then frees
  // the byte that `cell` refers to.
  cell = isWide ? kWide : static_cast<std::int8_t>(value);
  // Once one entry in 16 is wide, counting marks costs more than it saves.
  if (total_ * 16 > static_cast<std::int64_t>(cells_.size()))
    makeDense();
  else
    layout_ = total_ == 0 ? Layout::Bytes : Layout::BytesAndWide;
}

void Matrix::copyRows(std::int32_t first, std::int32_t count, std::int64_t *out,
                      std::vector<WideCursor> &cursors) const {
  const auto n = static_cast<std::size_t>(n_);
  auto place = [&](std::int32_t k, std::int32_t j) -> std::int64_t & {
    return out[static_cast<std::size_t>(k) * n + static_cast<std::size_t>(j)];
  };
  visit([&](const auto *cells, auto marked) {
    // Each triangle row has its own cursor, kept by the caller across blocks. A row read to its
    // right edge may later be asked for a smaller column by the rows below it; wideAt() then
    // starts over.
    auto entry = [&](std::int32_t r, std::int32_t c,
                     std::size_t t) -> std::int64_t {
      if constexpr (marked) {
        if (cells[t] == kWide)
          return wideAt(r, c, cursors[static_cast<std::size_t>(r)]);
      }
      return cells[t];
    };
    // Left of the block, column j of the rows is row j of the triangle from
    // column `first` on: side by side.
    for (std::int32_t j = 0; j < first; ++j) {
      const std::size_t t = triangle(j, first);
      for (std::int32_t k = 0; k < count; ++k)
        place(k, j) = entry(j, first + k, t + static_cast<std::size_t>(k));
    }
    for (std::int32_t k = 0; k < count; ++k) {
      const std::int32_t i = first + k;
      // Between the block's first column and the diagonal, each entry is fetched from its mirror
      // place (j, i).
      for (std::int32_t j = first; j < i; ++j)
        place(k, j) = entry(j, i, triangle(j, i));
      place(k, i) = 0;
      if (i + 1 == n_)
        continue;
      const std::size_t t = triangle(i, i + 1);
      for (std::int32_t c = i + 1; c < n_; ++c)
        place(k, c) = entry(i, c, t + static_cast<std::size_t>(c - i - 1));
    }
  });
}

// Both read the entries equal to 1 alone, never a value kept aside. They
// run without branches, since ones and zeros alternate at random in a
// matrix.
std::vector<std::int32_t> Matrix::onesPerRow() const {
  std::vector<std::int32_t> ones(static_cast<std::size_t>(n_));
  visit([&](const auto *cells, auto) {
    for (std::int32_t r = 0; r + 1 < n_; ++r) {
      const auto *row = cells + triangle(r, r + 1);
      std::int32_t own = 0;
      for (std::int32_t c = r + 1; c < n_; ++c) {
        // Each entry of the triangle counts for both its row and its column, so one pass is
        // enough: ones at (0, 1) and (0, 2) of three vertices give 2, 1, 1.
        const std::int32_t one = row[c - r - 1] == 1 ? 1 : 0;
        own += one;
        ones[static_cast<std::size_t>(c)] += one;
      }
      ones[static_cast<std::size_t>(r)] += own;
    }
  });
  return ones;
}

void Matrix::onesRightOf(std::int32_t i, std::vector<std::int32_t> &out) const {
  out.resize(static_cast<std::size_t>(n_));
  std::size_t count = 0;
  if (i + 1 < n_) {
    visit([&](const auto *cells, auto) {
      const auto *row = cells + triangle(i, i + 1);
      for (std::int32_t j = i + 1; j < n_; ++j) {
        // Every column is stored, but the place moves on only past a 1, so the next column
        // overwrites a rejected one. Entries 1, 0, 1 right of vertex 0 leave 1 and 3. The last
        // resize cuts off the rest.
        out[count] = j;
        count += row[j - i - 1] == 1 ? 1 : 0;
      }
    });
  }
  out.resize(count);
}

} // namespace eulerkreis
