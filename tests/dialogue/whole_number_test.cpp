// Tests for reading whole numbers and showing a bad line safely.
#include "dialogue/whole_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eulerkreis {
namespace {

// The line is a view and owns no bytes, so the text behind it must outlive the case.
struct NumberCase {
  std::string_view line;
  NumberStatus status;
  // For OutOfRange this is the limit on the side that was passed: INT64_MAX, or INT64_MIN for a
  // line with a minus sign.
  std::int64_t value;
};

// Runs each line through parseWholeNumber in one piece. Malformed wins over OutOfRange:
// 99999999999999999999x is too long for 64 bits, but its last byte decides. 18446744073709551616
// is 2^64, which would wrap round to 0 in unchecked 64-bit arithmetic.
TEST(WholeNumber, AcceptedFormsFailuresAndLimits) {
  std::vector<NumberCase> cases = {
      {"0", NumberStatus::Ok, 0},
      {"42", NumberStatus::Ok, 42},
      {"007", NumberStatus::Ok, 7},
      {"+7", NumberStatus::Ok, 7},
      {"-0", NumberStatus::Ok, 0},
      {"-12", NumberStatus::Ok, -12},
      {"  3  ", NumberStatus::Ok, 3},
      {"\t3\r", NumberStatus::Ok, 3},
      {"1_000_000", NumberStatus::Ok, 1000000},
      {"-1_2", NumberStatus::Ok, -12},
      {"1000000000000000", NumberStatus::Ok, 1000000000000000},
      {"999999999999999999", NumberStatus::Ok, 999999999999999999},
      {"1234567890123456789", NumberStatus::Ok, 1234567890123456789},
      {"9223372036854775807", NumberStatus::Ok, INT64_MAX},
      {"-9223372036854775808", NumberStatus::Ok, INT64_MIN},
      {"0000000000000000000000000009223372036854775807", NumberStatus::Ok,
       INT64_MAX},
      {"9223372036854775808", NumberStatus::OutOfRange, INT64_MAX},
      {"-9223372036854775809", NumberStatus::OutOfRange, INT64_MIN},
      {"99999999999999999999999", NumberStatus::OutOfRange, INT64_MAX},
      {"18446744073709551616", NumberStatus::OutOfRange, INT64_MAX},
      {"9999999999999999999", NumberStatus::OutOfRange, INT64_MAX},
      {"-9999999999999999999", NumberStatus::OutOfRange, INT64_MIN},
      {"+9223372036854775807", NumberStatus::Ok, INT64_MAX},
      {"", NumberStatus::Malformed, 0},
      {"   ", NumberStatus::Malformed, 0},
      {"abc", NumberStatus::Malformed, 0},
      {"3.0", NumberStatus::Malformed, 0},
      {"0x10", NumberStatus::Malformed, 0},
      {"1e3", NumberStatus::Malformed, 0},
      {"+", NumberStatus::Malformed, 0},
      {"-", NumberStatus::Malformed, 0},
      {"+-1", NumberStatus::Malformed, 0},
      {"- 1", NumberStatus::Malformed, 0},
      {"1 2", NumberStatus::Malformed, 0},
      {"_1", NumberStatus::Malformed, 0},
      {"1_", NumberStatus::Malformed, 0},
      {"1__0", NumberStatus::Malformed, 0},
      {"1_ ", NumberStatus::Malformed, 0},
      {"-_1", NumberStatus::Malformed, 0},
      {std::string_view("1\0", 2), NumberStatus::Malformed, 0},
      {"\xd9\xa3", NumberStatus::Malformed, 0},     // an Arabic-Indic three
      {"\xef\xbc\x93", NumberStatus::Malformed, 0}, // a full-width three
      {"99999999999999999999x", NumberStatus::Malformed, 0},
      {"12345678901234567x", NumberStatus::Malformed, 0},
      {"1/", NumberStatus::Malformed, 0}, // the bytes next to the digits
      {"1:", NumberStatus::Malformed, 0},
      {"1234567x9", NumberStatus::Malformed, 0},
      {"-12345678x", NumberStatus::Malformed, 0},
  };
  // The digits go eight bytes at a time: each byte just past '9' and just
  // before '0', in each place of a first, second and last group.
  std::vector<std::string> nearDigits;
  // Lengths of 8, 16 and 19 digits give one full group, two full groups, and two groups with three
  // digits left over.
  for (const std::string digits :
       {"12345678", "-12345678", "+1234567812345678", "1234567890123456789"}) {
    // Starts behind a sign, so the sign stays intact and only digits are replaced.
    for (std::size_t at = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
         at < digits.size(); ++at) {
      // The characters from ':' to '?' share their upper four bits with the digits, so a test of
      // those bits alone would let them through. '/' lies just below '0'.
      for (const char near : {'/', ':', ';', '<', '=', '>', '?'}) {
        std::string line = digits;
        line[at] = near;
        nearDigits.push_back(line);
      }
    }
  }
  // Views are taken only now that nearDigits is complete. Growing it later could move its strings
  // and leave the views in cases dangling.
  for (const std::string &line : nearDigits)
    cases.push_back({line, NumberStatus::Malformed, 0});
  for (const NumberCase &c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.line << '"');
    NumberResult r = parseWholeNumber(c.line);
    EXPECT_EQ(r.status, c.status);
    // A malformed line has no value to compare; the 0 in those cases only fills the field.
    if (c.status != NumberStatus::Malformed) {
      EXPECT_EQ(r.value, c.value);
    }
  }
}

// Feeds each line in two pieces and expects the result of parsing it whole. The parser therefore
// has to carry its state across a cut after a sign, after an underscore or inside a group of
// digits.
TEST(WholeNumber, PiecesGiveTheSameVerdictAsOneLine) {
  const std::vector<std::string_view> lines = {" -1_234 ",
                                               "1_",
                                               "9223372036854775807",
                                               "9223372036854775808",
                                               "+ 1",
                                               "00_0",
                                               "999999999999999999",
                                               "12345678901234567x",
                                               "-9223372036854775808",
                                               "-9223372036854775809",
                                               "+12345678"};
  for (std::string_view line : lines) {
    // Both ends are included, so the first or the second piece is also empty once per line.
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << '"' << line << "\" cut at " << cut);
      WholeNumberParser parser;
      parser.feed(line.substr(0, cut));
      parser.feed(line.substr(cut));
      NumberResult whole = parseWholeNumber(line);
      // finish() is called twice on the same parser, so asking for the result must not change it.
      EXPECT_EQ(parser.finish().status, whole.status);
      EXPECT_EQ(parser.finish().value, whole.value);
    }
  }
}

// Feeds 64 chunks of 65,536 zeros, 4,194,304 in all, before the 17. Overflow must therefore be
// judged by the value and not by the number of digits.
TEST(WholeNumber, LeadingZerosOfAnyLengthStillParse) {
  WholeNumberParser parser;
  const std::string zeros(1 << 16, '0');
  for (int k = 0; k < 64; ++k)
    parser.feed(zeros);
  parser.feed("17");
  NumberResult r = parser.finish();
  EXPECT_EQ(r.status, NumberStatus::Ok);
  EXPECT_EQ(r.value, 17);
}

// The quoted form escapes a quote or backslash with a backslash, and control bytes, 0x7f and bytes
// of non-ASCII characters as \x with two lowercase hex digits. A line of 40 characters is shown
// whole; with 41, the first 40 are followed by dots outside the closing quote.
TEST(LinePreview, EscapesAndCuts) {
  struct Case {
    std::string_view line;
    std::string_view shown;
  };
  const std::vector<Case> cases = {
      {"abc", R"("abc")"},
      {"", R"("")"},
      {"\x1b[31mrot", R"("\x1b[31mrot")"},
      {std::string_view("1\0002", 3), R"("1\x002")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\xc3\xa4", R"("\xc3\xa4")"},
      {"\x7f\t", R"("\x7f\x09")"},
      {"0123456789012345678901234567890123456789",
       "\"0123456789012345678901234567890123456789\""},
      {"0123456789012345678901234567890123456789X",
       "\"0123456789012345678901234567890123456789\"..."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown);
    LinePreview preview;
    preview.feed(c.line);
    EXPECT_EQ(preview.quoted(), c.shown);
  }
}

// The first chunk already passes the limit of 40, so the other 15 must leave the quoted text as it
// is, though 1,048,576 bytes go in altogether.
TEST(LinePreview, HoldsOnlyTheStartOfAHugeLine) {
  LinePreview preview;
  const std::string chunk(1 << 16, 'x');
  for (int k = 0; k < 16; ++k)
    preview.feed(chunk);
  EXPECT_EQ(preview.quoted(), "\"" + std::string(40, 'x') + "\"...");
}

} // namespace
} // namespace eulerkreis
