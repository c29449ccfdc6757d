//===- program.cpp - The command line of eulerkreis-bild ----------------===//
#include "bild/program.h"

#include "bild/dialogue_adapter.h"
#include "bild/layout.h"
#include "bild/page.h"
#include "bild/picture.h"
#include "bild/read_input.h"
#include "bild/svg.h"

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

constexpr const char *kUsage =
    "Aufruf: eulerkreis-bild [--svg] [--graph N] [-o ZIEL] [DATEI]\n"
    "\n"
    "Zeichnet jeden Graphen einer Eingabe für eulerkreis mit seinem\n"
    "Kantenzug nach Fleury als HTML-Seite; im Browser geht der Kantenzug\n"
    "Schritt für Schritt. DATEI (ohne DATEI oder mit - die Standardeingabe)\n"
    "enthält entweder die Eingabe des Dialogs, eine Antwort je Zeile, oder\n"
    "eine gespeicherte Sitzung (eulerkreis | tee sitzung.txt).\n"
    "\n"
    "  --svg       statt der Seite ein SVG-Bild eines Graphen mit dem\n"
    "              ganzen Kantenzug, für Folien und Druck\n"
    "  --graph N   nur der N-te Graph der Eingabe (ab 1); für --svg nötig,\n"
    "              wenn die Eingabe mehrere Graphen enthält\n"
    "  -o ZIEL     die Seite in die Datei ZIEL schreiben; ohne -o geht sie\n"
    "              auf die Standardausgabe, auf ein Terminal nur mit -o -\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version\n"
    "\n"
    "Höchstens 60 Knoten je Graph.\n"
    "\n"
    "Rückgabewert:\n"
    "  0  normales Ende\n"
    "  1  Eingabefehler oder unbekanntes Argument\n"
    "  2  Standardausgabe nicht schreibbar (oder die Datei von -o)\n"
    "  3  nicht genug Speicher\n"
    "\n"
    "Ausführlich: man eulerkreis-bild\n";

constexpr const char *kHelpHint = " (Hilfe: eulerkreis-bild --help)";

struct Options {
  bool svg = false;
  std::optional<std::int64_t> graph;
  std::optional<std::string> file;
  std::optional<std::string> output; // "-": standard output
  bool help = false;
  bool version = false;
};

int fail(std::string &err, const std::string &message) {
  err += "eulerkreis-bild: " + message + "\n";
  return kExitInput;
}

// Parses the arguments; on an error writes it to `err` and returns false.
bool parseArgs(const std::vector<std::string> &args, Options &o,
               std::string &err) {
  bool onlyFiles = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string &arg = args[k];
    bool option = !onlyFiles && arg.size() > 1 && arg[0] == '-';
    if (option && arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (option && (arg == "-h" || arg == "--help")) {
      o.help = true;
      continue;
    }
    if (option && arg == "--version") {
      o.version = true;
      continue;
    }
    if (option && arg == "--svg") {
      o.svg = true;
      continue;
    }
    if (option && arg == "--graph") {
      if (k + 1 == args.size()) {
        fail(err, std::string("--graph braucht eine Zahl") + kHelpHint);
        return false;
      }
      const std::string &value = args[++k];
      WholeNumber n = readWholeNumber(value);
      if (n.kind != NumberKind::Ok || n.value < 1) {
        fail(err, "--graph braucht eine Zahl ab 1: " + quoteLine(value));
        return false;
      }
      o.graph = n.value;
      continue;
    }
    if (option && arg == "-o") {
      if (k + 1 == args.size()) {
        fail(err, std::string("-o braucht einen Dateinamen") + kHelpHint);
        return false;
      }
      o.output = args[++k];
      continue;
    }
    if (option) {
      fail(err, "unbekanntes Argument " + quoteLine(arg) + kHelpHint);
      return false;
    }
    if (o.file) {
      fail(err, "mehr als eine Datei: " + quoteLine(arg) + kHelpHint);
      return false;
    }
    o.file = arg;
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
    if (n == 0)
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
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (replace && error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0)
    error = errno;
  if (replace && error != 0)
    ::unlink(temporary.c_str());
  return error;
}

int runBild(const std::vector<std::string> &args, const ReadStdin &readStdin,
            std::string &out, std::string &err, OutputStream output) {
  Options o;
  if (!parseArgs(args, o, err))
    return kExitInput;
  if (o.help) {
    out += kUsage;
    return kExitOk;
  }
  if (o.version) {
    out += "eulerkreis-bild " EULERKREIS_VERSION "\n";
    return kExitOk;
  }

  // Refused before the input is read, so nobody types a graph in vain.
  if (!o.output && output.isTerminal)
    return fail(err, "die Seite ginge auf das Terminal; -o ZIEL schreibt sie "
                     "in eine Datei, -o - doch auf das Terminal" +
                         std::string(kHelpHint));

  std::string text;
  if (o.file && *o.file != "-") {
    if (int error = readFile(*o.file, text); error != 0)
      return fail(err, "Datei " + quoteLine(*o.file) +
                           " nicht lesbar: " + describeErrno(error));
  } else if (int error = readStdin(text); error != 0) {
    return fail(err, "Standardeingabe nicht lesbar: " + describeErrno(error));
  }

  ReadResult input = readInput(text);
  if (!input.error.empty())
    return fail(err, input.error);
  auto count = static_cast<std::int64_t>(input.passes.size());
  if (o.graph && *o.graph > count)
    return fail(err,
                "--graph " + std::to_string(*o.graph) +
                    ", aber die Eingabe enthält " +
                    (count == 1 ? std::string("nur einen Graphen")
                                : "nur " + std::to_string(count) + " Graphen"));
  if (o.svg && !o.graph && count > 1)
    return fail(err, "die Eingabe enthält " + std::to_string(count) +
                         " Graphen; --svg zeichnet einen, gewählt mit "
                         "--graph N");

  std::vector<Drawing> drawings;
  for (std::int64_t k = 0; k < count; ++k) {
    if (o.graph && *o.graph != k + 1)
      continue;
    Drawing d;
    d.picture = makePicture(input.passes[static_cast<std::size_t>(k)],
                            static_cast<std::int32_t>(k + 1));
    std::string error;
    if (!layOut(d.picture.a, d.layout, error))
      return fail(err, "Graph " + std::to_string(k + 1) + ": " + error);
    drawings.push_back(std::move(d));
  }

  std::string result;
  if (o.svg) {
    result += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    appendSvg(result, drawings.front().picture, drawings.front().layout,
              SvgMode::File);
  } else {
    appendPage(result, drawings);
  }
  if (!o.output || *o.output == "-") {
    out += result;
    return kExitOk;
  }
  if (int error = writeFile(*o.output, result); error != 0) {
    err += "eulerkreis-bild: Datei " + quoteLine(*o.output) +
           " nicht schreibbar: " + describeErrno(error) + "\n";
    return kExitOutput;
  }
  return kExitOk;
}

} // namespace eulerkreis::bild
