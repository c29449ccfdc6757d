//===- program.cpp - The command line of eulerkreis-bild ----------------===//
#include "bild/program.h"

#include "bild/layout.h"
#include "bild/page.h"
#include "bild/picture.h"
#include "bild/svg.h"
#include "bild/texts.h"
#include "dialogue/read_input.h"
#include "dialogue/whole_number.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#ifndef EULERKREIS_VERSION
#error "EULERKREIS_VERSION must be defined by the build"
#endif

namespace eulerkreis::bild {
namespace {

struct Options {
  bool svg = false;
  bool empty = false; // --leer: a page to draw a graph in, no input
  std::optional<std::int64_t> graph;
  std::optional<std::string> file;
  std::optional<std::string> output; // "-": standard output
  bool help = false;
  bool version = false;
};

int fail(std::string &err, const std::string &message) {
  err += errorLine(text::kPicture, message);
  return kExitInput;
}

// A message with the hint where help is.
std::string withHint(std::string_view message) {
  return text::fill(text::kHelpHint, {message, text::kPicture});
}

// The value of --graph, a number from 1.
std::optional<std::string> parseGraphNumber(const std::string &value,
                                            Options &o) {
  const NumberResult n = parseWholeNumber(value);
  if (n.status != NumberStatus::Ok || n.value < 1)
    return text::fill(text::kGraphNeedsPositive, {quoteLine(value)});
  o.graph = n.value;
  return std::nullopt;
}

// Reads the option `arg` (args[k]), and its value after it where it takes
// one, moving k past it. Returns an error message, or nothing.
std::optional<std::string> parseOption(const std::vector<std::string> &args,
                                       std::size_t &k, Options &o) {
  const std::string &arg = args[k];
  if (arg == "-h" || arg == "--help")
    o.help = true;
  else if (arg == "--version")
    o.version = true;
  else if (arg == "--svg")
    o.svg = true;
  else if (arg == "--leer")
    o.empty = true;
  else if (arg != "--graph" && arg != "-o")
    return withHint(text::fill(text::kUnknownArgument, {quoteLine(arg)}));
  else if (k + 1 == args.size())
    return withHint(arg == "-o" ? text::kOutputNeedsName
                                : text::kGraphNeedsNumber);
  else if (arg == "-o")
    o.output = args[++k];
  else
    return parseGraphNumber(args[++k], o);
  return std::nullopt;
}

// Parses the arguments; on an error writes it to `err` and returns false.
bool parseArgs(const std::vector<std::string> &args, Options &o,
               std::string &err) {
  bool onlyFiles = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string &arg = args[k];
    const bool option = !onlyFiles && arg.size() > 1 && arg[0] == '-';
    std::optional<std::string> error;
    if (option && arg == "--")
      onlyFiles = true;
    else if (option)
      error = parseOption(args, k, o);
    else if (o.file)
      error = withHint(text::fill(text::kSecondFile, {quoteLine(arg)}));
    else
      o.file = arg;
    if (error) {
      fail(err, *error);
      return false;
    }
  }
  return true;
}

int readFile(const std::string &name, std::string &text) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  int error = readAll(fd, text);
  ::close(fd);
  return error;
}

} // namespace

int readAll(int fd, std::string &text) {
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    if (n == 0)
      return 0;
    text.append(buffer.data(), static_cast<std::size_t>(n));
    // One byte past the bound is enough to refuse the input.
    if (text.size() > kMaxInputBytes)
      return 0;
  }
}

int writeAll(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    if (n == 0) // write(2) never does this for bytes to write; no loop
      return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int writeFile(const std::string &name, const std::string &text) {
  struct stat info {};
  const bool replace =
      ::stat(name.c_str(), &info) != 0 || S_ISREG(info.st_mode);
  // Beside the file, so that the rename stays on one file system.
  std::string temporary = name + ".XXXXXX";
  int fd = -1;
  if (replace) {
    fd = ::mkstemp(temporary.data());
    if (fd >= 0) {
      // mkstemp makes the file private; a page is as readable as any file
      // the user makes.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, 0666 & ~mask);
    }
  } else {
    fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  }
  if (fd < 0)
    return errno;
  int error = writeAll(fd, text);
  // close and rename fail only on a network file system or in a race with
  // another program on the folder; no test brings either about.
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (replace && error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0)
    error = errno;
  // A page over the file size limit comes here (the command-line test has
  // one); coverage does not see it, as the limit keeps the counts unsaved.
  if (replace && error != 0)
    ::unlink(temporary.c_str());
  return error;
}

namespace {

// The input named by the options into `text`; on an error, its message.
std::optional<std::string>
readText(const Options &o, const ReadStdin &readStdin, std::string &text) {
  if (o.file && *o.file != "-") {
    if (int error = readFile(*o.file, text); error != 0)
      return text::fill(text::kFileUnreadable,
                        {quoteLine(*o.file), describeErrno(error)});
    return std::nullopt;
  }
  if (int error = readStdin(text); error != 0)
    return text::fill(text::kStdinUnreadable, {describeErrno(error)});
  return std::nullopt;
}

// Whether --graph and --svg fit the number of graphs read; if not, why.
std::optional<std::string> checkChoice(const Options &o, std::int64_t count) {
  if (o.graph && *o.graph > count)
    return text::fill(
        text::kGraphBeyondInput,
        {std::to_string(*o.graph),
         count == 1 ? std::string(text::kOnlyOneGraph)
                    : text::fill(text::kOnlyGraphs, {std::to_string(count)})});
  if (o.svg && !o.graph && count > 1)
    return text::fill(text::kSvgNeedsOneGraph, {std::to_string(count)});
  return std::nullopt;
}

// Lays out the chosen graphs; on an error, its message.
std::optional<std::string> draw(const Options &o, std::vector<Pass> passes,
                                std::vector<Drawing> &drawings) {
  for (std::size_t k = 0; k < passes.size(); ++k) {
    const auto number = static_cast<std::int64_t>(k + 1);
    if (o.graph && *o.graph != number)
      continue;
    Drawing d;
    d.picture =
        makePicture(std::move(passes[k]), static_cast<std::int32_t>(number));
    std::string error;
    // Graphviz fails only when out of memory or when its plugins are missing.
    if (!layOut(d.picture.a, d.layout, error))
      return text::fill(text::kInGraph, {std::to_string(number), error});
    drawings.push_back(std::move(d));
  }
  return std::nullopt;
}

std::string render(const Options &o, const std::vector<Drawing> &drawings) {
  std::string result;
  if (o.svg) {
    result += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    appendSvg(result, drawings.front().picture, drawings.front().layout,
              SvgMode::File);
  } else {
    // The title names the file read; standard input by a word.
    std::optional<std::string_view> name;
    if (o.file && *o.file != "-")
      name = *o.file;
    appendPage(result, drawings, name);
  }
  return result;
}

// The page or drawing to standard output or to the file of -o.
int writeResult(const Options &o, const std::string &result, std::string &out,
                std::string &err) {
  if (!o.output || *o.output == "-") {
    out += result;
    return kExitOk;
  }
  if (int error = writeFile(*o.output, result); error != 0) {
    err += errorLine(text::kPicture,
                     text::fill(text::kFileUnwritable,
                                {quoteLine(*o.output), describeErrno(error)}));
    return kExitOutput;
  }
  return kExitOk;
}

} // namespace

int runBild(const std::vector<std::string> &args, const ReadStdin &readStdin,
            std::string &out, std::string &err, OutputStream output) {
  Options o;
  if (!parseArgs(args, o, err))
    return kExitInput;
  if (o.help) {
    out += text::kPictureHelp;
    return kExitOk;
  }
  if (o.version) {
    out += text::fill(text::kVersionLine, {text::kPicture, EULERKREIS_VERSION});
    return kExitOk;
  }
  if (o.empty && (o.svg || o.graph || o.file))
    return fail(err, withHint(text::kEmptyTakesNoInput));
  // Refused before the input is read, so nobody types a graph in vain.
  if (!o.output && output.isTerminal)
    return fail(err, withHint(text::kPageToTerminal));

  std::string input;
  if (o.empty) {
    appendPage(input, {}, text::kEmptyPageName);
    return writeResult(o, input, out, err);
  }
  if (std::optional<std::string> error = readText(o, readStdin, input))
    return fail(err, *error);
  if (input.size() > kMaxInputBytes)
    return fail(err, text::fill(text::kInputTooLarge,
                                {std::to_string(kMaxInputBytes >> 20)}));
  ReadResult read = readInput(input, kMaxDrawnVertices);
  if (!read.error.empty())
    return fail(err, read.error);
  std::vector<Drawing> drawings;
  if (std::optional<std::string> error =
          checkChoice(o, static_cast<std::int64_t>(read.passes.size()));
      error || (error = draw(o, std::move(read.passes), drawings)))
    return fail(err, *error);

  return writeResult(o, render(o, drawings), out, err);
}

} // namespace eulerkreis::bild
