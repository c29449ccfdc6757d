// Practice mode's engine: graph/ compiled to WebAssembly, which the page
// carries in base64url as data before its script (script#modul), wrapped as
// the Engine that practice_state.js asks. The page and the module share
// one buffer in the module's memory: the page writes the graph there, the
// module answers there.

/**
 * The module's exports (bild/practice_module.cpp).
 * @typedef {Object} PracticeExports
 * @property {WebAssembly.Memory} memory
 * @property {(bytes: number) => number} practice_buffer
 * @property {(n: number) => number} practice_begin
 * @property {(u: number, v: number) => number} practice_step
 * @property {() => number} practice_back
 * @property {(u: number, v: number) => number} practice_may
 * @property {(u: number) => number} practice_choice
 * @property {(u: number, v: number) => number} practice_parts
 * @property {(u: number) => number} practice_list
 */

/** The module as the page carries it; empty when built without it. */
export function moduleText() {
  const held = typeof document === "undefined" ? null : document.getElementById("modul");
  return held ? (held.textContent || "").replace(/\s/g, "") : "";
}

/**
 * The bytes of a base64url text.
 * @param {string} code
 */
export function moduleBytes(code) {
  const raw = atob(code.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(raw, (c) => c.charCodeAt(0));
}

/**
 * The upper triangle of the adjacency matrix, row by row (0-1, 0-2, ...,
 * 1-2, ...), one byte an entry, as the module reads it.
 * @param {number} n
 * @param {Array<[number, number]>} edges u < v
 */
export function upperTriangle(n, edges) {
  const bits = new Uint8Array(n > 1 ? (n * (n - 1)) / 2 : 0);
  /** @param {number} u */
  const rowStart = (u) => u * n - (u * (u + 1)) / 2;
  for (const [u, v] of edges) bits[rowStart(u) + v - u - 1] = 1;
  return bits;
}

/**
 * The Engine over the module's exports.
 * @param {PracticeExports} api
 * @returns {import("./practice_state.js").Engine}
 */
export function engineOf(api) {
  let n = 0;
  /** @param {number} at @param {number} count */
  const bytes = (at, count) => new Uint8Array(api.memory.buffer, at, count);
  return {
    holder: null,
    begin(size, edges) {
      n = size;
      const bits = upperTriangle(size, edges);
      bytes(api.practice_buffer(bits.length), bits.length).set(bits);
      return api.practice_begin(size);
    },
    step: (u, v) => api.practice_step(u, v) === 1,
    back: () => api.practice_back() === 1,
    may: (u, v) => api.practice_may(u, v),
    choice: (u) => api.practice_choice(u),
    parts(u, v) {
      const side = bytes(api.practice_parts(u, v), n);
      const a = [];
      const b = [];
      for (let x = 0; x < n; x += 1) {
        if (side[x] === 1) a.push(x);
        else if (side[x] === 2) b.push(x);
      }
      return { a, b };
    },
    list(u) {
      const count = api.practice_list(u);
      return Array.from(new Int32Array(api.memory.buffer, api.practice_buffer(count * 4), count));
    },
  };
}

/** @type {Promise<WebAssembly.Instance> | null} */
let instancing = null;

/**
 * The module, compiled from its bytes once for the whole page: practice
 * mode and the page's engine (app.js) share it. It asks for no outside
 * function a walk reaches; any it names throws when called.
 * @param {string} code base64url
 */
export function instantiate(code) {
  if (instancing) return instancing;
  instancing = WebAssembly.compile(moduleBytes(code)).then((compiled) => {
    /** @type {Record<string, Record<string, () => never>>} */
    const imports = {};
    for (const wanted of WebAssembly.Module.imports(compiled)) {
      imports[wanted.module] = imports[wanted.module] || {};
      imports[wanted.module][wanted.name] = () => {
        throw new Error("module: " + wanted.module + "." + wanted.name);
      };
    }
    return WebAssembly.instantiate(compiled, imports);
  });
  return instancing;
}

/**
 * Practice mode's Engine over the module.
 * @param {string} code base64url
 */
export async function loadEngine(code) {
  const instance = await instantiate(code);
  return engineOf(/** @type {PracticeExports} */ (/** @type {unknown} */ (instance.exports)));
}
