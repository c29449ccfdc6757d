//===- main.cpp - Entry point -------------------------------------------===//
//
// Binds the dialogue to the real standard streams. A closed pipe is a write
// error like any other, so SIGPIPE must not end the run silently.
//
//===----------------------------------------------------------------------===//
#include "dialogue/dialogue.h"
#include "dialogue/input.h"
#include "dialogue/output.h"

#include <csignal>
#include <iostream>
#include <new>
#include <unistd.h>

int main() {
  std::signal(SIGPIPE, SIG_IGN);
  eulerkreis::Output out(STDOUT_FILENO);
  eulerkreis::Input in(STDIN_FILENO, out);
  try {
    return eulerkreis::runDialogue(in, out, std::cerr);
  } catch (const std::bad_alloc &) {
    out.flush();
    std::cerr << "eulerkreis: nicht genug Speicher\n";
    return eulerkreis::kExitMemory;
  }
}
