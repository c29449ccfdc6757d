//===- failure.cpp - How a run ends when it cannot go on ----------------===//
#include "dialogue/failure.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace eulerkreis {

std::string describeErrno(int error) {
  switch (error) {
  case EPIPE:
    return "Empfänger hat die Leitung geschlossen";
  case ENOSPC:
  case EDQUOT:
    return "kein Platz mehr auf dem Gerät";
  case EFBIG:
    return "Datei zu groß";
  case EBADF:
    return "nicht geöffnet";
  case EIO:
    return "Ein-/Ausgabefehler";
  case EISDIR:
    return "ist ein Verzeichnis";
  case EACCES:
  case EPERM:
    return "keine Berechtigung";
  case EAGAIN:
    return "nicht blockierend geöffnet";
  case EINVAL:
    return "ungeeignet zum Lesen oder Schreiben";
  case ENXIO:
  case ENODEV:
    return "Gerät nicht vorhanden";
  case ECONNRESET:
    return "Verbindung getrennt";
  case ENOMEM:
    return "nicht genug Speicher";
  case ENOENT:
    return "nicht vorhanden";
  case ENOTDIR:
    return "ein Teil des Pfads ist kein Verzeichnis";
  case ELOOP:
    return "zu viele symbolische Verknüpfungen";
  case ENAMETOOLONG:
    return "Name zu lang";
  default:
    break;
  }
  // The symbolic name says more than the number.
  const char *name = strerrorname_np(error);
  if (name == nullptr)
    return "unbekannter Systemfehler";
  return std::string("Systemfehler ") + name;
}

Failure outputFailure(int error) {
  return {kExitOutput,
          "Standardausgabe nicht schreibbar: " + describeErrno(error)};
}

void reportFailure(std::ostream &err, std::string_view message) {
  err << "eulerkreis: " << message << '\n' << std::flush;
}

} // namespace eulerkreis
