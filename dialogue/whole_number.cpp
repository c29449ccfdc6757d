//===- whole_number.cpp - Reading whole numbers -------------------------===//
#include "dialogue/whole_number.h"

namespace eulerkreis {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void WholeNumberParser::feed(std::string_view piece) {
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

} // namespace eulerkreis
