//===- output.h - Buffered text output ----------------------------------===//
//
// The dialogue writes millions of short pieces (matrix entries, trail lines).
// One buffer, written out only when the program is about to wait for input
// or is done, keeps that cheap; a failed write is remembered, not ignored.
//
// Every number goes through one decimal writer, for 32-, 64- and 128-bit
// values alike: digits in pairs from a 200-byte table, from the back.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace eulerkreis {

// Degrees are sums of up to 5000 typed 64-bit values, so they need more.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// The unsigned type of the same width (std::make_unsigned does not know
// the 128-bit type in strict mode).
template <class T> struct Unsigned { using Type = std::make_unsigned_t<T>; };
template <> struct Unsigned<Int128> { using Type = UInt128; };

class Output {
public:
  // Bytes held before they are written out.
  static constexpr std::size_t kCapacity = 1 << 16;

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
  // Any integer in decimal, with a minus sign when negative.
  void putInt(std::int64_t value) { putDecimal(value); }
  void putInt128(Int128 value) { putDecimal(value); }
  // The trail line "u -> v" and its line break.
  void putEdgeLine(std::int32_t u, std::int32_t v) {
    char *at = reserve(kEdgeLineRoom);
    at = writeDecimal(at, u);
    std::copy_n(" -> ", 4, at);
    at = writeDecimal(at + 4, v);
    *at++ = '\n';
    used_ = static_cast<std::size_t>(at - buf_);
  }

  // Writes out what is buffered. Returns false once any write has failed.
  [[nodiscard]] bool flush();
  // True once a write has failed; later output is dropped.
  [[nodiscard]] bool failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 if none.
  [[nodiscard]] int error() const { return error_; }

private:
  // The most bytes one number takes: 39 digits and a sign.
  static constexpr std::size_t kNumberRoom = 40;
  // Two 32-bit numbers, the arrow and the line break.
  static constexpr std::size_t kEdgeLineRoom = 2 * 11 + 4 + 1;
  // "00" to "99".
  static constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t v = 0; v < 100; ++v) {
      pairs[2 * v] = static_cast<char>('0' + v / 10);
      pairs[2 * v + 1] = static_cast<char>('0' + v % 10);
    }
    return pairs;
  }();

  template <class T> static unsigned digitCount(T magnitude) {
    unsigned count = 1;
    for (;;) {
      if (magnitude < 10)
        return count;
      if (magnitude < 100)
        return count + 1;
      if (magnitude < 1000)
        return count + 2;
      if (magnitude < 10000)
        return count + 3;
      magnitude /= 10000;
      count += 4;
    }
  }
  // Writes `value` at `at` (room for kNumberRoom bytes); returns the end.
  template <class T> static char *writeDecimal(char *at, T value) {
    using U = typename Unsigned<T>::Type;
    // The magnitude taken unsigned, so that the smallest value has one.
    U magnitude = static_cast<U>(value);
    if (value < 0) {
      *at++ = '-';
      magnitude = static_cast<U>(0) - magnitude;
    }
    char *end = at + digitCount(magnitude);
    char *p = end;
    while (magnitude >= 100) {
      auto pair = static_cast<std::size_t>(magnitude % 100) * 2;
      magnitude /= 100;
      p -= 2;
      std::memcpy(p, kPairs.data() + pair, 2);
    }
    if (magnitude >= 10) {
      std::memcpy(p - 2,
                  kPairs.data() + static_cast<std::size_t>(magnitude) * 2, 2);
    } else {
      p[-1] = static_cast<char>('0' + static_cast<int>(magnitude));
    }
    return end;
  }
  template <class T> void putDecimal(T value) {
    char *at = reserve(kNumberRoom);
    used_ = static_cast<std::size_t>(writeDecimal(at, value) - buf_);
  }

  void putSlow(std::string_view text);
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
