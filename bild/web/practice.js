// Practice mode on the page ("Selbst gehen"): the student walks a graph
// edge by edge, by pointer (mouse, touch or pen: the nearest free edge at
// the current vertex) or by keys (arrows mark, Enter walks). The walk and
// its sentences are practice_state.js; here they are put on the page.

import { answerData, answerText, beginWalk, choose, walkAt, drawingMarks, ending, endText, goAnyway, markText, markedEdge,
  moveMark, pickEdge, standText, startAt, stepBack } from "./practice_state.js";
import { loadEngine, moduleText } from "./engine.js";
import { nearestShape } from "./nearest.js";
import { holdStepping, show } from "./step.js";
import { text } from "./texts.js";

/** How far from a free edge a pointer may be, in CSS pixels, and still
 * choose it: a fingertip's width. */
const REACH = 24;

/**
 * A practised section and what practice mode put into it.
 * @typedef {Object} Box
 * @property {import("./step.js").Section} sec
 * @property {SVGSVGElement} svg
 * @property {HTMLElement} panel
 * @property {HTMLButtonElement} enter
 * @property {HTMLButtonElement} back
 * @property {HTMLButtonElement} anyway "Trotzdem gehen", shown after a refusal
 * @property {HTMLSelectElement} startChoice the start vertex
 * @property {Record<string, HTMLElement>} lines stand, antwort, markiert, schluss
 * @property {Map<string, Element>} byKey "e" u "-" v and "v" x
 * @property {Record<string, Set<string>>} shown the classes set now
 * @property {Array<{ key: number, points: DOMPoint[] }>} shapes the free edges, as points
 * @property {{ clientX: number, clientY: number, time: number, touch: boolean }} press where the last pointer went down
 * @property {number} returnTo the stop to show again after practising
 * @property {import("./practice_state.js").Walk | null} walk
 */

/** @type {Box | null} */
let practising = null;
/** @type {Promise<import("./practice_state.js").Engine> | null} */
let engine = null;

/**
 * @param {string} tag
 * @param {string} cls
 * @param {string} [words]
 */
function practiceElement(tag, cls, words) {
  const e = document.createElement(tag);
  e.className = cls;
  if (words !== undefined) e.textContent = words;
  return e;
}

/**
 * @param {string} cls
 * @param {string} words
 */
function practiceButton(cls, words) {
  const b = /** @type {HTMLButtonElement} */ (practiceElement("button", cls, words));
  b.type = "button";
  return b;
}

/**
 * Sets a class on exactly the elements of `keys`, touching only those that
 * change: a dense graph has hundreds of edges, a step changes few.
 * @param {Box} box
 * @param {string} cls
 * @param {Set<string>} keys
 */
function setMarks(box, cls, keys) {
  const was = box.shown[cls] || new Set();
  was.forEach((k) => { if (!keys.has(k)) box.byKey.get(k)?.classList.remove(cls); });
  keys.forEach((k) => { if (!was.has(k)) box.byKey.get(k)?.classList.add(cls); });
  box.shown[cls] = keys;
}

/**
 * The drawn line of the edge x-w.
 * @param {Box} box
 * @param {number} x
 * @param {number} w
 */
function strokeOf(box, x, w) {
  const edge = box.byKey.get("e" + Math.min(x, w) + "-" + Math.max(x, w));
  return /** @type {SVGGeometryElement | null} */ (edge ? edge.querySelector(".strich") : null);
}

/**
 * Points along a drawn line, in its own coordinates: the ends of a
 * straight line, a curve in short pieces.
 * @param {SVGGeometryElement} line
 */
function pointsOf(line) {
  const length = line.getTotalLength();
  const pieces = line instanceof SVGLineElement ? 1 : Math.max(2, Math.min(48, Math.ceil(length / 6)));
  return Array.from({ length: pieces + 1 }, (_, k) => line.getPointAtLength((length * k) / pieces));
}

/**
 * The marked edge drawn again above all edges (under the vertices), so
 * that no other edge hides it.
 * @param {Box} box
 */
function drawMarked(box) {
  box.svg.querySelectorAll(".ue-oben").forEach((e) => e.remove());
  const edge = box.walk && markedEdge(box.walk);
  const line = edge && strokeOf(box, edge[0], edge[1]);
  const group = line && line.parentNode && line.parentNode.parentNode;
  if (!line || !group) return;
  const copy = /** @type {SVGElement} */ (line.cloneNode(false));
  copy.setAttribute("class", "ue-markierung");
  copy.removeAttribute("stroke");
  const top = document.createElementNS(box.svg.namespaceURI, "g");
  top.setAttribute("class", "ue-oben");
  top.appendChild(copy);
  group.parentNode?.insertBefore(top, group.nextSibling);
}

/**
 * The page's lines for the walk as it stands.
 * @param {Box} box
 * @param {import("./practice_state.js").Walk} walk
 */
function putLines(box, walk) {
  box.lines.stand.textContent = standText(walk);
  const answer = box.lines.antwort;
  answer.textContent = answerText(walk.answer);
  Object.keys(answer.dataset).forEach((k) => delete answer.dataset[k]);
  Object.assign(answer.dataset, answerData(walk.answer));
  box.lines.markiert.textContent = markText(walk);
  const end = ending(walk);
  const last = box.lines.schluss;
  last.hidden = end === null;
  last.textContent = end ? endText(end) : "";
  last.dataset.alle = end && end.kind === "done" ? "1" : "0";
}

/**
 * Shows the walk: the drawing's classes, the lines, the step-back button.
 * @param {Box} box
 */
function renderWalk(box) {
  const walk = box.walk;
  if (!walk) return;
  const marks = drawingMarks(walk);
  Object.keys(marks).forEach((cls) => setMarks(box, cls, new Set(marks[cls])));
  putLines(box, walk);
  drawMarked(box);
  const x = walkAt(walk);
  box.shapes = walk.free.flatMap((w) => {
    const line = strokeOf(box, x, w);
    return line ? [{ key: w, points: pointsOf(line) }] : [];
  });
  box.back.disabled = walk.steps.length === 0;
  box.anyway.hidden = walk.answer.kind !== "refused";
  box.startChoice.value = String(walk.start);
  /* A button that becomes disabled drops the focus; keep it in the graph. */
  if (box.back.disabled && document.activeElement === box.back) box.sec.focus();
}

/**
 * The free edge a pointer at (clientX, clientY) means: the nearest one
 * within reach, but none on the current vertex itself, where they all meet.
 * @param {Box} box
 * @param {{ clientX: number, clientY: number }} at
 * @returns {number | null}
 */
function pointedEdge(box, at) {
  const walk = box.walk;
  const first = walk && walk.free.length > 0 ? strokeOf(box, walkAt(walk), walk.free[0]) : null;
  const toScreen = first && first.getScreenCTM();
  if (!walk || !toScreen) return null;
  const p = new DOMPoint(at.clientX, at.clientY).matrixTransform(toScreen.inverse());
  const scale = Math.sqrt(Math.abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c)) || 1;
  const ring = box.byKey.get("v" + walkAt(walk))?.querySelector("circle.rand");
  if (ring) {
    const r = Number(ring.getAttribute("r"));
    const dx = p.x - Number(ring.getAttribute("cx"));
    const dy = p.y - Number(ring.getAttribute("cy"));
    if (Math.hypot(dx, dy) < r) return null;
  }
  return nearestShape(p, box.shapes, REACH / scale);
}

/**
 * A click or tap in the drawing: the free edge pointed at, else the edge
 * under the pointer, which is answered as not free or not at hand.
 * @param {Box} box
 * @param {MouseEvent} ev
 */
function onPoint(box, ev) {
  const walk = box.walk;
  if (!walk || practising !== box) return;
  /* A tap's click may be moved by the browser towards some target; where
     the finger went down is what the student meant. */
  const p = box.press;
  const w = pointedEdge(box, p.touch && ev.timeStamp - p.time < 1000 ? p : ev);
  const hit = ev.target instanceof Element ? ev.target.closest("g.kante") : null;
  if (w !== null) choose(walk, w);
  else if (hit instanceof SVGGElement) pickEdge(walk, Number(hit.dataset.u), Number(hit.dataset.v));
  else return;
  renderWalk(box);
}

/**
 * The free edge a click would choose, shown under a mouse.
 * @param {Box} box
 * @param {PointerEvent | null} ev
 */
function onHover(box, ev) {
  const walk = box.walk;
  const w = walk && ev && ev.pointerType === "mouse" ? pointedEdge(box, ev) : null;
  const keys = walk && w !== null ? ["e" + Math.min(walkAt(walk), w) + "-" + Math.max(walkAt(walk), w)] : [];
  setMarks(box, "ue-zeiger", new Set(keys));
}

/** @param {Box} box */
function loadWalk(box) {
  if (!engine) engine = loadEngine(moduleText());
  const n = box.svg.querySelectorAll("g.knoten").length;
  const edges = Array.from(box.svg.querySelectorAll("g.kante"), (node) => {
    const d = /** @type {SVGGElement} */ (node).dataset;
    return /** @type {[number, number]} */ ([Number(d.u), Number(d.v)]);
  });
  return engine.then((e) => beginWalk(e, n, edges));
}

/**
 * Practice mode on for this section: autoplay and stepping held, the walk
 * at its start.
 * @param {Box} box
 */
async function enterPractice(box) {
  if (practising) leavePractice(practising);
  const walk = await loadWalk(box);
  box.returnTo = Number(box.sec.dataset.halt || 0);
  show(box.sec, 0);
  holdStepping(box.sec, true);
  box.walk = walk;
  box.startChoice.replaceChildren(...Array.from({ length: walk.n }, (_, x) => {
    const option = document.createElement("option");
    option.value = option.textContent = String(x);
    return option;
  }));
  box.panel.hidden = false;
  box.enter.hidden = true;
  practising = box;
  renderWalk(box);
  box.sec.focus();
}

/**
 * Practice mode off: the marks gone, the walk back at the stop where
 * practising began.
 * @param {Box} box
 */
function leavePractice(box) {
  Object.keys(box.shown).forEach((cls) => setMarks(box, cls, new Set()));
  box.walk = null;
  drawMarked(box);
  box.panel.hidden = true;
  box.enter.hidden = false;
  practising = null;
  holdStepping(box.sec, false);
  show(box.sec, box.returnTo);
  box.enter.focus();
}

/**
 * The keys of the section being practised, before the stepping keys; each
 * act says whether it took the key.
 * @type {Map<string, (box: Box, walk: import("./practice_state.js").Walk) => boolean>}
 */
const PRACTICE_KEYS = new Map([
  ["ArrowRight", (box, walk) => { moveMark(walk, 1); renderWalk(box); return true; }],
  ["ArrowDown", (box, walk) => { moveMark(walk, 1); renderWalk(box); return true; }],
  ["ArrowLeft", (box, walk) => { moveMark(walk, -1); renderWalk(box); return true; }],
  ["ArrowUp", (box, walk) => { moveMark(walk, -1); renderWalk(box); return true; }],
  ["Enter", (box, walk) => {
    const edge = markedEdge(walk);
    if (!edge || document.activeElement instanceof HTMLButtonElement) return false;
    choose(walk, edge[1]);
    renderWalk(box);
    return true;
  }],
  ["Backspace", (box, walk) => { if (stepBack(walk)) renderWalk(box); return true; }],
  ["Escape", (box) => { leavePractice(box); return true; }],
  /* No jumps while practising. */
  ["Home", () => true],
  ["End", () => true],
]);

/** @param {KeyboardEvent} ev */
function onKey(ev) {
  const box = practising;
  if (!box || !box.walk || ev.altKey || ev.ctrlKey || ev.metaKey) return;
  const focus = document.activeElement;
  if (!box.sec.contains(focus) && focus !== document.body) return;
  const act = PRACTICE_KEYS.get(ev.key);
  if (!act || !act(box, box.walk)) return;
  ev.preventDefault();
  ev.stopImmediatePropagation();
}

/**
 * The practice box under the section's controls: its buttons, the help,
 * and the lines that say where the walk stands, what was answered, which
 * edge is marked and how it ended.
 * @param {HTMLElement} controls
 */
function makePanel(controls) {
  const panel = practiceElement("div", "uebung");
  panel.hidden = true;
  panel.setAttribute("role", "group");
  panel.setAttribute("aria-label", text("ButtonPractice"));
  const back = practiceButton("uebung-zurueck", text("ButtonPracticeBack"));
  const anyway = practiceButton("uebung-trotzdem", text("ButtonGoAnyway"));
  anyway.hidden = true;
  const stop = practiceButton("uebung-ende", text("ButtonPracticeEnd"));
  const startLabel = practiceElement("label", "uebung-startwahl", text("PracticeStartLabel") + " ");
  const startChoice = /** @type {HTMLSelectElement} */ (practiceElement("select", ""));
  startLabel.appendChild(startChoice);
  const row = practiceElement("div", "uebung-knoepfe");
  row.append(back, anyway, startLabel, stop);
  panel.append(row, practiceElement("p", "uebung-hilfe", text("PracticeHelp")));
  /** @type {Record<string, HTMLElement>} */
  const lines = {};
  for (const name of ["stand", "antwort", "markiert", "schluss"]) {
    lines[name] = practiceElement("p", "uebung-" + name);
    lines[name].setAttribute("aria-live", "polite");
    panel.appendChild(lines[name]);
  }
  lines.schluss.hidden = true;
  controls.parentNode?.insertBefore(panel, controls.nextSibling);
  return { panel, back, anyway, startChoice, stop, lines };
}

/**
 * Practice mode's controls for one walking section.
 * @param {HTMLElement} sec
 */
export function wirePractice(sec) {
  const controls = /** @type {HTMLElement | null} */ (sec.querySelector(".steuerung"));
  const svg = sec.querySelector("svg.zeichnung");
  if (!controls || !(svg instanceof SVGSVGElement)) return;
  const { panel, back, anyway, startChoice, stop, lines } = makePanel(controls);
  const enterButton = practiceButton("uebung-start", text("ButtonPractice"));
  controls.appendChild(enterButton);
  /** @type {Map<string, Element>} */
  const byKey = new Map();
  svg.querySelectorAll("g.kante").forEach((e) => {
    const d = /** @type {SVGGElement} */ (e).dataset;
    byKey.set("e" + d.u + "-" + d.v, e);
  });
  svg.querySelectorAll("g.knoten").forEach((v) => byKey.set("v" + /** @type {SVGGElement} */ (v).dataset.knoten, v));
  /** @type {Box} */
  const box = { sec: /** @type {import("./step.js").Section} */ (sec), svg, panel, enter: enterButton,
    back, anyway, startChoice, lines, byKey, shown: {}, shapes: [],
    press: { clientX: 0, clientY: 0, time: 0, touch: false }, returnTo: 0, walk: null };
  enterButton.addEventListener("click", () => enterPractice(box));
  stop.addEventListener("click", () => leavePractice(box));
  back.addEventListener("click", () => { if (box.walk && stepBack(box.walk)) renderWalk(box); });
  anyway.addEventListener("click", () => {
    if (box.walk && goAnyway(box.walk)) renderWalk(box);
    back.focus();
  });
  startChoice.addEventListener("change", () => {
    if (box.walk) startAt(box.walk, Number(startChoice.value));
    renderWalk(box);
  });
  svg.addEventListener("click", (ev) => onPoint(box, ev));
  svg.addEventListener("pointerdown", (ev) => {
    box.press = { clientX: ev.clientX, clientY: ev.clientY, time: ev.timeStamp, touch: ev.pointerType !== "mouse" };
  });
  svg.addEventListener("pointermove", (ev) => onHover(box, ev));
  svg.addEventListener("pointerleave", () => onHover(box, null));
}

/** Practice mode for every graph with a walk; where the page was built
 * without the module, one sentence says so instead. */
export function startPractice() {
  const sections = /** @type {HTMLElement[]} */ (
    Array.from(document.querySelectorAll('section.graph[data-laeuft="1"]')));
  if (moduleText() === "") {
    sections.forEach((sec) => {
      const controls = sec.querySelector(".steuerung");
      controls?.parentNode?.insertBefore(practiceElement("p", "uebung-fehlt", text("PracticeMissing")),
        controls.nextSibling);
    });
    return;
  }
  sections.forEach(wirePractice);
  window.addEventListener("keydown", onKey, true);
}
