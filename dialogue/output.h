//===- output.h - Buffered text output ----------------------------------===//
//
// The dialogue writes millions of short pieces (matrix entries, trail lines).
// One buffer, written out only when the program is about to wait for input
// or is done, keeps that cheap; a failed write is remembered, not ignored.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eulerkreis {

// Degrees are sums of up to 5000 typed 64-bit values, so they need more.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// "0000" to "9999", four digits each.
inline constexpr std::array<char, 40000> kDigits4 = [] {
  std::array<char, 40000> text{};
  for (std::size_t v = 0; v < 10000; ++v) {
    text[4 * v] = static_cast<char>('0' + v / 1000);
    text[4 * v + 1] = static_cast<char>('0' + v / 100 % 10);
    text[4 * v + 2] = static_cast<char>('0' + v / 10 % 10);
    text[4 * v + 3] = static_cast<char>('0' + v % 10);
  }
  return text;
}();

class Output {
public:
  // Writes to the file descriptor `fd` (standard output in the program).
  explicit Output(int fd);
  // Collects everything in `sink` (tests, fuzzing).
  explicit Output(std::string *sink);
  ~Output();
  Output(const Output &) = delete;
  Output &operator=(const Output &) = delete;

  void put(std::string_view text) {
    if (text.size() > kCapacity - used_) {
      putSlow(text);
      return;
    }
    text.copy(buf_ + used_, text.size());
    used_ += text.size();
  }
  void put(char c) {
    if (used_ == kCapacity)
      drain();
    buf_[used_++] = c;
  }
  // The trail line "u -> v" and its line break, for vertex numbers below
  // 10000 (the dialogue accepts at most 5000 vertices).
  void putEdgeLine(std::int32_t u, std::int32_t v) {
    if (u < 0 || v < 0 || u >= 10000 || v >= 10000) {
      putInt(u);
      put(" -> ");
      putInt(v);
      put('\n');
      return;
    }
    char *at = reserve(14);
    at = putSmall(at, u);
    at[0] = ' ';
    at[1] = '-';
    at[2] = '>';
    at[3] = ' ';
    at = putSmall(at + 4, v);
    *at++ = '\n';
    used_ = static_cast<std::size_t>(at - buf_);
  }

  void putInt(std::int64_t value) {
    // Vertex numbers, the bulk of all numbers written, are below 10000.
    if (value >= 0 && value < 10000 && kCapacity - used_ >= 4) {
      used_ = static_cast<std::size_t>(
          putSmall(buf_ + used_, static_cast<std::int32_t>(value)) - buf_);
      return;
    }
    putIntSlow(value);
  }
  void putInt128(Int128 value);

  // Writes out what is buffered. Returns false once any write has failed.
  bool flush();
  // True once a write has failed; later output is dropped.
  [[nodiscard]] bool failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 if none.
  [[nodiscard]] int error() const { return error_; }

private:
  static constexpr std::size_t kCapacity = 1 << 16;

  // Writes 0 <= value < 10000 at `at`; returns the end.
  static char *putSmall(char *at, std::int32_t value) {
    std::size_t len = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
    const char *digits =
        kDigits4.data() + 4 * static_cast<std::size_t>(value) + (4 - len);
    for (std::size_t k = 0; k < len; ++k)
      at[k] = digits[k];
    return at + len;
  }
  void putSlow(std::string_view text);
  void putIntSlow(std::int64_t value);

  void drain();
  char *reserve(std::size_t n) {
    if (n > kCapacity - used_)
      drain();
    return buf_ + used_;
  }

  int fd_ = -1;
  std::string *sink_ = nullptr;
  int error_ = 0;
  std::size_t used_ = 0;
  char *buf_;
};

} // namespace eulerkreis
