//===- page_script.cpp - Stepping through a walk on the page -------------===//
#include "bild/page_parts.h"

namespace eulerkreis::bild {

// Steps through each graph's walk. The stops are the start, every edge
// taken, and every refusal between them, shown at the vertex where it
// happens before the next edge is taken. Text is set with textContent only.
const char *const kStepScript = R"js(
"use strict";
(function () {
  var sections = Array.prototype.slice.call(document.querySelectorAll("section.graph"));
  /* Keys act on the graph last clicked; at first on the first that walks. */
  var active = sections.find(function (s) { return s.dataset.laeuft === "1"; }) ||
    (sections.length > 0 ? sections[0] : null);

  function numbers(text) {
    return text ? text.split(" ").map(Number) : [];
  }
  function edgeName(u, v) { return u + " - " + v; }
  /* "0", "0 und 2", "0, 2 und 3" */
  function listed(list) {
    if (list.length < 2) return list.join("");
    return list.slice(0, -1).join(", ") + " und " + list[list.length - 1];
  }
  function vertices(list) {
    return (list.length === 1 ? "Knoten " : "Knoten ") + listed(list);
  }
  function para(box, text, cls) {
    var p = document.createElement("p");
    if (cls) p.className = cls;
    p.textContent = text;
    box.appendChild(p);
    return p;
  }
  function span(p, text, cls) {
    var s = document.createElement("span");
    s.className = cls;
    s.textContent = text;
    p.appendChild(s);
  }

  /* The stops of a section, in order: {walked, line, refusal}. */
  function stopsOf(sec) {
    var lines = Array.prototype.slice.call(sec.querySelectorAll("li.zeile"));
    var refusals = Array.prototype.slice.call(sec.querySelectorAll("ul.ablehnungen li"));
    var stops = [{ walked: 0, line: null, refusal: null }];
    var r = 0;
    function refusalsAfter(k) {
      while (r < refusals.length && Number(refusals[r].dataset.nach) === k) {
        var li = refusals[r];
        stops.push({ walked: k, line: k > 0 ? lines[k - 1] : null, refusal: {
          u: Number(li.dataset.u), v: Number(li.dataset.v), times: Number(li.dataset.mal),
          a: numbers(li.dataset.teilA), b: numbers(li.dataset.teilB) } });
        r += 1;
      }
    }
    lines.forEach(function (li, i) {
      refusalsAfter(i);
      stops.push({ walked: i + 1, line: li, refusal: null });
    });
    refusalsAfter(lines.length);
    return stops;
  }
  function from(stop) { return Number(stop.line.dataset.von); }
  function to(stop) { return Number(stop.line.dataset.bis); }

  /* Why the refusal, and what comes after it. */
  function explainRefusal(box, stops, i) {
    var s = stops[i], r = s.refusal;
    para(box, "Am Knoten " + r.u + " prüft die Regel die Kante " + edgeName(r.u, r.v) +
      " und lehnt sie ab: Sie ist eine Brücke des restlichen Graphen." +
      (r.times > 1 ? " (" + r.times + "-mal nacheinander geprüft, jedes Mal abgelehnt.)" : ""),
      "bruecke");
    var p = para(box, "Ohne sie zerfiele der Rest in zwei Teile: ", "teile");
    span(p, vertices(r.a) + " (blau)", "teil-a");
    p.appendChild(document.createTextNode(" und "));
    span(p, vertices(r.b) + " (orange)", "teil-b");
    p.appendChild(document.createTextNode("."));
    para(box, "Ginge der Kantenzug jetzt nach " + r.v + ", käme er nie mehr zurück zu den " +
      "Kanten, die am Knoten " + r.u + " noch übrig sind. Darum nimmt die Regel eine " +
      "Brücke nur, wenn sie die einzige Kante am Knoten ist; diese wird ans Ende der " +
      "Liste von Knoten " + r.u + " gestellt.");
    var next = stops[i + 1];
    if (next && next.refusal && next.refusal.u === r.u) {
      para(box, "Die Suche am Knoten " + r.u + " geht weiter: Als Nächstes prüft sie " +
        "die Kante " + edgeName(r.u, next.refusal.v) + ".", "statt");
    } else if (next && !next.refusal && from(next) === r.u) {
      para(box, "Stattdessen nimmt die Regel die Kante " + edgeName(r.u, to(next)) + ": " +
        (next.line.dataset.einzige === "1"
          ? "Sie ist die einzige Kante am Knoten " + r.u + "."
          : "Sie ist die nächste Kante, die die Suche in der Liste von Knoten " + r.u +
            " prüft, und keine Brücke; ohne sie hängt der Rest noch zusammen."), "statt");
    } else if (next) {
      var at = next.refusal ? next.refusal.u : from(next);
      para(box, "Am Knoten " + r.u + " ist die Suche damit am Ende der Liste: Der " +
        "Kantenzug bleibt hier stecken. Die Suche geht am Knoten " + at +
        " weiter, an der Stelle, an der sie dort stehen geblieben war.", "statt");
    } else {
      para(box, "Am Knoten " + r.u + " ist die Suche damit am Ende der Liste, und " +
        "keine frühere Suche hat noch eine Stelle offen: Der Kantenzug endet, obwohl " +
        "noch Kanten übrig sind.", "statt");
    }
  }

  function show(sec, i) {
    var stops = sec.stops;
    var total = Number(sec.dataset.schritte);
    var walks = sec.dataset.laeuft === "1";
    i = Math.max(0, Math.min(stops.length - 1, i));
    var stop = stops[i];
    var k = stop.walked;
    var r = stop.refusal;
    sec.dataset.halt = String(i);
    sec.dataset.schritt = String(k);
    var current = r ? r.u : stop.line ? to(stop) : Number(sec.dataset.start);
    sec.querySelectorAll("li.zeile").forEach(function (li, j) {
      li.classList.toggle("aktuell", stop.line === li);
      li.classList.toggle("gegangen", j < k);
    });
    var partA = {}, partB = {};
    if (r) {
      r.a.forEach(function (x) { partA[x] = true; });
      r.b.forEach(function (x) { partB[x] = true; });
    }
    sec.querySelectorAll("g.kante").forEach(function (e) {
      if (!walks) return;
      var nr = Number(e.dataset.nr);
      e.classList.toggle("gegangen", nr > 0 && nr <= k);
      e.classList.toggle("offen", nr > k);
      e.classList.toggle("abgelehnt", r !== null &&
        Number(e.dataset.u) === Math.min(r.u, r.v) && Number(e.dataset.v) === Math.max(r.u, r.v));
    });
    sec.querySelectorAll("g.knoten").forEach(function (v) {
      var x = Number(v.dataset.knoten);
      v.classList.toggle("aktuell", walks && x === current);
      v.classList.toggle("teil-a", partA[x] === true);
      v.classList.toggle("teil-b", partB[x] === true);
    });
    var stand = sec.querySelector("p.stand");
    if (stand) {
      var where = k + (k === 1 ? " Kante" : " Kanten") + " gegangen, aktueller Knoten " +
        current + ".";
      if (!r) stand.textContent = "Schritt " + k + " von " + total + ": " + where;
      else if (k < total) stand.textContent = "Vor Schritt " + (k + 1) + " von " + total +
        ": " + where + " Die Regel lehnt die Kante " + edgeName(r.u, r.v) + " ab.";
      else stand.textContent = "Nach Schritt " + k + " von " + total + ": " + where +
        " Die Regel lehnt die Kante " + edgeName(r.u, r.v) + " ab.";
    }
    var box = sec.querySelector(".erklaerung");
    if (box) {
      box.textContent = "";
      if (i === 0 && stops.length > 1) para(box, "Noch keine Kante gegangen.");
      if (r) explainRefusal(box, stops, i);
      else if (k > 0) para(box, "Gegangen: " + stop.line.textContent + ".");
      if (i === stops.length - 1 && walks) para(box, "Der Kantenzug endet am Knoten " + current + ".");
    }
    var focused = document.activeElement;
    sec.querySelectorAll("button[data-gehe]").forEach(function (b) {
      var back = b.dataset.gehe === "anfang" || b.dataset.gehe === "zurueck";
      b.disabled = back ? i === 0 : i === stops.length - 1;
    });
    /* A button that just became disabled loses the focus: hand it to the
       step back or forward, or else to the section, so that the keyboard
       goes on where it was. */
    if (focused && focused.disabled && sec.contains(focused)) {
      var back = focused.dataset.gehe === "anfang" || focused.dataset.gehe === "zurueck";
      var next = sec.querySelector("button[data-gehe='" + (back ? "weiter" : "zurueck") + "']");
      if (next && !next.disabled) next.focus(); else sec.focus();
    }
    /* The other parts of the script follow the steps through this event. */
    sec.dispatchEvent(new CustomEvent("schritt", { detail: {
      schritt: k, knoten: current, halt: i, halte: stops.length,
      abgelehnt: r ? [r.u, r.v] : null,
      teilA: r ? r.a.slice() : [], teilB: r ? r.b.slice() : [] } }));
  }

  function go(sec, where) {
    var i = Number(sec.dataset.halt);
    if (where === "anfang") i = 0;
    else if (where === "zurueck") i -= 1;
    else if (where === "weiter") i += 1;
    else if (where === "ende") i = sec.stops.length - 1;
    show(sec, i);
  }

  /* Autoplay: one stop forward at the chosen pace, to the end. */
  function playing(sec) { return sec.timer !== undefined; }
  function pause(sec) {
    if (!playing(sec)) return;
    clearTimeout(sec.timer);
    sec.timer = undefined;
    var b = sec.querySelector("button.spielen");
    b.textContent = b.dataset.spielen;
    b.setAttribute("aria-pressed", "false");
  }
  function tick(sec) {
    var pace = Number(sec.querySelector("select.tempo").value);
    sec.timer = setTimeout(function () {
      go(sec, "weiter");
      if (Number(sec.dataset.halt) >= sec.stops.length - 1) pause(sec);
      else tick(sec);
    }, pace);
  }
  function play(sec) {
    if (playing(sec)) return;
    if (Number(sec.dataset.halt) >= sec.stops.length - 1) show(sec, 0);
    var b = sec.querySelector("button.spielen");
    b.textContent = b.dataset.anhalten;
    b.setAttribute("aria-pressed", "true");
    tick(sec);
  }

  function activate(sec) {
    if (active) active.classList.remove("aktiv");
    active = sec;
    active.classList.add("aktiv");
  }

  sections.forEach(function (sec) {
    sec.stops = stopsOf(sec);
    /* The walk's colours as a property, so that print shows the whole walk. */
    sec.querySelectorAll("g.kante").forEach(function (e) {
      var line = e.querySelector(".strich");
      var colour = line && line.getAttribute("stroke");
      if (colour) e.style.setProperty("--farbe", colour);
    });
    sec.addEventListener("focusin", function () { activate(sec); });
    sec.addEventListener("click", function () { activate(sec); });
    sec.querySelectorAll("button[data-gehe]").forEach(function (b) {
      b.addEventListener("click", function () { pause(sec); go(sec, b.dataset.gehe); });
    });
    var player = sec.querySelector("button.spielen");
    if (player) {
      player.disabled = sec.stops.length < 2;
      player.addEventListener("click", function () {
        if (playing(sec)) pause(sec); else play(sec);
      });
    }
    show(sec, 0);
  });
  if (active) activate(active);

  document.addEventListener("keydown", function (ev) {
    if (!active || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    if (ev.target && ev.target.tagName === "SELECT") return;
    var where = { ArrowLeft: "zurueck", ArrowRight: "weiter", Home: "anfang", End: "ende" }[ev.key];
    if (!where) return;
    ev.preventDefault();
    pause(active);
    go(active, where);
  });
})();
)js";

} // namespace eulerkreis::bild
