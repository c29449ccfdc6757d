//===- output.h - Buffered text output ----------------------------------===//
//
// The dialogue writes millions of short pieces (matrix entries, trail lines).
// One buffer, written out only when the program is about to wait for input
// or is done, keeps that cheap; a failed write is remembered, not ignored.
//
// Every number goes through one decimal writer, for 32-, 64- and 128-bit
// values alike: eight digits at a time, each eight worked out side by side
// in one machine word, since the echo of a matrix of large entries writes
// tens of millions of them.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/int128.h"
#include "dialogue/texts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eulerkreis {

class Output {
public:
  // Bytes held before they are written out. Each write to a file has its
  // own cost, and the echo of a large matrix runs past a gigabyte.
  static constexpr std::size_t kCapacity = 1 << 20;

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
  // The trail line "u -> v" (the arrow from texts.def) and its line break.
  void putEdgeLine(std::int32_t u, std::int32_t v) {
    constexpr std::string_view kArrow = text::kTrailArrow;
    char *at = reserve(kEdgeLineRoom);
    at = writeDecimal(at, u);
    at = std::copy_n(kArrow.data(), kArrow.size(), at);
    at = writeDecimal(at, v);
    *at++ = '\n';
    used_ = static_cast<std::size_t>(at - buf_);
  }

  // Lets fill(at) write up to `room` bytes (room <= kCapacity) straight
  // into the buffer and return the end of what it wrote: a long run of
  // pieces, such as a row of the matrix, then needs one check, not one
  // each.
  template <class Fill> void putDirect(std::size_t room, Fill fill) {
    char *at = reserve(room);
    used_ = static_cast<std::size_t>(fill(at) - buf_);
  }
  // The room writeInt needs, and any number: see kStored.
  static constexpr std::size_t kNumberRoom = 41;
  // Writes `value` in decimal at `at` and returns the end; for putDirect.
  static char *writeInt(char *at, std::int64_t value) {
    return writeDecimal(at, value);
  }

  // Writes out what is buffered. Returns false once any write has failed.
  [[nodiscard]] bool flush();
  // True once a write has failed; later output is dropped.
  [[nodiscard]] bool failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 if none.
  [[nodiscard]] int error() const { return error_; }

private:
  // The buffer contract of writeDecimal: writing a T stores at most
  // kStored<T> bytes from where it starts, though it moves on only by the
  // bytes of the number itself. The digits go out in whole stores of
  // eight (sixteen for 64 bits with SSE2, which stays within the same
  // bound), so the bound is the sign and the longest magnitude (10, 19 or
  // 39 digits) rounded up to a multiple of eight: 17 bytes for 32 bits,
  // 25 for 64, 41 for 128. A negative number of eight digits, for one,
  // takes nine bytes and may store nine.
  template <class T>
  static constexpr std::size_t kStored = 1 + 8 * (((sizeof(T) == 4   ? 10
                                                    : sizeof(T) == 8 ? 19
                                                                     : 39) +
                                                   7) /
                                                  8);
  static_assert(kStored<Int128> == kNumberRoom);
  // A trail line: the first number moves on by at most 11 bytes, the
  // second stores at most kStored bytes, which covers its line break.
  static constexpr std::size_t kEdgeLineRoom =
      11 + text::kTrailArrow.size() + kStored<std::int32_t>;

  // "00" to "99".
  static constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t v = 0; v < 100; ++v) {
      pairs[2 * v] = static_cast<char>('0' + v / 10);
      pairs[2 * v + 1] = static_cast<char>('0' + v % 10);
    }
    return pairs;
  }();

  // The eight digits of v < 10^8 (leading zeros included) as the bytes of
  // one word, the first digit in the lowest byte. Every step splits all
  // fields of the word at once, dividing by a reciprocal in fixed point
  // (exact for these ranges): into 10^4s, then into 100s, then into tens.
  static std::uint64_t digitWord(std::uint32_t v) {
    std::uint64_t x = v / 10000 | std::uint64_t{v % 10000} << 32;
    const std::uint64_t hundreds = (x * 10486 >> 20) & 0x0000007F0000007Fu;
    x = hundreds | (x - hundreds * 100) << 16;
    const std::uint64_t tens = (x * 103 >> 10) & 0x000F000F000F000Fu;
    return tens | (x - tens * 10) << 8;
  }
  static constexpr std::uint64_t kZeros = 0x3030303030303030u; // "00000000"
  // The two digits of v < 100.
  static const char *pair(std::uint32_t v) {
    return kPairs.data() + std::size_t{v} * 2;
  }
  // Writes v < 10^4 from a table of digit pairs.
  static char *writeSmall(char *at, std::uint32_t v) {
    if (v < 10) {
      *at = static_cast<char>('0' + v);
      return at + 1;
    }
    if (v < 100) {
      std::memcpy(at, pair(v), 2);
      return at + 2;
    }
    if (v < 1000) {
      *at = static_cast<char>('0' + v / 100);
      std::memcpy(at + 1, pair(v % 100), 2);
      return at + 3;
    }
    std::memcpy(at, pair(v / 100), 2);
    std::memcpy(at + 2, pair(v % 100), 2);
    return at + 4;
  }
#if defined(__SSE2__)
  // Writes m < 10^16 with its leading zeros when `full`, else without
  // (then m >= 1), in one 16-byte store however few digits it has. All
  // sixteen digits are worked out side by side in one vector register,
  // as digitWord does for eight in a word.
  static char *writeSixteen(char *at, std::uint64_t m, bool full) {
    constexpr std::uint64_t kEight = 100000000;
    __m128i x = _mm_set_epi64x(static_cast<long long>(m % kEight),
                               static_cast<long long>(m / kEight));
    // x / 10^4 as x * ceil(2^45 / 10^4) / 2^45, exact below 2^32.
    const __m128i q4 = _mm_srli_epi64(
        _mm_mul_epu32(x, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
    x = _mm_sub_epi64(x, _mm_mul_epu32(q4, _mm_set1_epi32(10000)));
    x = _mm_or_si128(q4, _mm_slli_epi64(x, 32));
    // Each 10^4 into 100s: x / 100 as x * 5243 / 2^19.
    const __m128i q2 =
        _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(5243)), 3);
    x = _mm_sub_epi16(x, _mm_mullo_epi16(q2, _mm_set1_epi16(100)));
    x = _mm_or_si128(q2, _mm_slli_epi32(x, 16));
    // Each 100 into tens: x / 10 as x * 6554 / 2^16.
    const __m128i q1 = _mm_mulhi_epu16(x, _mm_set1_epi16(6554));
    x = _mm_sub_epi16(x, _mm_mullo_epi16(q1, _mm_set1_epi16(10)));
    const __m128i digits = _mm_or_si128(q1, _mm_slli_epi16(x, 8));
    const __m128i text = _mm_add_epi8(digits, _mm_set1_epi8('0'));
    if (full) {
      _mm_storeu_si128(reinterpret_cast<__m128i *>(at), text);
      return at + 16;
    }
    const auto zero = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(digits, _mm_setzero_si128())));
    const auto lead = static_cast<unsigned>(std::countr_one(zero));
    alignas(16) std::array<char, 32> staged{};
    _mm_store_si128(reinterpret_cast<__m128i *>(staged.data()), text);
    std::memcpy(at, staged.data() + lead, 16);
    return at + (16 - lead);
  }
#endif
  // Stores the word's eight bytes at p, lowest byte first.
  static void storeWord(char *p, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big)
      word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
  }
  // Writes `value` at `at` and returns the end. Past the end it may store
  // bytes that mean nothing, up to kStored<T> bytes from `at` in all.
  template <class T> static char *writeDecimal(char *at, T value) {
    using U = typename Unsigned<T>::Type;
    // The magnitude taken unsigned, so that the smallest value has one.
    U magnitude = static_cast<U>(value);
    if (value < 0) {
      *at++ = '-';
      magnitude = static_cast<U>(0) - magnitude;
    }
    if (magnitude < 10000) // vertex numbers, most entries and degrees
      return writeSmall(at, static_cast<std::uint32_t>(magnitude));
#if defined(__SSE2__)
    if constexpr (sizeof(U) == sizeof(std::uint64_t)) {
      constexpr std::uint64_t kSixteen = 10000000000000000u;
      if (magnitude < kSixteen)
        return writeSixteen(at, magnitude, false);
      at = writeSmall(at, static_cast<std::uint32_t>(magnitude / kSixteen));
      return writeSixteen(at, magnitude % kSixteen, true);
    }
#endif
    // Eight digits at a time from the back. The first few, the head, come
    // last and are written first, so that each store may run past its
    // digits into what follows; the head's length is where its word's
    // first nonzero digit is.
    constexpr std::uint32_t kEight = 100000000;
    std::array<std::uint32_t, 4> eights{};
    unsigned k = 0;
    while (magnitude >= kEight) {
      eights[k++] = static_cast<std::uint32_t>(magnitude % kEight);
      magnitude /= kEight;
    }
    const std::uint64_t head = digitWord(static_cast<std::uint32_t>(magnitude));
    const auto zeros = static_cast<unsigned>(std::countr_zero(head)) / 8;
    storeWord(at, (head + kZeros) >> (8 * zeros));
    char *p = at + (8 - zeros);
    while (k > 0) {
      storeWord(p, digitWord(eights[--k]) + kZeros);
      p += 8;
    }
    return p;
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

// What `write(out)` writes to an Output, as a string: for a program that
// shows the dialogue's texts elsewhere, and for tests.
template <class Write> std::string writtenText(Write &&write) {
  std::string text;
  Output out(&text);
  write(out);
  static_cast<void>(out.flush());
  return text;
}

} // namespace eulerkreis
