// Tests for the words of an error line.
#include "dialogue/failure.h"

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
  const std::vector<Case> cases = {
      {EISDIR, "ist ein Verzeichnis"},
      {EACCES, "keine Berechtigung"},
      {EIO, "Ein-/Ausgabefehler"},
      {ENOSPC, "kein Platz mehr auf dem Gerät"},
      {EPIPE, "Empfänger hat die Leitung geschlossen"},
      {EBADF, "nicht geöffnet"},
      {ENOENT, "nicht vorhanden"},
      {ELOOP, "zu viele symbolische Verknüpfungen"},
      {EDQUOT, "kein Platz mehr auf dem Gerät"},
      {EFBIG, "Datei zu groß"},
      {EPERM, "keine Berechtigung"},
      {EAGAIN, "nicht blockierend geöffnet"},
      {EINVAL, "ungeeignet zum Lesen oder Schreiben"},
      {ENXIO, "Gerät nicht vorhanden"},
      {ENODEV, "Gerät nicht vorhanden"},
      {ECONNRESET, "Verbindung getrennt"},
      {ENOMEM, "nicht genug Speicher"},
      {ENOTDIR, "ein Teil des Pfads ist kein Verzeichnis"},
      {ENAMETOOLONG, "Name zu lang"},
      {EXDEV, "Systemfehler EXDEV"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(describeErrno(c.error), c.words);
  }
  // Whatever the number, printable words, never the number alone.
  for (int error = 0; error < 200; ++error) {
    SCOPED_TRACE(error);
    const std::string words = describeErrno(error);
    ASSERT_FALSE(words.empty());
    EXPECT_NE(words.find_first_not_of("0123456789 "), std::string::npos);
    EXPECT_EQ(support::printableTextProblem(words, false), "");
  }
}

TEST(Failure, OneLineWithTheProgramsName) {
  std::ostringstream err;
  reportFailure(err, outputFailure(EPIPE).message);
  EXPECT_EQ(err.str(), "eulerkreis: Standardausgabe nicht schreibbar: "
                       "Empfänger hat die Leitung geschlossen\n");
}

} // namespace
} // namespace eulerkreis
