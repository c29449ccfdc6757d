// The stops of a walk and what the page says at each: the start, every
// edge taken, and every refusal between them, shown at the vertex where it
// happens before the next edge is taken. Plain data in, plain data out;
// step.js puts it on the page.

import { edgeName, pieces, text, vertexList } from "./texts.js";

/**
 * An edge taken, from u to v; `only` when it was the only edge left at u,
 * `line` the dialogue's trail line for it.
 * @typedef {{ u: number, v: number, only: boolean, line: string }} Step
 */
/**
 * An edge refused as a bridge after `after` steps, `times` times in a row;
 * `a` and `b` the two parts it would separate (with u, with v).
 * @typedef {{ after: number, u: number, v: number, times: number, a: number[], b: number[] }} Refusal
 */
/**
 * A stop: how many edges are walked, the last step (the current line of
 * the trail list) and the refusal shown, if any.
 * @typedef {{ walked: number, step: Step | null, refusal: Refusal | null }} Stop
 */
/**
 * A paragraph of the explanation: text, or pieces of which some are
 * marked with a class of their own.
 * @typedef {{ cls: string, content: Array<string | { text: string, cls: string }> }} Paragraph
 */

/**
 * The stops in order: each refusal before the step that follows it.
 * @param {Step[]} steps
 * @param {Refusal[]} refusals ordered by `after`
 * @returns {Stop[]}
 */
export function stopsOf(steps, refusals) {
  /** @type {Stop[]} */
  const stops = [{ walked: 0, step: null, refusal: null }];
  let r = 0;
  /** @param {number} k */
  const refusalsAfter = (k) => {
    for (; r < refusals.length && refusals[r].after === k; r += 1)
      stops.push({ walked: k, step: k > 0 ? steps[k - 1] : null, refusal: refusals[r] });
  };
  steps.forEach((step, i) => {
    refusalsAfter(i);
    stops.push({ walked: i + 1, step, refusal: null });
  });
  refusalsAfter(steps.length);
  return stops;
}

/**
 * Where the walk stands at `stop`: at the refused edge's vertex, at the end
 * of the last step, or at the start.
 * @param {Stop} stop
 * @param {number} start
 */
export function currentVertex(stop, start) {
  if (stop.refusal) return stop.refusal.u;
  return stop.step ? stop.step.v : start;
}

/**
 * The line above the explanation.
 * @param {Stop} stop
 * @param {number} total edges in the walk
 * @param {number} start
 */
export function standLine(stop, total, start) {
  const k = stop.walked;
  const current = currentVertex(stop, start);
  const where = k === 1 ? text("StandOneWalked", current) : text("StandWalked", k, current);
  const r = stop.refusal;
  if (!r) return text("StandAtStep", k, total, where);
  if (k < total) return text("StandBeforeStep", k + 1, total, where, edgeName(r.u, r.v));
  return text("StandAfterLast", k, total, where, edgeName(r.u, r.v));
}

/**
 * @param {string} cls
 * @param {string} words
 * @returns {Paragraph}
 */
function para(cls, words) {
  return { cls, content: [words] };
}

/**
 * What comes after the refusal at stops[i]: the search goes on at the same
 * vertex, the rule takes another edge there, or the search ends there.
 * @param {Stop[]} stops
 * @param {number} i
 * @param {Refusal} r
 */
function afterRefusal(stops, i, r) {
  const next = stops[i + 1];
  if (!next) return text("RefusalStuckEnd", r.u);
  if (next.refusal && next.refusal.u === r.u)
    return text("RefusalSearchOn", r.u, edgeName(r.u, next.refusal.v));
  const step = next.step;
  if (!next.refusal && step && step.u === r.u) {
    const why = step.only ? text("InsteadOnlyEdge", r.u) : text("InsteadNextEdge", r.u);
    return text("RefusalInstead", edgeName(r.u, step.v), why);
  }
  const at = next.refusal ? next.refusal.u : step ? step.u : r.u;
  return text("RefusalStuck", r.u, at);
}

/**
 * Why the rule refuses, the two parts, and what comes after.
 * @param {Stop[]} stops
 * @param {number} i
 * @param {Refusal} r
 * @returns {Paragraph[]}
 */
export function explainRefusal(stops, i, r) {
  const bridge = text("RefusalBridge", r.u, edgeName(r.u, r.v)) +
    (r.times > 1 ? text("RefusalTimes", r.times) : "");
  const [before, middle, after] = pieces("RefusalParts");
  return [
    para("bruecke", bridge),
    { cls: "teile", content: [before,
      { text: text("PartA", vertexList(r.a)), cls: "teil-a" }, middle,
      { text: text("PartB", vertexList(r.b)), cls: "teil-b" }, after] },
    para("", text("RefusalWhy", r.v, r.u, r.u)),
    para("statt", afterRefusal(stops, i, r)),
  ];
}

/**
 * The explanation at stops[i].
 * @param {Stop[]} stops
 * @param {number} i
 * @param {{ start: number, walks: boolean }} walk
 * @returns {Paragraph[]}
 */
export function explanation(stops, i, walk) {
  const stop = stops[i];
  /** @type {Paragraph[]} */
  const out = [];
  if (i === 0 && stops.length > 1) out.push(para("", text("StopNoneYet")));
  if (stop.refusal) out.push(...explainRefusal(stops, i, stop.refusal));
  else if (stop.step) out.push(para("", text("StopWalked", stop.step.line)));
  if (i === stops.length - 1 && walk.walks)
    out.push(para("", text("StopTrailEnds", currentVertex(stop, walk.start))));
  return out;
}

/** How much longer autoplay stays at a refusal than at a step: it has four
 * sentences to read, a step one. */
export const REFUSAL_PACE = 3;

/**
 * How long autoplay shows `stop`, at `pace` milliseconds a step.
 * @param {Stop} stop
 * @param {number} pace
 */
export function showFor(stop, pace) {
  return stop.refusal ? pace * REFUSAL_PACE : pace;
}
