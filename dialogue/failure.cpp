//===- failure.cpp - How a run ends when it cannot go on ----------------===//
#include "dialogue/failure.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace eulerkreis {

std::string describeErrno(int error) {
  switch (error) {
  case EPIPE:
    return "Empfaenger hat die Leitung geschlossen";
  case ENOSPC:
  case EDQUOT:
    return "kein Platz mehr auf dem Geraet";
  case EFBIG:
    return "Datei zu gross";
  case EBADF:
    return "nicht geoeffnet";
  case EIO:
    return "Ein-/Ausgabefehler";
  case EISDIR:
    return "ist ein Verzeichnis";
  case EACCES:
  case EPERM:
    return "keine Berechtigung";
  case EAGAIN:
    return "nicht blockierend geoeffnet";
  case EINVAL:
    return "ungeeignet zum Lesen oder Schreiben";
  case ENXIO:
  case ENODEV:
    return "Geraet nicht vorhanden";
  case ECONNRESET:
    return "Verbindung getrennt";
  case ENOMEM:
    return "nicht genug Speicher";
  default:
    break;
  }
  // The symbolic name is plain ASCII and says more than the number.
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
