// Stepping through each graph's walk on the page: the buttons, the keys,
// autoplay, and the stop's lines and colours. Text is set with textContent
// only. After every stop the section gets a `schritt` event, which the
// drawing and practice mode follow.

import { currentVertex, explanation, showFor, standLine, stopsOf } from "./stops.js";

/**
 * A graph's section with its walk.
 * @typedef {HTMLElement & { facts: Facts, stops: import("./stops.js").Stop[], timer?: number }} Section
 */

/**
 * The walk's facts, as the program or the page's engine wrote them.
 * @typedef {{ walks: boolean, start: number, total: number,
 *   steps: import("./stops.js").Step[], refusals: import("./stops.js").Refusal[] }} Facts
 */

/**
 * The facts a section carries in its `script.fakten`.
 * @param {HTMLElement} sec
 * @returns {Facts}
 */
export function factsOf(sec) {
  const data = sec.querySelector("script.fakten");
  return JSON.parse((data && data.textContent) || "{}");
}

/**
 * @param {HTMLElement} box
 * @param {import("./stops.js").Paragraph} paragraph
 */
function putParagraph(box, paragraph) {
  const p = document.createElement("p");
  if (paragraph.cls) p.className = paragraph.cls;
  for (const piece of paragraph.content) {
    if (typeof piece === "string") {
      p.appendChild(document.createTextNode(piece));
      continue;
    }
    const span = document.createElement("span");
    span.className = piece.cls;
    span.textContent = piece.text;
    p.appendChild(span);
  }
  box.appendChild(p);
}

/**
 * The edges' and vertices' classes at a stop.
 * @param {Section} sec
 * @param {import("./stops.js").Stop} stop
 * @param {number} current
 */
function colour(sec, stop, current) {
  const k = stop.walked;
  const r = stop.refusal;
  const walks = sec.facts.walks;
  sec.querySelectorAll("g.kante").forEach((node) => {
    if (!walks) return;
    const e = /** @type {SVGGElement} */ (node);
    const nr = Number(e.dataset.nr);
    e.classList.toggle("gegangen", nr > 0 && nr <= k);
    e.classList.toggle("offen", nr > k);
    e.classList.toggle("abgelehnt", r !== null &&
      Number(e.dataset.u) === Math.min(r.u, r.v) && Number(e.dataset.v) === Math.max(r.u, r.v));
  });
  const partA = new Set(r ? r.a : []);
  const partB = new Set(r ? r.b : []);
  sec.querySelectorAll("g.knoten").forEach((node) => {
    const v = /** @type {SVGGElement} */ (node);
    const x = Number(v.dataset.knoten);
    v.classList.toggle("aktuell", walks && x === current);
    v.classList.toggle("teil-a", partA.has(x));
    v.classList.toggle("teil-b", partB.has(x));
  });
}

/**
 * The step buttons' state; a focused button that becomes disabled hands
 * the focus to the step the other way, or to the section, so that the
 * keyboard goes on where it was.
 * @param {Section} sec
 * @param {number} i
 */
function buttons(sec, i) {
  const focused = /** @type {HTMLButtonElement | null} */ (document.activeElement);
  const held = sec.classList.contains(PRACTISING);
  sec.querySelectorAll("button[data-gehe]").forEach((node) => {
    const b = /** @type {HTMLButtonElement} */ (node);
    const back = b.dataset.gehe === "anfang" || b.dataset.gehe === "zurueck";
    b.disabled = held || (back ? i === 0 : i === sec.stops.length - 1);
  });
  const player = /** @type {HTMLButtonElement | null} */ (sec.querySelector("button.spielen"));
  if (player) player.disabled = held || sec.stops.length < 2;
  if (!focused || !focused.disabled || !sec.contains(focused)) return;
  const back = focused.dataset.gehe === "anfang" || focused.dataset.gehe === "zurueck";
  const other = /** @type {HTMLButtonElement | null} */ (
    sec.querySelector(`button[data-gehe='${back ? "weiter" : "zurueck"}']`));
  if (other && !other.disabled) other.focus();
  else sec.focus();
}

/**
 * Shows stop i of the section's walk.
 * @param {Section} sec
 * @param {number} index
 */
export function show(sec, index) {
  const stops = sec.stops;
  const i = Math.max(0, Math.min(stops.length - 1, index));
  const stop = stops[i];
  const { start, walks, total } = sec.facts;
  const current = currentVertex(stop, start);
  sec.dataset.halt = String(i);
  sec.dataset.schritt = String(stop.walked);
  sec.querySelectorAll("li.zeile").forEach((li, j) => {
    li.classList.toggle("aktuell", stop.step !== null && j === stop.walked - 1);
    li.classList.toggle("gegangen", j < stop.walked);
  });
  colour(sec, stop, current);
  const stand = sec.querySelector("p.stand");
  if (stand) stand.textContent = standLine(stop, total, start);
  const box = /** @type {HTMLElement | null} */ (sec.querySelector(".erklaerung"));
  if (box) {
    box.textContent = "";
    for (const p of explanation(stops, i, { start, walks })) putParagraph(box, p);
  }
  buttons(sec, i);
  const r = stop.refusal;
  sec.dispatchEvent(new CustomEvent("schritt", { detail: {
    schritt: stop.walked, knoten: current, halt: i, halte: stops.length,
    abgelehnt: r ? [r.u, r.v] : null, teilA: r ? r.a.slice() : [], teilB: r ? r.b.slice() : [] } }));
}

/**
 * @param {Section} sec
 * @param {string | undefined} where
 */
function go(sec, where) {
  const i = Number(sec.dataset.halt);
  const to = { anfang: 0, zurueck: i - 1, weiter: i + 1, ende: sec.stops.length - 1 };
  show(sec, where && where in to ? to[/** @type {keyof typeof to} */ (where)] : i);
}

/** @param {Section} sec */
function playing(sec) {
  return sec.timer !== undefined;
}

/**
 * @param {Section} sec
 * @param {boolean} on
 */
function playButton(sec, on) {
  const b = /** @type {HTMLButtonElement} */ (sec.querySelector("button.spielen"));
  b.textContent = (on ? b.dataset.anhalten : b.dataset.spielen) || "";
  b.setAttribute("aria-pressed", String(on));
}

/** @param {Section} sec */
export function pause(sec) {
  if (!playing(sec)) return;
  clearTimeout(sec.timer);
  sec.timer = undefined;
  playButton(sec, false);
}

/** Autoplay: one stop forward at the chosen pace, to the end.
 * @param {Section} sec */
function tick(sec) {
  const pace = Number(/** @type {HTMLSelectElement} */ (sec.querySelector("select.tempo")).value);
  const stop = sec.stops[Number(sec.dataset.halt)];
  sec.timer = window.setTimeout(() => {
    go(sec, "weiter");
    if (Number(sec.dataset.halt) >= sec.stops.length - 1) pause(sec);
    else tick(sec);
  }, showFor(stop, pace));
}

/** @param {Section} sec */
function play(sec) {
  if (playing(sec)) return;
  if (Number(sec.dataset.halt) >= sec.stops.length - 1) show(sec, 0);
  playButton(sec, true);
  tick(sec);
}

/** The section the keys act on: the graph last clicked, at first the first
 * that walks. @type {Section | null} */
let active = null;

/** @param {Section} sec */
function activate(sec) {
  if (active) active.classList.remove("aktiv");
  active = sec;
  active.classList.add("aktiv");
}

/**
 * Wires one section's controls and shows its first stop: a section the
 * program wrote, or one the page's engine wrote for a graph handed to it.
 * @param {HTMLElement} section
 */
export function stepSection(section) {
  const sec = /** @type {Section} */ (section);
  sec.facts = factsOf(sec);
  sec.stops = stopsOf(sec.facts.steps, sec.facts.refusals);
  /* A section shown anew in place keeps its own listeners; its buttons
     are new. */
  if (!controlsWired.has(sec)) {
    controlsWired.add(sec);
    sec.addEventListener("focusin", () => activate(sec));
    sec.addEventListener("click", () => activate(sec));
  }
  sec.querySelectorAll("button[data-gehe]").forEach((b) => {
    if (controlsWired.has(b)) return;
    controlsWired.add(b);
    b.addEventListener("click", () => {
      pause(sec);
      go(sec, /** @type {HTMLElement} */ (b).dataset.gehe);
    });
  });
  const player = /** @type {HTMLButtonElement | null} */ (sec.querySelector("button.spielen"));
  if (player && !controlsWired.has(player)) {
    controlsWired.add(player);
    player.addEventListener("click", () => (playing(sec) ? pause(sec) : play(sec)));
  }
  show(sec, 0);
}

/** The sections and buttons whose listeners are set. @type {WeakSet<Element>} */
const controlsWired = new WeakSet();

/** The class of a section whose drawing practice mode holds: its walk
 * neither steps nor plays then, so that none of its colours shows. */
export const PRACTISING = "uebt";

/**
 * Hands the section's drawing to practice mode (`on`) and back.
 * @param {Section} sec
 * @param {boolean} on
 */
export function holdStepping(sec, on) {
  pause(sec);
  sec.classList.toggle(PRACTISING, on);
  buttons(sec, Number(sec.dataset.halt));
}

/** The keys that step, and where to. */
const KEYS = new Map([["ArrowLeft", "zurueck"], ["ArrowRight", "weiter"], ["Home", "anfang"], ["End", "ende"]]);

/** Steps through every graph of the page; keys act on the active one. */
export function startStepping() {
  const sections = /** @type {Section[]} */ (Array.from(document.querySelectorAll("section.graph")));
  sections.forEach(stepSection);
  const first = sections.find((s) => s.dataset.laeuft === "1") || sections[0];
  if (first) activate(first);
  document.addEventListener("keydown", (ev) => {
    if (!active || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    if (active.classList.contains(PRACTISING)) return;
    if (ev.target instanceof HTMLSelectElement) return;
    const where = KEYS.get(ev.key);
    if (!where) return;
    ev.preventDefault();
    pause(active);
    go(active, where);
  });
}
