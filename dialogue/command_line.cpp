//===- command_line.cpp - Arguments and the run as a whole --------------===//
#include "dialogue/command_line.h"

#include "dialogue/output.h"
#include "dialogue/whole_number.h"

#include <string>

#ifndef EULERKREIS_VERSION
#error "EULERKREIS_VERSION must be set by the build"
#endif

namespace eulerkreis {
namespace {

int finish(Output &out, std::ostream &err) {
  if (out.flush())
    return kExitOk;
  reportFailure(err, outputFailure(out.error()).message);
  return kExitOutput;
}

} // namespace

std::string_view helpText() {
  return "Aufruf: eulerkreis [--help | --version]\n"
         "\n"
         "Fragt auf der Standardeingabe nach der Anzahl der Knoten eines\n"
         "ungerichteten Graphen und dann, Eintrag fuer Eintrag, nach dem "
         "oberen\n"
         "Dreieck seiner Adjazenzmatrix. Gibt die Matrix und die Knotengrade "
         "aus,\n"
         "entscheidet allein aus der Paritaet der Grade, ob der Graph einen\n"
         "Eulerkreis, einen Eulerweg oder keines von beiden hat (der\n"
         "Zusammenhang wird nicht geprueft), und schreibt fuer Kreis oder Weg\n"
         "einen Kantenzug nach der Regel von Fleury. Nur die Antwort \"y\" "
         "startet\n"
         "einen weiteren Graphen.\n"
         "\n"
         "Optionen:\n"
         "  -h, --help     diese Hilfe zeigen\n"
         "      --version  die Version zeigen\n"
         "\n"
         "Rueckgabewert:\n"
         "  0  normales Ende\n"
         "  1  Eingabefehler oder unbekanntes Argument\n"
         "  2  Standardausgabe nicht schreibbar\n"
         "  3  nicht genug Speicher\n"
         "\n"
         "Ausfuehrlich: man eulerkreis\n";
}

int runCommandLine(std::span<const std::string_view> args, Input &in,
                   Output &out, std::ostream &err, Terminal terminal) {
  if (args.empty())
    return runDialogue(in, out, err, terminal);
  const std::string_view arg = args.front();
  if (arg == "-h" || arg == "--help") {
    out.put(helpText());
    return finish(out, err);
  }
  if (arg == "--version") {
    out.put("eulerkreis " EULERKREIS_VERSION "\n");
    return finish(out, err);
  }
  LinePreview shown;
  shown.feed(arg);
  reportFailure(err, "unbekanntes Argument " + shown.quoted() +
                         " (Hilfe: eulerkreis --help)");
  return kExitInput;
}

} // namespace eulerkreis
