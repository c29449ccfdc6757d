//===- section.cpp - One graph's section of the page --------------------===//
#include "bild/section.h"

#include "bild/dialogue_lines.h"
#include "bild/facts.h"
#include "bild/markup.h"
#include "bild/svg.h"
#include "bild/texts.h"

namespace eulerkreis::bild {
namespace {

// Builds the HTML of one graph as a single section element, appended piece by piece to a string
// the caller owns. appendSection sets the order: openSection writes the start tag and heading,
// then come the drawing, the controls if the picture has steps, the dialogue's lines, the notes
// and last the walk's data as JSON. Text content goes through put, which escapes it, while the
// markup around it is appended raw.
void put(std::string &out, std::string_view text) { appendEscaped(out, text); }

// Leaves the section element open; appendSection writes the matching end tag after the script
// element.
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
  // Only a count of exactly 1 takes the singular text; 0 edges go through the counted form like 2
  // or more.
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
  // Comes before the return below, so a graph without a walk still gets its note.
  appendTruth(out, p);
  if (!p.dialogue.walks())
    return;
  // The list scrolls on a screen: the keyboard must reach it.
  out += "<ol class=\"zeilen\" tabindex=\"0\">\n";
  for (std::size_t k = 0; k < p.walk.steps.size(); ++k) {
    const WalkStep &step = p.walk.steps[k];
    out += R"(<li class="zeile" data-schritt=")";
    // Steps count from 1 here: with three steps the items carry 1, 2 and 3, and the last equals
    // the section's data-schritte.
    put(out, std::to_string(k + 1));
    out += "\">";
    put(out, trailLine(step.taken.u, step.taken.v));
    out += "</li>\n";
  }
  out += "</ol>\n";
}

// The enclosing div is written even when there is neither a start note nor any other.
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

} // namespace

void appendSection(std::string &out, const Picture &p, const Layout &layout) {
  openSection(out, p);
  out += "<div class=\"inhalt\">\n<div class=\"bild\">\n";
  appendSvg(out, p, layout, SvgMode::InPage);
  out += "</div>\n<div class=\"text\">\n";
  // The same condition sets data-laeuft in openSection, so the attribute and the controls agree.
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
    // Both labels travel with the button as attributes; its visible text starts as the play label,
    // matching aria-pressed="false".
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
      // ms is a plain character pointer, so without the string_view this would compare addresses
      // instead of text.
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
  // Closes the text column and the div around both columns; the section stays open for the script
  // element.
  out += "</div>\n</div>\n";
  // What the script steps through.
  out += R"(<script type="application/json" class="fakten">)";
  // Appended without put: HTML does not decode entities inside a script element, so escaped quotes
  // would break the JSON.
  out += walkFacts(p);
  out += "</script>\n</section>\n";
}

} // namespace eulerkreis::bild
