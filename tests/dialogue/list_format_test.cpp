// Tests for the bracket list form and the matrix echo.
#include "dialogue/list_format.h"

#include "dialogue/output.h"

#include <gtest/gtest.h>

namespace eulerkreis {
namespace {

std::string listText(std::vector<Int128> items) {
  std::string text;
  {
    Output out(&text);
    putList(out, items);
    out.flush();
  }
  return text;
}

TEST(ListFormat, Items) {
  const Int128 big = static_cast<Int128>(INT64_MAX) * 4999;
  EXPECT_EQ(listText({}), "[]");
  EXPECT_EQ(listText({2}), "[2]");
  EXPECT_EQ(listText({2, 2, 2}), "[2, 2, 2]");
  EXPECT_EQ(listText({-1, 0, 10}), "[-1, 0, 10]");
  EXPECT_EQ(listText({big, -big}),
            "[46107636812237024259193, -46107636812237024259193]");
  EXPECT_EQ(listText({static_cast<Int128>(INT64_MIN) * 2}),
            "[-18446744073709551616]");
}

std::string echoText(const Matrix &a) {
  std::string text;
  Output out(&text);
  putMatrixEcho(out, a);
  out.flush();
  return text;
}

TEST(ListFormat, MatrixEcho) {
  EXPECT_EQ(echoText(Matrix(0)), "Adjazenzmatrix:\n[]\n");
  EXPECT_EQ(echoText(Matrix(1)), "Adjazenzmatrix:\n[[0]]\n[0]\n");

  Matrix triangle(3);
  triangle.set(0, 1, 1);
  triangle.set(0, 2, 1);
  triangle.set(1, 2, 1);
  EXPECT_EQ(echoText(triangle), "Adjazenzmatrix:\n"
                                "[[0, 1, 1], [1, 0, 1], [1, 1, 0]]\n"
                                "[0, 1, 1]\n[1, 0, 1]\n[1, 1, 0]\n");

  // Values beyond a byte are kept whole, mirrored, and can be overwritten.
  Matrix wide(2);
  wide.set(0, 1, INT64_MIN);
  EXPECT_EQ(echoText(wide), "Adjazenzmatrix:\n"
                            "[[0, -9223372036854775808], "
                            "[-9223372036854775808, 0]]\n"
                            "[0, -9223372036854775808]\n"
                            "[-9223372036854775808, 0]\n");
  wide.set(0, 1, -128);
  wide.set(0, 1, 127);
  EXPECT_EQ(wide.at(1, 0), 127);
  wide.set(1, 0, -128);
  EXPECT_EQ(wide.at(0, 1), -128);
}

TEST(Output, LongTextAndBufferBoundaries) {
  std::string text;
  std::string expected;
  {
    Output out(&text);
    const std::string chunk(100000, 'a');
    for (int k = 0; k < 3; ++k) {
      out.put(chunk);
      out.putInt(-k);
      out.put('\n');
      expected += chunk + std::to_string(-k) + "\n";
    }
    EXPECT_TRUE(out.flush());
  }
  EXPECT_EQ(text, expected);
}

} // namespace
} // namespace eulerkreis
