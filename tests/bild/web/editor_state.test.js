import { test } from "node:test";
import assert from "node:assert/strict";
import { AREA, History, MOST_VERTICES, addVertex, addressOf, emptyGraph, graphOfAddress, inputText,
  moveVertex, removeVertex, sameGraph, setEntry, toggleEdge } from "../../../bild/web/editor_state.js";

/** @typedef {import("../../../bild/web/editor_state.js").Drawn} Drawn */

/**
 * A graph of n vertices in rows of 30, with the entries given.
 * @param {number} n
 * @param {Record<string, number>} entries
 * @returns {Drawn}
 */
function graph(n, entries) {
  return { points: Array.from({ length: n }, (_, k) => /** @type {[number, number]} */ ([10 + 20 * (k % 30), 30 + 40 * Math.floor(k / 30)])),
    entries: new Map(Object.entries(entries)) };
}

/** The house: a square 0-1-2-3 with its roof 4 over 2 and 3. */
const HOUSE = graph(5, { "0-1": 1, "0-3": 1, "1-2": 1, "2-3": 1, "2-4": 1, "3-4": 1, "1-3": 1, "0-2": 1 });

test("each edit makes the graph it should", () => {
  /** @type {Array<[string, (g: Drawn) => Drawn | null, Drawn, Drawn | null]>} */
  const cases = [
    ["a vertex at the next number", (g) => addVertex(g, 50.4, 70.6), graph(2, { "0-1": 1 }),
      { points: [[10, 30], [30, 30], [50, 71]], entries: new Map([["0-1", 1]]) }],
    ["a vertex beyond the area stays on its edge", (g) => addVertex(g, -5, AREA.h + 40), emptyGraph(),
      { points: [[0, AREA.h]], entries: new Map() }],
    ["no vertex past the most", (g) => addVertex(g, 1, 1), graph(MOST_VERTICES, {}), null],
    ["an edge either way round", (g) => toggleEdge(g, 2, 0), graph(3, {}), graph(3, { "0-2": 1 })],
    ["an edge taken out", (g) => toggleEdge(g, 1, 0), graph(3, { "0-1": 1, "1-2": 1 }), graph(3, { "1-2": 1 })],
    ["an entry of another value taken out too", (g) => toggleEdge(g, 0, 1), graph(2, { "0-1": 3 }), graph(2, {})],
    ["an entry's value", (g) => setEntry(g, 1, 0, -2), graph(2, { "0-1": 1 }), graph(2, { "0-1": -2 })],
    ["a vertex moved", (g) => moveVertex(g, 1, 300, 200), graph(2, {}),
      { points: [[10, 30], [300, 200]], entries: new Map() }],
    ["a vertex removed: its edges go, the later ones move down a number", (g) => removeVertex(g, 1),
      graph(4, { "0-1": 1, "0-2": 1, "2-3": 5, "1-3": 1 }),
      { points: [[10, 30], [50, 30], [70, 30]], entries: new Map([["0-1", 1], ["1-2", 5]]) }],
  ];
  for (const [what, edit, before, want] of cases) {
    const got = edit(before);
    if (want === null) assert.equal(got, null, what);
    else assert.ok(got && sameGraph(got, want), what + ": " + JSON.stringify(got && addressOf(got)));
  }
});

test("undo and redo walk every change back and forth", () => {
  /** @type {Array<(g: Drawn) => Drawn | null>} */
  const steps = [(g) => addVertex(g, 100, 100), (g) => addVertex(g, 200, 100),
    (g) => toggleEdge(g, 0, 1), (g) => moveVertex(g, 0, 120, 300), (g) => setEntry(g, 0, 1, 4),
    (g) => addVertex(g, 400, 40), (g) => removeVertex(g, 0)];
  const history = new History(emptyGraph());
  const seen = [history.now];
  for (const step of steps) {
    assert.ok(history.push(/** @type {Drawn} */ (step(history.now))));
    seen.push(history.now);
  }
  for (let k = seen.length - 2; k >= 0; k -= 1) {
    assert.ok(history.undo());
    assert.ok(sameGraph(history.now, seen[k]), "undone to " + k);
  }
  assert.equal(history.undo(), false, "nothing before the start");
  for (let k = 1; k < seen.length; k += 1) {
    assert.ok(history.redo());
    assert.ok(sameGraph(history.now, seen[k]), "redone to " + k);
  }
  assert.equal(history.redo(), false, "nothing after the last");
  history.undo();
  history.push(toggleEdge(history.now, 0, 1));
  assert.equal(history.redo(), false, "a new change ends what could be redone");
  assert.equal(history.push(history.now), false, "no change, no step in the history");
});

test("the dialogue's input: count, upper triangle row by row, no further graph", () => {
  assert.equal(inputText(emptyGraph()), "0\nn\n");
  assert.equal(inputText(graph(1, {})), "1\nn\n");
  assert.equal(inputText(graph(3, { "0-2": 1, "1-2": -7 })), "3\n0\n1\n-7\nn\n");
  const rows = inputText(HOUSE).split("\n");
  assert.deepEqual(rows.slice(1, 11), ["1", "1", "1", "0", "1", "1", "0", "1", "1", "1"]);
});

test("an address holds the graph and its positions whole", () => {
  for (const g of [emptyGraph(), graph(1, {}), HOUSE, graph(4, { "0-3": 12, "1-2": -3, "2-3": 1 }),
    graph(MOST_VERTICES, { "0-59": 1, "58-59": 2 })]) {
    const address = addressOf(g);
    const back = graphOfAddress("#" + address);
    assert.ok(back && sameGraph(back, g), address);
    const encoded = graphOfAddress(encodeURIComponent(address));
    assert.ok(encoded && sameGraph(encoded, g), "as a browser may encode it: " + address);
  }
  assert.equal(addressOf(graph(3, { "1-2": 1, "0-2": 3 })), "knoten=10,30;30,30;50,30&kanten=0-2*3,1-2&ende");
});

test("an address cut, altered or made up holds no graph", () => {
  const good = addressOf(HOUSE);
  const bad = [
    "", "#", "knoten=", "kanten=0-1", ...Array.from(good, (_, k) => good.slice(0, k)),
    good.replace("knoten=10,30", "knoten=10"), good.replace("knoten=10,30", "knoten=10,x"),
    good.replace("knoten=10,30", "knoten=-10,30"), good.replace("knoten=10,30", "knoten=10," + (AREA.h + 1)),
    good.replace("0-1", "0-9"), good.replace("0-1", "1-1"), good.replace("0-1", "0-3"),
    good.replace("0-1", "0-1*0"), good.replace("0-1", "0-1*"), good.replace("0-1", "0-1*1.5"),
    good + "&mehr=1", "knoten=1,1;2,2&kanten=0-1,&ende", "%E0%A4%A",
    "knoten=" + "1,1;".repeat(MOST_VERTICES) + "1,1&kanten=&ende",
  ];
  for (const hash of bad) assert.equal(graphOfAddress(hash), null, JSON.stringify(hash));
});
