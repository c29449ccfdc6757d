import { test } from "node:test";
import assert from "node:assert/strict";
import { words } from "./table.js";
import { ask, showGraph } from "../../../bild/web/app.js";

/**
 * A stand-in for the engine's exports over real WebAssembly memory: it
 * reads the input and the points where the page put them, answers with
 * the texts given, one at a time in the shared buffer, and records what
 * it was handed.
 * @param {string[]} texts the error line, the section, the facts, the SVG file
 */
function fakeEngine(texts) {
  const memory = new WebAssembly.Memory({ initial: 1 });
  const buffer = 128;
  const seen = { sizes: /** @type {number[]} */ ([]), input: "", number: 0,
    points: /** @type {number[][]} */ ([]), svg: -1 };
  const e = {
    memory,
    /** @param {number} bytes */
    practice_buffer(bytes) { seen.sizes.push(bytes); return buffer; },
    /** @param {number} bytes @param {number} number @param {number} count @param {number} svg */
    engine_answer(bytes, number, count, svg) {
      seen.svg = svg;
      seen.input = new TextDecoder().decode(new Uint8Array(memory.buffer, buffer, bytes));
      seen.number = number;
      const xy = new DataView(memory.buffer, buffer + bytes, 16 * count);
      seen.points = Array.from({ length: count }, (_, k) => [xy.getFloat64(16 * k, true), xy.getFloat64(16 * k + 8, true)]);
      return 2;
    },
    /** @param {number} which */
    engine_text(which) {
      const bytes = new TextEncoder().encode(texts[which] ?? "");
      new Uint8Array(memory.buffer, buffer, bytes.length).set(bytes);
      return bytes.length;
    },
  };
  return { e, seen };
}

test("the engine gets the input as UTF-8 and the points as pairs of doubles; its texts come back", () => {
  const cases = [
    { name: "a graph at given points", input: "2\n0\n1\nä\n", number: 2, points: [[1.5, -2], [1e6, 0.25]],
      texts: ["", "<section>Kante 0 – 1</section>", "{\"walks\":true}", ""], svg: false },
    { name: "on a circle, with an error line", input: "x\n", number: 1, points: [],
      texts: ["eulerkreis: Zeile 1: keine Zahl „x“", "", "", ""], svg: false },
    { name: "with the drawing as a file", input: "1\nn\n", number: 1, points: [[3, 4]],
      texts: ["", "<section></section>", "{}", "<svg></svg>"], svg: true },
  ];
  for (const c of cases) {
    const { e, seen } = fakeEngine(c.texts);
    const answer = ask(e, c.input, c.number, /** @type {Array<[number, number]>} */ (c.points), c.svg);
    assert.deepEqual(answer, { graphs: 2, fehler: c.texts[0], html: c.texts[1], facts: c.texts[2], svg: c.texts[3] },
      c.name);
    assert.deepEqual([seen.input, seen.number, seen.points, seen.svg], [c.input, c.number, c.points, c.svg ? 1 : 0],
      c.name);
    assert.equal(seen.sizes[0], new TextEncoder().encode(c.input).length + 16 * c.points.length, c.name);
  }
});

test("a page built without the engine says so and shows nothing", async () => {
  assert.deepEqual(await showGraph("1\n0\n"), { section: null, fehler: words("EngineMissing"), graphs: 0 });
});
