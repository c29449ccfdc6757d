//===- page_view.cpp - One graph on one screen, and legible --------------===//
#include "bild/page_parts.h"

namespace eulerkreis::bild {

// A graph's section fills the window: the drawing on the left scaled to
// the room it has, the steps and the trail list on the right, the list
// scrolling in its own box.
const char *const kViewStyle = R"css(
/* One graph on one screen; on paper the sheet holds the whole trail. */
@media screen {
body.ein-graph { margin: 0; padding: .6em 1em 0; box-sizing: border-box; height: 100vh; display: flex; flex-direction: column; }
body.ein-graph > * { flex: 0 0 auto; }
body.ein-graph > section.graph { flex: 1 1 0; height: auto; }
body.ein-graph h1 { margin: 0 0 .2em; }
body.ein-graph p.hilfe { margin: 0 0 .3em; }
body.ein-graph ul.legende { margin: 0 0 .3em; font-size: .8em; columns: 2; column-gap: 2em; }
body.ein-graph ul.legende li { break-inside: avoid; }
body.ein-graph p.hilfe { font-size: .9em; }
body.ein-graph h1 { font-size: 1.25em; }
section.graph { box-sizing: border-box; height: 100vh; min-height: 24em; display: flex; flex-direction: column; padding: .5em 0; }
section.graph > h2 { flex: 0 0 auto; margin: 0 0 .3em; }
section.graph > .inhalt { flex: 1 1 0; min-height: 0; flex-wrap: nowrap; align-items: stretch; gap: 1em; }
section.graph .bild { flex: 1 1 0; min-width: 0; display: flex; flex-direction: column; }
section.graph .bild svg { flex: 1 1 0; min-height: 0; width: 100%; height: 100%; max-width: 100%; touch-action: none; cursor: grab; }
section.graph .text { flex: 0 1 30em; min-width: 16em; max-width: 40%; display: flex; flex-direction: column; overflow-y: auto; }
section.graph .text > * { flex: 0 0 auto; }
section.graph ol.zeilen { flex: 1 1 0; min-height: 5em; overflow-y: auto; margin-bottom: .3em; }
/* Long texts give way to the trail list, each scrolling in its own box. */
section.graph .text > .erklaerung, section.graph .text > pre.dialog,
section.graph .text > .wahrheit, section.graph .text > .hinweise { flex: 0 1 auto; min-height: 3em; overflow-y: auto; }
}
.ansicht { display: flex; flex-wrap: wrap; align-items: center; gap: .25em; margin: 0 0 .3em; font-size: .9em; color: #444; }
.ansicht button { min-width: 2.2em; padding: .1em .4em; }
.ansicht span { margin-left: .5em; font-size: .9em; }
svg.zeichnung .kante.gegangen .nr.verdeckt { display: none; }
svg.zeichnung g.schicht-jetzt .kante .strich { stroke-width: 8; }
@media screen and (max-width: 50em) {
  body.ein-graph { height: auto; display: block; }
  section.graph { height: auto; }
  section.graph > .inhalt { flex-wrap: wrap; }
  section.graph .bild, section.graph .text { flex: 1 1 100%; max-width: none; }
  section.graph .bild svg { height: 70vh; flex: none; }
}
)css";

// Keeps the drawing legible at every step and lets it be zoomed and moved.
// Labels that may move (degrees, marks, entry values) are set once where
// they hit no other label and no vertex; the step numbers are set at every
// step, newest first, each where it is free, and left out where none is:
// the trail list beside the drawing has every step. Walked edges are moved
// after the others, the current edge last, so that they are painted above.
const char *const kViewScript = R"js(
"use strict";
(function () {
  var sections = Array.prototype.slice.call(document.querySelectorAll("section.graph"));
  if (sections.length === 1) document.body.classList.add("ein-graph");
  var PAD = 1.5;
  var ALONG = [0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.18, 0.82, 0.12, 0.88];

  function overlaps(a, b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  }
  /* Boxes in cells of a grid, to find what a box would hit. */
  function Grid() { this.cells = new Map(); }
  Grid.prototype.each = function (b, f) {
    for (var i = Math.floor(b.x0 / 40); i <= Math.floor(b.x1 / 40); i++)
      for (var j = Math.floor(b.y0 / 40); j <= Math.floor(b.y1 / 40); j++)
        if (f(i + "," + j) === false) return false;
    return true;
  };
  Grid.prototype.free = function (b) {
    var cells = this.cells;
    return this.each(b, function (k) {
      var list = cells.get(k);
      return !list || list.every(function (o) { return !overlaps(o, b); });
    });
  };
  Grid.prototype.add = function (b) {
    var cells = this.cells;
    this.each(b, function (k) {
      if (!cells.has(k)) cells.set(k, []);
      cells.get(k).push(b);
    });
  };
  function box(cx, cy, hw, hh) {
    return { x0: cx - hw - PAD, y0: cy - hh - PAD, x1: cx + hw + PAD, y1: cy + hh + PAD };
  }
  /* A text's box is centred on its point (text-anchor middle, baseline central). */
  function textBox(t, x, y) {
    var b = t.getBBox();
    var dx = b.x - Number(t.getAttribute("x")), dy = b.y - Number(t.getAttribute("y"));
    return { x0: x + dx - PAD, y0: y + dy - PAD, x1: x + dx + b.width + PAD, y1: y + dy + b.height + PAD };
  }
  function moveText(t, x, y) {
    t.setAttribute("x", x.toFixed(1));
    t.setAttribute("y", y.toFixed(1));
  }
  function stroke(g) { return g.querySelector(".strich"); }
  /* Points on a line or quadratic curve, worked out from its attributes:
     asking the browser for each would lay the page out at every call. */
  function pointsAlong(line) {
    var n;
    if (line.tagName === "line") {
      n = ["x1", "y1", "x1", "y1", "x2", "y2"].map(function (a) { return Number(line.getAttribute(a)); });
    } else {
      n = line.getAttribute("d").replace(/[MQ]/g, " ").trim().split(/\s+/).map(Number);
    }
    return ALONG.map(function (t) {
      var s = 1 - t;
      return { x: s * s * n[0] + 2 * s * t * n[2] + t * t * n[4],
               y: s * s * n[1] + 2 * s * t * n[3] + t * t * n[5] };
    });
  }
  /* Beside a line: points off its middle part, on both sides. */
  function pointsBeside(line, d) {
    var p = pointsAlong(line);
    var dx = p[2].x - p[1].x, dy = p[2].y - p[1].y, l = Math.hypot(dx, dy) || 1;
    var out = [];
    [0, 1, 2].forEach(function (i) {
      out.push({ x: p[i].x - dy / l * d, y: p[i].y + dx / l * d });
      out.push({ x: p[i].x + dy / l * d, y: p[i].y - dx / l * d });
    });
    return out;
  }
  /* Rings round a point, for a label that found no room on its line. */
  function pointsAround(x, y) {
    var out = [];
    for (var d = 14; d < 400; d += 14)
      for (var k = 0; k < 12; k++)
        out.push({ x: x + d * Math.cos(k * Math.PI / 6), y: y + d * Math.sin(k * Math.PI / 6) });
    return out;
  }

  /* A label beside its vertex: first where it is now, then round the
     vertex, farther out on each turn. */
  function besideVertex(t, cx, cy, grid) {
    var x0 = Number(t.getAttribute("x")), y0 = Number(t.getAttribute("y"));
    var b = textBox(t, x0, y0);
    if (grid.free(b)) { grid.add(b); return; }
    var hw = (b.x1 - b.x0) / 2, hh = (b.y1 - b.y0) / 2;
    var start = Math.atan2(y0 - cy, x0 - cx);
    for (var ring = 0; ring < 4; ring++) {
      for (var k = 0; k < 16; k++) {
        var a = start + (k % 2 === 0 ? 1 : -1) * Math.ceil(k / 2) * Math.PI / 8;
        var ux = Math.cos(a), uy = Math.sin(a);
        var d = 18 + ring * 12 + Math.abs(ux) * hw + Math.abs(uy) * hh;
        var x = cx + ux * d, y = cy + uy * d;
        var c = textBox(t, x, y);
        if (grid.free(c)) { moveText(t, x, y); grid.add(c); return; }
      }
    }
    grid.add(b);
  }

  function View(sec, svg) {
    this.sec = sec;
    this.svg = svg;
    this.edges = Array.prototype.slice.call(svg.querySelectorAll("g.kante"));
    this.edges.forEach(function (e) { e.nr = Number(e.dataset.nr); });
    this.byNr = [];
    var byNr = this.byNr;
    this.edges.forEach(function (e) { if (e.nr > 0) byNr[e.nr] = e; });
    this.linien = svg.querySelector("g.linien");
    this.fixed = new Grid();
    this.placeLabels();
    this.fit();
    this.layers();
    /* Where a step number may stand on its edge, and how big it is. */
    this.edges.forEach(function (e) {
      var c = e.querySelector("g.nr circle");
      if (!c) return;
      e.badge = Number(c.getAttribute("r")) + 1;
      e.along = pointsAlong(stroke(e)).concat(pointsBeside(stroke(e), e.badge + 3),
        pointsBeside(stroke(e), 2 * e.badge + 6));
    });
    /* Enough numbers to follow the last steps; more would be a crowd. */
    this.most = Math.max(40, 3 * svg.querySelectorAll("g.knoten").length);
  }

  View.prototype.placeLabels = function () {
    var grid = this.fixed;
    var vertices = Array.prototype.slice.call(this.svg.querySelectorAll("g.knoten"));
    var centres = vertices.map(function (v) {
      var c = v.querySelector("circle.rand");
      var cx = Number(c.getAttribute("cx")), cy = Number(c.getAttribute("cy")), r = Number(c.getAttribute("r"));
      grid.add(box(cx, cy, r + 1, r + 1));
      return [cx, cy];
    });
    ["text.grad", "text.marke"].forEach(function (sel) {
      vertices.forEach(function (v, i) {
        var t = v.querySelector(sel);
        if (t) besideVertex(t, centres[i][0], centres[i][1], grid);
      });
    });
    this.svg.querySelectorAll("g.eintrag").forEach(function (g) {
      var t = g.querySelector("text.wert");
      var x0 = Number(t.getAttribute("x")), y0 = Number(t.getAttribute("y"));
      var tries = pointsAlong(stroke(g)).concat(pointsAround(x0, y0));
      for (var k = 0; k < tries.length; k++) {
        var b = textBox(t, tries[k].x, tries[k].y);
        if (grid.free(b)) { moveText(t, tries[k].x, tries[k].y); grid.add(b); return; }
      }
      grid.add(textBox(t, x0, y0));
    });
  };

  /* The whole drawing with every label, and some room for the step numbers
     at the lines' ends. */
  View.prototype.fit = function () {
    var b = this.svg.getBBox();
    var m = 16;
    this.home = { x: b.x - m, y: b.y - m, w: b.width + 2 * m, h: b.height + 2 * m };
    /* Small drawings are not blown up beyond half again their size. */
    this.svg.style.maxWidth = (1.5 * this.home.w).toFixed(0) + "px";
    this.svg.style.maxHeight = (1.5 * this.home.h).toFixed(0) + "px";
    this.set(this.home);
  };
  View.prototype.set = function (v) {
    this.view = { x: v.x, y: v.y, w: v.w, h: v.h };
    this.svg.setAttribute("viewBox", [v.x, v.y, v.w, v.h].map(function (n) { return n.toFixed(1); }).join(" "));
  };
  View.prototype.zoomed = function () { return this.view.w < this.home.w - 0.5; };
  View.prototype.zoom = function (factor, cx, cy) {
    var v = this.view, home = this.home;
    var w = Math.max(home.w / 20, Math.min(home.w, v.w / factor));
    if (w >= home.w) { this.set(home); return; }
    var s = w / v.w;
    this.set({ x: cx - (cx - v.x) * s, y: cy - (cy - v.y) * s, w: w, h: v.h * s });
  };
  View.prototype.pan = function (fx, fy) {
    var v = this.view;
    this.set({ x: v.x + fx * v.w, y: v.y + fy * v.h, w: v.w, h: v.h });
  };
  View.prototype.current = function () {
    var c = this.svg.querySelector("g.knoten.aktuell circle.rand");
    return c ? { x: Number(c.getAttribute("cx")), y: Number(c.getAttribute("cy")) } : null;
  };
  /* Buttons and keys zoom about the current vertex when it is in view. */
  View.prototype.zoomHere = function (factor) {
    var v = this.view, p = this.current();
    if (!p || p.x < v.x || p.x > v.x + v.w || p.y < v.y || p.y > v.y + v.h)
      p = { x: v.x + v.w / 2, y: v.y + v.h / 2 };
    this.zoom(factor, p.x, p.y);
  };
  View.prototype.act = function (what) {
    if (what === "rein") this.zoomHere(1.25);
    else if (what === "raus") this.zoomHere(1 / 1.25);
    else if (what === "passen") this.set(this.home);
    else if (what === "links") this.pan(-0.2, 0);
    else if (what === "rechts") this.pan(0.2, 0);
    else if (what === "hoch") this.pan(0, -0.2);
    else if (what === "runter") this.pan(0, 0.2);
  };
  /* When zoomed, the view follows the walk. */
  View.prototype.follow = function () {
    var p = this.current(), v = this.view;
    if (!p || !this.zoomed()) return;
    var mx = v.w * 0.1, my = v.h * 0.1;
    if (p.x < v.x + mx || p.x > v.x + v.w - mx || p.y < v.y + my || p.y > v.y + v.h - my)
      this.set({ x: p.x - v.w / 2, y: p.y - v.h / 2, w: v.w, h: v.h });
  };

  /* Paint order: unwalked, refused, walked from the first, the current,
     each in a group of its own; an edge is moved only when its group
     changes, as a step moves one or two. */
  View.prototype.layers = function () {
    var linien = this.linien;
    this.groups = ["offen", "abgelehnt", "gegangen", "jetzt"].map(function (name) {
      var g = document.createElementNS(linien.namespaceURI, "g");
      g.setAttribute("class", "schicht-" + name);
      linien.appendChild(g);
      return g;
    });
    var open = this.groups[0];
    this.edges.forEach(function (e) { e.layer = 0; open.appendChild(e); });
  };
  View.prototype.step = function (k) {
    var groups = this.groups, newly = [];
    this.edges.forEach(function (e) {
      var walked = e.nr > 0 && e.nr <= k;
      var want = e.nr === k && k > 0 ? 3 : walked ? 2 : e.classList.contains("abgelehnt") ? 1 : 0;
      if (e.layer === want) return;
      e.layer = want;
      if (want === 2) newly.push(e); else groups[want].appendChild(e);
    });
    if (newly.length > 0) {
      var walked = groups[2], last = walked.lastElementChild;
      newly.sort(function (a, b) { return a.nr - b.nr; });
      if (last && last.nr > newly[0].nr) {
        newly = this.edges.filter(function (e) { return e.layer === 2; });
        newly.sort(function (a, b) { return a.nr - b.nr; });
      }
      newly.forEach(function (e) { walked.appendChild(e); });
    }
    this.numbers(k);
    this.follow();
  };

  /* The step numbers, newest first, each where it hits nothing, a number
     where it stood before if it still can. At most `most` are shown. */
  View.prototype.numbers = function (k) {
    var fixed = this.fixed, placed = new Grid(), shown = 0;
    for (var nr = this.byNr.length - 1; nr >= 1; nr--) {
      var e = this.byNr[nr];
      var g = e && e.querySelector("g.nr");
      if (!g) continue;
      var spot = null;
      if (nr <= k && shown < this.most) {
        var r = e.badge, home = this.home;
        var tries = e.spot ? [e.spot].concat(e.along) : e.along;
        /* The current step's number is never left out: where its line has
           no room, the nearest free place round the line's middle. */
        if (nr === k) tries = tries.concat(pointsAround(e.along[0].x, e.along[0].y));
        for (var i = 0; i < tries.length && !spot; i++) {
          var b = box(tries[i].x, tries[i].y, r, r);
          var inside = b.x0 >= home.x && b.y0 >= home.y &&
            b.x1 <= home.x + home.w && b.y1 <= home.y + home.h;
          if (inside && fixed.free(b) && placed.free(b)) { spot = tries[i]; placed.add(b); }
        }
      }
      if (spot) shown++;
      var hide = nr <= k && !spot;
      if (g.classList.contains("verdeckt") !== hide) g.classList.toggle("verdeckt", hide);
      if (!spot || spot === e.spot) continue;
      e.spot = spot;
      var c = g.querySelector("circle");
      c.setAttribute("cx", spot.x.toFixed(1));
      c.setAttribute("cy", spot.y.toFixed(1));
      moveText(g.querySelector("text"), spot.x, spot.y);
    }
  };

  /* The highlighted trail line into its list's view, the page left still. */
  function showLine(sec) {
    var ol = sec.querySelector("ol.zeilen");
    if (!ol) return;
    var li = ol.querySelector("li.zeile.aktuell");
    if (!li) { ol.scrollTop = 0; return; }
    var top = li.offsetTop - ol.offsetTop, bottom = top + li.offsetHeight;
    if (li.offsetParent !== ol.offsetParent) return;
    if (top < ol.scrollTop) ol.scrollTop = top;
    else if (bottom > ol.scrollTop + ol.clientHeight) ol.scrollTop = bottom - ol.clientHeight;
  }

  var ACTIONS = [["rein", "+", "Vergrößern (Taste +)"], ["raus", "−", "Verkleinern (Taste −)"],
    ["passen", "Ganz", "Ganzer Graph (Taste 0)"], ["links", "←", "Nach links (Taste A)"],
    ["hoch", "↑", "Nach oben (Taste W)"], ["runter", "↓", "Nach unten (Taste S)"],
    ["rechts", "→", "Nach rechts (Taste D)"]];
  var KEYS = { "+": "rein", "=": "rein", "-": "raus", "_": "raus", "0": "passen",
    a: "links", d: "rechts", w: "hoch", s: "runter" };

  function controls(view) {
    var bar = document.createElement("div");
    bar.className = "ansicht";
    ACTIONS.forEach(function (a) {
      var b = document.createElement("button");
      b.type = "button";
      b.dataset.ansicht = a[0];
      b.textContent = a[1];
      b.title = a[2];
      b.setAttribute("aria-label", a[2]);
      b.addEventListener("click", function () { view.act(a[0]); });
      bar.appendChild(b);
    });
    var help = document.createElement("span");
    help.textContent = "Mausrad, + und −: zoomen; 0: ganzer Graph; W A S D oder Ziehen: verschieben.";
    bar.appendChild(help);
    return bar;
  }

  function wire(view) {
    var svg = view.svg;
    function toDrawing(ev) {
      var m = svg.getScreenCTM().inverse();
      var p = svg.createSVGPoint();
      p.x = ev.clientX; p.y = ev.clientY;
      return p.matrixTransform(m);
    }
    svg.addEventListener("wheel", function (ev) {
      ev.preventDefault();
      var p = toDrawing(ev);
      view.zoom(ev.deltaY < 0 ? 1.2 : 1 / 1.2, p.x, p.y);
    }, { passive: false });
    var drag = null;
    svg.addEventListener("pointerdown", function (ev) {
      if (ev.button !== 0) return;
      drag = { at: toDrawing(ev), x: ev.clientX, y: ev.clientY, id: ev.pointerId,
               moving: false };
    });
    svg.addEventListener("pointermove", function (ev) {
      if (!drag) return;
      if (!drag.moving) {
        if (Math.abs(ev.clientX - drag.x) + Math.abs(ev.clientY - drag.y) < 5) return;
        /* Only a drag takes the pointer: a click must still reach the edge
           under it (practice mode chooses edges by clicks). */
        drag.moving = true;
        svg.setPointerCapture(drag.id);
      }
      var p = toDrawing(ev), v = view.view;
      view.set({ x: v.x + drag.at.x - p.x, y: v.y + drag.at.y - p.y, w: v.w, h: v.h });
    });
    ["pointerup", "pointercancel"].forEach(function (n) {
      svg.addEventListener(n, function () { drag = null; });
    });
  }

  var views = new Map();
  sections.forEach(function (sec) {
    var svg = sec.querySelector("svg.zeichnung");
    if (!svg) return;
    var view = new View(sec, svg);
    views.set(sec, view);
    svg.parentNode.insertBefore(controls(view), svg);
    wire(view);
    var pending = false;
    sec.addEventListener("schritt", function (ev) {
      view.step(ev.detail.schritt);
      /* Once per frame: it needs the page laid out. */
      if (pending) return;
      pending = true;
      requestAnimationFrame(function () { pending = false; showLine(sec); });
    });
    view.step(Number(sec.dataset.schritt || 0));
    showLine(sec);
  });

  document.addEventListener("keydown", function (ev) {
    if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
    var tag = ev.target && ev.target.tagName;
    if (tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT") return;
    var what = KEYS[ev.key.length === 1 ? ev.key.toLowerCase() : ev.key];
    var sec = document.querySelector("section.graph.aktiv") || sections[0];
    var view = sec && views.get(sec);
    if (!what || !view) return;
    ev.preventDefault();
    view.act(what);
  });
})();
)js";

} // namespace eulerkreis::bild
