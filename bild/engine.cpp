//===- engine.cpp - The page's engine -----------------------------------===//
#include "bild/engine.h"

#include "bild/facts.h"
#include "bild/picture.h"
#include "bild/program.h"
#include "bild/section.h"
#include "bild/svg.h"
#include "bild/texts.h"
#include "dialogue/read_input.h"

namespace eulerkreis::bild {

EngineAnswer answerFor(std::string_view input, std::int32_t number,
                       const std::vector<Point> &at, bool withSvg) {
  EngineAnswer answer;
  if (input.size() > kMaxInputBytes) {
    answer.error = text::fill(text::kInputTooLarge,
                              {std::to_string(kMaxInputBytes >> 20)});
    return answer;
  }
  ReadResult read = readInput(input, kMaxDrawnVertices);
  if (!read.error.empty()) {
    answer.error = read.error;
    return answer;
  }
  answer.graphs = static_cast<std::int32_t>(read.passes.size());
  if (number < 1 || number > answer.graphs)
    return answer;
  Picture p = makePicture(
      std::move(read.passes[static_cast<std::size_t>(number - 1)]), number);
  // The editor asks again at every change, mostly with the vertices where
  // they were: the lines that stay keep their routes. A plain pointer, as
  // the module has no start-up code to run constructors.
  static Layout *last = nullptr;
  if (last == nullptr)
    last = new Layout;
  Layout layout;
  if (at.size() == static_cast<std::size_t>(p.vertexCount()) && !at.empty())
    layOutAt(p.a, at, layout, last);
  else if (p.vertexCount() > 0)
    layOutOnCircle(p.a, layout);
  else
    layout.width = layout.height = 2 * kVertexRadius;
  appendSection(answer.section, p, layout);
  *last = layout;
  answer.facts = walkFacts(p);
  if (withSvg) {
    answer.svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    appendSvg(answer.svg, p, layout, SvgMode::File);
  }
  return answer;
}

} // namespace eulerkreis::bild
