// The matrix keeps every value as set, whatever its size and in whatever
// order entries are set and read, and its rows and ones read back as the
// values do.
#include "dialogue/matrix.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace eulerkreis {
namespace {

// Every way of reading the matrix against the model, n by n row by row.
void expectReadsAsModel(const Matrix &a,
                        const std::vector<std::int64_t> &model) {
  const auto side = static_cast<std::size_t>(a.size());
  std::int32_t next = 0;
  a.forEachRow([&](std::int32_t i, std::span<const std::int64_t> row) {
    ASSERT_EQ(i, next++);
    ASSERT_EQ(row.size(), side);
    for (std::size_t j = 0; j < side; ++j)
      ASSERT_EQ(row[j], model[static_cast<std::size_t>(i) * side + j])
          << i << ", " << j;
  });
  ASSERT_EQ(next, a.size());
  const std::vector<std::int32_t> ones = a.onesPerRow();
  ASSERT_EQ(ones.size(), side);
  std::vector<std::int32_t> right;
  for (std::size_t i = 0; i < side; ++i) {
    std::int32_t count = 0;
    std::vector<std::int32_t> expected;
    for (std::size_t j = 0; j < side; ++j) {
      if (model[i * side + j] != 1)
        continue;
      ++count;
      if (j > i)
        expected.push_back(static_cast<std::int32_t>(j));
    }
    EXPECT_EQ(ones[i], count) << i;
    a.onesRightOf(static_cast<std::int32_t>(i), right);
    EXPECT_EQ(right, expected) << i;
  }
}

TEST(Matrix, NoVertexOneVertexAndTheDiagonal) {
  expectReadsAsModel(Matrix(0), {});
  Matrix one(1);
  one.set(0, 0, 5);
  expectReadsAsModel(one, {0});
  Matrix two(2);
  two.set(1, 1, INT64_MAX);
  two.set(1, 0, 1);
  expectReadsAsModel(two, {0, 1, 1, 0});
}

TEST(Matrix, WideAndSmallValuesInAnyOrder) {
  std::mt19937_64 rng(3);
  const std::vector<std::int64_t> kinds = {0,
                                           1,
                                           -1,
                                           3,
                                           127,
                                           -127,
                                           128,
                                           -128,
                                           INT64_MIN,
                                           INT64_MAX,
                                           1000000000000000};
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(rng() % 140);
    Matrix a(n);
    const auto side = static_cast<std::size_t>(n);
    std::vector<std::int64_t> model(side * side, 0);
    auto cell = [side](int i, int j) {
      return static_cast<std::size_t>(i) * side + static_cast<std::size_t>(j);
    };
    auto expectAll = [&] {
      // Rows in order, as the echo reads, then a few at random.
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          ASSERT_EQ(a.at(i, j), model[cell(i, j)]) << i << ", " << j;
      for (int k = 0; k < 50; ++k) {
        int i = static_cast<int>(rng() % side),
            j = static_cast<int>(rng() % side);
        ASSERT_EQ(a.at(i, j), model[cell(i, j)]) << i << ", " << j;
      }
    };
    const bool inOrder = round % 3 == 0; // as the dialogue fills it
    const int sets = inOrder ? n * (n - 1) / 2 : 3 * n;
    int i = 0, j = 0;
    for (int k = 0; k < sets; ++k) {
      if (inOrder) {
        if (++j >= n)
          j = ++i + 1;
        if (j >= n)
          break;
      } else {
        i = static_cast<int>(rng() % side);
        j = static_cast<int>(rng() % side);
        if (i == j)
          continue;
      }
      std::int64_t value = rng() % 2 == 0 ? kinds[rng() % kinds.size()]
                                          : static_cast<std::int64_t>(rng());
      a.set(i, j, value);
      model[cell(i, j)] = value;
      model[cell(j, i)] = value;
      if (k % 97 == 0) {
        SCOPED_TRACE(testing::Message() << "round " << round << " set " << k);
        expectAll();
        if (HasFatalFailure())
          return;
      }
    }
    SCOPED_TRACE(testing::Message() << "round " << round);
    expectAll();
    if (HasFatalFailure())
      return;
    expectReadsAsModel(a, model);
    if (HasFatalFailure())
      return;
  }
}

// Filled as the dialogue fills it, with wide values at rates below, near
// and above the point where the matrix moves to full size, then changed
// at random: every value reads back as set, in the layout its wide values
// call for.
TEST(Matrix, FewOrManyWideValues) {
  std::mt19937_64 rng(11);
  for (const int n : {2, 9, 70, 140}) {
    for (const int perWide : {0, 64, 20, 12, 2}) {
      SCOPED_TRACE(testing::Message()
                   << n << " vertices, one in " << perWide << " wide");
      Matrix a(n);
      const auto side = static_cast<std::size_t>(n);
      std::vector<std::int64_t> model(side * side);
      auto cell = [side](int i, int j) {
        return static_cast<std::size_t>(i) * side + static_cast<std::size_t>(j);
      };
      // The layout follows the count of wide values: bytes alone without
      // one, full size for good once one in 16 is wide.
      const auto cells = static_cast<std::int64_t>(side * (side - 1) / 2);
      std::int64_t wide = 0;
      bool dense = false;
      auto isWide = [](std::int64_t v) { return v < -127 || v > 127; };
      auto set = [&](int i, int j, std::int64_t value) {
        wide += (isWide(value) ? 1 : 0) - (isWide(model[cell(i, j)]) ? 1 : 0);
        dense = dense || wide * 16 > cells;
        a.set(i, j, value);
        model[cell(i, j)] = value;
        model[cell(j, i)] = value;
        const Matrix::Layout expected = dense ? Matrix::Layout::Dense
                                        : wide > 0
                                            ? Matrix::Layout::BytesAndWide
                                            : Matrix::Layout::Bytes;
        ASSERT_EQ(a.layout(), expected) << i << ", " << j << ": " << wide;
      };
      auto pick = [&] {
        if (perWide != 0 && rng() % static_cast<unsigned>(perWide) == 0)
          return static_cast<std::int64_t>(rng() | (std::uint64_t{1} << 40));
        return static_cast<std::int64_t>(rng() % 5) - 2;
      };
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
          set(i, j, pick());
      for (int k = 0; k < 4 * n; ++k) {
        const int i = static_cast<int>(rng() % static_cast<unsigned>(n));
        const int j = static_cast<int>(rng() % static_cast<unsigned>(n));
        if (i != j)
          set(i, j, pick());
      }
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          ASSERT_EQ(a.at(i, j), model[cell(i, j)]) << i << ", " << j;
      expectReadsAsModel(a, model);
    }
  }
}

} // namespace
} // namespace eulerkreis
