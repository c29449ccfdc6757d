// A page in jsdom for the script's parts that work on the DOM alone
// (stepping, keys, autoplay): the globals the script uses point at it.
// Nothing here lays the page out, so drawing and pointing stay with the
// browser tests.
import { JSDOM } from "jsdom";

/**
 * A graph's section as the program writes it (bild/section.cpp, the
 * classes of bild/svg.h), with only what the script reads.
 * @typedef {{ walks: boolean, start: number, total: number,
 *   steps: import("../../../bild/web/stops.js").Step[],
 *   refusals: import("../../../bild/web/stops.js").Refusal[] }} Facts
 * @param {{ n: number, edges: Array<[number, number, number]>, facts: Facts }} graph
 *   edges as u, v (u < v) and their place in the walk (0: never walked)
 * @param {number} number
 */
export function sectionHtml(graph, number) {
  const edges = graph.edges.map(([u, v, nr]) =>
    `<g class="kante" data-u="${u}" data-v="${v}" data-nr="${nr}"><line class="strich" stroke="#${u}${v}${nr}"></line></g>`);
  const vertices = Array.from({ length: graph.n }, (_, x) => `<g class="knoten" data-knoten="${x}"><circle class="rand"></circle></g>`);
  const lines = graph.facts.steps.map((s, k) => `<li class="zeile" data-schritt="${k + 1}">${s.line}</li>`);
  const controls = ["anfang", "zurueck", "weiter", "ende"].map((w) => `<button type="button" data-gehe="${w}">${w}</button>`);
  /* Only a walk has the controls, the explanation and the trail lines. */
  const walking = graph.facts.walks ? `<div class="steuerung">${controls.join("")}<button type="button"
 class="spielen" aria-pressed="false" data-spielen="play" data-anhalten="pause">play</button><select class="tempo">
<option value="3000">3</option><option value="1500" selected>1.5</option><option value="700">0.7</option></select></div>
<p class="stand"></p><div class="erklaerung"></div>
<ol class="zeilen">${lines.join("")}</ol>` : "";
  return `<section class="graph" tabindex="0" id="graph-${number}" data-laeuft="${graph.facts.walks ? 1 : 0}">
<svg class="zeichnung"><g class="linien">${edges.join("")}</g>${vertices.join("")}</svg>
${walking}
<script type="application/json" class="fakten">${JSON.stringify(graph.facts)}</script>
</section>`;
}

/**
 * A new page holding these sections; the script's globals are its.
 * @param {string} body
 */
export function usePage(body) {
  const dom = new JSDOM(`<!DOCTYPE html><html><body><main>${body}</main></body></html>`);
  const w = dom.window;
  Object.assign(globalThis, {
    window: w, document: w.document, CustomEvent: w.CustomEvent, HTMLElement: w.HTMLElement,
    HTMLSelectElement: w.HTMLSelectElement, HTMLButtonElement: w.HTMLButtonElement,
  });
  return dom;
}

/**
 * A key pressed where the focus is (or on `target`); whether the page
 * took it.
 * @param {string} key
 * @param {{ target?: Element, altKey?: boolean, ctrlKey?: boolean, metaKey?: boolean }} [how]
 */
export function press(key, how = {}) {
  const target = how.target || document.activeElement || document.body;
  const ev = new window.KeyboardEvent("keydown", { key, bubbles: true, cancelable: true,
    altKey: how.altKey, ctrlKey: how.ctrlKey, metaKey: how.metaKey });
  target.dispatchEvent(ev);
  return ev.defaultPrevented;
}
