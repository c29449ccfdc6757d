//===- whole_number.h - Reading whole numbers ---------------------------===//
//
// A whole number is typed as: optional white space, an optional sign, decimal
// digits (a single underscore may stand between two digits), optional white
// space. Only ASCII digits count. The value must fit a signed 64-bit
// integer. The parser takes its text in pieces so that a line of any length
// is checked in constant memory.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eulerkreis {

enum class NumberStatus {
  Ok,
  Malformed,  // not of the accepted form (empty, junk, 3.0, 0x10, ...)
  OutOfRange, // the accepted form, but beyond the 64-bit range
};

struct NumberResult {
  NumberStatus status = NumberStatus::Malformed;
  // The value when Ok; when OutOfRange, the bound on the side it lies
  // beyond (INT64_MAX or INT64_MIN); otherwise 0.
  std::int64_t value = 0;
};

class WholeNumberParser {
public:
  // Takes the next piece of the line.
  void feed(std::string_view piece);
  // The verdict on everything fed so far.
  [[nodiscard]] NumberResult finish() const;

private:
  enum class State { Lead, Sign, Digits, Underscore, Trail, Bad };
  State state_ = State::Lead;
  bool negative_ = false;
  bool overflow_ = false;
  std::uint64_t magnitude_ = 0;
};

// Parses one whole line at once.
NumberResult parseWholeNumber(std::string_view line);

// Keeps the start of a line for an error message: at most `kShown` bytes,
// and whether more followed.
class LinePreview {
public:
  static constexpr std::size_t kShown = 40;
  void feed(std::string_view piece);
  // The kept text in double quotes, with control characters, quotes,
  // backslashes and non-ASCII bytes escaped, and "..." after a cut.
  [[nodiscard]] std::string quoted() const;

private:
  // A plain array: every line read passes through here.
  std::array<char, kShown> head_{};
  std::size_t size_ = 0;
  bool cut_ = false;
};

// A whole line (or a name) as an error message shows it: LinePreview's
// quoted form.
std::string quoteLine(std::string_view line);

} // namespace eulerkreis
