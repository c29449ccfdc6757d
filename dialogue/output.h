//===- output.h - Buffered text output ----------------------------------===//
//
// The dialogue writes millions of short pieces (matrix entries, trail lines).
// One buffer, written out only when the program is about to wait for input
// or is done, keeps that cheap; a failed write is remembered, not ignored.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eulerkreis {

// Degrees are sums of up to 5000 typed 64-bit values, so they need more.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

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
  void putInt(std::int64_t value);
  void putInt128(Int128 value);

  // Writes out what is buffered. Returns false once any write has failed.
  bool flush();
  // True once a write has failed; later output is dropped.
  [[nodiscard]] bool failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 if none.
  [[nodiscard]] int error() const { return error_; }

private:
  static constexpr std::size_t kCapacity = 1 << 16;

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
