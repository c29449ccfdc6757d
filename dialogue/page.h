//===- page.h - The dialogue's page, piece by piece ----------------------===//
//
// The prompts, headings and sentences of a pass, in the order a pass shows
// them, and the names of the prompts that error messages use. The words
// come from texts.def; here is where each goes and which numbers stand
// between them.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"
#include "dialogue/output.h"
#include "dialogue/verdict.h"

#include <cstdint>
#include <span>
#include <string>

namespace eulerkreis {

// "Anzahl der Knoten: "
void putCountPrompt(Output &out);
// "a( i , j ) = "
void putEntryPrompt(Output &out, std::int32_t i, std::int32_t j);
// The heading "Adjazenzmatrix:", the matrix on one line, then each row.
void putMatrixEcho(Output &out, const Matrix &a);
// The heading "Knotengrade:" and the degree list.
void putDegrees(Output &out, std::span<const Int128> g);
// The lines saying what the parity of the degrees allows.
void putVerdict(Output &out, const Verdict &verdict);
// For a circuit or a path: an empty line, its heading, an empty line; the
// trail lines follow.
void putTrailHeading(Output &out, VerdictKind kind);
// "u -> v"
void putTrailLine(Output &out, std::int32_t u, std::int32_t v);
// Two empty lines, then "Neuer Graph? <y> <n> ".
void putClosingQuestion(Output &out);
// The two line breaks after the answer.
void putAfterAnswer(Output &out);

// The prompts as error messages name them.
std::string countPromptName();
std::string entryPromptName(std::int32_t i, std::int32_t j);
std::string closingQuestionName();

// What a pass writes after its entries, up to the closing question: the
// echo of the matrix, the degree list and the verdict, and for a circuit
// or a path the trail. A saved session is checked against it.
void putPassResult(Output &out, const Matrix &a);
// The same, dropping the matrix before the trail's graph is built.
void putPassResult(Output &out, Matrix &&a);

} // namespace eulerkreis
