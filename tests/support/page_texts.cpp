// Prints the dialogue's fixed texts as JSON, taken from the program's own
// page code, so that the model of the dialogue in model.py shows the same
// sentences without keeping a copy of them. Numbers inside a text stand as
// {i}, {j} and {anzahl}.
#include "dialogue/output.h"
#include "dialogue/page.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace eulerkreis;

template <class Write> std::string text(Write write) {
  std::string s;
  {
    Output out(&s);
    write(out);
    static_cast<void>(out.flush());
  }
  return s;
}

void replaceAll(std::string &s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos;
       at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::string json(std::string_view s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (c == '\n') {
      q += "\\n";
    } else {
      q += c;
    }
  }
  return q + "\"";
}

} // namespace

int main() {
  // Numbers no text holds on its own.
  constexpr std::int32_t kI = 7770001;
  constexpr std::int32_t kJ = 7770002;
  constexpr std::int64_t kAnzahl = 7770003;
  std::string entry = text([](Output &o) { putEntryPrompt(o, kI, kJ); });
  replaceAll(entry, std::to_string(kI), "{i}");
  replaceAll(entry, std::to_string(kJ), "{j}");
  std::string neither = text([](Output &o) {
    putVerdict(o, {VerdictKind::Neither, kAnzahl});
  });
  replaceAll(neither, std::to_string(kAnzahl), "{anzahl}");
  // The empty matrix and list show where the lists go.
  const std::string echo = text([](Output &o) { putMatrixEcho(o, Matrix(0)); });
  const std::string degrees = text([](Output &o) { putDegrees(o, {}); });

  const std::vector<std::pair<const char *, std::string>> texts = {
      {"count_prompt", text([](Output &o) { putCountPrompt(o); })},
      {"entry_prompt", entry},
      {"matrix_heading", echo.substr(0, echo.find("[]\n"))},
      {"degrees_heading", degrees.substr(0, degrees.find("[]\n"))},
      {"circuit", text([](Output &o) {
         putVerdict(o, {VerdictKind::Circuit, 0});
       })},
      {"path", text([](Output &o) {
         putVerdict(o, {VerdictKind::Path, 2});
       })},
      {"neither", neither},
      {"circuit_heading",
       text([](Output &o) { putTrailHeading(o, VerdictKind::Circuit); })},
      {"path_heading",
       text([](Output &o) { putTrailHeading(o, VerdictKind::Path); })},
      {"closing_question", text([](Output &o) { putClosingQuestion(o); })},
      {"after_answer", text([](Output &o) { putAfterAnswer(o); })},
  };
  std::string out = "{";
  for (const auto &[key, value] : texts) {
    if (out.size() > 1)
      out += ",\n ";
    out += json(key) + ": " + json(value);
  }
  out += "}\n";
  return std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0;
}
