//===- practice_module.cpp - The practice mode's WebAssembly exports ----===//
//
// Built only for WebAssembly (bild/CMakeLists.txt), with graph/ and
// practice.cpp, and embedded in the page. The page writes into the buffer
// and reads from it through the module's memory; every call answers with
// graph/'s own code through Practice.
//
//===----------------------------------------------------------------------===//
#include "bild/practice.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Plain pointers: the module has no start-up code to run constructors.
eulerkreis::Practice *practice = nullptr;
std::vector<std::uint8_t> *buffer = nullptr;

std::uint8_t *room(std::size_t bytes) {
  if (buffer == nullptr)
    buffer = new std::vector<std::uint8_t>();
  if (buffer->size() < bytes)
    buffer->resize(bytes);
  return buffer->data();
}

} // namespace

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Room for `bytes` bytes, where the page writes and the module answers.
EXPORT(practice_buffer) std::uint8_t *practiceBuffer(std::int32_t bytes) {
  return room(static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
}

// A new walk on n vertices, the upper triangle's bits in the buffer; the
// walk's start vertex.
EXPORT(practice_begin) std::int32_t practiceBegin(std::int32_t n) {
  std::size_t bits =
      n > 1 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2
            : 0;
  std::uint8_t *b = room(bits);
  std::vector<std::uint8_t> upper(b, b + bits);
  delete practice;
  practice = new eulerkreis::Practice(n, std::move(upper));
  return practice->start();
}

EXPORT(practice_step)
std::int32_t practiceStep(std::int32_t u, std::int32_t v) {
  return practice != nullptr && practice->step(u, v) ? 1 : 0;
}

EXPORT(practice_back) std::int32_t practiceBack() {
  return practice != nullptr && practice->back() ? 1 : 0;
}

// 1 allowed, 0 refused, -1 no such edge.
EXPORT(practice_may) std::int32_t practiceMay(std::int32_t u, std::int32_t v) {
  if (practice == nullptr)
    return -1;
  std::optional<bool> answer = practice->may(u, v);
  return answer ? (*answer ? 1 : 0) : -1;
}

EXPORT(practice_choice) std::int32_t practiceChoice(std::int32_t u) {
  return practice != nullptr ? practice->choice(u) : -1;
}

// The sides of u-v in the buffer, one byte a vertex (Practice::parts).
EXPORT(practice_parts)
std::uint8_t *practiceParts(std::int32_t u, std::int32_t v) {
  if (practice == nullptr)
    return room(0);
  std::vector<std::uint8_t> side = practice->parts(u, v);
  std::uint8_t *b = room(side.size());
  std::memcpy(b, side.data(), side.size());
  return b;
}

// u's remaining neighbours in list order, as 32-bit numbers in the buffer;
// their count.
EXPORT(practice_list) std::int32_t practiceList(std::int32_t u) {
  if (practice == nullptr)
    return 0;
  std::vector<std::int32_t> l = practice->list(u);
  std::uint8_t *b = room(l.size() * sizeof(std::int32_t));
  std::memcpy(b, l.data(), l.size() * sizeof(std::int32_t));
  return static_cast<std::int32_t>(l.size());
}
