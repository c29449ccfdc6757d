// Keeps each drawing legible at every stop and lets it be zoomed and
// moved. Labels that may move (degrees, marks, entry values) are set once
// where they hit no other label and no vertex; the step numbers are set at
// every step, newest first, each where it is free, and left out where none
// is: the trail list beside the drawing has every step. Walked edges are
// moved after the others, the current edge last, so that they are painted
// above. Where things go is place.js; here is only what the DOM needs.

import { Grid, PAD, box, firstFree, inside, lineCurve, pathCurve, pointsAlong, pointsAround, pointsBeside, pointsRoundVertex, roomToGrow, textBox } from "./place.js";
import { text } from "./texts.js";

/**
 * An edge of the drawing, with what the view keeps on it.
 * @typedef {SVGGElement & { nr: number, layer: number, badge?: number, numberGroup?: Element,
 *   along?: import("./place.js").Point[], spot?: import("./place.js").Point }} Edge
 */

/** Enough step numbers to follow the last steps; more would be a crowd. */
const FEWEST_NUMBERS = 40;
/** Small drawings are not blown up beyond half again their size. */
const GROWTH = 1.5;
/** Room round the drawing for the step numbers at the lines' ends. */
const MARGIN = 16;
/** The smallest a vertex's number may look on screen, in px, while its
 * circle holds it: larger on the small graphs a class reads from afar. */
const LEAST_NAME = 9.5;
const LEAST_NAME_SMALL = 12.5;
/** Up to so many vertices the numbers are LEAST_NAME_SMALL. */
const SMALL_GRAPH = 20;
/** How far a small graph's vertex circles may grow round their numbers
 * when it is drawn small: lines keep 20 units clear of the vertices they
 * pass by. */
const GROWN_RADIUS = 17.5;
/** The vertex numbers' size in the drawing's units when there is room. */
const NAME_SIZE = 14;

/**
 * Sets a style property unless it has that value already: each write
 * has the browser look at the drawing's style again.
 * @param {SVGElement | HTMLElement} e
 * @param {string} name
 * @param {string} value
 */
function setStyle(e, name, value) {
  if (e.style.getPropertyValue(name) !== value) e.style.setProperty(name, value);
}

/**
 * @param {Element} e
 * @param {string} name
 */
function num(e, name) {
  return Number(e.getAttribute(name));
}

/**
 * What the program wrote for a label's place and a circle's radius before
 * the view moved or grew them: a drawing shown anew in place keeps the
 * vertices that stay, and places their labels from where a new drawing's
 * would start.
 * @type {WeakMap<Element, import("./place.js").Point>}
 */
const writtenAt = new WeakMap();
/** @type {WeakMap<Element, number>} */
const writtenR = new WeakMap();

/** @param {Element} t */
function anchorOf(t) {
  return writtenAt.get(t) || { x: num(t, "x"), y: num(t, "y") };
}

/** @param {Element} c */
function radiusOf(c) {
  const r = writtenR.get(c);
  return r === undefined ? num(c, "r") : r;
}

/**
 * A label to a place of its own, where it is not there already.
 * @param {Element} t
 * @param {import("./place.js").Point} p
 */
function moveLabel(t, p) {
  if (!writtenAt.has(t)) writtenAt.set(t, { x: num(t, "x"), y: num(t, "y") });
  const x = p.x.toFixed(1);
  const y = p.y.toFixed(1);
  if (t.getAttribute("x") !== x) t.setAttribute("x", x);
  if (t.getAttribute("y") !== y) t.setAttribute("y", y);
}

/**
 * The texts' measures in a drawing, by classes and text, with the size on
 * screen they were taken at (glyphs are laid out a little differently at
 * each): a drawing shown anew in place measures only texts it has not
 * had, and without them the browser need not lay it out in between.
 * @typedef {{ screen: { w: number, h: number }, extents: Map<string, import("./place.js").Extent>,
 *   names: Map<string, import("./place.js").Extent & { length: number }> }} Measures
 * @type {WeakMap<Element, Measures>}
 */
const measures = new WeakMap();

/**
 * The measures of `svg`'s texts, none yet where its size on screen is new.
 * @param {SVGSVGElement} svg
 * @param {{ w: number, h: number }} screen
 */
function measuresOf(svg, screen) {
  const had = measures.get(svg);
  if (had && had.screen.w === screen.w && had.screen.h === screen.h) return had;
  const fresh = { screen, extents: new Map(), names: new Map() };
  measures.set(svg, fresh);
  return fresh;
}

/**
 * Where a text is measured to stand relative to its point: once, as a
 * text's size does not change when it moves.
 * @param {SVGTextElement} t
 * @param {Measures} m
 * @returns {import("./place.js").Extent}
 */
function extentOf(t, m) {
  /* Its group's class too: an odd vertex's degree is bold. */
  const key = t.parentElement?.getAttribute("class") + " " + t.getAttribute("class") + " " + t.textContent;
  const had = m.extents.get(key);
  if (had) return had;
  const b = t.getBBox();
  const e = { dx: b.x - num(t, "x"), dy: b.y - num(t, "y"), width: b.width, height: b.height };
  m.extents.set(key, e);
  return e;
}

/**
 * @param {Element} t
 * @param {import("./place.js").Point} p
 */
function moveText(t, p) {
  t.setAttribute("x", p.x.toFixed(1));
  t.setAttribute("y", p.y.toFixed(1));
}

/**
 * The control points of an edge's or entry's stroke, from its attributes:
 * asking the browser for points would lay the page out at every call.
 * @param {Element} g
 */
function curveOf(g) {
  const line = /** @type {Element} */ (g.querySelector(".strich"));
  if (line.tagName === "line") return lineCurve(["x1", "y1", "x2", "y2"].map((a) => num(line, a)));
  return pathCurve(line.getAttribute("d") || "");
}

/**
 * A label beside its vertex: where it stands if that is free, else the
 * first free place round the vertex; where none is, it stays.
 * @param {Label} l
 * @param {Grid} grid
 * @returns {Box} where it stands, without the room kept round it
 */
function besideVertex(l, grid) {
  const at = anchorOf(l.t);
  const here = textBox(l.e, at.x, at.y);
  const places = pointsRoundVertex(l.centre, at, (here.x1 - here.x0) / 2, (here.y1 - here.y0) / 2);
  const found = firstFree([at, ...places], (p) => textBox(l.e, p.x, p.y), (b) => grid.free(b));
  moveLabel(l.t, found ? found.at : at);
  grid.add(found ? found.box : here);
  return unpadded(found ? found.box : here);
}

/**
 * An entry's value on its dashed line, else the nearest free place round
 * where it stands.
 * @param {Label} l
 * @param {Grid} grid
 */
function onEntry(l, grid) {
  const at = anchorOf(l.t);
  const places = pointsAlong(curveOf(/** @type {Element} */ (l.t.parentNode))).concat(pointsAround(at.x, at.y));
  const found = firstFree(places, (p) => textBox(l.e, p.x, p.y), (b) => grid.free(b));
  moveLabel(l.t, found ? found.at : at);
  grid.add(found ? found.box : textBox(l.e, at.x, at.y));
}

/**
 * @param {Box} b
 * @returns {Box}
 */
function unpadded(b) {
  return { x0: b.x0 + PAD, y0: b.y0 + PAD, x1: b.x1 - PAD, y1: b.y1 - PAD };
}

/** @typedef {import("./place.js").Box} Box */
/**
 * A label that may move, measured where it stands.
 * @typedef {{ t: SVGTextElement, e: import("./place.js").Extent,
 *   centre: import("./place.js").Point }} Label
 */
/**
 * A vertex number: its anchor, its box at NAME_SIZE, its length, the
 * boxes of its vertex's degree and mark, which it must not meet, and its
 * vertex's circle and ring with the circle's radius as written.
 * @typedef {{ t: SVGTextElement, at: import("./place.js").Point, box: Box,
 *   length: number, others: Box[], circle: Element | null, ring: Element | null,
 *   r: number }} Name
 */

/**
 * The largest a vertex's circle of radius `r` may grow to.
 * @param {number} vertices how many the drawing has
 * @param {number} r
 */
function largestRadius(vertices, r) {
  return vertices <= SMALL_GRAPH ? Math.max(r, GROWN_RADIUS) : r;
}

/**
 * The labels that stay put through the walk: the vertices' degrees and
 * marks, then the entries' values. Every text is measured before any
 * moves, so that the browser lays the drawing out once, not once a label.
 * A drawing shown anew in place takes its size on screen and its frame
 * from the view before, and measures only texts that view had not.
 * @param {SVGSVGElement} svg
 * @param {Grid} grid
 * @param {View | null} prior
 * @returns {{ names: Name[], screen: { w: number, h: number }, home: { w: number, h: number } }} the
 *   vertex numbers; the drawing's size on screen and, roughly, its whole
 *   frame, read in the same layout
 */
function placeLabels(svg, grid, prior) {
  const vertices = Array.from(svg.querySelectorAll("g.knoten"));
  const centres = vertices.map((v) => {
    const c = /** @type {Element} */ (v.querySelector("circle.rand"));
    const r = largestRadius(vertices.length, radiusOf(c));
    grid.add(box(num(c, "cx"), num(c, "cy"), r + 1, r + 1));
    return { x: num(c, "cx"), y: num(c, "cy") };
  });
  const screen = prior ? prior.screen : { w: svg.clientWidth, h: svg.clientHeight };
  const m = measuresOf(svg, screen);
  /** @type {(t: Element | null, centre: import("./place.js").Point) => Label[]} */
  const label = (t, centre) => (t ? [{ t: /** @type {SVGTextElement} */ (t), e: extentOf(/** @type {SVGTextElement} */ (t), m), centre }] : []);
  const beside = ["text.grad", "text.marke"].map((sel) => vertices.map((v, i) => label(v.querySelector(sel), centres[i])));
  const entries = Array.from(svg.querySelectorAll("g.eintrag text.wert"), (t) => label(t, { x: 0, y: 0 })).flat();
  const names = vertices.map((v) => measureName(/** @type {SVGTextElement | null} */ (v.querySelector("text.name")), m));
  const home = prior ? prior.home : withMargin(svg.getBBox());
  beside.forEach((row) => row.forEach((ls, i) => ls.forEach((l) => names[i]?.others.push(besideVertex(l, grid)))));
  entries.forEach((l) => onEntry(l, grid));
  return { names: /** @type {Name[]} */ (names.filter((n) => n !== null)), screen, home };
}

/**
 * The size of a drawing's box with the room round it for step numbers.
 * @param {DOMRect} b
 */
function withMargin(b) {
  return { w: b.width + 2 * MARGIN, h: b.height + 2 * MARGIN };
}

/**
 * A vertex number, measured at its own size: the first time its text
 * shows in the drawing, before the view sizes it.
 * @param {SVGTextElement | null} t
 * @param {Measures} m
 * @returns {Name | null}
 */
function measureName(t, m) {
  if (!t) return null;
  const at = { x: num(t, "x"), y: num(t, "y") };
  const key = t.textContent || "";
  let e = m.names.get(key);
  if (!e) {
    /* A number the view sized already grows about its anchor. */
    const f = NAME_SIZE / (parseFloat(t.style.getPropertyValue("--name-groesse")) || NAME_SIZE);
    const b = t.getBBox();
    e = { dx: f * (b.x - at.x), dy: f * (b.y - at.y), width: f * b.width, height: f * b.height, length: f * t.getComputedTextLength() };
    m.names.set(key, e);
  }
  const circle = t.parentElement?.querySelector("circle.rand") || null;
  return { t, at, box: { x0: at.x + e.dx, y0: at.y + e.dy, x1: at.x + e.dx + e.width, y1: at.y + e.dy + e.height },
    length: e.length, others: [], circle, ring: t.parentElement?.querySelector("circle.ring") || null,
    r: circle ? radiusOf(circle) : 0 };
}

/**
 * The radius of the circle round step number nr, bold at 11 px: some 7.7
 * units a digit.
 * @param {number} nr
 */
function badgeRadius(nr) {
  const digits = String(nr).length;
  return digits > 3 ? 16 : digits > 2 ? 12 : 9;
}

/**
 * An edge's step number, in its colour, made the first time it shows:
 * the drawing comes without them, as 1,700 numbers hidden in it would
 * cost every new section a layout of their own.
 * @param {Edge} e
 * @returns {Element}
 */
function badgeOf(e) {
  if (e.numberGroup) return e.numberGroup;
  const ns = e.namespaceURI;
  const at = (e.along && e.along[0]) || { x: 0, y: 0 };
  const g = document.createElementNS(ns, "g");
  g.setAttribute("class", "nr");
  const stroke = e.querySelector(".strich")?.getAttribute("stroke");
  if (stroke) g.setAttribute("color", stroke);
  const c = document.createElementNS(ns, "circle");
  c.setAttribute("r", String(badgeRadius(e.nr)));
  c.setAttribute("stroke", "currentColor");
  c.setAttribute("cx", at.x.toFixed(1));
  c.setAttribute("cy", at.y.toFixed(1));
  const t = document.createElementNS(ns, "text");
  t.setAttribute("class", "zahl");
  moveText(t, at);
  t.textContent = String(e.nr);
  g.append(c, t);
  e.appendChild(g);
  e.numberGroup = g;
  return g;
}

/**
 * Where an edge's step number may stand, nearest its middle first, and
 * the number's radius.
 * @param {Edge} e
 */
function prepareNumber(e) {
  const r = badgeRadius(e.nr) + 1;
  const along = pointsAlong(curveOf(e));
  e.badge = r;
  e.along = along.concat(pointsBeside(along, r + 3), pointsBeside(along, 2 * r + 6));
}

/**
 * The vertex numbers grow as the whole drawing shrinks on screen, so that
 * a class can read them without zooming, as far as their circles hold
 * them (a white rim keeps them legible on the line) and no number meets
 * its vertex's degree or mark. A text grows about its anchor, so its box
 * at any size follows from the one measured: no layout is needed here.
 * @param {Name[]} names
 * @param {number} scale screen pixels per unit of the drawing
 */
function nameSizeFor(names, scale) {
  if (names.length === 0 || !names[0].circle || !(scale > 0)) return NAME_SIZE;
  const widest = Math.max(...names.map((n) => n.length));
  /* The circle at its largest and its rim: the room kept round it for
     other labels. */
  const fits = (NAME_SIZE * (2 * largestRadius(names.length, names[0].r) + 4)) / Math.max(widest, 1);
  const room = NAME_SIZE * Math.min(...names.map((n) => roomToGrow(n.at, n.box, n.others)));
  const least = names.length <= SMALL_GRAPH ? LEAST_NAME_SMALL : LEAST_NAME;
  return Math.max(NAME_SIZE, Math.min(least / scale, fits, room));
}

/**
 * @param {{ w: number, h: number }} screen the drawing's size on screen
 * @param {{ w: number, h: number }} home the whole drawing
 */
function scaleOf(screen, home) {
  return Math.min(screen.w / home.w, screen.h / home.h);
}

/**
 * At a new size of the drawing on screen, the numbers' size anew, unless
 * it differs by next to nothing from the one they have (a change lays the
 * drawing out again).
 * @param {View} view
 */
function nameSize(view) {
  const { svg, names, home } = view;
  view.screen = { w: svg.clientWidth, h: svg.clientHeight };
  if (names.length === 0 || svg.clientWidth === 0) return;
  const size = nameSizeFor(names, scaleOf(view.screen, home));
  const now = parseFloat(names[0].t.style.getPropertyValue("--name-groesse"));
  /* The glyphs' boxes depend a little on the drawing's size on screen, so
     the check against the labels is made again whatever the size. */
  if (Math.abs(size - now) < 0.02 * now) {
    shrinkCrowded(names, now);
    return;
  }
  setNameSize(names, size);
  shrinkCrowded(names, size);
}

/**
 * The browser rounds glyphs at each size, so what it lays out decides:
 * the numbers smaller again while one meets its own labels.
 * @param {Name[]} names
 * @param {number} size
 */
function shrinkCrowded(names, size) {
  let now = size;
  for (let tries = 0; now > NAME_SIZE && tries < 10 && crowded(names); tries += 1) {
    now = Math.max(NAME_SIZE, now * 0.96);
    setNameSize(names, now);
  }
}

/**
 * Sets the vertex numbers' size on each number, not on the drawing: a
 * property the drawing passed down would have the browser restyle every
 * line and label.
 * @param {Name[]} names
 * @param {number} size
 */
function setNameSize(names, size) {
  const value = size.toFixed(1) + "px";
  /* Each circle as large as the widest number needs, with its rim. */
  const needed = (size * Math.max(...names.map((n) => n.length))) / NAME_SIZE / 2 - 2;
  for (const n of names) {
    setStyle(n.t, "--name-groesse", value);
    const r = Math.max(n.r, Math.min(needed, largestRadius(names.length, n.r)));
    if (n.circle && num(n.circle, "r") !== r) {
      if (!writtenR.has(n.circle)) writtenR.set(n.circle, n.r);
      n.circle.setAttribute("r", r.toFixed(1));
      n.ring?.setAttribute("r", (r + 5).toFixed(1));
    }
  }
}

/**
 * Whether a vertex number, as laid out, meets its vertex's degree or mark.
 * @param {Name[]} names
 */
function crowded(names) {
  return names.some((n) => {
    const b = n.t.getBBox();
    return n.others.some((o) => o.x0 < b.x + b.width && b.x < o.x1 && o.y0 < b.y + b.height && b.y < o.y1);
  });
}

/**
 * A viewBox as x, y, width and height.
 * @typedef {{ x: number, y: number, w: number, h: number }} Frame
 */

/** The paint groups of View.layers, by name. */
const LAYERS = ["offen", "abgelehnt", "gegangen", "jetzt"];

/**
 * The drawing's paint groups, after its entries, every edge in the first:
 * made once; a drawing shown anew in place keeps them, and the edges
 * given to it go into the first.
 * @param {SVGSVGElement} svg
 * @returns {Element[]}
 */
export function paintGroups(svg) {
  const lines = /** @type {Element} */ (svg.querySelector("g.linien"));
  const made = LAYERS.map((name) => lines.querySelector(":scope > g.schicht-" + name));
  const groups = made.every((g) => g !== null) ? /** @type {Element[]} */ (made) : LAYERS.map((name) => {
    const g = document.createElementNS(lines.namespaceURI, "g");
    g.setAttribute("class", "schicht-" + name);
    lines.appendChild(g);
    return g;
  });
  const loose = lines.querySelectorAll(":scope > g.kante");
  if (loose.length > 0) groups[0].append(...Array.from(loose));
  return groups;
}

/** What a pan by button or key moves, as a share of the view. */
const PANS = new Map([["links", [-0.2, 0]], ["rechts", [0.2, 0]], ["hoch", [0, -0.2]], ["runter", [0, 0.2]]]);
/** What a zoom by button or key multiplies. */
const ZOOMS = new Map([["rein", 1.25], ["raus", 1 / 1.25]]);

/** One section's drawing: its labels, paint order, zoom and pan. */
class View {
  /**
   * @param {SVGSVGElement} svg
   * @param {View | null} prior the view this drawing had, where it is
   *   shown anew in place
   */
  constructor(svg, prior = null) {
    this.svg = svg;
    this.edges = /** @type {Edge[]} */ (Array.from(svg.querySelectorAll("g.kante")));
    /** @type {Edge[]} */
    this.byNr = [];
    for (const e of this.edges) {
      e.nr = Number(e.dataset.nr);
      if (e.nr > 0) this.byNr[e.nr] = e;
    }
    /* The paint groups first: moving the edges after the labels are
       measured would lay the drawing out once more. */
    this.groups = this.layers();
    this.fixed = new Grid();
    const placed = placeLabels(svg, this.fixed, prior);
    /** The vertex numbers, measured at their own size. */
    this.names = placed.names;
    /** The drawing's size on screen, as last read. */
    this.screen = placed.screen;
    /** Whether a later view has this drawing. */
    this.retired = false;
    /* Sized before the drawing is laid out for its frame, so that one
       layout serves both; the frame is nearly the one measured. */
    const size = nameSizeFor(this.names, scaleOf(placed.screen, placed.home));
    const sized = this.names.length > 0 && placed.screen.w > 0;
    if (sized) setNameSize(this.names, size);
    /** @type {Frame} */
    this.home = prior ? prior.home : this.measuredHome(sized ? size : 0);
    this.view = this.home;
    this.set(this.home);
    /* Shown anew in place: the frame before, until the next frame has the
       drawing laid out, which then costs nothing to read. */
    if (prior) requestAnimationFrame(() => this.refit(sized ? size : 0));
    /* Only walked edges carry a number. */
    this.byNr.forEach(prepareNumber);
    this.most = Math.max(FEWEST_NUMBERS, 3 * svg.querySelectorAll("g.knoten").length);
  }

  /**
   * The frame round the drawing as laid out, and the numbers' check: both
   * read one layout, and the frame's properties are written after both,
   * lest the check lay it out again.
   * @param {number} size the numbers' size, 0 where they are not sized
   */
  measuredHome(size) {
    const whole = this.svg.getBBox();
    if (size > 0) shrinkCrowded(this.names, size);
    return this.fit(whole);
  }

  /**
   * A drawing shown anew in place, once laid out: the numbers' check and
   * the frame round what it holds now.
   * @param {number} size
   */
  refit(size) {
    if (this.retired) return;
    const was = this.home;
    const home = this.measuredHome(size);
    if (Math.max(Math.abs(home.x - was.x), Math.abs(home.y - was.y), Math.abs(home.w - was.w), Math.abs(home.h - was.h)) < 0.05) return;
    const showsAll = !this.zoomed();
    this.home = home;
    if (showsAll) this.set(home);
  }

  /** The whole drawing with every label, and the most it may grow to, on
   * the drawing itself (print's rule overrides it): a custom property would
   * be inherited by every line, and restyle them all at each new frame.
   * @param {DOMRect} b the drawing's box as laid out
   * @returns {Frame} */
  fit(b) {
    const home = { x: b.x - MARGIN, y: b.y - MARGIN, w: b.width + 2 * MARGIN, h: b.height + 2 * MARGIN };
    setStyle(this.svg, "max-width", "min(100%, " + (GROWTH * home.w).toFixed(0) + "px)");
    setStyle(this.svg, "max-height", (GROWTH * home.h).toFixed(0) + "px");
    return home;
  }

  /** @param {Frame} v */
  set(v) {
    this.view = { x: v.x, y: v.y, w: v.w, h: v.h };
    const frame = [v.x, v.y, v.w, v.h].map((n) => n.toFixed(1)).join(" ");
    /* Written only when it changes: a drawing shown anew in place mostly
       keeps its frame, and a new one would have every line laid out. */
    if (this.svg.getAttribute("viewBox") !== frame) this.svg.setAttribute("viewBox", frame);
  }

  zoomed() {
    return this.view.w < this.home.w - 0.5;
  }

  /**
   * Zooms by `factor` about (cx, cy), never out past the whole drawing
   * nor in past a twentieth of it.
   * @param {number} factor
   * @param {number} cx
   * @param {number} cy
   */
  zoom(factor, cx, cy) {
    const v = this.view;
    const w = Math.max(this.home.w / 20, Math.min(this.home.w, v.w / factor));
    if (w >= this.home.w) {
      this.set(this.home);
      return;
    }
    const s = w / v.w;
    this.set({ x: cx - (cx - v.x) * s, y: cy - (cy - v.y) * s, w, h: v.h * s });
  }

  /**
   * @param {number} fx share of the view's width
   * @param {number} fy share of its height
   */
  pan(fx, fy) {
    const v = this.view;
    this.set({ x: v.x + fx * v.w, y: v.y + fy * v.h, w: v.w, h: v.h });
  }

  /** The current vertex's centre, if there is one. */
  current() {
    const c = this.svg.querySelector("g.knoten.aktuell circle.rand");
    return c ? { x: num(c, "cx"), y: num(c, "cy") } : null;
  }

  /** Buttons and keys zoom about the current vertex when it is in view.
   * @param {number} factor */
  zoomHere(factor) {
    const v = this.view;
    const p = this.current();
    const seen = p && inside({ x0: p.x, y0: p.y, x1: p.x, y1: p.y }, { x0: v.x, y0: v.y, x1: v.x + v.w, y1: v.y + v.h });
    const at = p && seen ? p : { x: v.x + v.w / 2, y: v.y + v.h / 2 };
    this.zoom(factor, at.x, at.y);
  }

  /** @param {string} what a button's or key's action */
  act(what) {
    const pan = PANS.get(what);
    const factor = ZOOMS.get(what);
    if (factor) this.zoomHere(factor);
    else if (pan) this.pan(pan[0], pan[1]);
    else if (what === "passen") this.set(this.home);
  }

  /** When zoomed, the view follows the walk. */
  follow() {
    const p = this.current();
    const v = this.view;
    if (!p || !this.zoomed()) return;
    const mx = v.w * 0.1;
    const my = v.h * 0.1;
    const near = { x0: v.x + mx, y0: v.y + my, x1: v.x + v.w - mx, y1: v.y + v.h - my };
    if (!inside({ x0: p.x, y0: p.y, x1: p.x, y1: p.y }, near)) this.set({ x: p.x - v.w / 2, y: p.y - v.h / 2, w: v.w, h: v.h });
  }

  /** Paint order: unwalked, refused, walked from the first, the current,
   * each in a group of its own. */
  layers() {
    for (const e of this.edges) e.layer = 0;
    return paintGroups(this.svg);
  }

  /**
   * Step k: an edge is moved only when its group changes, as a step
   * moves one or two.
   * @param {number} k
   */
  step(k) {
    /** @type {Edge[]} */
    const newly = [];
    for (const e of this.edges) {
      const want = layerOf(e, k);
      if (e.layer === want) continue;
      e.layer = want;
      if (want === 2) newly.push(e);
      else this.groups[want].appendChild(e);
    }
    this.walkedInOrder(newly);
    this.numbers(k);
    this.follow();
  }

  /**
   * Puts newly walked edges at the end of the walked group; going back
   * past some of them, the whole group is laid anew in step order.
   * @param {Edge[]} newly
   */
  walkedInOrder(newly) {
    if (newly.length === 0) return;
    const walked = this.groups[2];
    const last = /** @type {Edge | null} */ (walked.lastElementChild);
    newly.sort((a, b) => a.nr - b.nr);
    const all = last && last.nr > newly[0].nr ? this.edges.filter((e) => e.layer === 2).sort((a, b) => a.nr - b.nr) : newly;
    for (const e of all) walked.appendChild(e);
  }

  /**
   * The step numbers up to k, newest first, each where it hits nothing, a
   * number where it stood before if it still can. At most `most` show.
   * @param {number} k
   */
  numbers(k) {
    const placed = new Grid();
    let shown = 0;
    for (let nr = this.byNr.length - 1; nr >= 1; nr--) {
      const e = this.byNr[nr];
      if (!e) continue;
      const spot = nr <= k && shown < this.most ? this.spotFor(e, nr === k, placed) : null;
      if (spot) shown++;
      const g = spot ? badgeOf(e) : e.numberGroup;
      if (g) showNumber(e, g, nr <= k ? spot : undefined);
    }
  }

  /**
   * Where edge e's number may stand now, taken in `placed`. The current
   * step's number is never left out: where its line has no room, the
   * nearest free place round the line's middle.
   * @param {Edge} e
   * @param {boolean} now
   * @param {Grid} placed
   */
  spotFor(e, now, placed) {
    const along = e.along || [];
    const r = e.badge || 0;
    const tries = (e.spot ? [e.spot] : []).concat(along, now ? pointsAround(along[0].x, along[0].y) : []);
    const h = this.home;
    const area = { x0: h.x, y0: h.y, x1: h.x + h.w, y1: h.y + h.h };
    const found = firstFree(tries, (p) => box(p.x, p.y, r, r), (b) => inside(b, area) && this.fixed.free(b) && placed.free(b));
    if (!found) return null;
    placed.add(found.box);
    return found.at;
  }
}

/**
 * The paint group an edge belongs in at step k: 0 unwalked, 1 refused,
 * 2 walked, 3 the current step's.
 * @param {Edge} e
 * @param {number} k
 */
function layerOf(e, k) {
  if (k > 0 && e.nr === k) return 3;
  if (e.nr > 0 && e.nr <= k) return 2;
  return e.classList.contains("abgelehnt") ? 1 : 0;
}

/**
 * An edge's step number where it was given room, hidden where a walked
 * edge's number got none; an unwalked edge's number is hidden by its class.
 * @param {Edge} e
 * @param {Element} g the number's group
 * @param {import("./place.js").Point | null | undefined} spot null: no room
 */
function showNumber(e, g, spot) {
  const hide = spot === null;
  if (g.classList.contains("verdeckt") !== hide) g.classList.toggle("verdeckt", hide);
  if (!spot || spot === e.spot) return;
  e.spot = spot;
  const c = /** @type {Element} */ (g.querySelector("circle"));
  c.setAttribute("cx", spot.x.toFixed(1));
  c.setAttribute("cy", spot.y.toFixed(1));
  moveText(/** @type {Element} */ (g.querySelector("text")), spot);
}

/** The highlighted trail line into its list's view, the page left still.
 * @param {Element} sec */
function showLine(sec) {
  const ol = /** @type {HTMLElement | null} */ (sec.querySelector("ol.zeilen"));
  if (!ol) return;
  const li = /** @type {HTMLElement | null} */ (ol.querySelector("li.zeile.aktuell"));
  if (!li) {
    ol.scrollTop = 0;
    return;
  }
  const top = li.offsetTop - ol.offsetTop;
  const bottom = top + li.offsetHeight;
  if (li.offsetParent !== ol.offsetParent) return;
  if (top < ol.scrollTop) ol.scrollTop = top;
  else if (bottom > ol.scrollTop + ol.clientHeight) ol.scrollTop = bottom - ol.clientHeight;
}

/** The view's buttons: the action, what the button shows, and the name of
 * the text that says what it does (which starts with what it shows). */
const ACTIONS = [["rein", "+", "ViewZoomIn"], ["raus", "−", "ViewZoomOut"], ["passen", "", "ViewWhole"],
  ["links", "←", "ViewLeft"], ["hoch", "↑", "ViewUp"], ["runter", "↓", "ViewDown"], ["rechts", "→", "ViewRight"]];
/** The keys of the view. */
const VIEW_KEYS = new Map([["+", "rein"], ["=", "rein"], ["-", "raus"], ["_", "raus"], ["0", "passen"],
  ["a", "links"], ["d", "rechts"], ["w", "hoch"], ["s", "runter"]]);

/**
 * The view's buttons above the drawing; each finds the section's view as
 * it is when pressed.
 * @param {HTMLElement} sec
 */
function controls(sec) {
  const bar = document.createElement("div");
  bar.className = "ansicht";
  for (const [what, shows, name] of ACTIONS) {
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.ansicht = what;
    b.textContent = shows || text(name + "Shown");
    b.title = text(name);
    b.setAttribute("aria-label", text(name));
    b.addEventListener("click", () => views.get(sec)?.act(what));
    bar.appendChild(b);
  }
  const help = document.createElement("span");
  help.textContent = text("ViewHelp");
  help.title = text("ViewHelp");
  bar.appendChild(help);
  return bar;
}

/**
 * The drawing's point under a pointer event.
 * @param {SVGSVGElement} svg
 * @param {MouseEvent} ev
 */
function toDrawing(svg, ev) {
  const m = /** @type {DOMMatrix} */ (svg.getScreenCTM()).inverse();
  return new DOMPoint(ev.clientX, ev.clientY).matrixTransform(m);
}

/**
 * The wheel zooms about the pointer; a drag moves the drawing. Wired once:
 * each event finds the section's view as it is then.
 * @param {HTMLElement} sec
 * @param {SVGSVGElement} svg
 */
function wireDrawing(sec, svg) {
  svg.addEventListener("wheel", (ev) => {
    const view = views.get(sec);
    if (!view) return;
    ev.preventDefault();
    const p = toDrawing(svg, ev);
    view.zoom(ev.deltaY < 0 ? 1.2 : 1 / 1.2, p.x, p.y);
  }, { passive: false });
  /** @type {{ at: DOMPoint, x: number, y: number, id: number, moving: boolean } | null} */
  let drag = null;
  svg.addEventListener("pointerdown", (ev) => {
    if (ev.button === 0) drag = { at: toDrawing(svg, ev), x: ev.clientX, y: ev.clientY, id: ev.pointerId, moving: false };
  });
  svg.addEventListener("pointermove", (ev) => {
    const view = views.get(sec);
    if (!drag || !view) return;
    if (!drag.moving && Math.abs(ev.clientX - drag.x) + Math.abs(ev.clientY - drag.y) < 5) return;
    /* Only a drag takes the pointer: a click must still reach the edge
       under it (practice mode chooses edges by clicks). */
    if (!drag.moving) svg.setPointerCapture(drag.id);
    drag.moving = true;
    const p = toDrawing(svg, ev);
    const v = view.view;
    view.set({ x: v.x + drag.at.x - p.x, y: v.y + drag.at.y - p.y, w: v.w, h: v.h });
  });
  for (const name of ["pointerup", "pointercancel"]) svg.addEventListener(name, () => { drag = null; });
}

/**
 * One section's view: the controls above the drawing, following the walk.
 * @param {HTMLElement} sec
 * @param {SVGSVGElement} svg
 */
function startSection(sec, svg) {
  const prior = views.get(sec);
  if (prior) prior.retired = true;
  const view = new View(svg, prior && prior.svg === svg ? prior : null);
  views.set(sec, view);
  /* A drawing shown anew in place has its bar and its listeners. */
  if (!drawingsWired.has(sec)) {
    drawingsWired.add(sec);
    svg.before(controls(sec));
    wireDrawing(sec, svg);
    wireSteps(sec, svg);
  }
  view.step(Number(sec.dataset.schritt || 0));
  requestAnimationFrame(() => showLine(sec));
  return view;
}

/**
 * The drawing follows the walk's stops, and its numbers its size on
 * screen (once it has one, and at every new size).
 * @param {HTMLElement} sec
 * @param {SVGSVGElement} svg
 */
function wireSteps(sec, svg) {
  let pending = false;
  sec.addEventListener("schritt", (ev) => {
    views.get(sec)?.step(/** @type {CustomEvent} */ (ev).detail.schritt);
    /* Once per frame: it needs the page laid out. */
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      showLine(sec);
    });
  });
  new ResizeObserver(() => {
    const view = views.get(sec);
    if (view) nameSize(view);
  }).observe(svg);
}

/** Each section's view. @type {Map<Element, View>} */
const views = new Map();
/** The sections whose drawing's listeners are set. @type {WeakSet<Element>} */
const drawingsWired = new WeakSet();

/**
 * One section's drawing legible, zoomable and movable: a section the
 * program wrote, or one the page's engine wrote for a graph handed to it.
 * A page of one graph gives it the whole screen.
 * @param {HTMLElement} sec
 */
export function viewSection(sec) {
  /* First: the page's layout changes with it, and the view measures. */
  document.body.classList.toggle("ein-graph", document.querySelectorAll("main > section.graph").length === 1 &&
    !document.querySelector("details.editor[open]"));
  const svg = /** @type {SVGSVGElement | null} */ (sec.querySelector("svg.zeichnung"));
  if (svg) views.set(sec, startSection(sec, svg));
}

/**
 * A section gone from the page (the editor's, drawn anew).
 * @param {HTMLElement} sec
 */
export function forgetSection(sec) {
  const view = views.get(sec);
  if (view) view.retired = true;
  views.delete(sec);
}

/** Print shows every walk whole, each step with its number. */
function numbersForPrint() {
  for (const view of views.values()) view.byNr.forEach(badgeOf);
}

/** Every drawing of the page legible, zoomable and movable; the keys act
 * on the graph last clicked, at first on the first. */
export function startView() {
  const sections = /** @type {HTMLElement[]} */ (Array.from(document.querySelectorAll("section.graph")));
  sections.forEach(viewSection);
  window.addEventListener("beforeprint", numbersForPrint);
  /* Print emulated (a preview, a PDF tool) may come without the event. */
  matchMedia("print").addEventListener("change", (m) => {
    if (m.matches) numbersForPrint();
  });
  document.addEventListener("keydown", (ev) => {
    const what = keyAction(ev);
    const sec = document.querySelector("section.graph.aktiv") || sections[0];
    const view = sec && views.get(sec);
    if (!what || !view) return;
    ev.preventDefault();
    view.act(what);
  });
}

/**
 * The view's action of a key, unless a modifier is held or the key goes to
 * a field.
 * @param {KeyboardEvent} ev
 */
function keyAction(ev) {
  if (ev.altKey || ev.ctrlKey || ev.metaKey) return undefined;
  const tag = ev.target instanceof Element ? ev.target.tagName : "";
  if (tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT") return undefined;
  return VIEW_KEYS.get(ev.key.length === 1 ? ev.key.toLowerCase() : ev.key);
}
