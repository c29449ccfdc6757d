//===- page.cpp - Every text the dialogue shows -------------------------===//
#include "dialogue/page.h"

#include "dialogue/list_format.h"

namespace eulerkreis {

void putCountPrompt(Output &out) { out.put("Anzahl der Knoten: "); }

void putEntryPrompt(Output &out, std::int32_t i, std::int32_t j) {
  out.put("a( ");
  out.putInt(i);
  out.put(" , ");
  out.putInt(j);
  out.put(" ) = ");
}

void putMatrixEcho(Output &out, const Matrix &a) {
  out.put("Adjazenzmatrix:\n");
  putMatrixLists(out, a);
}

void putDegrees(Output &out, std::span<const Int128> g) {
  out.put("Knotengrade:\n");
  putList(out, g);
  out.put('\n');
}

void putVerdict(Output &out, const Verdict &verdict) {
  switch (verdict.kind) {
  case VerdictKind::Circuit:
    out.put("Der Grad jedes Knotens ist geradzahlig,\n"
            "folglich hat der Graph einen Eulerkreis.\n");
    return;
  case VerdictKind::Path:
    out.put("Der Grad von genau zwei Knoten ist ungerade,\n"
            "folglich besitzt der Graph einen Eulerweg,\n"
            "aber keinen Eulerkreis.\n");
    return;
  case VerdictKind::Neither:
    out.put("Da  ");
    out.putInt(verdict.anzahl);
    out.put("  Knoten einen ungeraden Grad haben,\n"
            "besitzt der Graph weder einen Eulerkreis noch einen Eulerweg.\n");
    return;
  }
}

void putTrailHeading(Output &out, VerdictKind kind) {
  out.put(kind == VerdictKind::Circuit ? "\nEulerkreis:\n\n"
                                       : "\nEulerweg:\n\n");
}

void putTrailLine(Output &out, std::int32_t u, std::int32_t v) {
  out.putEdgeLine(u, v);
}

void putClosingQuestion(Output &out) { out.put("\n\nNeuer Graph? <y> <n> "); }

void putAfterAnswer(Output &out) { out.put("\n\n"); }

std::string countPromptName() { return "Anzahl der Knoten"; }

std::string entryPromptName(std::int32_t i, std::int32_t j) {
  return "a( " + std::to_string(i) + " , " + std::to_string(j) + " )";
}

std::string closingQuestionName() { return "Neuer Graph?"; }

} // namespace eulerkreis
