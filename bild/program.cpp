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
#include <unistd.h>

#ifndef EULERKREIS_VERSION
#error "EULERKREIS_VERSION must be defined by the build"
#endif

namespace eulerkreis::bild {
namespace {

constexpr const char *kUsage =
    "Aufruf: eulerkreis-bild [--svg] [--graph N] [DATEI]\n"
    "\n"
    "Zeichnet jeden Graphen einer Eingabe für eulerkreis mit seinem\n"
    "Kantenzug nach Fleury und schreibt eine HTML-Seite auf die\n"
    "Standardausgabe; im Browser geht der Kantenzug Schritt für Schritt.\n"
    "DATEI (ohne DATEI oder mit - die Standardeingabe) enthält entweder\n"
    "die Eingabe des Dialogs, eine Antwort je Zeile, oder eine gespeicherte\n"
    "Sitzung (eulerkreis | tee sitzung.txt).\n"
    "\n"
    "  --svg       statt der Seite ein SVG-Bild eines Graphen mit dem\n"
    "              ganzen Kantenzug, für Folien und Druck\n"
    "  --graph N   nur der N-te Graph der Eingabe (ab 1); für --svg nötig,\n"
    "              wenn die Eingabe mehrere Graphen enthält\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version\n"
    "\n"
    "Höchstens 60 Knoten je Graph. Exit-Status: 0 fertig, 1 Fehler in der\n"
    "Eingabe oder im Aufruf, 2 Standardausgabe nicht schreibbar.\n";

constexpr const char *kHelpHint = " (Hilfe: eulerkreis-bild --help)";

struct Options {
  bool svg = false;
  std::optional<std::int64_t> graph;
  std::optional<std::string> file;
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

std::string describeErrno(int error) {
  switch (error) {
  case ENOENT:
    return "nicht vorhanden";
  case EACCES:
    return "keine Berechtigung";
  case EISDIR:
    return "ein Verzeichnis";
  case EPIPE:
    return "Empfänger hat die Leitung geschlossen";
  case ENOSPC:
    return "kein Platz mehr auf dem Gerät";
  case EBADF:
    return "nicht geöffnet";
  case EIO:
    return "Ein-/Ausgabefehler";
  default:
    return "Fehler " + std::to_string(error);
  }
}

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

int runBild(const std::vector<std::string> &args, const ReadStdin &readStdin,
            std::string &out, std::string &err) {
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

  if (o.svg) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    appendSvg(out, drawings.front().picture, drawings.front().layout,
              SvgMode::File);
    return kExitOk;
  }
  appendPage(out, drawings);
  return kExitOk;
}

} // namespace eulerkreis::bild
