import { test } from "node:test";
import assert from "node:assert/strict";
import { engineOf, instantiate, loadEngine, moduleBytes, moduleText, upperTriangle } from "../../../bild/web/engine.js";
import { usePage } from "./dom.js";

test("the module's text is the page's data after its script, without line breaks; else empty", () => {
  assert.equal(moduleText(), "", "no page");
  const cases = [
    { body: "", want: "" },
    { body: '<script type="application/octet-stream" id="modul">AGFz\nbQ-_\n</script>', want: "AGFzbQ-_" },
    { body: '<script type="application/octet-stream" id="anderes">AGFzbQ</script>', want: "" },
  ];
  for (const c of cases) {
    usePage(c.body);
    assert.equal(moduleText(), c.want, c.body);
  }
});

test("base64url: '-' and '_' stand for '+' and '/', padding may be left off", () => {
  const cases = [
    { code: "-_-_", bytes: [0xfb, 0xff, 0xbf] },
    { code: "AGFzbQ", bytes: [0x00, 0x61, 0x73, 0x6d] },
    { code: "AGFzbQ==", bytes: [0x00, 0x61, 0x73, 0x6d] },
    { code: "", bytes: [] },
  ];
  for (const c of cases) assert.deepEqual(Array.from(moduleBytes(c.code)), c.bytes, c.code);
});

test("the matrix goes to the module as its upper triangle, row by row", () => {
  const cases = [
    { n: 0, edges: [], bits: [] },
    { n: 1, edges: [], bits: [] },
    { n: 2, edges: [[0, 1]], bits: [1] },
    /* 0-1 0-2 0-3 1-2 1-3 2-3 */
    { n: 4, edges: [[0, 1], [0, 3], [1, 2], [2, 3]], bits: [1, 0, 1, 1, 0, 1] },
    { n: 4, edges: [[1, 3]], bits: [0, 0, 0, 0, 1, 0] },
    /* 0-1..0-4, 1-2..1-4, 2-3 2-4, 3-4 */
    { n: 5, edges: [[2, 4], [3, 4]], bits: [0, 0, 0, 0, 0, 0, 0, 0, 1, 1] },
  ];
  for (const c of cases)
    assert.deepEqual(Array.from(upperTriangle(c.n, /** @type {Array<[number, number]>} */ (c.edges))), c.bits, JSON.stringify(c));
});

/**
 * A stand-in for the module's exports over real WebAssembly memory: it
 * reads and writes the shared buffer as the module does, answers as
 * scripted, and records what it was handed.
 */
function fakeModule() {
  const memory = new WebAssembly.Memory({ initial: 1 });
  const buffer = 64;
  const sides = 512;
  const seen = { sizes: /** @type {number[]} */ ([]), matrix: /** @type {number[]} */ ([]), calls: /** @type {string[]} */ ([]) };
  const api = {
    memory,
    /** @param {number} bytes */
    practice_buffer(bytes) { seen.sizes.push(bytes); return buffer; },
    /** @param {number} n */
    practice_begin(n) {
      seen.matrix = Array.from(new Uint8Array(memory.buffer, buffer, (n * (n - 1)) / 2));
      return 3;
    },
    /** @param {number} u @param {number} v */
    practice_step(u, v) { seen.calls.push(`step ${u} ${v}`); return u < v ? 1 : 0; },
    practice_back() { seen.calls.push("back"); return seen.calls.length % 2; },
    /** @param {number} u @param {number} v */
    practice_may(u, v) { return v - u - 1; },
    /** @param {number} u */
    practice_choice(u) { return u + 10; },
    /** @param {number} _u @param {number} _v */
    practice_parts(_u, _v) {
      new Uint8Array(memory.buffer, sides, 8).set([1, 2, 0, 1, 2, 2, 1, 9]);
      return sides;
    },
    /** @param {number} u */
    practice_list(u) {
      const list = u === 0 ? [5, 2, 7] : [];
      new Int32Array(memory.buffer, buffer, 3).set(list);
      return list.length;
    },
  };
  return { api, seen };
}

test("the engine over the module: the graph in the buffer, answers passed on, parts and lists read back", () => {
  const { api, seen } = fakeModule();
  const engine = engineOf(api);
  assert.equal(engine.holder, null);
  assert.equal(engine.begin(5, [[0, 1], [2, 4], [3, 4]]), 3);
  assert.deepEqual(seen.sizes, [10]);
  assert.deepEqual(seen.matrix, [1, 0, 0, 0, 0, 0, 0, 0, 1, 1]);
  assert.deepEqual([engine.step(0, 1), engine.step(1, 0)], [true, false]);
  assert.deepEqual([engine.back(), engine.back()], [true, false]);
  assert.deepEqual(seen.calls, ["step 0 1", "step 1 0", "back", "back"]);
  assert.deepEqual([engine.may(0, 2), engine.may(0, 1), engine.may(3, 2)], [1, 0, -2]);
  assert.equal(engine.choice(4), 14);
  /* Side 1 and side 2 of the vertices the graph has; 0 is neither. */
  assert.deepEqual(engine.parts(0, 1), { a: [0, 3], b: [1, 4] });
  assert.deepEqual(engine.list(0), [5, 2, 7]);
  assert.deepEqual(engine.list(1), []);
  assert.equal(seen.sizes.at(-2), 12);
  assert.equal(seen.sizes.at(-1), 0);
});

/** @param {number} id @param {number[]} bytes */
const section = (id, bytes) => [id, bytes.length, ...bytes];
/** @param {string} name */
const named = (name) => [name.length, ...Buffer.from(name)];

/* A small module: it imports env.f and exports g, which calls it, and
   practice_choice(u) = u + 1, and its memory. */
const small = Buffer.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
  ...section(1, [2, 0x60, 0, 0, 0x60, 1, 0x7f, 1, 0x7f]),
  ...section(2, [1, ...named("env"), ...named("f"), 0, 0]),
  ...section(3, [2, 0, 1]),
  ...section(5, [1, 0, 1]),
  ...section(7, [3, ...named("g"), 0, 1, ...named("practice_choice"), 0, 2, ...named("memory"), 2, 0]),
  ...section(10, [2, 4, 0, 0x10, 0, 0x0b, 7, 0, 0x20, 0, 0x41, 1, 0x6a, 0x0b]),
]).toString("base64url");

test("the module is compiled once; a function it imports throws, naming itself", async () => {
  const first = instantiate(small);
  const instance = await first;
  const g = /** @type {() => void} */ (instance.exports.g);
  assert.throws(() => g(), { message: "module: env.f" });
  assert.equal(instantiate("AAAA"), first);
  /* Practice mode's engine is that same module. */
  const engine = await loadEngine("AAAA");
  assert.equal(engine.choice(4), 5);
});
