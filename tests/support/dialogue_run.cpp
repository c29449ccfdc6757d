/*
 * Runs the dialogue on a string and gathers what it writes and returns, and loads whole files for
 * tests to compare with.
 */
#include "dialogue_run.h"

#include "dialogue/dialogue.h"
#include "dialogue/input.h"
#include "dialogue/output.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace eulerkreis::support {

DialogueRun runDialogueOn(std::string_view input) {
  DialogueRun run;
  std::ostringstream err;
  {
    // The inner scope ends the writer, which points into run.out, before run is handed back.
    Output out(&run.out);
    Input in(input);
    run.status = runDialogue(in, out, err);
    static_cast<void>(out.flush());
  }
  run.err = err.str();
  return run;
}

std::string caseFile(std::string_view name) {
  const std::string path =
      std::string(EULERKREIS_CASES_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

} // namespace eulerkreis::support
