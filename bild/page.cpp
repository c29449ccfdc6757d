//===- page.cpp - The HTML page -----------------------------------------===//
#include "bild/page.h"

#include "bild/dialogue_lines.h"
#include "bild/markup.h"
#include "bild/page_parts.h"
#include "bild/svg.h"
#include "dialogue/texts.h"

namespace eulerkreis::bild {
namespace {

const char *const kPageStyle = R"css(
body { font-family: sans-serif; margin: 1.5em; color: #222; background: #fff; }
h1 { font-size: 1.4em; margin: 0 0 .3em; }
h2 { font-size: 1.15em; margin: 0 0 .6em; }
p.hilfe { margin: 0 0 1em; color: #444; }
section.graph { border-top: 2px solid #ddd; padding: 1em 0; outline: none; }
section.graph.aktiv h2 { color: #0b57d0; }
.inhalt { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; }
.bild svg { max-width: 100%; height: auto; border: 1px solid #eee; }
.text { min-width: 18em; max-width: 34em; }
.steuerung button { font-size: 1em; margin: 0 .3em .4em 0; padding: .25em .6em; }
p.stand { font-weight: bold; margin: .2em 0 .4em; }
.erklaerung p { margin: .2em 0; }
.erklaerung p.bruecke { color: #b00018; }
pre.dialog { background: #f6f6f6; padding: .5em; margin: .6em 0 0; white-space: pre-wrap; }
ol.zeilen { font-family: monospace; font-size: 1.05em; margin: .2em 0 .6em; padding-left: 3em; background: #f6f6f6; }
ol.zeilen li.gegangen { color: #222; }
ol.zeilen li { color: #888; }
ol.zeilen li.aktuell { background: #ffe69a; color: #000; font-weight: bold; }
.hinweise p { margin: .4em 0; }
ul.legende { font-size: .9em; color: #444; padding-left: 1.2em; }
)css";

void put(std::string &out, std::string_view text) { appendEscaped(out, text); }

std::string movesAttribute(const std::vector<Move> &moves) {
  std::string text;
  for (const Move &m : moves) {
    if (!text.empty())
      text += ' ';
    text += std::to_string(m.u) + "-" + std::to_string(m.v);
  }
  return text;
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
  out += "\" data-danach=\"";
  put(out, movesAttribute(p.walk.refusedAtEnd));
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

// The dialogue's verdict lines and, for a walk, its trail lines.
void appendDialogue(std::string &out, const Picture &p) {
  out += "<pre class=\"dialog\">";
  for (const std::string &line : p.dialogue.verdictLines) {
    put(out, line);
    out += '\n';
  }
  out += "</pre>\n";
  if (!p.dialogue.walks())
    return;
  out += "<ol class=\"zeilen\">\n";
  for (std::size_t k = 0; k < p.walk.steps.size(); ++k) {
    const WalkStep &step = p.walk.steps[k];
    out += R"(<li class="zeile" data-schritt=")";
    put(out, std::to_string(k + 1));
    out += "\" data-bis=\"";
    put(out, std::to_string(step.taken.v));
    out += "\" data-abgelehnt=\"";
    put(out, movesAttribute(step.refused));
    out += "\">";
    put(out, trailLine(step.taken.u, step.taken.v));
    out += "</li>\n";
  }
  out += "</ol>\n";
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
    out += "</div>\n<p class=\"stand\" aria-live=\"polite\"></p>\n"
           "<div class=\"erklaerung\"></div>\n";
  }
  appendDialogue(out, p);
  appendNotes(out, p);
  out += "</div>\n</div>\n</section>\n";
}

} // namespace

void appendPage(std::string &out, const std::vector<Drawing> &drawings) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline' "
      "'wasm-unsafe-eval'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  put(out, text::kPageTitle);
  out += "</title>\n<style>";
  out += kPageStyle;
  out += kDrawingStyle;
  for (const char *part : kStyleParts)
    out += part;
  out += "</style>\n</head>\n<body>\n<h1>";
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
  for (const Drawing &d : drawings)
    appendSection(out, d);
  out += "<script>";
  for (const char *part : kScriptParts)
    out += part;
  out += "</script>\n</body>\n</html>\n";
}

} // namespace eulerkreis::bild
