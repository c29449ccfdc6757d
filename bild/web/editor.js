// The editor: a graph drawn by pointer, touch or keys, walked after every
// change by the page's engine and shown below as the program shows it.
// The graph, its history and its texts are editor_state.js; here are the
// drawing area, the buttons and what each gesture or key does. The graph
// also stands in the page's address, so that the address shares it.

import { AREA, History, MOST_VERTICES, addVertex, addressOf, emptyGraph, endsOf, entryKey, graphOfAddress,
  inputText, moveVertex, removeVertex, setEntry, toggleEdge } from "./editor_state.js";
import { ask, engineExports } from "./app.js";
import { moduleText } from "./engine.js";
import { stepSection } from "./step.js";
import { forgetSection, paintGroups, viewSection } from "./view.js";
import { wirePractice } from "./practice.js";
import { edgeName, text } from "./texts.js";

/** @typedef {import("./editor_state.js").Drawn} Drawn */
/** What is chosen: a vertex by number, an edge by key, or nothing.
 * @typedef {{ vertex: number } | { edge: string } | null} Choice */

/** A vertex's radius in the drawing area. */
const RADIUS = 14;
/** How far a press may move and still be a click, in screen pixels. */
const CLICK_SLOP = 5;
/** How far a key moves the chosen vertex, and with Shift. */
const KEY_STEP = 10;
const KEY_LEAP = 40;

/**
 * An element of the drawing area as markup: the area is drawn anew as
 * one string, which the browser parses faster than it builds elements
 * one by one. Only numbers and fixed names go in.
 * @param {string} tag
 * @param {Record<string, string | number>} attrs
 * @param {string} [content]
 */
function svgMarkup(tag, attrs, content) {
  const list = Object.entries(attrs).map(([name, value]) => " " + name + "=\"" + value + "\"").join("");
  return "<" + tag + list + (content === undefined ? "/>" : ">" + content + "</" + tag + ">");
}

/**
 * @param {string} tag
 * @param {string} className
 * @param {string} [content]
 */
function htmlElement(tag, className, content) {
  const e = document.createElement(tag);
  e.className = className;
  if (content !== undefined) e.textContent = content;
  return e;
}

/**
 * The vertex whose circle holds point p, the nearest first; -1 for none.
 * @param {Drawn} g
 * @param {{ x: number, y: number }} p
 * @param {number} [except]
 */
export function vertexAt(g, p, except = -1) {
  let best = -1;
  let bestD = (RADIUS + 4) ** 2;
  g.points.forEach(([x, y], k) => {
    const d = (x - p.x) ** 2 + (y - p.y) ** 2;
    if (k !== except && d <= bestD) {
      best = k;
      bestD = d;
    }
  });
  return best;
}

/**
 * The edge whose line passes nearest point p, within a few units; "" for
 * none.
 * @param {Drawn} g
 * @param {{ x: number, y: number }} p
 */
export function edgeAt(g, p) {
  let best = "";
  let bestD = 8 * 8;
  for (const key of g.entries.keys()) {
    const [u, v] = endsOf(key);
    const [ax, ay] = g.points[u];
    const [bx, by] = g.points[v];
    const l = (bx - ax) ** 2 + (by - ay) ** 2 || 1;
    const t = Math.max(0, Math.min(1, ((p.x - ax) * (bx - ax) + (p.y - ay) * (by - ay)) / l));
    const d = (ax + t * (bx - ax) - p.x) ** 2 + (ay + t * (by - ay) - p.y) ** 2;
    if (d < bestD) {
      best = key;
      bestD = d;
    }
  }
  return best;
}

/**
 * A free place for a vertex added by key: the first point of a coarse
 * grid that no vertex is near.
 * @param {Drawn} g
 */
export function freePlace(g) {
  for (let y = 60; y < AREA.h; y += 80) {
    for (let x = 60; x < AREA.w; x += 80) {
      if (g.points.every(([px, py]) => (px - x) ** 2 + (py - y) ** 2 >= (3 * RADIUS) ** 2)) return { x, y };
    }
  }
  return { x: AREA.w / 2, y: AREA.h / 2 };
}

/**
 * What typed numbers ask for: one chooses a vertex, two toggle an edge,
 * three set an entry; null where it is none of these.
 * @param {string} typed
 */
export function typedAction(typed) {
  const parts = typed.trim().split(/\s+/);
  if (parts.length > 3 || !parts.every((s, i) => (i === 2 ? /^-?[0-9]{1,9}$/ : /^[0-9]{1,2}$/).test(s))) return null;
  return parts.map(Number);
}

/** The editor of one page. */
class Editor {
  /**
   * @param {HTMLDetailsElement} box
   * @param {Drawn} start
   */
  constructor(box, start) {
    this.box = box;
    this.history = new History(start);
    /** @type {Choice} */
    this.choice = null;
    this.typed = "";
    /** @type {{ from: number, x: number, y: number, moving: boolean, id: number } | null} */
    this.drag = null;
    this.pending = false;
    /** Whether the address is to be written once the change is drawn. */
    this.remembering = false;
    /** @type {HTMLElement | null} */
    this.result = null;
    /** Each entry's markup as last drawn, and what it was made from.
     * @type {Map<string, { u: number, v: number, from: [number, number], to: [number, number], value: number,
     *   chosen: boolean, markup: string }>} */
    this.lines = new Map();
    this.parts = buildEditor(this);
  }

  get graph() {
    return this.history.now;
  }

  /**
   * A change, said aloud; nothing where the graph stays as it was.
   * @param {Drawn | null} g
   * @param {string} said
   */
  change(g, said) {
    if (g && this.history.push(g)) this.changed(said);
    else if (!g) this.say(text("NoMoreVertices", MOST_VERTICES));
    else this.draw();
  }

  /** @param {string} said */
  changed(said) {
    this.keepChoice();
    this.draw();
    this.remember();
    this.say(said);
    this.walkSoon();
  }

  /** A choice that no longer exists goes. */
  keepChoice() {
    const c = this.choice;
    if (c && "vertex" in c && c.vertex >= this.graph.points.length) this.choice = null;
    if (c && "edge" in c && !this.graph.entries.has(c.edge)) this.choice = null;
  }

  /** @param {string} said */
  say(said) {
    this.parts.status.textContent = said;
  }

  /** The graph into the page's address, without a new entry in the
   * browser's history (undo is the editor's): once the change is drawn
   * and the page is idle, as the address of 1,770 edges takes the browser
   * a while. */
  remember() {
    if (this.remembering) return;
    this.remembering = true;
    const write = () => this.rememberNow();
    if (typeof requestIdleCallback === "function") requestIdleCallback(write, { timeout: 500 });
    else setTimeout(write, 0);
  }

  rememberNow() {
    this.remembering = false;
    const address = "#" + addressOf(this.graph);
    if (location.hash !== address) history.replaceState(null, "", address);
  }

  draw() {
    drawArea(this);
  }

  /** The engine's answer once a frame, however many changes came. */
  walkSoon() {
    if (this.pending || !this.box.open) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.walk();
    });
  }

  async walk() {
    if (!moduleText()) {
      this.parts.result.textContent = text("EngineMissing");
      return;
    }
    const g = this.graph;
    const answer = ask(await engineExports(), inputText(g), 1, g.points);
    if (g !== this.graph) return;
    showResult(this, answer.html);
  }
}

/**
 * The engine's section for the graph in place of the last one, stepped,
 * viewed and practised like the program's.
 * @param {Editor} ed
 * @param {string} html
 */
function showResult(ed, html) {
  const parts = sectionParts(html);
  if (parts && answerInPlace(ed, parts)) return;
  const holder = document.createElement("div");
  holder.innerHTML = html;
  const section = /** @type {HTMLElement} */ (holder.firstElementChild);
  section.id = "eigener-graph";
  if (parts) rememberDrawing(section, parts);
  if (ed.result) {
    forgetSection(ed.result);
    ed.result.replaceWith(section);
  } else {
    ed.parts.result.appendChild(section);
  }
  ed.result = section;
  stepSection(section);
  viewSection(section);
  if (section.dataset.laeuft === "1") wirePractice(section);
}

/**
 * The engine's section in the pieces an answer in place needs: its
 * drawing's opening tag, the drawing's lines (one element to a line of
 * markup), its vertices, and the section with the drawing left empty.
 * @param {string} html
 */
function sectionParts(html) {
  const lines = '<g class="linien">\n';
  const vertices = '</g>\n<g class="knoten-alle">\n';
  const open = html.indexOf("<svg");
  const openEnd = html.indexOf(">", open) + 1;
  const a = html.indexOf(lines, openEnd);
  const b = html.indexOf(vertices, a);
  const c = html.indexOf("</g>\n</svg>", b);
  if (open < 0 || a < 0 || b < 0 || c < 0) return null;
  const close = html.indexOf("</svg>", c);
  /** @param {string} s */
  const markups = (s) => s.split("\n").filter((m) => m !== "");
  return { open: html.slice(open, openEnd), lines: markups(html.slice(a + lines.length, b)),
    vertices: markups(html.slice(b + vertices.length, c)), shell: html.slice(0, openEnd) + html.slice(close) };
}

/** @typedef {NonNullable<ReturnType<typeof sectionParts>>} SectionParts */

/** @param {string} m a line of the drawing's markup */
function isEntry(m) {
  return m.startsWith('<g class="eintrag"');
}

/**
 * Notes what a new section's drawing and edges were made from, for the
 * next answer to keep what it can of them.
 * @param {HTMLElement} section
 * @param {SectionParts} parts
 */
function rememberDrawing(section, parts) {
  const svg = section.querySelector("svg.zeichnung");
  if (!svg) return;
  madeFrom.set(svg, parts.open);
  const edges = svg.querySelectorAll("g.kante");
  const lines = parts.lines.filter((m) => !isEntry(m));
  if (edges.length === lines.length) edges.forEach((e, k) => madeFrom.set(e, lines[k]));
  const vertices = svg.querySelectorAll("g.knoten-alle > g.knoten");
  if (vertices.length === parts.vertices.length) vertices.forEach((v, k) => madeFrom.set(v, parts.vertices[k]));
}

/**
 * The answer for a graph without a walk, given to a section without one
 * whose drawing has the same frame: the section stays, and in its drawing
 * every edge and vertex whose markup is the same; the rest is made anew,
 * and the section stepped and viewed again, as a new one would be. At 1,770 edges
 * this spares the browser most of a frame's layout and paint.
 * @param {Editor} ed
 * @param {SectionParts} parts
 */
function answerInPlace(ed, parts) {
  const place = placeFor(ed, parts);
  if (!place) return false;
  const { old, svg, fresh, pieces } = place;
  const groups = paintGroups(svg);
  pieces.lines.querySelectorAll(":scope > g.eintrag").forEach((e) => e.remove());
  for (const m of parts.lines.filter(isEntry)) pieces.lines.insertBefore(elementOf(pieces.lines, m), groups[0]);
  drawnAs(groups[0], parts.lines.filter((m) => !isEntry(m)));
  drawnAs(pieces.vertices, parts.vertices);
  takeAttributes(old, fresh);
  childrenAround(old, fresh, pieces.inhalt[0], pieces.inhalt[1]);
  childrenAround(pieces.inhalt[0], pieces.inhalt[1], pieces.bild[0], pieces.bild[1]);
  stepSection(old);
  viewSection(old);
  return true;
}

/** What the page, not the engine, gives a section: its id, its stop, its
 * mark as the graph the keys act on. */
const PAGE_ATTRIBUTES = new Set(["id", "data-halt", "data-schritt"]);

/**
 * The engine's attributes of the new section on the old one, those the
 * page gave it kept; only what differs is written, as each write has the
 * browser look at the whole section's style again.
 * @param {HTMLElement} old
 * @param {HTMLElement} fresh
 */
function takeAttributes(old, fresh) {
  for (const a of Array.from(old.attributes)) {
    if (!fresh.hasAttribute(a.name) && !PAGE_ATTRIBUTES.has(a.name)) old.removeAttribute(a.name);
  }
  for (const a of Array.from(fresh.attributes)) {
    if (PAGE_ATTRIBUTES.has(a.name)) continue;
    const value = a.name === "class" && old.classList.contains("aktiv") ? a.value + " aktiv" : a.value;
    if (old.getAttribute(a.name) !== value) old.setAttribute(a.name, value);
  }
}

/**
 * Where an answer in place goes: the editor's section and its drawing,
 * when neither the old graph nor the new one has a walk and the drawing's
 * frame stays; the new section, its drawing left empty; the pieces of
 * both that change.
 * @param {Editor} ed
 * @param {SectionParts} parts
 */
function placeFor(ed, parts) {
  const old = ed.result;
  const svg = old && old.dataset.laeuft !== "1" ? old.querySelector("svg.zeichnung") : null;
  if (!old || !(svg instanceof SVGSVGElement) || madeFrom.get(svg) !== parts.open) return null;
  const holder = document.createElement("div");
  holder.innerHTML = parts.shell;
  const fresh = /** @type {HTMLElement | null} */ (holder.firstElementChild);
  const pieces = fresh && fresh.dataset.laeuft !== "1" ? piecesOf(old, fresh, svg) : null;
  return fresh && pieces ? { old, svg, fresh, pieces } : null;
}

/**
 * The parts of the old section and of the new one an answer in place
 * changes, or null where one is missing.
 * @param {HTMLElement} old
 * @param {HTMLElement} fresh
 * @param {SVGSVGElement} svg the old section's drawing
 */
function piecesOf(old, fresh, svg) {
  const inhalt = [old, fresh].map((s) => s.querySelector(":scope > div.inhalt"));
  const bild = inhalt.map((s) => s && s.querySelector(":scope > div.bild"));
  const lines = svg.querySelector("g.linien");
  const vertices = svg.querySelector("g.knoten-alle");
  if (!inhalt[0] || !inhalt[1] || !bild[0] || !bild[1] || !lines || !vertices) return null;
  return { inhalt: /** @type {Element[]} */ (inhalt), bild: /** @type {Element[]} */ (bild), lines, vertices };
}

/**
 * Gives `into` the children of `from`, but for `kept`, which stays where
 * it is (out of the document, all in it would be laid out anew) and
 * stands where `from` has `instead`.
 * @param {Element} into
 * @param {Element} from
 * @param {Element} kept
 * @param {Element} instead
 */
function childrenAround(into, from, kept, instead) {
  const all = Array.from(from.childNodes);
  const at = all.indexOf(instead);
  for (const c of Array.from(into.childNodes)) if (c !== kept) c.remove();
  kept.before(...all.slice(0, at));
  kept.after(...all.slice(at + 1));
}

/**
 * The drawing area as the graph now stands: the entries' lines, then the
 * vertices, the chosen one marked. Only what changed is drawn anew, so a
 * change to one edge of 1,770 costs one line, not the whole area.
 * @param {Editor} ed
 */
function drawArea(ed, extra = "") {
  const g = ed.graph;
  const svg = ed.parts.svg;
  const c = ed.choice;
  const lines = Array.from(g.entries, ([key, value]) => lineOf(ed, g, key, value, c !== null && "edge" in c && c.edge === key));
  const vertices = g.points.map(([x, y], k) => "<g class=\"knoten" +
    (c !== null && "vertex" in c && c.vertex === k ? " gewaehlt" : "") + "\" data-knoten=\"" + k + "\">" +
    svgMarkup("circle", { cx: x, cy: y, r: RADIUS }) + svgMarkup("text", { x, y }, String(k)) + "</g>");
  if (!svg.querySelector(":scope > g.knoten-alle")) svg.innerHTML = "<g class=\"linien\"></g><g class=\"knoten-alle\"></g>";
  drawnAs(/** @type {Element} */ (svg.querySelector(":scope > g.linien")), lines);
  drawnAs(/** @type {Element} */ (svg.querySelector(":scope > g.knoten-alle")), vertices);
  svg.querySelectorAll(":scope > .zug").forEach((e) => e.remove());
  if (extra) svg.insertAdjacentHTML("beforeend", extra);
  svg.setAttribute("aria-label", text("EditorArea", g.points.length, g.entries.size === 1 ? text("OneEdge") : text("Edges", g.entries.size)));
  ed.parts.value.disabled = !(c && "edge" in c);
  if (c && "edge" in c) ed.parts.value.value = String(g.entries.get(c.edge));
}

/** The markup each element of the area was made from. @type {WeakMap<Element, string>} */
const madeFrom = new WeakMap();

/**
 * The children of `group` made from `markups`, in their order: a child
 * made from the same markup stays, the others are made anew or go. Each
 * markup names its edge or vertex, so no two are the same.
 * @param {Element} group
 * @param {string[]} markups
 */
function drawnAs(group, markups) {
  /* The lines before and after what changed stand as they were: a change
     to one edge of 1,770 looks at the others' markup only. */
  const all = Array.from(group.children);
  const before = drawnList.get(group);
  const [head, tail] = before && before.length === all.length ? sameEnds(before, markups) : [0, 0];
  const wanted = markups.slice(head, markups.length - tail);
  const kept = keepOnly(all.slice(head, all.length - tail), wanted);
  let at = head > 0 ? all[head - 1].nextElementSibling : group.firstElementChild;
  for (const m of wanted) {
    const el = kept.get(m) || elementOf(group, m);
    if (el === at) at = at.nextElementSibling;
    else group.insertBefore(el, at);
  }
  drawnList.set(group, markups);
}

/**
 * Of `children`, those made from a markup in `wanted`, by their markup;
 * the others go. What goes goes first: else each child after it would be
 * moved, and laid out anew.
 * @param {Element[]} children
 * @param {string[]} wanted
 */
function keepOnly(children, wanted) {
  const wantedSet = new Set(wanted);
  /** @type {Map<string, Element>} */
  const kept = new Map();
  for (const child of children) {
    const m = madeFrom.get(child) || "";
    if (wantedSet.has(m) && !kept.has(m)) kept.set(m, child);
    else child.remove();
  }
  return kept;
}

/**
 * How many markups at the start, and then at the end, two lists share.
 * @param {string[]} a
 * @param {string[]} b
 * @returns {[number, number]}
 */
function sameEnds(a, b) {
  const most = Math.min(a.length, b.length);
  let head = 0;
  while (head < most && a[head] === b[head]) head += 1;
  let tail = 0;
  while (tail < most - head && a[a.length - 1 - tail] === b[b.length - 1 - tail]) tail += 1;
  return [head, tail];
}

/** The markups each group was last drawn from, in its children's order.
 * @type {WeakMap<Element, string[]>} */
const drawnList = new WeakMap();

/**
 * One element of the drawing area from its markup.
 * @param {Element} group where it goes, for its namespace
 * @param {string} markup
 */
function elementOf(group, markup) {
  const holder = document.createElementNS(group.namespaceURI, "g");
  holder.innerHTML = markup;
  const el = /** @type {Element} */ (holder.firstElementChild);
  madeFrom.set(el, markup);
  return el;
}

/**
 * An entry's markup, made anew only where its ends, its value or its
 * choice changed: the same string each time lets the redraw pass over
 * the lines that stay at the cost of a comparison.
 * @param {Editor} ed
 * @param {Drawn} g
 * @param {string} key
 * @param {number} value
 * @param {boolean} chosen
 */
function lineOf(ed, g, key, value, chosen) {
  const was = ed.lines.get(key);
  if (was && was.from === g.points[was.u] && was.to === g.points[was.v] && was.value === value && was.chosen === chosen) {
    return was.markup;
  }
  const [u, v] = endsOf(key);
  const markup = entryDrawn(g, key, value, chosen);
  ed.lines.set(key, { u, v, from: g.points[u], to: g.points[v], value, chosen, markup });
  return markup;
}

/**
 * @param {Drawn} g
 * @param {string} key
 * @param {number} value
 * @param {boolean} chosen
 */
function entryDrawn(g, key, value, chosen) {
  const [u, v] = endsOf(key);
  const [x1, y1] = g.points[u];
  const [x2, y2] = g.points[v];
  const label = value === 1 ? "" : svgMarkup("text", { x: (x1 + x2) / 2, y: (y1 + y2) / 2 }, String(value));
  return "<g class=\"kante" + (value === 1 ? "" : " eintrag") + (chosen ? " gewaehlt" : "") + "\" data-kante=\"" + key + "\">" +
    svgMarkup("line", { x1, y1, x2, y2 }) + label + "</g>";
}

/**
 * The point of the drawing area under a pointer.
 * @param {SVGSVGElement} svg
 * @param {{ clientX: number, clientY: number }} ev
 */
function areaPoint(svg, ev) {
  const m = svg.getScreenCTM();
  if (!m) return { x: 0, y: 0 };
  const p = new DOMPoint(ev.clientX, ev.clientY).matrixTransform(m.inverse());
  return { x: p.x, y: p.y };
}

/**
 * A press that did not move: a vertex or an edge is chosen, free space
 * gets a new vertex.
 * @param {Editor} ed
 * @param {{ x: number, y: number }} p
 */
function clickAt(ed, p) {
  const g = ed.graph;
  const k = vertexAt(g, p);
  if (k >= 0) return chooseInArea(ed, { vertex: k });
  const key = edgeAt(g, p);
  if (key) return chooseInArea(ed, { edge: key });
  ed.choice = null;
  const n = g.points.length;
  return ed.change(addVertex(g, p.x, p.y), text("VertexAdded", n));
}

/**
 * @param {Editor} ed
 * @param {Choice} c
 */
function chooseInArea(ed, c) {
  ed.choice = c;
  ed.draw();
  if (c && "vertex" in c) ed.say(text("VertexChosen", c.vertex));
  else if (c) ed.say(text("EdgeChosen", edgeName(...endsOf(c.edge))));
}

/**
 * The end of a drag from vertex `from`: onto another vertex it toggles
 * their edge, anywhere else the vertex moves there.
 * @param {Editor} ed
 * @param {number} from
 * @param {{ x: number, y: number }} p
 */
function dropAt(ed, from, p) {
  const g = ed.graph;
  const to = vertexAt(g, p, from);
  if (to < 0) return ed.change(moveVertex(g, from, p.x, p.y), text("VertexMoved", from));
  const had = g.entries.has(entryKey(from, to));
  return ed.change(toggleEdge(g, from, to), text(had ? "EdgeRemoved" : "EdgeAdded", edgeName(from, to)));
}

/**
 * While a vertex is dragged: where it would go, and a line back to it.
 * The area is drawn once with both; each move after only moves them.
 * @param {Editor} ed
 * @param {number} from
 * @param {{ x: number, y: number }} p
 */
function showDrag(ed, from, p) {
  const svg = ed.parts.svg;
  let line = svg.querySelector("line.zug");
  let ghost = svg.querySelector("circle.zug");
  if (!line || !ghost) {
    const [x, y] = ed.graph.points[from];
    drawArea(ed, svgMarkup("line", { class: "zug", x1: x, y1: y, x2: x, y2: y }) +
      svgMarkup("circle", { class: "zug", cx: x, cy: y, r: RADIUS }));
    line = /** @type {Element} */ (svg.querySelector("line.zug"));
    ghost = /** @type {Element} */ (svg.querySelector("circle.zug"));
  }
  line.setAttribute("x2", p.x.toFixed(1));
  line.setAttribute("y2", p.y.toFixed(1));
  ghost.setAttribute("cx", p.x.toFixed(1));
  ghost.setAttribute("cy", p.y.toFixed(1));
}

/** @param {Editor} ed */
function wirePointer(ed) {
  const svg = ed.parts.svg;
  svg.addEventListener("pointerdown", (ev) => {
    if (ev.button !== 0) return;
    const p = areaPoint(svg, ev);
    ed.drag = { from: vertexAt(ed.graph, p), x: ev.clientX, y: ev.clientY, moving: false, id: ev.pointerId };
    svg.setPointerCapture(ev.pointerId);
    svg.focus({ preventScroll: true });
  });
  svg.addEventListener("pointermove", (ev) => {
    const d = ed.drag;
    if (!d || d.from < 0) return;
    if (!d.moving && Math.abs(ev.clientX - d.x) + Math.abs(ev.clientY - d.y) < CLICK_SLOP) return;
    d.moving = true;
    showDrag(ed, d.from, areaPoint(svg, ev));
  });
  svg.addEventListener("pointerup", (ev) => {
    const d = ed.drag;
    ed.drag = null;
    if (!d) return;
    const p = areaPoint(svg, ev);
    if (d.moving) dropAt(ed, d.from, p);
    else clickAt(ed, p);
  });
  svg.addEventListener("pointercancel", () => {
    ed.drag = null;
    ed.draw();
  });
}

/**
 * What typed numbers ask for, done.
 * @param {Editor} ed
 */
function doTyped(ed) {
  const numbers = typedAction(ed.typed);
  ed.typed = "";
  if (!numbers) return ed.say(text("Typed", ""));
  const n = ed.graph.points.length;
  const missing = numbers.slice(0, 2).find((k) => k >= n);
  if (missing !== undefined) return ed.say(text("NoSuchVertex", missing));
  const [u, v, value] = numbers;
  if (numbers.length === 1) return chooseInArea(ed, { vertex: u });
  if (u === v) return ed.say(text("NoLoop"));
  if (numbers.length === 3) return ed.change(setEntry(ed.graph, u, v, value), text("EntrySet", edgeName(u, v), value));
  const had = ed.graph.entries.has(entryKey(u, v));
  return ed.change(toggleEdge(ed.graph, u, v), text(had ? "EdgeRemoved" : "EdgeAdded", edgeName(u, v)));
}

/**
 * Removes what is chosen.
 * @param {Editor} ed
 */
function removeChosen(ed) {
  const c = ed.choice;
  ed.choice = null;
  if (c && "vertex" in c) ed.change(removeVertex(ed.graph, c.vertex), text("VertexRemoved", c.vertex));
  else if (c) ed.change(setEntry(ed.graph, ...endsOf(c.edge), 0), text("EdgeRemoved", edgeName(...endsOf(c.edge))));
}

/** Arrow keys and how they move a vertex. */
const ARROWS = new Map([["ArrowLeft", [-1, 0]], ["ArrowRight", [1, 0]], ["ArrowUp", [0, -1]], ["ArrowDown", [0, 1]]]);

/**
 * @param {Editor} ed
 * @param {number[]} dir
 * @param {boolean} far
 */
function moveChosen(ed, dir, far) {
  const c = ed.choice;
  if (!c || !("vertex" in c)) return;
  const [x, y] = ed.graph.points[c.vertex];
  const step = far ? KEY_LEAP : KEY_STEP;
  ed.change(moveVertex(ed.graph, c.vertex, x + dir[0] * step, y + dir[1] * step), text("VertexMoved", c.vertex));
}

/**
 * Undo (Strg+Z) and redo (Strg+Y, Strg+Umschalt+Z), wherever the focus
 * is in the editor.
 * @param {Editor} ed
 * @param {KeyboardEvent} ev
 */
function historyKey(ed, ev) {
  if (!(ev.ctrlKey || ev.metaKey) || ev.altKey) return false;
  const key = ev.key.toLowerCase();
  if (key === "z" && !ev.shiftKey) undo(ed);
  else if (key === "y" || (key === "z" && ev.shiftKey)) redo(ed);
  else return false;
  return true;
}

/** @param {Editor} ed */
function undo(ed) {
  if (ed.history.undo()) ed.changed(text("Undone"));
  else ed.say(text("NothingUndone"));
}

/** @param {Editor} ed */
function redo(ed) {
  if (ed.history.redo()) ed.changed(text("Redone"));
  else ed.say(text("NothingRedone"));
}

/** The drawing area's keys beside digits and arrows. */
const AREA_KEYS = new Map([["Enter", doTyped], ["Delete", removeChosen], ["Escape", forget],
  ["n", addByKey], ["N", addByKey], ["+", addByKey]]);

/**
 * A vertex added by key, at a free place.
 * @param {Editor} ed
 */
function addByKey(ed) {
  clickAt(ed, freePlace(ed.graph));
}

/**
 * The keys of the drawing area; true where the key was the editor's.
 * @param {Editor} ed
 * @param {KeyboardEvent} ev
 */
function areaKey(ed, ev) {
  if (ev.ctrlKey || ev.metaKey || ev.altKey) return false;
  const dir = ARROWS.get(ev.key);
  const act = AREA_KEYS.get(ev.key);
  if (/^[0-9 -]$/.test(ev.key)) {
    ed.typed += ev.key;
    ed.say(text("Typed", ed.typed));
  } else if (act) act(ed);
  else if (dir) moveChosen(ed, dir, ev.shiftKey);
  else return false;
  return true;
}

/**
 * Escape: what was typed and what was chosen go.
 * @param {Editor} ed
 */
function forget(ed) {
  ed.typed = "";
  chooseInArea(ed, null);
  ed.say(text("Typed", ""));
}

/** @param {Editor} ed */
function wireKeys(ed) {
  ed.box.addEventListener("keydown", (ev) => {
    const onArea = ev.target === ed.parts.svg;
    if (historyKey(ed, ev) || (onArea && areaKey(ed, ev))) {
      ev.preventDefault();
      ev.stopPropagation();
    }
  });
}

/**
 * A file offered for download.
 * @param {BlobPart} content
 * @param {string} type
 * @param {string} name
 */
function download(content, type, name) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([content], { type }));
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

/**
 * The drawing as the program's --svg file, from the engine.
 * @param {Editor} ed
 */
async function svgFile(ed) {
  const g = ed.graph;
  const e = await engineExports();
  return ask(e, inputText(g), 1, g.points, true).svg;
}

/**
 * The drawing as a PNG, drawn from its SVG file at twice its size (the
 * page's policy lets images come from the page's own blobs alone).
 * @param {string} svg
 * @returns {Promise<Blob>}
 */
function pngOf(svg) {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.addEventListener("load", () => {
      const canvas = document.createElement("canvas");
      canvas.width = 2 * image.width;
      canvas.height = 2 * image.height;
      const c = /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d"));
      c.fillStyle = "#fff";
      c.fillRect(0, 0, canvas.width, canvas.height);
      c.drawImage(image, 0, 0, canvas.width, canvas.height);
      URL.revokeObjectURL(image.src);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("png"))), "image/png");
    });
    image.addEventListener("error", () => reject(new Error("svg")));
    image.src = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
  });
}

/**
 * The graph of a pasted input: read by the engine as the programs read
 * it, taken from the section it draws (the vertices on a circle, fitted
 * into the drawing area).
 * @param {Editor} ed
 * @param {string} input
 */
async function paste(ed, input) {
  const answer = ask(await engineExports(), input, 1, []);
  if (answer.fehler) return ed.say(answer.fehler);
  if (!answer.html) return ed.say(text("PasteEmpty"));
  const holder = document.createElement("div");
  holder.innerHTML = answer.html;
  const g = graphOfSection(holder);
  ed.choice = null;
  ed.change(g, answer.graphs > 1 ? text("PastedFirst", answer.graphs) : text("Pasted", g.points.length));
  return undefined;
}

/**
 * The graph a section draws, its vertices fitted into the drawing area.
 * @param {Element} holder
 * @returns {Drawn}
 */
export function graphOfSection(holder) {
  const circles = Array.from(holder.querySelectorAll("g.knoten circle.rand"));
  const xs = circles.map((c) => Number(c.getAttribute("cx")));
  const ys = circles.map((c) => Number(c.getAttribute("cy")));
  const [x0, y0] = [Math.min(...xs), Math.min(...ys)];
  const margin = 2 * RADIUS;
  const scale = Math.min(1, (AREA.w - 2 * margin) / (Math.max(...xs) - x0 || 1), (AREA.h - 2 * margin) / (Math.max(...ys) - y0 || 1));
  let g = emptyGraph();
  xs.forEach((x, k) => {
    g = /** @type {Drawn} */ (addVertex(g, margin + (x - x0) * scale, margin + (ys[k] - y0) * scale));
  });
  holder.querySelectorAll("g.kante").forEach((e) => {
    const d = /** @type {SVGGElement} */ (e).dataset;
    g = setEntry(g, Number(d.u), Number(d.v), 1);
  });
  holder.querySelectorAll("g.eintrag").forEach((e) => {
    const d = /** @type {SVGGElement} */ (e).dataset;
    g = setEntry(g, Number(d.u), Number(d.v), Number(e.querySelector("text.wert")?.textContent));
  });
  return g;
}

/**
 * A button of the editor's bar.
 * @param {HTMLElement} bar
 * @param {string} name the text it shows
 * @param {string} action
 * @param {() => void} act
 */
function button(bar, name, action, act) {
  const b = /** @type {HTMLButtonElement} */ (htmlElement("button", "", text(name)));
  b.type = "button";
  b.dataset.editor = action;
  b.addEventListener("click", act);
  bar.appendChild(b);
}

/**
 * The address with the graph: to the clipboard where the page may, else
 * it stands in the address bar.
 * @param {Editor} ed
 */
async function copyAddress(ed) {
  ed.rememberNow();
  try {
    await navigator.clipboard.writeText(location.href);
    ed.say(text("AddressCopied"));
  } catch {
    ed.say(text("AddressInBar"));
  }
}

/**
 * The bar's buttons.
 * @param {Editor} ed
 * @param {HTMLElement} bar
 */
function fillBar(ed, bar) {
  button(bar, "ButtonUndo", "zurueck", () => undo(ed));
  button(bar, "ButtonRedo", "wieder", () => redo(ed));
  button(bar, "ButtonClear", "leeren", () => {
    ed.choice = null;
    ed.change(emptyGraph(), text("Cleared"));
  });
  button(bar, "ButtonSaveInput", "eingabe", () => download(inputText(ed.graph), "text/plain", "graph.txt"));
  button(bar, "ButtonSaveSvg", "svg", async () => download(await svgFile(ed), "image/svg+xml", "graph.svg"));
  button(bar, "ButtonSavePng", "png", async () => download(await pngOf(await svgFile(ed)), "image/png", "graph.png"));
  button(bar, "ButtonCopyAddress", "adresse", () => copyAddress(ed));
}

/**
 * The field for an entry's value, and the box to paste an input into.
 * @param {Editor} ed
 * @param {HTMLElement} box
 */
function fields(ed, box) {
  const valueLabel = htmlElement("label", "editor-wert", text("EntryValueLabel") + " ");
  const value = /** @type {HTMLInputElement} */ (htmlElement("input", ""));
  value.type = "number";
  value.step = "1";
  value.disabled = true;
  value.addEventListener("change", () => {
    const c = ed.choice;
    const v = Number(value.value);
    if (c && "edge" in c && Number.isInteger(v) && Math.abs(v) < 1e9) {
      ed.change(setEntry(ed.graph, ...endsOf(c.edge), v), text("EntrySet", edgeName(...endsOf(c.edge)), v));
    }
  });
  valueLabel.appendChild(value);
  const pasteLabel = htmlElement("label", "editor-einfuegen", text("PasteLabel"));
  const area = /** @type {HTMLTextAreaElement} */ (htmlElement("textarea", ""));
  area.rows = 3;
  pasteLabel.appendChild(area);
  const take = htmlElement("div", "editor-leiste");
  button(take, "ButtonPaste", "einfuegen", () => paste(ed, area.value));
  box.append(valueLabel, pasteLabel, take);
  return value;
}

/**
 * The editor's parts in its details box.
 * @param {Editor} ed
 */
function buildEditor(ed) {
  const box = ed.box;
  box.appendChild(htmlElement("p", "editor-hilfe", text("EditorHelp")));
  box.appendChild(htmlElement("p", "editor-hilfe", text("EditorKeys")));
  const bar = htmlElement("div", "editor-leiste");
  fillBar(ed, bar);
  box.appendChild(bar);
  const holder = document.createElement("div");
  holder.innerHTML = svgMarkup("svg", { class: "editor-flaeche", viewBox: "0 0 " + AREA.w + " " + AREA.h, tabindex: 0,
    role: "application" }, "");
  const svg = /** @type {SVGSVGElement} */ (holder.firstElementChild);
  box.appendChild(svg);
  const status = htmlElement("p", "editor-meldung");
  status.setAttribute("role", "status");
  box.appendChild(status);
  const value = fields(ed, box);
  const result = htmlElement("div", "editor-ergebnis");
  box.appendChild(result);
  return { svg, status, value, result };
}

/**
 * Where the editor goes: on a page without graphs, in the main part; on
 * one with graphs, folded beside the introduction, so that a graph keeps
 * its whole screen. Opened there, it takes the page's width, and a single
 * graph gives up its screen while it is open.
 * @param {HTMLElement} main
 * @param {HTMLDetailsElement} box
 */
function placeEditor(main, box) {
  const intro = document.querySelector("header details.einfuehrung");
  if (!intro || !main.querySelector("section.graph")) {
    main.appendChild(box);
    return;
  }
  const row = htmlElement("div", "zusatz");
  intro.replaceWith(row);
  row.append(intro, box);
  const single = main.querySelectorAll(":scope > section.graph").length === 1;
  box.addEventListener("toggle", () => document.body.classList.toggle("ein-graph", single && !box.open));
}

/**
 * An address typed or pasted while the page is open: its graph, as one
 * more change.
 * @param {Editor} ed
 */
function fromHash(ed) {
  const g = graphOfAddress(location.hash);
  ed.box.open = true;
  ed.choice = null;
  if (g) ed.change(g, text("Pasted", g.points.length));
  else ed.say(text("AddressBad"));
}

/**
 * The editor at the end of the page, open where the page has no graph of
 * its own or its address holds one; the graph of the address, if any.
 */
export function startEditor() {
  const main = document.querySelector("main");
  if (!main) return;
  const box = /** @type {HTMLDetailsElement} */ (htmlElement("details", "editor"));
  box.appendChild(htmlElement("summary", "", text("EditorHeading")));
  placeEditor(main, box);
  /** @type {Editor | null} */
  let ed = null;
  /* Built when first opened: a folded editor costs the page's load nothing. */
  const editor = () => ed || (ed = openEditor(box));
  box.addEventListener("toggle", () => { if (box.open) editor().walkSoon(); });
  window.addEventListener("hashchange", () => fromHash(editor()));
  if (location.hash.length > 1 || !main.querySelector("section.graph")) {
    box.open = true;
    editor();
  }
}

/**
 * The editor in its box, with the graph of the page's address, if any.
 * @param {HTMLDetailsElement} box
 */
function openEditor(box) {
  const fromAddress = location.hash.length > 1 ? graphOfAddress(location.hash) : null;
  const ed = new Editor(box, fromAddress || emptyGraph());
  wirePointer(ed);
  wireKeys(ed);
  ed.draw();
  if (location.hash.length > 1 && !fromAddress) ed.say(text("AddressBad"));
  ed.walkSoon();
  return ed;
}
