import { test } from "node:test";
import assert from "node:assert/strict";
import { words } from "./table.js";
import { answerData, answerText, beginWalk, choose, walkAt, drawingMarks, ending, endText, goAnyway, lostEdges,
  markText, moveMark, pickEdge, standText, startAt, stepBack } from "../../../bild/web/practice_state.js";
import { edgeName, vertexList } from "../../../bild/web/texts.js";

/** @param {number} u @param {number} v */
const key = (u, v) => Math.min(u, v) + "-" + Math.max(u, v);

/**
 * A scripted engine: the edges in the order its lists give them, the
 * edges it refuses (whatever the steps), the program's choice and the
 * parts as given. It records every call, to see when a walk is replayed.
 * @param {{ start?: number, refused?: string[], choice?: (u: number) => number,
 *   parts?: { a: number[], b: number[] } }} [script]
 */
function fakeEngine(script = {}) {
  /** @type {Array<[number, number]>} */
  let edges = [];
  /** @type {string[]} */
  let taken = [];
  /** @type {string[]} */
  const calls = [];
  /** @param {number} u @param {number} v */
  const here = (u, v) => edges.some(([a, b]) => key(a, b) === key(u, v)) && !taken.includes(key(u, v));
  return {
    calls,
    /** @type {object | null} */
    holder: null,
    /** @param {number} _n @param {Array<[number, number]>} e */
    begin(_n, e) { calls.push("begin"); edges = e; taken = []; return script.start ?? 0; },
    /** @param {number} u @param {number} v */
    step(u, v) { calls.push(`step ${u} ${v}`); taken.push(key(u, v)); return true; },
    back() { calls.push("back"); return taken.pop() !== undefined; },
    /** @param {number} u @param {number} v */
    may(u, v) { return !here(u, v) ? -1 : (script.refused ?? []).includes(key(u, v)) ? 0 : 1; },
    /** @param {number} u */
    choice(u) { return script.choice ? script.choice(u) : -1; },
    parts() { return script.parts ?? { a: [], b: [] }; },
    /** @param {number} u */
    list(u) {
      return edges.filter(([a, b]) => (a === u || b === u) && here(a, b)).map(([a, b]) => (a === u ? b : a));
    },
  };
}

test("the free edges at a vertex come in ascending order, the mark goes round", () => {
  // The engine's list at 0 is 3, 1, 2: the page offers 1, 2, 3.
  const edges = /** @type {Array<[number, number]>} */ ([[0, 3], [0, 1], [0, 2], [1, 2]]);
  const cases = [
    { moves: [], marked: null },
    { moves: [1], marked: 1 },
    { moves: [1, 1, 1], marked: 3 },
    { moves: [1, 1, 1, 1], marked: 1 },
    { moves: [-1], marked: 3 },
    { moves: [-1, -1, -1], marked: 1 },
    { moves: [-1, -1, -1, -1], marked: 3 },
    { moves: [1, -1, -1], marked: 2 },
  ];
  for (const c of cases) {
    const walk = beginWalk(fakeEngine(), 4, edges);
    assert.deepEqual(walk.free, [1, 2, 3]);
    for (const d of c.moves) moveMark(walk, d);
    const place = c.marked === null ? -1 : walk.free.indexOf(c.marked);
    assert.equal(walk.mark, place, `moves ${c.moves}`);
    assert.deepEqual(drawingMarks(walk)["ue-markiert"], c.marked === null ? [] : ["e0-" + c.marked]);
    assert.equal(markText(walk), c.marked === null ? ""
      : words("PracticeMarked", edgeName(0, c.marked), place + 1, 3, 0), `moves ${c.moves}`);
  }
});

test("no free edge, no mark", () => {
  const walk = beginWalk(fakeEngine(), 2, [[0, 1]]);
  choose(walk, 1);
  moveMark(walk, 1);
  assert.equal(walk.mark, -1);
  assert.equal(markText(walk), "");
});

test("each choice is answered: allowed, refused, not free, not at the vertex", () => {
  const fan = /** @type {Array<[number, number]>} */ ([[0, 1], [0, 2], [0, 3], [2, 3]]);
  const cases = [
    { name: "allowed, the program's own choice", script: { choice: () => 3 }, picks: [[0, 3]],
      at: 3, data: { kante: "0-3", erlaubt: "1", programm: "3" },
      says: [words("PracticeAllowed", edgeName(0, 3), words("PracticeWhyNoBridge")),
        words("PracticeProgramSame"), words("PracticeGoOn", 3)].join(" ") },
    { name: "allowed, the program would go elsewhere", script: { choice: () => 3 }, picks: [[0, 2]],
      at: 2, data: { kante: "0-2", erlaubt: "1", programm: "3" },
      says: [words("PracticeAllowed", edgeName(0, 2), words("PracticeWhyNoBridge")),
        words("PracticeProgramOther", edgeName(0, 3)), words("PracticeGoOn", 2)].join(" ") },
    { name: "allowed as the only edge, the program finds none", script: {}, picks: [[0, 3], [3, 2], [2, 0], [0, 1]],
      at: 1, data: { kante: "0-1", erlaubt: "1", programm: "-1" },
      says: [words("PracticeAllowed", edgeName(0, 1), words("PracticeWhyOnly", 0)),
        words("PracticeProgramNone"), words("PracticeGoOn", 1)].join(" ") },
    { name: "refused, with its two parts",
      script: { refused: ["0-1"], choice: () => 3, parts: { a: [0, 2, 3], b: [1] } }, picks: [[0, 1]],
      at: 0, data: { kante: "0-1", erlaubt: "0", programm: "3", teil1: "0 2 3", teil2: "1" },
      says: [words("PracticeRefused", edgeName(0, 1), 0, words("PartA", vertexList([0, 2, 3])),
        words("PartB", vertexList([1]))), words("PracticeProgramOther", edgeName(0, 3))].join(" ") },
    { name: "an edge walked already", script: {}, picks: [[0, 3], [3, 0]],
      at: 3, data: { kante: "3-0", erlaubt: "-1" }, says: words("PracticeNotFree", edgeName(3, 0), 3) },
    { name: "an edge named with the current vertex second", script: {}, picks: [[0, 3], [2, 3]],
      at: 2, data: { kante: "3-2", erlaubt: "1", programm: "-1" },
      says: [words("PracticeAllowed", edgeName(3, 2), words("PracticeWhyOnly", 3)),
        words("PracticeProgramNone"), words("PracticeGoOn", 2)].join(" ") },
    { name: "the program would go back to vertex 0", script: { choice: (/** @type {number} */ u) => (u === 3 ? 0 : -1) },
      picks: [[0, 3], [3, 2]], at: 2, data: { kante: "3-2", erlaubt: "1", programm: "0" },
      says: [words("PracticeAllowed", edgeName(3, 2), words("PracticeWhyOnly", 3)),
        words("PracticeProgramOther", edgeName(3, 0)), words("PracticeGoOn", 2)].join(" ") },
    { name: "an edge away from the vertex", script: {}, picks: [[2, 3]],
      at: 0, data: { kante: "2-3", erlaubt: "-1" }, says: words("PracticeNotHere", edgeName(2, 3), 0) },
  ];
  for (const c of cases) {
    const walk = beginWalk(fakeEngine(c.script), 4, fan);
    for (const [u, v] of c.picks) pickEdge(walk, u, v);
    assert.equal(walkAt(walk), c.at, c.name);
    assert.deepEqual(answerData(walk.answer), c.data, c.name);
    assert.equal(answerText(walk.answer), c.says, c.name);
  }
});

test("a refusal colours the edge and its parts until the next answer", () => {
  const walk = beginWalk(fakeEngine({ refused: ["0-1"], parts: { a: [0, 2, 3], b: [1, 4] } }), 5,
    [[0, 1], [0, 2], [0, 3], [2, 3], [1, 4]]);
  choose(walk, 1);
  const marks = drawingMarks(walk);
  assert.deepEqual([marks["ue-abgelehnt"], marks["ue-teil1"], marks["ue-teil2"], marks["ue-aktuell"]],
    [["e0-1"], ["v0", "v2", "v3"], ["v1", "v4"], ["v0"]]);
  assert.deepEqual([answerData(walk.answer).teil1, answerData(walk.answer).teil2], ["0 2 3", "1 4"]);
  choose(walk, 3);
  const after = drawingMarks(walk);
  assert.deepEqual([after["ue-abgelehnt"], after["ue-teil1"], after["ue-teil2"], after["ue-gegangen"], after["ue-frei"]],
    [[], [], [], ["e0-3"], ["e2-3"]]);
});

test("a walk begins at the program's start, with nothing answered yet", () => {
  const walk = beginWalk(fakeEngine({ start: 2 }), 3, [[0, 2], [1, 2]]);
  assert.equal(walkAt(walk), 2);
  assert.deepEqual([walk.free, walk.mark, walk.blocked], [[0, 1], -1, false]);
  assert.equal(answerText(walk.answer), words("PracticeStart", 2));
  assert.deepEqual(answerData(walk.answer), {});
  assert.deepEqual(drawingMarks(walk), { "ue-gegangen": [], "ue-frei": ["e0-2", "e1-2"], "ue-markiert": [],
    "ue-abgelehnt": [], "ue-aktuell": ["v2"], "ue-teil1": [], "ue-teil2": [], "ue-verloren": [] });
});

test("the walk ends: all walked, nothing left here, or every free edge refused", () => {
  const cases = [
    { name: "one edge walked", n: 2, edges: [[0, 1]], script: {}, picks: [1], end: "done",
      says: words("PracticeDoneOne", 1) },
    { name: "a triangle walked", n: 3, edges: [[0, 1], [0, 2], [1, 2]], script: {}, picks: [1, 2, 0],
      end: "done", says: words("PracticeDone", 3, 0) },
    { name: "an edge in another part", n: 4, edges: [[0, 1], [2, 3]], script: {}, picks: [1],
      end: "apart", says: words("PracticeApart", 1, words("PracticeLeftOne"), 1) },
    { name: "two edges in another part", n: 5, edges: [[0, 1], [2, 3], [3, 4]], script: {}, picks: [1],
      end: "apart", says: words("PracticeApart", 1, words("PracticeLeftMany", 2), 1) },
    { name: "a star: four vertices with an odd number of edges", n: 4, edges: [[0, 1], [0, 2], [0, 3]],
      script: { refused: ["0-1", "0-2", "0-3"] }, picks: [], end: "blocked",
      says: [words("PracticeBlocked", 3, 0), words("PracticeManyOdd", 3, 4, vertexList([0, 1, 2, 3]))].join(" ") },
    { name: "the two odd vertices elsewhere", n: 3, edges: [[0, 1], [0, 2]],
      script: { refused: ["0-1", "0-2"] }, picks: [], end: "blocked",
      says: [words("PracticeBlocked", 2, 0), words("PracticeOddElsewhere", 2, vertexList([1, 2]), 0)].join(" ") },
    { name: "under way", n: 3, edges: [[0, 1], [0, 2], [1, 2]], script: {}, picks: [1], end: null, says: null },
    { name: "one free edge refused is no end", n: 3, edges: [[0, 1], [0, 2], [1, 2]],
      script: { refused: ["0-1"] }, picks: [], end: null, says: null },
  ];
  for (const c of cases) {
    const walk = beginWalk(fakeEngine(c.script), c.n, /** @type {Array<[number, number]>} */ (c.edges));
    for (const w of c.picks) choose(walk, w);
    const end = ending(walk);
    assert.equal(end && end.kind, c.end, c.name);
    assert.equal(end && endText(end), c.says, c.name);
  }
});

test("a step back returns to the vertex before, and a walk replays its steps on a shared engine", () => {
  const engine = fakeEngine();
  const square = /** @type {Array<[number, number]>} */ ([[0, 1], [1, 2], [2, 3], [0, 3]]);
  const walk = beginWalk(engine, 4, square);
  assert.equal(stepBack(walk), false);
  assert.equal(walk.answer.kind, "start");
  choose(walk, 1);
  choose(walk, 2);
  moveMark(walk, 1);
  const other = beginWalk(engine, 4, [[0, 1]]);
  assert.equal(engine.holder, other);
  engine.calls.length = 0;
  assert.equal(stepBack(walk), true);
  assert.deepEqual(engine.calls, ["begin", "step 0 1", "step 1 2", "back"]);
  assert.equal(walkAt(walk), 1);
  assert.deepEqual(walk.free, [2]);
  assert.equal(walk.mark, -1);
  assert.deepEqual(answerData(walk.answer), { zurueck: "1-2" });
  assert.equal(answerText(walk.answer), words("PracticeTakenBack", words("PracticeStep", 1, 2), 1));
  assert.equal(standText(walk), words("PracticeStand", 1, words("Edges", 4), 1));
  assert.equal(standText(other), words("PracticeStand", 0, words("OneEdge"), 0));
});

test("the student chooses the start: the walk begins anew there, the program's start kept", () => {
  const edges = /** @type {Array<[number, number]>} */ ([[0, 1], [1, 2], [0, 2], [2, 3]]);
  const walk = beginWalk(fakeEngine({ start: 2 }), 4, edges);
  assert.equal(walkAt(walk), 2);
  choose(walk, 1);
  assert.deepEqual(walk.steps, [[2, 1]]);
  startAt(walk, 3);
  assert.deepEqual([walkAt(walk), walk.steps, walk.free, walk.programStart], [3, [], [2], 2]);
  assert.equal(answerText(walk.answer), words("PracticeStart", 3));
  choose(walk, 2);
  choose(walk, 0);
  assert.deepEqual(walk.steps, [[3, 2], [2, 0]]);
  /* Another walk on the same engine makes it replay from the chosen start. */
  beginWalk(walk.engine, 4, edges);
  stepBack(walk);
  assert.deepEqual([walkAt(walk), walk.free], [2, [0, 1]]);
});

test("a refused bridge crossed anyway: the side left behind is lost until the step is taken back", () => {
  // A triangle 0-1-2 hangs on the bridge 2-3, with a tail 3-4: at 2 the
  // bridge is refused while 0 and 1 are still to walk.
  const edges = /** @type {Array<[number, number]>} */ ([[0, 1], [1, 2], [0, 2], [2, 3], [3, 4]]);
  const parts = { a: [0, 1, 2], b: [3, 4] };
  const walk = beginWalk(fakeEngine({ start: 2, refused: ["2-3"], parts }), 5, edges);
  assert.equal(goAnyway(walk), false, "nothing refused yet");
  choose(walk, 3);
  assert.equal(walk.answer.kind, "refused");
  assert.equal(goAnyway(walk), true);
  assert.deepEqual([walkAt(walk), walk.steps], [3, [[2, 3]]]);
  assert.deepEqual(lostEdges(walk), [[0, 1], [1, 2], [0, 2]]);
  assert.deepEqual(drawingMarks(walk)["ue-verloren"], ["e0-1", "e1-2", "e0-2"]);
  assert.equal(answerText(walk.answer), words("PracticeForced", edgeName(2, 3), vertexList([0, 1, 2]),
    words("PracticeLeftMany", 3)));
  assert.equal(answerData(walk.answer).trotzdem, "1");
  assert.equal(goAnyway(walk), false, "only right after a refusal");
  choose(walk, 4);
  assert.deepEqual(lostEdges(walk).length, 3, "lost while the step stands");
  stepBack(walk);
  stepBack(walk);
  assert.deepEqual([walkAt(walk), lostEdges(walk), drawingMarks(walk)["ue-verloren"]], [2, [], []]);
});
