//===- output.cpp - Buffered text output --------------------------------===//
#include "dialogue/output.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace eulerkreis {

Output::Output(int fd) : fd_(fd), buf_(new char[kCapacity]) {}

Output::Output(std::string *sink) : sink_(sink), buf_(new char[kCapacity]) {}

Output::~Output() { delete[] buf_; }

void Output::putIntSlow(std::int64_t value) {
  char *at = reserve(24);
  at = std::to_chars(at, at + 24, value).ptr;
  used_ = static_cast<std::size_t>(at - buf_);
}

void Output::putInt128(Int128 value) {
  if (value >= INT64_MIN && value <= INT64_MAX) {
    putInt(static_cast<std::int64_t>(value));
    return;
  }
  // Digits from the back; the magnitude is taken unsigned so that the
  // smallest value does not overflow.
  UInt128 mag =
      value < 0 ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
  std::array<char, 48> digits{};
  char *end = digits.data() + digits.size();
  char *at = end;
  do {
    *--at = static_cast<char>('0' + static_cast<int>(mag % 10));
    mag /= 10;
  } while (mag != 0);
  if (value < 0)
    *--at = '-';
  put(std::string_view(at, static_cast<std::size_t>(end - at)));
}

void Output::putSlow(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kCapacity)
      drain();
    std::size_t n = std::min(text.size(), kCapacity - used_);
    text.copy(buf_ + used_, n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void Output::drain() {
  if (error_ != 0 || used_ == 0) {
    used_ = 0;
    return;
  }
  if (sink_ != nullptr) {
    sink_->append(buf_, used_);
    used_ = 0;
    return;
  }
  std::size_t done = 0;
  while (done < used_) {
    ssize_t n = ::write(fd_, buf_ + done, used_ - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

bool Output::flush() {
  drain();
  return error_ == 0;
}

} // namespace eulerkreis
