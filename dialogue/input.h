//===- input.h - Line input ---------------------------------------------===//
//
// Reads standard input line by line without ever holding a whole line: a
// pasted line of hundreds of megabytes reaches the caller in pieces. Before
// the program would wait for more bytes, everything written so far is
// flushed, so every prompt is on the screen when the user is asked.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <string_view>

namespace eulerkreis {

class Output;

class Input {
public:
  // Reads the file descriptor `fd`; flushes `flushFirst` before each read
  // that may block.
  Input(int fd, Output &flushFirst);
  // Reads from memory (tests, fuzzing); nothing ever blocks.
  explicit Input(std::string_view data);
  ~Input();
  Input(const Input &) = delete;
  Input &operator=(const Input &) = delete;

  // Hands the next line to `piece` in one or more pieces, without its line
  // ending: LF, or CR LF. A CR elsewhere is part of the line. A last line
  // without a line ending is still a line. Returns false at the end of
  // input (no byte left) or on a read error (see error()).
  //
  // A UTF-8 byte-order mark at the very start of the input (as some editors
  // save a file) is not part of the first line.
  template <class F> bool readLine(F &&piece) {
    if (pos_ == end_ && !refill())
      return false;
    if (atStart_ && !skipByteOrderMark())
      return false;
    // A CR at the end of the buffer may be the first half of a CR LF, so it
    // waits for the next byte.
    bool heldCR = false;
    for (;;) {
      const char *from = pos_;
      if (heldCR && *from != '\n')
        piece(std::string_view("\r", 1));
      heldCR = false;
      const char *nl = static_cast<const char *>(
          __builtin_memchr(from, '\n', static_cast<std::size_t>(end_ - from)));
      if (nl != nullptr) {
        pos_ = nl + 1;
        const char *stop = nl != from && nl[-1] == '\r' ? nl - 1 : nl;
        piece(std::string_view(from, static_cast<std::size_t>(stop - from)));
        lineEnded_ = true;
        return true;
      }
      pos_ = end_;
      const char *stop = end_;
      if (end_[-1] == '\r') {
        heldCR = true;
        --stop;
      }
      piece(std::string_view(from, static_cast<std::size_t>(stop - from)));
      if (!refill()) {
        if (heldCR)
          piece(std::string_view("\r", 1));
        lineEnded_ = false;
        return error_ == 0;
      }
    }
  }

  // Whether the line last read ended in a line ending; only the last line
  // of the input can lack one.
  [[nodiscard]] bool lineEnded() const { return lineEnded_; }

  // The errno of a failed read, 0 if none.
  [[nodiscard]] int error() const { return error_; }

private:
  // Each read has its own cost; a matrix typed into a file may run to
  // hundreds of megabytes.
  static constexpr std::size_t kCapacity = 1 << 20;

  bool refill();
  // Skips a byte-order mark at the start; false when nothing follows it.
  bool skipByteOrderMark();

  int fd_ = -1;
  Output *flushFirst_ = nullptr;
  char *buf_ = nullptr;
  const char *pos_ = nullptr;
  const char *end_ = nullptr;
  int error_ = 0;
  bool atStart_ = true;
  bool lineEnded_ = true;
};

} // namespace eulerkreis
