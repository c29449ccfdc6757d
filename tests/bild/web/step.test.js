import { test } from "node:test";
import assert from "node:assert/strict";
import "./table.js";
import { press, sectionHtml, usePage } from "./dom.js";
import { explanation, standLine, stopsOf } from "../../../bild/web/stops.js";
import { holdStepping, show, startStepping } from "../../../bild/web/step.js";

/** @param {number} u @param {number} v @param {boolean} [only] */
const step = (u, v, only = false) => ({ u, v, only, line: `${u} -> ${v}` });

/* A triangle with a tail, walked from 2: the tail refused at the start,
   then 1-3 (never walked) refused after two steps. */
const tail = {
  n: 4,
  edges: /** @type {Array<[number, number, number]>} */ ([[0, 2, 1], [0, 1, 2], [1, 2, 3], [2, 3, 4], [1, 3, 0]]),
  facts: { walks: true, start: 2, total: 4,
    steps: [step(2, 0), step(0, 1), step(1, 2), step(2, 3, true)],
    refusals: [{ after: 0, u: 2, v: 3, times: 1, a: [0, 1, 2], b: [3] },
      { after: 2, u: 1, v: 3, times: 2, a: [1], b: [0, 2, 3] }] },
};
/* A graph without a walk. */
const still = { n: 2, edges: /** @type {Array<[number, number, number]>} */ ([[0, 1, 0]]),
  facts: { walks: false, start: 0, total: 0, steps: [], refusals: [] } };

/** @param {string} selector @param {Element | Document} [within] */
const all = (selector, within = document) => Array.from(within.querySelectorAll(selector));
/** @param {Element} sec @param {string} cls */
const edgesWith = (sec, cls) => all("g.kante." + cls, sec).map((e) => e.getAttribute("data-u") + "-" + e.getAttribute("data-v"));
/** @param {Element} sec @param {string} cls */
const verticesWith = (sec, cls) => all("g.knoten." + cls, sec).map((e) => Number(e.getAttribute("data-knoten")));
/** @param {Element} sec @param {string} cls */
const linesWith = (sec, cls) => all("li.zeile", sec).flatMap((li, j) => (li.classList.contains(cls) ? [j + 1] : []));
/** @param {Element} sec @param {string} where */
const button = (sec, where) => /** @type {HTMLButtonElement} */ (sec.querySelector(`button[data-gehe='${where}']`));
/** @param {Element} sec */
const halt = (sec) => Number(/** @type {HTMLElement} */ (sec).dataset.halt);

test("every stop shows its edges, vertices, trail line, sentences and event", () => {
  usePage(sectionHtml(tail, 1));
  const sec = /** @type {import("../../../bild/web/step.js").Section} */ (document.querySelector("section"));
  /** @type {unknown[]} */
  const events = [];
  sec.addEventListener("schritt", (ev) => events.push(/** @type {CustomEvent} */ (ev).detail));
  startStepping();
  /* stop: walked, current vertex, walked edges, refused edge, the parts, current trail line */
  const want = [
    { k: 0, at: 2, walked: [], refused: [], a: [], b: [], line: [] },
    { k: 0, at: 2, walked: [], refused: ["2-3"], a: [0, 1, 2], b: [3], line: [] },
    { k: 1, at: 0, walked: ["0-2"], refused: [], a: [], b: [], line: [1] },
    { k: 2, at: 1, walked: ["0-2", "0-1"], refused: [], a: [], b: [], line: [2] },
    { k: 2, at: 1, walked: ["0-2", "0-1"], refused: ["1-3"], a: [1], b: [0, 2, 3], line: [2] },
    { k: 3, at: 2, walked: ["0-2", "0-1", "1-2"], refused: [], a: [], b: [], line: [3] },
    { k: 4, at: 3, walked: ["0-2", "0-1", "1-2", "2-3"], refused: [], a: [], b: [], line: [4] },
  ];
  const stops = stopsOf(tail.facts.steps, tail.facts.refusals);
  assert.equal(stops.length, want.length);
  want.forEach((w, i) => {
    if (i > 0) assert.equal(press("ArrowRight", { target: sec }), true);
    const at = `stop ${i}`;
    assert.equal(halt(sec), i, at);
    assert.equal(sec.dataset.schritt, String(w.k), at);
    assert.deepEqual(edgesWith(sec, "gegangen"), w.walked, at);
    const open = ["0-2", "0-1", "1-2", "2-3"].slice(w.k);
    assert.deepEqual(edgesWith(sec, "offen"), open, at);
    assert.deepEqual(edgesWith(sec, "abgelehnt"), w.refused, at);
    assert.deepEqual(verticesWith(sec, "aktuell"), [w.at], at);
    assert.deepEqual(verticesWith(sec, "teil-a"), w.a, at);
    assert.deepEqual(verticesWith(sec, "teil-b"), w.b, at);
    assert.deepEqual(linesWith(sec, "aktuell"), w.line, at);
    assert.deepEqual(linesWith(sec, "gegangen"), [1, 2, 3, 4].slice(0, w.k), at);
    assert.equal(sec.querySelector("p.stand")?.textContent, standLine(stops[i], 4, 2), at);
    const shown = all(".erklaerung p", sec).map((p) => ({ cls: p.className,
      content: Array.from(p.childNodes, (c) => (c.nodeType === 3 ? c.textContent : { text: c.textContent, cls: /** @type {Element} */ (c).className })) }));
    assert.deepEqual(shown, explanation(stops, i, { start: 2, walks: true }), at);
    assert.equal(sec.querySelector(".erklaerung")?.childNodes.length, shown.length, at + ": the last stop's words gone");
    assert.deepEqual(events[i], { schritt: w.k, knoten: w.at, halt: i, halte: want.length,
      abgelehnt: w.refused.length ? w.refused[0].split("-").map(Number) : null, teilA: w.a, teilB: w.b }, at);
  });
  assert.equal(press("ArrowRight", { target: sec }), true);
  assert.equal(halt(sec), want.length - 1, "past the last stop");
  show(sec, -3);
  assert.equal(halt(sec), 0, "before the first stop");
  show(sec, 99);
  assert.equal(halt(sec), want.length - 1, "far past the last stop");
});

test("a graph without a walk shows no current vertex and no walked edge", () => {
  usePage(sectionHtml(still, 1));
  startStepping();
  const sec = /** @type {HTMLElement} */ (document.querySelector("section"));
  assert.deepEqual([verticesWith(sec, "aktuell"), edgesWith(sec, "gegangen"), edgesWith(sec, "offen")], [[], [], []]);
  assert.equal(halt(sec), 0);
  assert.equal(press("ArrowRight", { target: sec }), true);
  assert.equal(halt(sec), 0);
});

test("the step buttons: what each does, which are off, and where the focus goes", () => {
  usePage(sectionHtml(tail, 1));
  startStepping();
  const sec = /** @type {HTMLElement} */ (document.querySelector("section"));
  const last = 6;
  /** The buttons that are off, in page order. */
  const off = () => ["anfang", "zurueck", "weiter", "ende"].filter((w) => button(sec, w).disabled);
  assert.deepEqual(off(), ["anfang", "zurueck"]);
  const cases = [
    { click: "weiter", halt: 1, off: [], focus: "weiter" },
    { click: "ende", halt: last, off: ["weiter", "ende"], focus: "zurueck" },
    { click: "zurueck", halt: last - 1, off: [], focus: "zurueck" },
    { click: "weiter", halt: last, off: ["weiter", "ende"], focus: "zurueck" },
    { click: "anfang", halt: 0, off: ["anfang", "zurueck"], focus: "weiter" },
    { click: "weiter", halt: 1, off: [], focus: "weiter" },
    { click: "zurueck", halt: 0, off: ["anfang", "zurueck"], focus: "weiter" },
  ];
  for (const c of cases) {
    button(sec, c.click).focus();
    button(sec, c.click).click();
    assert.equal(halt(sec), c.halt, c.click);
    assert.deepEqual(off(), c.off, c.click);
    assert.equal(document.activeElement, button(sec, c.focus), c.click);
  }
  /* Held by practice mode: every button off, the focus kept in the graph. */
  show(/** @type {import("../../../bild/web/step.js").Section} */ (sec), 3);
  button(sec, "weiter").focus();
  holdStepping(/** @type {import("../../../bild/web/step.js").Section} */ (sec), true);
  assert.deepEqual(off(), ["anfang", "zurueck", "weiter", "ende"]);
  assert.equal(/** @type {HTMLButtonElement} */ (sec.querySelector("button.spielen")).disabled, true);
  assert.equal(document.activeElement, sec);
  holdStepping(/** @type {import("../../../bild/web/step.js").Section} */ (sec), false);
  assert.deepEqual(off(), []);
  assert.equal(halt(sec), 3);
});

test("a walk of one edge can be played; a page without graphs starts all the same", () => {
  const one = { n: 2, edges: /** @type {Array<[number, number, number]>} */ ([[0, 1, 1]]),
    facts: { walks: true, start: 0, total: 1, steps: [step(0, 1, true)], refusals: [] } };
  usePage(sectionHtml(one, 1));
  startStepping();
  assert.equal(/** @type {HTMLButtonElement} */ (document.querySelector("button.spielen")).disabled, false);
  usePage("");
  assert.doesNotThrow(() => startStepping());
});

test("keys step the graph last clicked or focused, at first the first that walks", () => {
  usePage(sectionHtml(still, 1) + sectionHtml(tail, 2) + sectionHtml(tail, 3));
  startStepping();
  const [first, second, third] = /** @type {HTMLElement[]} */ (all("section"));
  const halts = () => [second, third].map(halt);
  const active = () => all("section.aktiv").map((s) => s.id);
  assert.deepEqual(active(), ["graph-2"]);
  const cases = [
    { key: "ArrowRight", taken: true, halts: [1, 0] },
    { key: "End", taken: true, halts: [6, 0] },
    { key: "ArrowLeft", taken: true, halts: [5, 0] },
    { key: "Home", taken: true, halts: [0, 0] },
    { key: "ArrowLeft", taken: true, halts: [0, 0] },
    { key: "ArrowRight", ctrlKey: true, taken: false, halts: [0, 0] },
    { key: "ArrowRight", altKey: true, taken: false, halts: [0, 0] },
    { key: "ArrowRight", metaKey: true, taken: false, halts: [0, 0] },
    { key: "ArrowDown", taken: false, halts: [0, 0] },
  ];
  for (const c of cases) {
    const { key, taken, halts: want, ...how } = c;
    assert.equal(press(key, { target: document.body, ...how }), taken, JSON.stringify(c));
    assert.deepEqual(halts(), want, JSON.stringify(c));
  }
  third.click();
  assert.deepEqual(active(), ["graph-3"]);
  press("End", { target: document.body });
  assert.deepEqual(halts(), [0, 6]);
  button(second, "weiter").focus();
  assert.deepEqual(active(), ["graph-2"]);
  press("ArrowRight");
  assert.deepEqual(halts(), [1, 6]);
  /* The tempo list takes its own arrow keys. */
  const tempo = /** @type {HTMLSelectElement} */ (second.querySelector("select.tempo"));
  tempo.focus();
  assert.equal(press("ArrowRight"), false);
  assert.equal(press("End"), false);
  assert.deepEqual(halts(), [1, 6]);
  /* While practice mode holds the graph, its keys are its own. */
  holdStepping(/** @type {import("../../../bild/web/step.js").Section} */ (second), true);
  assert.equal(press("ArrowRight", { target: second }), false);
  assert.deepEqual(halts(), [1, 6]);
  holdStepping(/** @type {import("../../../bild/web/step.js").Section} */ (second), false);
  assert.equal(press("ArrowRight", { target: second }), true);
  assert.deepEqual(halts(), [2, 6]);
  first.click();
  assert.equal(press("ArrowRight", { target: first }), true);
  assert.deepEqual(halts(), [2, 6]);
});

test("autoplay: a stop at the chosen pace, a refusal three times as long, to the end", (t) => {
  t.mock.timers.enable({ apis: ["setTimeout"] });
  usePage(sectionHtml(tail, 1));
  Object.assign(window, { setTimeout: globalThis.setTimeout });
  startStepping();
  const sec = /** @type {HTMLElement} */ (document.querySelector("section"));
  const play = /** @type {HTMLButtonElement} */ (sec.querySelector("button.spielen"));
  const tempo = /** @type {HTMLSelectElement} */ (sec.querySelector("select.tempo"));
  const state = () => [halt(sec), play.textContent, play.getAttribute("aria-pressed")];
  tempo.value = "700";
  play.click();
  assert.deepEqual(state(), [0, "pause", "true"]);
  /* Each row: wait so long, then the stop and whether it still plays. */
  const rows = [
    { wait: 699, halt: 0 }, { wait: 1, halt: 1 },
    { wait: 2099, halt: 1 }, { wait: 1, halt: 2 },
    /* A new pace holds from the next stop on. */
    { tempo: "3000", wait: 699, halt: 2 }, { wait: 1, halt: 3 },
    { wait: 2999, halt: 3 }, { wait: 1, halt: 4 }, { wait: 8999, halt: 4 }, { wait: 1, halt: 5 },
    { wait: 3000, halt: 6 },
  ];
  for (const r of rows) {
    if (r.tempo) tempo.value = r.tempo;
    t.mock.timers.tick(r.wait);
    assert.equal(halt(sec), r.halt, JSON.stringify(r));
  }
  assert.deepEqual(state(), [6, "play", "false"], "paused at the end");
  /* From the end it starts over; a step button or the play button pauses. */
  play.click();
  assert.deepEqual(state(), [0, "pause", "true"]);
  t.mock.timers.tick(3000);
  button(sec, "weiter").click();
  assert.deepEqual(state(), [2, "play", "false"]);
  t.mock.timers.tick(30000);
  assert.equal(halt(sec), 2);
  play.click();
  play.click();
  t.mock.timers.tick(30000);
  assert.deepEqual(state(), [2, "play", "false"]);
  play.click();
  holdStepping(/** @type {import("../../../bild/web/step.js").Section} */ (sec), true);
  t.mock.timers.tick(30000);
  assert.deepEqual(state(), [2, "play", "false"], "practice mode stops autoplay");
});
