//===- whole_number.cpp - Reading whole numbers -------------------------===//
#include "dialogue/whole_number.h"

#include <bit>
#include <cstring>

namespace eulerkreis {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the eight digits at p, or false if any byte is not a digit.
// The digits are taken side by side in one word, pairs first, then pairs
// of pairs, then both halves.
bool eightDigitsAt(const char *p, std::uint64_t &value) {
  std::uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big)
    x = __builtin_bswap64(x); // the first digit in the lowest byte
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
  constexpr std::uint64_t kZeros = 0x3030303030303030u;
  // Every high half is 3, and adding 6 to the low half carries nowhere.
  if ((x & kHigh) != kZeros || ((x + 0x0606060606060606u) & kHigh) != kZeros)
    return false;
  x -= kZeros;
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFu;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFu;
  value = (x * 10000 + (x >> 32)) & 0xFFFFFFFFu;
  return true;
}

} // namespace

void WholeNumberParser::feed(std::string_view piece) {
  // The usual line: an optional sign and up to 19 digits in one piece,
  // which cannot pass 2^64.
  if (state_ == State::Lead && !piece.empty()) {
    const bool sign = piece[0] == '-' || piece[0] == '+';
    const std::string_view digitsPart = piece.substr(sign ? 1 : 0);
    if (!digitsPart.empty() && digitsPart.size() <= 19) {
      std::uint64_t magnitude = 0;
      bool digits = true;
      std::size_t k = 0;
      // Eight at a time; from a chunk that is not all digits on, one by one.
      for (std::uint64_t eight = 0;
           k + 8 <= digitsPart.size() && eightDigitsAt(&digitsPart[k], eight);
           k += 8)
        magnitude = magnitude * 100000000 + eight;
      for (; digits && k < digitsPart.size(); ++k) {
        digits = isDigit(digitsPart[k]);
        magnitude =
            magnitude * 10 + static_cast<std::uint64_t>(digitsPart[k] - '0');
      }
      if (digits) {
        negative_ = piece[0] == '-';
        // Past 2^63 nothing fits either sign.
        if (magnitude > std::uint64_t{1} << 63)
          overflow_ = true;
        else
          magnitude_ = magnitude;
        state_ = State::Digits;
        return;
      }
    }
  }
  for (char c : piece) {
    switch (state_) {
    case State::Lead:
      if (isBlank(c))
        break;
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        state_ = State::Sign;
        break;
      }
      [[fallthrough]];
    case State::Sign:
    case State::Underscore:
      if (!isDigit(c)) {
        state_ = State::Bad;
        return;
      }
      state_ = State::Digits;
      [[fallthrough]];
    case State::Digits:
      if (isDigit(c)) {
        // Past 2^63 nothing fits either sign; stop growing there.
        constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
        auto digit = static_cast<std::uint64_t>(c - '0');
        if (overflow_ || magnitude_ > (kLimit - digit) / 10)
          overflow_ = true;
        else
          magnitude_ = magnitude_ * 10 + digit;
        break;
      }
      if (c == '_') {
        state_ = State::Underscore;
        break;
      }
      if (!isBlank(c)) {
        state_ = State::Bad;
        return;
      }
      state_ = State::Trail;
      break;
    case State::Trail:
      if (!isBlank(c)) {
        state_ = State::Bad;
        return;
      }
      break;
    case State::Bad:
      return;
    }
  }
}

NumberResult WholeNumberParser::finish() const {
  if (state_ != State::Digits && state_ != State::Trail)
    return {NumberStatus::Malformed, 0};
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  if (overflow_ || (!negative_ && magnitude_ == kLimit))
    return {NumberStatus::OutOfRange, negative_ ? INT64_MIN : INT64_MAX};
  if (negative_)
    return {NumberStatus::Ok, static_cast<std::int64_t>(0 - magnitude_)};
  return {NumberStatus::Ok, static_cast<std::int64_t>(magnitude_)};
}

NumberResult parseWholeNumber(std::string_view line) {
  WholeNumberParser parser;
  parser.feed(line);
  return parser.finish();
}

void LinePreview::feed(std::string_view piece) {
  std::size_t room = kShown - size_;
  if (piece.size() > room) {
    cut_ = true;
    piece = piece.substr(0, room);
  }
  piece.copy(head_.data() + size_, piece.size());
  size_ += piece.size();
}

std::string LinePreview::quoted() const {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : std::string_view(head_.data(), size_)) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
  if (cut_)
    out += "...";
  return out;
}

std::string quoteLine(std::string_view line) {
  LinePreview preview;
  preview.feed(line);
  return preview.quoted();
}

} // namespace eulerkreis
