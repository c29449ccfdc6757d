//===- engine_module.cpp - The page's engine, exported ------------------===//
//
// Built only for WebAssembly, with practice_module.cpp, graph/, the
// dialogue's reading and writing and the page's own C++. The page writes
// the input (UTF-8) and the positions into the shared buffer and reads the
// answer's texts back through the module's memory.
//
//===----------------------------------------------------------------------===//
#include "bild/engine.h"

#include <cstdint>
#include <cstring>

extern "C" std::uint8_t *practiceBuffer(std::int32_t bytes);

namespace {

// A plain pointer: the module has no start-up code to run constructors.
eulerkreis::bild::EngineAnswer *answer = nullptr;

const std::string *part(std::int32_t which) {
  if (answer == nullptr)
    return nullptr;
  switch (which) {
  case 0:
    return &answer->error;
  case 1:
    return &answer->section;
  case 2:
    return &answer->facts;
  case 3:
    return &answer->svg;
  default:
    return nullptr;
  }
}

} // namespace

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Answers for graph `number` of the `bytes` bytes of input in the buffer,
// followed there by `points` pairs of 64-bit coordinates (x, y) when the
// caller places the vertices, with the SVG file when `svg` is not 0; the
// input's graph count, or -1 on an error.
EXPORT(engine_answer)
std::int32_t engineAnswer(std::int32_t bytes, std::int32_t number,
                          std::int32_t points, std::int32_t svg) {
  const std::size_t length = bytes < 0 ? 0 : static_cast<std::size_t>(bytes);
  const std::size_t count = points < 0 ? 0 : static_cast<std::size_t>(points);
  const std::uint8_t *b = practiceBuffer(
      static_cast<std::int32_t>(length + count * 2 * sizeof(double)));
  std::string input(reinterpret_cast<const char *>(b), length);
  std::vector<eulerkreis::bild::Point> at(count);
  for (std::size_t k = 0; k < count; ++k) {
    double xy[2];
    std::memcpy(xy, b + length + k * sizeof xy, sizeof xy);
    at[k] = {xy[0], xy[1]};
  }
  delete answer;
  answer = new eulerkreis::bild::EngineAnswer(
      eulerkreis::bild::answerFor(input, number, at, svg != 0));
  return answer->error.empty() ? answer->graphs : -1;
}

// The last answer's error line (0), section (1), facts (2) or drawing as
// an SVG file (3) in the
// buffer; its length in bytes.
EXPORT(engine_text) std::int32_t engineText(std::int32_t which) {
  const std::string *text = part(which);
  if (text == nullptr)
    return 0;
  std::uint8_t *b = practiceBuffer(static_cast<std::int32_t>(text->size()));
  std::memcpy(b, text->data(), text->size());
  return static_cast<std::int32_t>(text->size());
}
