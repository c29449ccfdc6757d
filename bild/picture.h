//===- picture.h - What one drawing shows -------------------------------===//
//
// Everything the page and the SVG show about one graph, worked out once:
// the dialogue's degree list and verdict, the lines to draw, the walk with
// the rule's refusals, and the notes on edges the walk leaves. The facts
// come first (makePicture); the notes are sentences of texts.def filled
// with those facts (writeNotes). Nothing here is text from the input.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/dialogue_lines.h"
#include "bild/walk.h"
#include "dialogue/read_input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eulerkreis::bild {

// A line of the drawing: an edge (entry 1) or another entry other than 0.
struct DrawnLine {
  std::int32_t u = 0; // u < v
  std::int32_t v = 0;
  std::int64_t value = 1;
  std::int32_t order = 0; // 1 for the first edge walked; 0 if never walked
  [[nodiscard]] bool isEdge() const { return value == 1; }
};

// What is true of the graph the walk uses, the edges (entries equal to 1),
// beside the dialogue's verdict, which counts every entry at its value.
struct Truth {
  enum class Kind {
    NoEdges, // not a single edge
    Circuit, // connected apart from isolated vertices, no odd edge count
    Path,    // connected so, exactly two odd edge counts
    Parts,   // the edges lie in more than one part
    ManyOdd, // connected so, four or more odd edge counts
  };
  Kind kind = Kind::NoEdges;
  std::int32_t parts = 0;             // parts holding edges
  std::vector<std::int32_t> oddEdges; // vertices with an odd edge count
  std::vector<std::int32_t> edges;    // edge count of each vertex
  friend bool operator==(const Truth &, const Truth &) = default;
};

Truth truthOf(const Matrix &a);

// Whether the verdict says what is true of the edges: the same kind, and
// for a path the same two ends. A graph without edges agrees with every
// verdict but a path.
bool verdictAgrees(const Truth &truth, const DialogueLines &dialogue);

struct Picture {
  std::int32_t number = 1; // the graph's place in the input, from 1
  Matrix a{0};
  DialogueLines dialogue;
  Walk walk;            // empty unless dialogue.walks()
  std::int32_t end = 0; // where the walk ends
  std::vector<DrawnLine> lines;
  Truth truth;
  // German sentences: where the walk starts; where the verdict and the
  // edges disagree, what the verdict's rule is, what is true, and the edges
  // the walk leaves (empty where they agree); other notes.
  std::string startNote;
  std::vector<std::string> truthNotes;
  std::vector<std::string> notes;

  [[nodiscard]] std::int32_t vertexCount() const { return a.size(); }
  [[nodiscard]] std::int32_t edgeCount() const;
  // Whether the page steps through a walk: a trail verdict on vertices.
  [[nodiscard]] bool steps() const { return dialogue.walks() && a.size() > 0; }
};

Picture makePicture(Pass pass, std::int32_t number);

// "0 - 1", "0 - 1 und 2 - 3", "0 - 1, 0 - 2 und 2 - 3".
std::string listEdges(const std::vector<DrawnLine> &lines);

} // namespace eulerkreis::bild
