//===- output.cpp - Buffered text output --------------------------------===//
#include "dialogue/output.h"

#include <cerrno>
#include <unistd.h>

namespace eulerkreis {

Output::Output(int fd) : fd_(fd), buf_(new char[kCapacity]) {}

Output::Output(std::string *sink) : sink_(sink), buf_(new char[kCapacity]) {}

// Does not write out what is still buffered; flush() has to be called before.
Output::~Output() { delete[] buf_; }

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

// Leaves the buffer empty in every case, even after an error, so callers can rely on having room.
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
  // A write may take only part of the bytes, so the loop goes on from `done`. A result of 0 counts
  // as EIO, or the loop might never end.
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
