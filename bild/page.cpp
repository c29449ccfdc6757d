//===- page.cpp - The HTML page -----------------------------------------===//
#include "bild/page.h"

#include "bild/dialogue_lines.h"
#include "bild/markup.h"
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

// Steps through each graph's walk. Text is set with textContent only.
const char *const kPageScript = R"js(
"use strict";
(function () {
  var sections = Array.prototype.slice.call(document.querySelectorAll("section.graph"));
  /* Keys act on the graph last clicked; at first on the first that walks. */
  var active = sections.find(function (s) { return s.dataset.laeuft === "1"; }) ||
    (sections.length > 0 ? sections[0] : null);

  function pairs(text) {
    if (!text) return [];
    return text.split(" ").map(function (p) {
      var uv = p.split("-");
      return [Number(uv[0]), Number(uv[1])];
    });
  }
  function key(p) { return Math.min(p[0], p[1]) + "-" + Math.max(p[0], p[1]); }
  function bridge(p) {
    return "Kante " + p[0] + " - " + p[1] +
      " ist eine Brücke des restlichen Graphen; sie wird zurückgestellt." +
      (p.times > 1 ? " (" + p.times + "-mal geprüft)" : "");
  }
  /* The same refusal again in a row (the scan meets the edge a second time)
     is told once, with its count. */
  function grouped(list) {
    var out = [];
    list.forEach(function (p) {
      var last = out[out.length - 1];
      if (last && last[0] === p[0] && last[1] === p[1]) last.times += 1;
      else { var q = [p[0], p[1]]; q.times = 1; out.push(q); }
    });
    return out;
  }
  function para(box, text, cls) {
    var p = document.createElement("p");
    if (cls) p.className = cls;
    p.textContent = text;
    box.appendChild(p);
  }

  function show(sec, k) {
    var total = Number(sec.dataset.schritte);
    var walks = sec.dataset.laeuft === "1";
    k = Math.max(0, Math.min(total, k));
    sec.dataset.schritt = String(k);
    var current = Number(sec.dataset.start);
    var refused = [];
    var taken = "";
    sec.querySelectorAll("li.zeile").forEach(function (li, i) {
      var now = i + 1 === k;
      li.classList.toggle("aktuell", now);
      li.classList.toggle("gegangen", i < k);
      if (now) {
        current = Number(li.dataset.bis);
        refused = pairs(li.dataset.abgelehnt);
        taken = li.textContent;
      }
    });
    var after = k === total ? pairs(sec.dataset.danach) : [];
    var marked = {};
    refused.concat(after).forEach(function (p) { marked[key(p)] = true; });
    sec.querySelectorAll("g.kante").forEach(function (e) {
      if (!walks) return;
      var nr = Number(e.dataset.nr);
      e.classList.toggle("gegangen", nr > 0 && nr <= k);
      e.classList.toggle("offen", nr > k);
      e.classList.toggle("abgelehnt", marked[e.dataset.u + "-" + e.dataset.v] === true);
    });
    sec.querySelectorAll("g.knoten").forEach(function (v) {
      v.classList.toggle("aktuell", walks && Number(v.dataset.knoten) === current);
    });
    var stand = sec.querySelector("p.stand");
    if (stand) {
      stand.textContent = "Schritt " + k + " von " + total + ": " + k +
        (k === 1 ? " Kante" : " Kanten") + " gegangen, aktueller Knoten " + current + ".";
    }
    var box = sec.querySelector(".erklaerung");
    if (box) {
      box.textContent = "";
      if (k === 0 && total > 0) para(box, "Noch keine Kante gegangen.");
      grouped(refused).forEach(function (p) { para(box, bridge(p), "bruecke"); });
      if (k > 0) para(box, "Gegangen: " + taken + ".");
      if (after.length > 0) {
        para(box, "Danach prüft die Regel noch:");
        grouped(after).forEach(function (p) { para(box, bridge(p), "bruecke"); });
      }
      if (k === total && walks) para(box, "Der Kantenzug endet am Knoten " + current + ".");
    }
    sec.querySelectorAll("button[data-gehe]").forEach(function (b) {
      var back = b.dataset.gehe === "anfang" || b.dataset.gehe === "zurueck";
      b.disabled = back ? k === 0 : k === total;
    });
  }

  function go(sec, where) {
    var k = Number(sec.dataset.schritt);
    var total = Number(sec.dataset.schritte);
    if (where === "anfang") k = 0;
    else if (where === "zurueck") k -= 1;
    else if (where === "weiter") k += 1;
    else if (where === "ende") k = total;
    show(sec, k);
  }

  function activate(sec) {
    if (active) active.classList.remove("aktiv");
    active = sec;
    active.classList.add("aktiv");
  }

  sections.forEach(function (sec) {
    sec.addEventListener("focusin", function () { activate(sec); });
    sec.addEventListener("click", function () { activate(sec); });
    sec.querySelectorAll("button[data-gehe]").forEach(function (b) {
      b.addEventListener("click", function () { go(sec, b.dataset.gehe); });
    });
    show(sec, 0);
  });
  if (active) activate(active);

  document.addEventListener("keydown", function (ev) {
    if (!active || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    var where = { ArrowLeft: "zurueck", ArrowRight: "weiter", Home: "anfang", End: "ende" }[ev.key];
    if (!where) return;
    ev.preventDefault();
    go(active, where);
  });
})();
)js";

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
      "'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  put(out, text::kPageTitle);
  out += "</title>\n<style>";
  out += kPageStyle;
  out += kDrawingStyle;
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
  out += kPageScript;
  out += "</script>\n</body>\n</html>\n";
}

} // namespace eulerkreis::bild
