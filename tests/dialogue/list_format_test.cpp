// Tests for the bracket list form of lists and of the matrix.
#include "dialogue/list_format.h"

#include "dialogue/output.h"
#include "page_pieces.h"

#include <gtest/gtest.h>

namespace eulerkreis {
namespace {

using support::listText;

TEST(ListFormat, ItemsInBracketsSeparatedByCommaAndBlank) {
  // The cast comes before the multiplication, since the product, 46107636812237024259193, is
  // beyond 64 bits and would overflow as std::int64_t.
  const Int128 big = static_cast<Int128>(INT64_MAX) * 4999;
  EXPECT_EQ(listText({}), "[]");
  EXPECT_EQ(listText({2}), "[2]");
  EXPECT_EQ(listText({2, 2, 2}), "[2, 2, 2]");
  EXPECT_EQ(listText({-1, 0, 10}), "[-1, 0, 10]");
  EXPECT_EQ(listText({big, -big}),
            "[46107636812237024259193, -46107636812237024259193]");
  // Twice INT64_MIN is -2^64, so a negative item beyond 64 bits is written whole too.
  EXPECT_EQ(listText({static_cast<Int128>(INT64_MIN) * 2}),
            "[-18446744073709551616]");
}

std::string echoText(const Matrix &a) {
  return writtenText([&](Output &out) { putMatrixLists(out, a); });
}

TEST(ListFormat, MatrixOnOneLineThenEachRow) {
  // Without vertices the matrix line stands alone; with one vertex a row line already follows it.
  EXPECT_EQ(echoText(Matrix(0)), "[]\n");
  EXPECT_EQ(echoText(Matrix(1)), "[[0]]\n[0]\n");

  Matrix triangle(3);
  // Only entries above the diagonal are set; the expected rows below it, such as the 1 at (1, 0),
  // rely on set() mirroring them.
  triangle.set(0, 1, 1);
  triangle.set(0, 2, 1);
  triangle.set(1, 2, 1);
  EXPECT_EQ(echoText(triangle), "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]\n"
                                "[0, 1, 1]\n[1, 0, 1]\n[1, 1, 0]\n");

  // Values beyond a byte are kept whole, mirrored, and can be overwritten.
  Matrix wide(2);
  wide.set(0, 1, INT64_MIN);
  EXPECT_EQ(echoText(wide), "[[0, -9223372036854775808], "
                            "[-9223372036854775808, 0]]\n"
                            "[0, -9223372036854775808]\n"
                            "[-9223372036854775808, 0]\n");
  // Of these two, only -128 counts as wide (below -127), so 127 must replace a wide value in both
  // mirrored places.
  wide.set(0, 1, -128);
  wide.set(0, 1, 127);
  EXPECT_EQ(wide.at(1, 0), 127);
  wide.set(1, 0, -128);
  EXPECT_EQ(wide.at(0, 1), -128);
}

} // namespace
} // namespace eulerkreis
