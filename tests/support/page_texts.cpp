// Prints the programs' texts as JSON, so that the scripted tests (the model
// of the dialogue in model.py, the fault tests, the picture program's
// tests) show the same sentences without keeping a copy of them:
//  - the page's pieces as the page code writes them, numbers inside a text
//    standing as {i}, {j} and {anzahl};
//  - "texts": every named text of dialogue/texts.def and bild/texts.def,
//    a {} for each value;
//  - "errno": the words for each errno that has its own, by symbolic name.
#include "bild/texts.h"
#include "dialogue/output.h"
#include "dialogue/page.h"
#include "dialogue/texts.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace eulerkreis;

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
  std::string entry = writtenText([](Output &o) { putEntryPrompt(o, kI, kJ); });
  replaceAll(entry, std::to_string(kI), "{i}");
  replaceAll(entry, std::to_string(kJ), "{j}");
  std::string neither = writtenText([](Output &o) {
    putVerdict(o, {VerdictKind::Neither, kAnzahl});
  });
  replaceAll(neither, std::to_string(kAnzahl), "{anzahl}");
  // The empty matrix and list show where the lists go.
  const std::string echo =
      writtenText([](Output &o) { putMatrixEcho(o, Matrix(0)); });
  const std::string degrees = writtenText([](Output &o) { putDegrees(o, {}); });

  const std::vector<std::pair<const char *, std::string>> texts = {
      {"count_prompt", writtenText([](Output &o) { putCountPrompt(o); })},
      {"entry_prompt", entry},
      {"matrix_heading", echo.substr(0, echo.find("[]\n"))},
      {"degrees_heading", degrees.substr(0, degrees.find("[]\n"))},
      {"circuit", writtenText([](Output &o) {
         putVerdict(o, {VerdictKind::Circuit, 0});
       })},
      {"path", writtenText([](Output &o) {
         putVerdict(o, {VerdictKind::Path, 2});
       })},
      {"neither", neither},
      {"circuit_heading", writtenText([](Output &o) {
         putTrailHeading(o, VerdictKind::Circuit);
       })},
      {"path_heading",
       writtenText([](Output &o) { putTrailHeading(o, VerdictKind::Path); })},
      {"closing_question",
       writtenText([](Output &o) { putClosingQuestion(o); })},
      {"after_answer", writtenText([](Output &o) { putAfterAnswer(o); })},
  };
  std::string out = "{";
  for (const auto &[key, value] : texts) {
    if (out.size() > 1)
      out += ",\n ";
    out += json(key) + ": " + json(value);
  }
  auto object = [](const auto &entries) {
    std::string o = "{";
    for (const auto &[key, value] : entries) {
      if (o.size() > 1)
        o += ",\n  ";
      o += json(key) + ": " + json(value);
    }
    return o + "}";
  };
  std::vector<std::pair<std::string_view, std::string_view>> named;
  for (const text::NamedText &t : text::all())
    named.emplace_back(t.name, t.words);
  for (const text::NamedText &t : text::pageTexts())
    named.emplace_back(t.name, t.words);
  std::vector<std::pair<std::string_view, std::string_view>> errnos;
  for (const text::NamedErrno &e : text::namedErrnos())
    errnos.emplace_back(e.name, text::errnoWords(e.number));
  out += ",\n \"texts\": " + object(named);
  out += ",\n \"errno\": " + object(errnos);
  out += "}\n";
  return std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0;
}
