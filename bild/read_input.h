//===- read_input.h - The two input forms -------------------------------===//
//
// The picture program reads what a teacher already has for the dialogue:
//
//  - the dialogue's own input, one answer per line: the vertex count, the
//    entries of the upper triangle row by row, the answer to "Neuer
//    Graph?", and so on for each graph while the answer is "y";
//  - a saved session, the dialogue's standard output (`eulerkreis | tee
//    sitzung.txt`, where the typed numbers are missing, or a copy of the
//    terminal, where they follow the prompts).
//
// The first line tells them apart: a whole number starts the input form,
// "Anzahl der Knoten:" a session. A session is checked line by line
// against what the dialogue writes for its matrix (echo, degrees, verdict
// and trail), so a cut or edited file is reported rather than drawn.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eulerkreis::bild {

// Drawings are for graphs a person can read; larger ones are refused.
constexpr std::int64_t kMaxDrawnVertices = 60;
// More input than this cannot describe a graph of kMaxDrawnVertices.
constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

enum class InputForm { Typed, Session };

// One graph of the input.
struct Pass {
  Matrix a{0};           // no vertices for a count of 0 or less
  std::int64_t line = 0; // where the pass begins
};

struct ReadResult {
  InputForm form = InputForm::Typed;
  std::vector<Pass> passes;
  // Empty on success; otherwise one German line naming the line number,
  // such as: Zeile 3: keine ganze Zahl bei a( 0 , 2 ): "x".
  std::string error;
};

// Reads every graph of `text`. On an error `passes` holds the graphs read
// before it, which are not to be drawn.
ReadResult readInput(std::string_view text);

} // namespace eulerkreis::bild
