// The page as an app: a graph handed to the page (as the dialogue's input
// or a saved session) is read, drawn, walked and explained by the page's
// engine, the program's own C++ built for WebAssembly, and shown as a
// section of its own, stepped through like the program's.
//
//   const answer = await eulerkreisSeite.zeige("3\n1\n1\n1\nn\n");
//   answer.section   the new section.graph, or null
//   answer.fehler    the line the programs would report, or ""

import { stepSection } from "./step.js";
import { viewSection } from "./view.js";
import { instantiate, moduleText } from "./engine.js";
import { wirePractice } from "./practice.js";
import { text } from "./texts.js";

/**
 * The module's exports the engine uses.
 * @typedef {{ memory: WebAssembly.Memory,
 *   practice_buffer: (bytes: number) => number,
 *   engine_answer: (bytes: number, graph: number, points: number, svg: number) => number,
 *   engine_text: (which: number) => number }} EngineExports
 */

/** The engine's exports, from the module practice mode uses too. */
export async function engineExports() {
  const instance = await instantiate(moduleText());
  return /** @type {EngineExports} */ (/** @type {unknown} */ (instance.exports));
}

/**
 * The engine's answer for graph `number` of `input`, the vertices at
 * `points` (drawing units) when there is one for each, else on a circle.
 * @param {EngineExports} e
 * @param {string} input
 * @param {number} number
 * @param {Array<[number, number]>} points
 * @param {boolean} [svg] the drawing as an SVG file too
 */
export function ask(e, input, number, points, svg = false) {
  const bytes = new TextEncoder().encode(input);
  const at = e.practice_buffer(bytes.length + points.length * 16);
  new Uint8Array(e.memory.buffer, at, bytes.length).set(bytes);
  const xy = new DataView(e.memory.buffer, at + bytes.length, points.length * 16);
  points.forEach(([x, y], k) => {
    xy.setFloat64(16 * k, x, true);
    xy.setFloat64(16 * k + 8, y, true);
  });
  const graphs = e.engine_answer(bytes.length, number, points.length, svg ? 1 : 0);
  /** @param {number} which */
  const read = (which) => {
    const length = e.engine_text(which);
    const from = e.practice_buffer(length);
    return new TextDecoder().decode(new Uint8Array(e.memory.buffer, from, length));
  };
  return { graphs, fehler: read(0), html: read(1), facts: read(2), svg: read(3) };
}

/**
 * Shows graph `number` (from 1) of `input` as a new section at the end of
 * the page, stepped like the others.
 * @param {string} input
 * @param {{ graph?: number, points?: Array<[number, number]> }} [options]
 */
export async function showGraph(input, options = {}) {
  if (!moduleText()) return { section: null, fehler: text("EngineMissing"), graphs: 0 };
  const answer = ask(await engineExports(), input, options.graph || 1, options.points || []);
  if (answer.fehler || !answer.html) return { section: null, fehler: answer.fehler, graphs: answer.graphs };
  const holder = document.createElement("div");
  holder.innerHTML = answer.html;
  const section = /** @type {HTMLElement} */ (holder.firstElementChild);
  section.id = "gegeben-" + (document.querySelectorAll("section.graph").length + 1);
  const main = document.querySelector("main") || document.body;
  main.appendChild(section);
  stepSection(section);
  viewSection(section);
  if (section.dataset.laeuft === "1") wirePractice(section);
  return { section, fehler: "", graphs: answer.graphs };
}

/** Offers the engine to whoever scripts the page. */
export function startApp() {
  /** @type {{ eulerkreisSeite?: object }} */ (/** @type {unknown} */ (window)).eulerkreisSeite = { zeige: showGraph };
}
