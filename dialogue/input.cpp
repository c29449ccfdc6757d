//===- input.cpp - Line input -------------------------------------------===//
#include "dialogue/input.h"

#include "dialogue/output.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace eulerkreis {

Input::Input(int fd, Output &flushFirst)
    : fd_(fd), flushFirst_(&flushFirst), buf_(new char[kCapacity]), pos_(buf_),
      end_(buf_) {}

Input::Input(std::string_view data)
    : pos_(data.data()), end_(data.data() + data.size()) {}

Input::~Input() { delete[] buf_; }

bool Input::skipByteOrderMark() {
  atStart_ = false;
  // Only what the first read brought is looked at: waiting for more bytes
  // would hang a terminal whose user typed a short first line.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (std::string_view(pos_, static_cast<std::size_t>(end_ - pos_))
          .starts_with(kMark)) {
    pos_ += kMark.size();
    if (pos_ == end_)
      return refill();
  }
  return true;
}

bool Input::refill() {
  if (buf_ == nullptr || error_ != 0)
    return false;
  // Waiting for the user is about to happen (or the pipe is drained), so the
  // prompt has to be visible now.
  // A failed write is remembered there; the caller checks it after the read.
  static_cast<void>(flushFirst_->flush());
  for (;;) {
    ssize_t n = ::read(fd_, buf_, kCapacity);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      error_ = errno;
      return false;
    }
    pos_ = buf_;
    end_ = buf_ + n;
    return n > 0;
  }
}

} // namespace eulerkreis
