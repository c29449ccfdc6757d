//===- page.cpp - The HTML page -----------------------------------------===//
#include "bild/page.h"

#include "bild/dialogue_lines.h"
#include "bild/markup.h"
#include "bild/page_parts.h"
#include "bild/svg.h"
#include "bild/texts.h"

namespace eulerkreis::bild {
namespace {

void put(std::string &out, std::string_view text) { appendEscaped(out, text); }

std::string numbers(const std::vector<std::int32_t> &list) {
  std::string text;
  for (std::int32_t x : list) {
    if (!text.empty())
      text += ' ';
    text += std::to_string(x);
  }
  return text;
}

// The refusals after `walked` edges, the same edge refused again in a row
// told once with its count: numbers only, for the script.
void appendRefusals(std::string &out, const std::vector<Refusal> &refused,
                    std::size_t walked) {
  for (std::size_t k = 0; k < refused.size();) {
    std::size_t times = 1;
    while (k + times < refused.size() &&
           refused[k + times].edge == refused[k].edge)
      ++times;
    const Refusal &r = refused[k];
    out += "<li";
    appendAttribute(out, "data-nach", std::to_string(walked));
    appendAttribute(out, "data-u", std::to_string(r.edge.u));
    appendAttribute(out, "data-v", std::to_string(r.edge.v));
    appendAttribute(out, "data-mal", std::to_string(times));
    appendAttribute(out, "data-teil-a", numbers(r.sideOfU));
    appendAttribute(out, "data-teil-b", numbers(r.sideOfV));
    out += "></li>\n";
    k += times;
  }
}

void openSection(std::string &out, const Picture &p) {
  out += R"(<section class="graph" tabindex="0" id="graph-)";
  put(out, std::to_string(p.number));
  out += "\" data-laeuft=\"";
  out += p.steps() ? "1" : "0";
  out += "\" data-schritte=\"";
  put(out, std::to_string(p.walk.steps.size()));
  out += "\" data-start=\"";
  put(out, std::to_string(p.walk.start));
  out += "\">\n<h2>";
  const std::int32_t edges = p.edgeCount();
  put(out,
      text::fill(text::kGraphHeading,
                 {std::to_string(p.number), std::to_string(p.vertexCount()),
                  edges == 1
                      ? std::string(text::kOneEdge)
                      : text::fill(text::kEdges, {std::to_string(edges)})}));
  out += "</h2>\n";
}

// Where the verdict and the edges disagree, the note that says so, beside
// the verdict.
void appendTruth(std::string &out, const Picture &p) {
  if (p.truthNotes.empty())
    return;
  out += "<div class=\"wahrheit\" role=\"note\">\n<h3>";
  put(out, text::kTruthHeading);
  out += "</h3>\n";
  for (const std::string &sentence : p.truthNotes) {
    out += "<p>";
    put(out, sentence);
    out += "</p>\n";
  }
  out += "</div>\n";
}

// The dialogue's verdict lines and, for a walk, its trail lines.
void appendDialogue(std::string &out, const Picture &p) {
  out += "<pre class=\"dialog\">";
  for (const std::string &line : p.dialogue.verdictLines) {
    put(out, line);
    out += '\n';
  }
  out += "</pre>\n";
  appendTruth(out, p);
  if (!p.dialogue.walks())
    return;
  // The list scrolls on a screen: the keyboard must reach it.
  out += "<ol class=\"zeilen\" tabindex=\"0\">\n";
  for (std::size_t k = 0; k < p.walk.steps.size(); ++k) {
    const WalkStep &step = p.walk.steps[k];
    out += R"(<li class="zeile" data-schritt=")";
    put(out, std::to_string(k + 1));
    out += "\" data-bis=\"";
    put(out, std::to_string(step.taken.v));
    out += "\" data-von=\"";
    put(out, std::to_string(step.taken.u));
    out += "\" data-einzige=\"";
    out += step.onlyEdge ? "1" : "0";
    out += "\">";
    put(out, trailLine(step.taken.u, step.taken.v));
    out += "</li>\n";
  }
  out += "</ol>\n";
  // Each refusal is a stop of its own between the steps.
  out += "<ul class=\"ablehnungen\" hidden=\"\">\n";
  for (std::size_t k = 0; k < p.walk.steps.size(); ++k)
    appendRefusals(out, p.walk.steps[k].refused, k);
  appendRefusals(out, p.walk.refusedAtEnd, p.walk.steps.size());
  out += "</ul>\n";
}

void appendNotes(std::string &out, const Picture &p) {
  out += "<div class=\"hinweise\">\n";
  if (!p.startNote.empty()) {
    out += "<p class=\"start\">";
    put(out, p.startNote);
    out += "</p>\n";
  }
  for (const std::string &note : p.notes) {
    out += "<p class=\"nicht-gegangen\">";
    put(out, note);
    out += "</p>\n";
  }
  out += "</div>\n";
}

void appendSection(std::string &out, const Drawing &d) {
  const Picture &p = d.picture;
  openSection(out, p);
  out += "<div class=\"inhalt\">\n<div class=\"bild\">\n";
  appendSvg(out, p, d.layout, SvgMode::InPage);
  out += "</div>\n<div class=\"text\">\n";
  if (p.steps()) {
    out += "<div class=\"steuerung\">";
    for (const auto &[where, label] : {std::pair{"anfang", text::kButtonFirst},
                                       {"zurueck", text::kButtonBack},
                                       {"weiter", text::kButtonNext},
                                       {"ende", text::kButtonLast}}) {
      out += R"(<button type="button" data-gehe=")";
      out += where;
      out += "\">";
      put(out, label);
      out += "</button>";
    }
    out += R"(<br><button type="button" class="spielen" aria-pressed="false")";
    appendAttribute(out, "data-spielen", text::kButtonPlay);
    appendAttribute(out, "data-anhalten", text::kButtonPause);
    out += ">";
    put(out, text::kButtonPlay);
    out += "</button><label>";
    put(out, text::kSpeedLabel);
    out += " <select class=\"tempo\">";
    for (const auto &[ms, label] : {std::pair{"3000", text::kSpeedSlow},
                                    {"1500", text::kSpeedMedium},
                                    {"700", text::kSpeedFast}}) {
      out += "<option";
      appendAttribute(out, "value", ms);
      if (std::string_view(ms) == "1500")
        out += " selected=\"\"";
      out += ">";
      put(out, label);
      out += "</option>";
    }
    out += "</select></label>";
    out += "</div>\n<p class=\"stand\" aria-live=\"polite\"></p>\n"
           "<div class=\"erklaerung\"></div>\n";
  }
  appendDialogue(out, p);
  appendNotes(out, p);
  out += "</div>\n</div>\n</section>\n";
}

// The folded introduction: the trail, bridges, the rule, this program's
// scan order.
void appendIntroduction(std::string &out) {
  out += "<details class=\"einfuehrung\">\n<summary>";
  put(out, text::kIntroSummary);
  out += "</summary>\n";
  for (std::string_view sentence :
       {text::kIntroTrail, text::kIntroBridge, text::kIntroFleury}) {
    out += "<p>";
    put(out, sentence);
    out += "</p>\n";
  }
  out += "<h3>";
  put(out, text::kIntroScanHeading);
  out += "</h3>\n";
  for (std::string_view sentence :
       {text::kIntroScanStart, text::kIntroScanOrder, text::kIntroScanRefused,
        text::kIntroScanBack, text::kIntroStops}) {
    out += "<p>";
    put(out, sentence);
    out += "</p>\n";
  }
  out += "</details>\n";
}

} // namespace

std::string titleName(std::string_view name) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  // Code points kept whole: a valid UTF-8 sequence stays, a control
  // character or a stray byte is written as \xNN.
  std::vector<std::string> shown;
  for (std::size_t k = 0; k < name.size();) {
    const auto c = static_cast<unsigned char>(name[k]);
    std::size_t length = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
    bool valid = length > 0 && k + length <= name.size();
    for (std::size_t j = 1; valid && j < length; ++j)
      valid = (static_cast<unsigned char>(name[k + j]) & 0xc0) == 0x80;
    if (valid && length == 2)
      valid = c >= 0xc2;
    if (valid && length == 3) {
      const auto d = static_cast<unsigned char>(name[k + 1]);
      valid = (c != 0xe0 || d >= 0xa0) && (c != 0xed || d < 0xa0);
    }
    if (valid && length == 4) {
      const auto d = static_cast<unsigned char>(name[k + 1]);
      valid = c <= 0xf4 && (c != 0xf0 || d >= 0x90) && (c != 0xf4 || d < 0x90);
    }
    const bool control = c < 0x20 || c == 0x7f;
    if (!valid || control) {
      shown.push_back(std::string("\\x") + kHex[c >> 4] + kHex[c & 15]);
      ++k;
      continue;
    }
    // C1 controls (U+0080 to U+009F) as well.
    if (length == 2 && c == 0xc2 &&
        static_cast<unsigned char>(name[k + 1]) < 0xa0) {
      shown.push_back(std::string("\\x") +
                      kHex[static_cast<unsigned char>(name[k + 1]) >> 4] +
                      kHex[static_cast<unsigned char>(name[k + 1]) & 15]);
      k += 2;
      continue;
    }
    shown.emplace_back(name.substr(k, length));
    k += length;
  }
  std::string text;
  if (shown.size() <= kTitleNameShown) {
    for (const std::string &piece : shown)
      text += piece;
    return text;
  }
  // The start and the end of a long name, which tell most.
  const std::size_t head = kTitleNameShown / 2;
  const std::size_t tail = kTitleNameShown - head - 1;
  for (std::size_t k = 0; k < head; ++k)
    text += shown[k];
  text += "…";
  for (std::size_t k = shown.size() - tail; k < shown.size(); ++k)
    text += shown[k];
  return text;
}

void appendPage(std::string &out, const std::vector<Drawing> &drawings,
                std::optional<std::string_view> inputName) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline' "
      "'wasm-unsafe-eval'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  put(out, text::fill(text::kPageTitleFor,
                      {inputName ? titleName(*inputName)
                                 : std::string(text::kStandardInput),
                       text::kPageTitle}));
  out += "</title>\n<style>";
  out += kPageStyle;
  out += kDrawingStyle;
  for (const char *part : kStyleParts)
    out += part;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>";
  put(out, text::kPageHeading);
  out += "</h1>\n<p class=\"hilfe\">";
  put(out, text::kPageHelp);
  out += "</p>\n<ul class=\"legende\">";
  for (std::string_view item : {text::kLegendOrder, text::kLegendVertices,
                                text::kLegendRefused, text::kLegendEntries}) {
    out += "<li>";
    put(out, item);
    out += "</li>";
  }
  out += "</ul>\n";
  appendIntroduction(out);
  out += "</header>\n<main>\n";
  for (const Drawing &d : drawings)
    appendSection(out, d);
  out += "</main>\n";
  // The texts the script shows, by name; no sentence lives in its code.
  out += "<script type=\"application/json\" id=\"texte\">";
  out += text::pageTextsJson();
  out += "</script>\n<script>";
  for (const char *part : kScriptParts)
    out += part;
  out += "</script>\n</body>\n</html>\n";
}

} // namespace eulerkreis::bild
