// Tests for the degree list and the parity verdict.
#include "dialogue/verdict.h"

#include "dialogue/output.h"

#include <gtest/gtest.h>

namespace eulerkreis {
namespace {

struct Entry {
  std::int32_t i, j;
  std::int64_t value;
};

constexpr std::string_view kCircuit =
    "Der Grad jedes Knotens ist geradzahlig,\n"
    "folglich hat der Graph einen Eulerkreis.\n\nEulerkreis:\n";
constexpr std::string_view kPath =
    "Der Grad von genau zwei Knoten ist ungerade,\n"
    "folglich besitzt der Graph einen Eulerweg,\n"
    "aber keinen Eulerkreis.\n\nEulerweg:\n";

TEST(Verdict, DegreesAndVerdictLines) {
  struct Case {
    const char *name;
    std::int32_t n;
    std::vector<Entry> entries;
    std::string_view degrees;
    std::int64_t anzahl;
    std::string verdict;
  };
  const std::string neither4 =
      "Da  4  Knoten einen ungeraden Grad haben,\n"
      "besitzt der Graph weder einen Eulerkreis noch einen Eulerweg.\n";
  const Case cases[] = {
      {"no vertices", 0, {}, "[]", 0, std::string(kCircuit)},
      {"one vertex", 1, {}, "[0]", 0, std::string(kCircuit)},
      {"triangle",
       3,
       {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}},
       "[2, 2, 2]",
       0,
       std::string(kCircuit)},
      {"path",
       4,
       {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}},
       "[1, 2, 2, 1]",
       2,
       std::string(kPath)},
      {"star",
       4,
       {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}},
       "[3, 1, 1, 1]",
       4,
       neither4},
      {"K4",
       4,
       {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {1, 2, 1}, {1, 3, 1}, {2, 3, 1}},
       "[3, 3, 3, 3]",
       4,
       neither4},
      {"entry 2", 2, {{0, 1, 2}}, "[2, 2]", 0, std::string(kCircuit)},
      {"entry 3", 2, {{0, 1, 3}}, "[3, 3]", 2, std::string(kPath)},
      {"entry -1", 2, {{0, 1, -1}}, "[-1, -1]", 2, std::string(kPath)},
      {"two triangles",
       6,
       {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}, {3, 4, 1}, {3, 5, 1}, {4, 5, 1}},
       "[2, 2, 2, 2, 2, 2]",
       0,
       std::string(kCircuit)},
      {"six odd",
       6,
       {{0, 1, 1}, {2, 3, 1}, {4, 5, -3}},
       "[1, 1, 1, 1, -3, -3]",
       6,
       "Da  6  Knoten einen ungeraden Grad haben,\n"
       "besitzt der Graph weder einen Eulerkreis noch einen Eulerweg.\n"},
      {"sum beyond 64 bits",
       3,
       {{0, 1, INT64_MAX}, {0, 2, INT64_MAX}, {1, 2, 1}},
       "[18446744073709551614, 9223372036854775808, 9223372036854775808]",
       0,
       std::string(kCircuit)},
      {"negative sum beyond 64 bits",
       3,
       {{0, 1, INT64_MIN}, {0, 2, INT64_MIN + 1}, {1, 2, 0}},
       "[-18446744073709551615, -9223372036854775808, "
       "-9223372036854775807]",
       2,
       std::string(kPath)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Matrix a(c.n);
    for (const Entry &e : c.entries)
      a.set(e.i, e.j, e.value);
    std::string text;
    std::int64_t anzahl = 0;
    {
      Output out(&text);
      anzahl = writeDegreesAndVerdict(out, a);
      out.flush();
    }
    EXPECT_EQ(anzahl, c.anzahl);
    EXPECT_EQ(text,
              "Knotengrade:\n" + std::string(c.degrees) + "\n" + c.verdict);
  }
}

} // namespace
} // namespace eulerkreis
