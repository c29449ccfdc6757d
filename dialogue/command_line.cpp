//===- command_line.cpp - Arguments and the run as a whole --------------===//
#include "dialogue/command_line.h"

#include "dialogue/input.h"
#include "dialogue/output.h"
#include "dialogue/texts.h"
#include "dialogue/whole_number.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef EULERKREIS_VERSION
#error "EULERKREIS_VERSION must be set by the build"
#endif

namespace eulerkreis {
namespace {

// Output counts as written only once the flush succeeds; otherwise the status is kExitOutput, for
// --help and --version too.
int finish(Output &out, std::ostream &err) {
  if (out.flush())
    return kExitOk;
  reportFailure(err, outputFailure(out.error()).message);
  return kExitOutput;
}

} // namespace

std::string_view helpText() { return text::kDialogueHelp; }

namespace {

// A file named on the command line instead of standard input.
class InputFile {
public:
  // Does not throw on failure: the caller must check error() before using fd().
  explicit InputFile(const char *name) {
    fd_ = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      // Saved at once, before another call can overwrite errno.
      error_ = errno;
      return;
    }
    // A directory opens, but reading it fails only at the first prompt.
    struct stat info {};
    // The descriptor stays open despite the error, and the destructor closes it.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode))
      error_ = EISDIR;
  }
  ~InputFile() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  InputFile(const InputFile &) = delete;
  InputFile &operator=(const InputFile &) = delete;

  [[nodiscard]] int fd() const { return fd_; }
  [[nodiscard]] int error() const { return error_; }

private:
  int fd_ = -1;
  int error_ = 0;
};

int usageError(std::ostream &err, std::string_view form, std::string_view arg) {
  reportFailure(
      err, text::fill(text::kHelpHint,
                      {text::fill(form, {quoteLine(arg)}), text::kDialogue}));
  return kExitInput;
}

} // namespace

int runCommandLine(std::span<const std::string_view> args, Input &in,
                   Output &out, std::ostream &err, Terminal terminal) {
  std::optional<std::string_view> file;
  bool onlyFiles = false;
  for (const std::string_view arg : args) {
    // A lone "-" is too short to be an option and passes on as a file name, as does everything
    // after "--".
    const bool option = !onlyFiles && arg.size() > 1 && arg[0] == '-';
    if (option && arg == "--") {
      onlyFiles = true;
      continue;
    }
    // Arguments take effect from left to right: "--help a b" shows the help, but "a b --help"
    // already fails at b.
    if (option && (arg == "-h" || arg == "--help")) {
      out.put(helpText());
      return finish(out, err);
    }
    if (option && arg == "--version") {
      out.put(text::fill(text::kVersionLine,
                         {text::kDialogue, EULERKREIS_VERSION}));
      return finish(out, err);
    }
    if (option)
      return usageError(err, text::kUnknownArgument, arg);
    if (file)
      return usageError(err, text::kSecondFile, arg);
    file = arg;
  }
  // This also holds for a "-" after "--", so a file of that name needs a path such as "./-".
  if (!file || *file == "-")
    return runDialogue(in, out, err, terminal);

  // open needs a terminating null, which a string_view does not promise.
  const std::string name(*file);
  InputFile input(name.c_str());
  if (input.error() != 0) {
    reportFailure(err,
                  text::fill(text::kFileUnreadable,
                             {quoteLine(name), describeErrno(input.error())}));
    return kExitInput;
  }
  // Declared after input and so destroyed before it, while the descriptor is still open.
  Input fromFile(input.fd(), out);
  // Nothing is typed: an error line always starts a line of its own.
  terminal.typing = false;
  return runDialogue(fromFile, out, err, terminal);
}

} // namespace eulerkreis
