//===- verdict.cpp - Degree list and parity verdict ---------------------===//
#include "dialogue/verdict.h"

#include "dialogue/list_format.h"
#include "dialogue/output.h"

namespace eulerkreis {

std::vector<Int128> degreeList(const Matrix &a) {
  std::vector<Int128> g(static_cast<std::size_t>(a.size()));
  for (std::int32_t i = 0; i < a.size(); ++i) {
    Int128 sum = 0;
    for (std::int32_t j = 0; j < a.size(); ++j)
      sum += a.at(i, j);
    g[static_cast<std::size_t>(i)] = sum;
  }
  return g;
}

std::int64_t countOdd(const std::vector<Int128> &g) {
  std::int64_t anzahl = 0;
  for (Int128 d : g)
    anzahl += (d % 2 != 0) ? 1 : 0;
  return anzahl;
}

std::int64_t writeDegreesAndVerdict(Output &out, const Matrix &a) {
  std::vector<Int128> g = degreeList(a);
  out.put("Knotengrade:\n");
  putList(out, g);
  out.put('\n');
  std::int64_t anzahl = countOdd(g);
  if (anzahl == 0) {
    out.put("Der Grad jedes Knotens ist geradzahlig,\n"
            "folglich hat der Graph einen Eulerkreis.\n"
            "\n"
            "Eulerkreis:\n");
  } else if (anzahl == 2) {
    out.put("Der Grad von genau zwei Knoten ist ungerade,\n"
            "folglich besitzt der Graph einen Eulerweg,\n"
            "aber keinen Eulerkreis.\n"
            "\n"
            "Eulerweg:\n");
  } else {
    out.put("Da  ");
    out.putInt(anzahl);
    out.put("  Knoten einen ungeraden Grad haben,\n"
            "besitzt der Graph weder einen Eulerkreis noch einen Eulerweg.\n");
  }
  return anzahl;
}

} // namespace eulerkreis
