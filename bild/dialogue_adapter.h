//===- dialogue_adapter.h - What the picture takes from the dialogue ----===//
//
// The picture shows numbers, the degree list and the verdict exactly as the
// dialogue reads and writes them. Every call into the dialogue's library is
// in dialogue_adapter.cpp, so that a change there is met in one place.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eulerkreis::bild {

enum class NumberKind {
  Ok,
  Malformed,  // not a whole number in the dialogue's form
  OutOfRange, // a whole number beyond the signed 64-bit range
};

struct WholeNumber {
  NumberKind kind = NumberKind::Malformed;
  std::int64_t value = 0;
};

// Reads one line as the dialogue reads a vertex count or an entry.
WholeNumber readWholeNumber(std::string_view line);

// The line as the dialogue shows it in an error: in double quotes, control
// characters and non-ASCII bytes as \xNN, cut after 40 bytes with "...".
std::string quoteLine(std::string_view line);

// An n-by-n matrix as typed, row by row (n * n entries).
struct TypedMatrix {
  std::int32_t n = 0;
  std::vector<std::int64_t> entries;

  [[nodiscard]] std::int64_t at(std::int32_t i, std::int32_t j) const {
    return entries[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) +
                   static_cast<std::size_t>(j)];
  }
};

// What the dialogue writes after the entries of a pass, as lines without
// their line breaks.
struct DialogueLines {
  // "Adjazenzmatrix:", the matrix on one line, one line per row.
  std::vector<std::string> echo;
  // "Knotengrade:", the degree list and the verdict lines; for a circuit
  // or a path the last one is the heading "Eulerkreis:" or "Eulerweg:".
  std::vector<std::string> verdict;
  // Each vertex's degree in decimal (row sums can exceed 64 bits).
  std::vector<std::string> degrees;
  // The number of odd degrees; the trail is walked for 0 and 2 only.
  std::int64_t anzahl = 0;
};

DialogueLines dialogueLines(const TypedMatrix &a);

// The dialogue's prompts and headings as a saved session shows them,
// without the blank that ends a prompt: "Anzahl der Knoten:",
// "Adjazenzmatrix:", "Neuer Graph? <y> <n>".
struct SessionTexts {
  std::string countPrompt;
  std::string echoHeading;
  std::string answerPrompt;
};
const SessionTexts &sessionTexts();

// The names error messages give the prompts, as the dialogue's own:
// "Anzahl der Knoten", "a( 0 , 1 )".
std::string countName();
std::string entryName(std::int32_t i, std::int32_t j);

} // namespace eulerkreis::bild
