// The walk a student takes in practice mode, without the page: the steps
// taken, the edges free at the current vertex, the one the keys marked, the
// last answer and the sentences to show. Every answer comes from an engine
// (engine.js: graph/ itself, as WebAssembly); the tests hand it a fake.

import { edgeName, text, vertexList } from "./texts.js";

/**
 * What answers a walk. It holds one graph at a time, that of `holder`.
 * @typedef {Object} Engine
 * @property {object | null} holder the walk whose graph it holds
 * @property {(n: number, edges: Array<[number, number]>) => number} begin a new graph; the program's start vertex
 * @property {(u: number, v: number) => boolean} step takes u -> v
 * @property {() => boolean} back takes back the last step
 * @property {(u: number, v: number) => number} may 1 allowed, 0 refused as a bridge, -1 no such edge
 * @property {(u: number) => number} choice the program's next vertex from u, -1 for none
 * @property {(u: number, v: number) => { a: number[], b: number[] }} parts the two sides of u-v
 * @property {(u: number) => number[]} list u's remaining neighbours, in list order
 */

/**
 * An answer to what the student did.
 * @typedef {{ kind: "start", at: number }
 *   | { kind: "allowed", u: number, v: number, only: boolean, program: number }
 *   | { kind: "refused", u: number, v: number, a: number[], b: number[], program: number }
 *   | { kind: "forced", u: number, v: number, a: number[], lost: number }
 *   | { kind: "notFree" | "notHere", u: number, v: number, at: number }
 *   | { kind: "back", u: number, v: number }} Answer
 */

/**
 * A walk: the graph (edges u < v), the steps taken, the free neighbours of
 * the current vertex in ascending order, the marked one (-1 for none), and
 * whether every free edge is refused.
 * @typedef {Object} Walk
 * @property {Engine} engine
 * @property {number} n
 * @property {Array<[number, number]>} edges
 * @property {number} start
 * @property {number} programStart where the program's walk starts
 * @property {number | null} from the start the student chose, if any
 * @property {Array<[number, number]>} steps
 * @property {Array<{ step: number, side: number[] }>} forced bridges crossed
 *   anyway: the step's index and the side left behind
 * @property {number[]} free
 * @property {number} mark
 * @property {boolean} blocked
 * @property {Answer} answer
 */

/**
 * How the walk ended, if it did.
 * @typedef {{ kind: "done", at: number, edges: number }
 *   | { kind: "apart", at: number, left: number }
 *   | { kind: "blocked", at: number, free: number, left: number, odd: number[] }} Ending
 */

/**
 * Makes the engine hold this walk's graph: built anew and the steps
 * replayed when it held another.
 * @param {Walk} walk
 */
function holdWalk(walk) {
  const engine = walk.engine;
  if (engine.holder === walk) return;
  walk.programStart = engine.begin(walk.n, walk.edges);
  walk.start = walk.from === null ? walk.programStart : walk.from;
  for (const [u, v] of walk.steps) engine.step(u, v);
  engine.holder = walk;
}

/** @param {Walk} walk */
export function walkAt(walk) {
  return walk.steps.length === 0 ? walk.start : walk.steps[walk.steps.length - 1][1];
}

/**
 * At a vertex, anew: its free edges, none marked, and whether the rule
 * refuses every one of them.
 * @param {Walk} walk
 */
function arriveAt(walk) {
  holdWalk(walk);
  const x = walkAt(walk);
  walk.free = walk.engine.list(x).slice().sort((a, b) => a - b);
  walk.mark = -1;
  walk.blocked = walk.free.length > 0 && walk.free.every((w) => walk.engine.may(x, w) === 0);
}

/**
 * A new walk on n vertices with these edges, at the program's start.
 * @param {Engine} engine
 * @param {number} n
 * @param {Array<[number, number]>} edges
 * @returns {Walk}
 */
export function beginWalk(engine, n, edges) {
  /** @type {Walk} */
  const walk = { engine, n, edges, start: 0, programStart: 0, from: null, steps: [], forced: [], free: [], mark: -1,
    blocked: false, answer: { kind: "start", at: 0 } };
  engine.holder = null;
  arriveAt(walk);
  walk.answer = { kind: "start", at: walk.start };
  return walk;
}

/**
 * The walk anew from vertex x, the student's choice of start (the rule's
 * answers are those of the program's walk from there).
 * @param {Walk} walk
 * @param {number} x
 */
export function startAt(walk, x) {
  walk.from = x;
  walk.steps = [];
  walk.forced = [];
  walk.engine.holder = null;
  arriveAt(walk);
  walk.answer = { kind: "start", at: walk.start };
}

/**
 * The refused edge taken all the same: the walk crosses the bridge, and
 * the side it leaves behind can no longer be reached.
 * @param {Walk} walk
 */
export function goAnyway(walk) {
  const a = walk.answer;
  if (a.kind !== "refused" || a.u !== walkAt(walk)) return false;
  holdWalk(walk);
  walk.engine.step(a.u, a.v);
  walk.steps.push([a.u, a.v]);
  walk.forced.push({ step: walk.steps.length - 1, side: a.a });
  arriveAt(walk);
  walk.answer = { kind: "forced", u: a.u, v: a.v, a: a.a, lost: lostEdges(walk).length };
  return true;
}

/**
 * The edges not walked that a bridge crossed anyway left behind: both
 * their ends on the side it left.
 * @param {Walk} walk
 * @returns {Array<[number, number]>}
 */
export function lostEdges(walk) {
  const taken = new Set(walk.steps.map(([u, v]) => Math.min(u, v) + " " + Math.max(u, v)));
  const sides = walk.forced.map((f) => new Set(f.side));
  return walk.edges.filter(([u, v]) => !taken.has(u + " " + v) && sides.some((side) => side.has(u) && side.has(v)));
}

/**
 * Moves the mark by `delta` among the free edges, round from the last to
 * the first; from none, forward marks the first and back the last.
 * @param {Walk} walk
 * @param {number} delta
 */
export function moveMark(walk, delta) {
  const count = walk.free.length;
  if (count === 0) walk.mark = -1;
  else if (walk.mark < 0) walk.mark = delta > 0 ? 0 : count - 1;
  else walk.mark = (((walk.mark + delta) % count) + count) % count;
}

/**
 * The marked edge from the current vertex, or null.
 * @param {Walk} walk
 * @returns {[number, number] | null}
 */
export function markedEdge(walk) {
  return walk.mark < 0 ? null : [walkAt(walk), walk.free[walk.mark]];
}

/**
 * The student takes x -> w from the current vertex x: allowed, the walk
 * goes on; refused, it stays; not free, nothing happens.
 * @param {Walk} walk
 * @param {number} w
 */
export function choose(walk, w) {
  holdWalk(walk);
  const engine = walk.engine;
  const x = walkAt(walk);
  if (!walk.free.includes(w)) {
    walk.answer = { kind: "notFree", u: x, v: w, at: x };
    return;
  }
  const allowed = engine.may(x, w) === 1;
  const program = engine.choice(x);
  if (!allowed) {
    const { a, b } = engine.parts(x, w);
    walk.answer = { kind: "refused", u: x, v: w, a, b, program };
    return;
  }
  const only = walk.free.length === 1;
  engine.step(x, w);
  walk.steps.push([x, w]);
  arriveAt(walk);
  walk.answer = { kind: "allowed", u: x, v: w, only, program };
}

/**
 * The student picks the edge u-v somewhere in the drawing.
 * @param {Walk} walk
 * @param {number} u
 * @param {number} v
 */
export function pickEdge(walk, u, v) {
  const x = walkAt(walk);
  if (u === x) choose(walk, v);
  else if (v === x) choose(walk, u);
  else walk.answer = { kind: "notHere", u, v, at: x };
}

/**
 * Takes back the last step; false when there is none.
 * @param {Walk} walk
 */
export function stepBack(walk) {
  const last = walk.steps[walk.steps.length - 1];
  if (!last) return false;
  holdWalk(walk);
  walk.engine.back();
  walk.steps.pop();
  walk.forced = walk.forced.filter((f) => f.step < walk.steps.length);
  arriveAt(walk);
  walk.answer = { kind: "back", u: last[0], v: last[1] };
  return true;
}

/**
 * The edges not walked yet: how many, and the vertices at which an odd
 * number of them meet.
 * @param {Walk} walk
 */
export function remaining(walk) {
  const taken = new Set(walk.steps.map(([u, v]) => Math.min(u, v) + " " + Math.max(u, v)));
  const degree = new Array(walk.n).fill(0);
  let left = 0;
  for (const [u, v] of walk.edges) {
    if (taken.has(u + " " + v)) continue;
    left += 1;
    degree[u] += 1;
    degree[v] += 1;
  }
  const odd = [];
  for (let x = 0; x < walk.n; x += 1) if (degree[x] % 2 === 1) odd.push(x);
  return { left, odd };
}

/**
 * Whether and how the walk has ended: every edge walked, no edge left at
 * the current vertex, or every free edge refused.
 * @param {Walk} walk
 * @returns {Ending | null}
 */
export function ending(walk) {
  const at = walkAt(walk);
  if (walk.free.length > 0 && !walk.blocked) return null;
  const { left, odd } = remaining(walk);
  if (walk.blocked) return { kind: "blocked", at, free: walk.free.length, left, odd };
  return left === 0 ? { kind: "done", at, edges: walk.edges.length } : { kind: "apart", at, left };
}

/**
 * "1 Kante", "3 Kanten".
 * @param {number} count
 */
function edgeCount(count) {
  return count === 1 ? text("OneEdge") : text("Edges", count);
}

/**
 * What the program would take at u, beside the student's u -> v.
 * @param {number} u
 * @param {number} v
 * @param {number} program
 */
function programSays(u, v, program) {
  if (program < 0) return text("PracticeProgramNone");
  return program === v ? text("PracticeProgramSame") : text("PracticeProgramOther", edgeName(u, program));
}

/**
 * The answer as the page says it.
 * @param {Answer} answer
 */
export function answerText(answer) {
  switch (answer.kind) {
  case "start":
    return text("PracticeStart", answer.at);
  case "allowed": {
    const why = answer.only ? text("PracticeWhyOnly", answer.u) : text("PracticeWhyNoBridge");
    return [text("PracticeAllowed", edgeName(answer.u, answer.v), why),
      programSays(answer.u, answer.v, answer.program), text("PracticeGoOn", answer.v)].join(" ");
  }
  case "refused":
    return [text("PracticeRefused", edgeName(answer.u, answer.v), answer.u,
      text("PartA", vertexList(answer.a)), text("PartB", vertexList(answer.b))),
    programSays(answer.u, answer.v, answer.program)].join(" ");
  case "forced":
    return text("PracticeForced", edgeName(answer.u, answer.v), vertexList(answer.a),
      answer.lost === 1 ? text("PracticeLeftOne") : text("PracticeLeftMany", answer.lost));
  case "notFree":
    return text("PracticeNotFree", edgeName(answer.u, answer.v), answer.at);
  case "notHere":
    return text("PracticeNotHere", edgeName(answer.u, answer.v), answer.at);
  default:
    return text("PracticeTakenBack", text("PracticeStep", answer.u, answer.v), answer.u);
  }
}

/**
 * The answer as data on the page, for whoever reads the page's state:
 * the edge, 1 allowed, 0 refused, -1 not at hand, the program's choice
 * and the two parts; the step taken back.
 * @param {Answer} answer
 * @returns {Record<string, string>}
 */
export function answerData(answer) {
  switch (answer.kind) {
  case "allowed":
    return { kante: answer.u + "-" + answer.v, erlaubt: "1", programm: String(answer.program) };
  case "refused":
    return { kante: answer.u + "-" + answer.v, erlaubt: "0", programm: String(answer.program),
      teil1: answer.a.join(" "), teil2: answer.b.join(" ") };
  case "forced":
    return { kante: answer.u + "-" + answer.v, erlaubt: "0", trotzdem: "1", teil1: answer.a.join(" ") };
  case "notFree":
  case "notHere":
    return { kante: answer.u + "-" + answer.v, erlaubt: "-1" };
  case "back":
    return { zurueck: answer.u + "-" + answer.v };
  default:
    return {};
  }
}

/**
 * The line above the answers.
 * @param {Walk} walk
 */
export function standText(walk) {
  return text("PracticeStand", walk.steps.length, edgeCount(walk.edges.length), walkAt(walk));
}

/**
 * The marked edge, named; empty when none is marked.
 * @param {Walk} walk
 */
export function markText(walk) {
  const edge = markedEdge(walk);
  if (!edge) return "";
  return text("PracticeMarked", edgeName(edge[0], edge[1]), walk.mark + 1, walk.free.length, edge[0]);
}

/**
 * Why every free edge is refused: more than two vertices where an odd
 * number of the remaining edges meet, or the current vertex not one of them.
 * @param {{ at: number, left: number, odd: number[] }} end
 */
function whyBlocked(end) {
  if (end.odd.length > 2)
    return text("PracticeManyOdd", end.left, end.odd.length, vertexList(end.odd));
  return text("PracticeOddElsewhere", end.left, vertexList(end.odd), end.at);
}

/**
 * The end as the page says it: done, or why the walk cannot go on.
 * @param {Ending} end
 */
export function endText(end) {
  if (end.kind === "done")
    return end.edges === 1 ? text("PracticeDoneOne", end.at) : text("PracticeDone", end.edges, end.at);
  if (end.kind === "apart") {
    const left = end.left === 1 ? text("PracticeLeftOne") : text("PracticeLeftMany", end.left);
    return text("PracticeApart", end.at, left, end.at);
  }
  return [text("PracticeBlocked", end.free, end.at), whyBlocked(end)].join(" ");
}

/**
 * The classes practice mode sets in the drawing, each with the edges
 * ("e" u "-" v, u < v) or vertices ("v" x) that carry it.
 * @param {Walk} walk
 * @returns {Record<string, string[]>}
 */
export function drawingMarks(walk) {
  const x = walkAt(walk);
  /** @param {number} u @param {number} v */
  const key = (u, v) => "e" + Math.min(u, v) + "-" + Math.max(u, v);
  const marked = markedEdge(walk);
  const a = walk.answer;
  const refused = a.kind === "refused";
  return {
    "ue-gegangen": walk.steps.map(([u, v]) => key(u, v)),
    "ue-frei": walk.free.map((w) => key(x, w)),
    "ue-markiert": marked ? [key(marked[0], marked[1])] : [],
    "ue-abgelehnt": refused ? [key(a.u, a.v)] : [],
    "ue-aktuell": ["v" + x],
    "ue-teil1": refused ? a.a.map((v) => "v" + v) : [],
    "ue-teil2": refused ? a.b.map((v) => "v" + v) : [],
    "ue-verloren": lostEdges(walk).map(([u, v]) => key(u, v)),
  };
}
