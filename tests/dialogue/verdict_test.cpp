// Tests for the degree list and the parity verdict.
#include "dialogue/verdict.h"

#include "dialogue/list_format.h"
#include "page_pieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace eulerkreis {
namespace {

// One matrix entry between vertices i and j. The cases list each pair once with i < j, yet its
// value counts towards the degrees of both: {0, 1, 3} alone gives [3, 3].
struct Entry {
  std::int32_t i, j;
  std::int64_t value;
};

// Builds each matrix, then checks the text of its degree list and the verdict drawn from that
// list. Only parity decides: two separate triangles still count as Circuit, because all six
// degrees are even.
TEST(Verdict, DegreesAndParity) {
  struct Case {
    const char *name;
    std::int32_t n;
    std::vector<Entry> entries;
    std::string_view degrees;
    VerdictKind kind;
    // How many degrees are odd: 0 goes with Circuit, 2 with Path and 4 or 6 with Neither. Negative
    // odd degrees count too, so -1 and -1 make a Path.
    std::int64_t anzahl;
  };
  using enum VerdictKind;
  const std::vector<Case> cases = {
      {"no vertices", 0, {}, "[]", Circuit, 0},
      {"one vertex", 1, {}, "[0]", Circuit, 0},
      {"triangle",
       3,
       {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}},
       "[2, 2, 2]",
       Circuit,
       0},
      {"path", 4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, "[1, 2, 2, 1]", Path, 2},
      {"star",
       4,
       {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}},
       "[3, 1, 1, 1]",
       Neither,
       4},
      {"K4",
       4,
       {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {1, 2, 1}, {1, 3, 1}, {2, 3, 1}},
       "[3, 3, 3, 3]",
       Neither,
       4},
      {"entry 2", 2, {{0, 1, 2}}, "[2, 2]", Circuit, 0},
      {"entry 3", 2, {{0, 1, 3}}, "[3, 3]", Path, 2},
      {"entry -1", 2, {{0, 1, -1}}, "[-1, -1]", Path, 2},
      {"two triangles",
       6,
       {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}, {3, 4, 1}, {3, 5, 1}, {4, 5, 1}},
       "[2, 2, 2, 2, 2, 2]",
       Circuit,
       0},
      {"six odd",
       6,
       {{0, 1, 1}, {2, 3, 1}, {4, 5, -3}},
       "[1, 1, 1, 1, -3, -3]",
       Neither,
       6},
      {"sum beyond 64 bits",
       3,
       {{0, 1, INT64_MAX}, {0, 2, INT64_MAX}, {1, 2, 1}},
       "[18446744073709551614, 9223372036854775808, 9223372036854775808]",
       Circuit,
       0},
      {"negative sum beyond 64 bits",
       3,
       {{0, 1, INT64_MIN}, {0, 2, INT64_MIN + 1}, {1, 2, 0}},
       "[-18446744073709551615, -9223372036854775808, "
       "-9223372036854775807]",
       Path,
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Matrix a(c.n);
    for (const Entry &e : c.entries)
      a.set(e.i, e.j, e.value);
    // Degrees need more than 64 bits: two entries of INT64_MAX at vertex 0 add up to
    // 18446744073709551614, which is even.
    const std::vector<Int128> g = degreeList(a);
    EXPECT_EQ(support::listText(g), c.degrees);
    const Verdict verdict = judge(g);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.anzahl, c.anzahl);
  }
}

} // namespace
} // namespace eulerkreis
