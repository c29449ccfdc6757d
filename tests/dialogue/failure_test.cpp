// Tests for the words of an error line.
#include "dialogue/failure.h"

#include "dialogue/texts.h"

#include "checks.h"

#include <gtest/gtest.h>

#include <vector>

#include <cerrno>
#include <sstream>

namespace eulerkreis {
namespace {

TEST(Failure, ErrorNumbersInGermanWords) {
  struct Case {
    int error;
    std::string_view words;
  };
  // Some numbers share their words, such as ENOSPC and EDQUOT for a lack of space, so each needs
  // its own row.
  const std::vector<Case> cases = {
      // Every errno with words of its own, so that a dropped one shows.
      {EPIPE, text::kClosedPipe},
      {ENOSPC, text::kNoSpace},
      {EDQUOT, text::kNoSpace},
      {EFBIG, text::kFileTooLarge},
      {EBADF, text::kNotOpen},
      {EIO, text::kIoError},
      {EISDIR, text::kIsDirectory},
      {EACCES, text::kNoPermission},
      {EPERM, text::kNoPermission},
      {EAGAIN, text::kNonBlocking},
      {EINVAL, text::kUnsuitable},
      {ENXIO, text::kNoDevice},
      {ENODEV, text::kNoDevice},
      {ECONNRESET, text::kConnectionReset},
      {ENOMEM, text::kNoMemory},
      {ENOENT, text::kNoSuchFile},
      {ENOTDIR, text::kNotADirectory},
      {ELOOP, text::kLinkLoop},
      {ENAMETOOLONG, text::kNameTooLong},
  };
  // EXDEV stands for the numbers without words of their own, which get a general text with the
  // symbolic name filled in.
  EXPECT_EQ(describeErrno(EXDEV), text::fill(text::kSystemError, {"EXDEV"}));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(describeErrno(c.error), c.words);
  }
  // Whatever the number, printable words, never the number alone.
  for (int error = 0; error < 200; ++error) {
    SCOPED_TRACE(error);
    const std::string words = describeErrno(error);
    ASSERT_FALSE(words.empty());
    // npos would mean that the text consists of digits and blanks alone.
    EXPECT_NE(words.find_first_not_of("0123456789 "), std::string::npos);
    EXPECT_EQ(support::printableTextProblem(words, false), "");
  }
}

TEST(Failure, OneLineWithTheProgramsName) {
  std::ostringstream err;
  // The message holds only what failed and why; reportFailure() puts the program's name around it.
  reportFailure(err, outputFailure(EPIPE).message);
  EXPECT_EQ(err.str(),
            text::fill(text::kErrorLine,
                       {text::kDialogue, text::fill(text::kOutputUnwritable,
                                                    {text::kClosedPipe})}));
  // The comparison above is built from the same constants as the line itself and would accept a
  // changed name. This one checks against a literal.
  EXPECT_TRUE(err.str().starts_with("eulerkreis"));
}

} // namespace
} // namespace eulerkreis
