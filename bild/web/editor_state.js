// The graph drawn in the editor, apart from any DOM: its vertices where
// they stand, its entries, the history that undo and redo walk, and the
// two texts it travels as (the dialogue's input and the page's address).
// Every change makes a new graph; the old one stays in the history.

/** The most vertices the picture program draws. */
export const MOST_VERTICES = 60;
/** The editor's drawing area, in the drawing's units. */
export const AREA = { w: 800, h: 520 };
/** An entry other than 1 has at most this many digits in the editor and
 * its address (the dialogue reads any whole number of 64 bits). */
export const ENTRY_DIGITS = 9;

/**
 * A drawn graph: vertex k stands at points[k]; entries maps "u-v" (u < v)
 * to the entry of the adjacency matrix, never 0.
 * @typedef {{ points: Array<[number, number]>, entries: Map<string, number> }} Drawn
 */

/** @returns {Drawn} */
export function emptyGraph() {
  return { points: [], entries: new Map() };
}

/**
 * @param {number} u
 * @param {number} v
 */
export function entryKey(u, v) {
  return Math.min(u, v) + "-" + Math.max(u, v);
}

/**
 * The two ends of an entry's key.
 * @param {string} key
 * @returns {[number, number]}
 */
export function endsOf(key) {
  const [u, v] = key.split("-").map(Number);
  return [u, v];
}

/**
 * @param {number} x
 * @param {number} lo
 * @param {number} hi
 */
function clamp(x, lo, hi) {
  return Math.min(hi, Math.max(lo, x));
}

/**
 * A point inside the drawing area, in whole units.
 * @param {number} x
 * @param {number} y
 * @returns {[number, number]}
 */
export function inArea(x, y) {
  return [Math.round(clamp(x, 0, AREA.w)), Math.round(clamp(y, 0, AREA.h))];
}

/**
 * The graph with a vertex more, at (x, y); null where there are as many
 * as the program draws.
 * @param {Drawn} g
 * @param {number} x
 * @param {number} y
 * @returns {Drawn | null}
 */
export function addVertex(g, x, y) {
  if (g.points.length >= MOST_VERTICES) return null;
  return { points: [...g.points, inArea(x, y)], entries: new Map(g.entries) };
}

/**
 * The graph without vertex k: the vertices after it move down a number,
 * as they would in the matrix.
 * @param {Drawn} g
 * @param {number} k
 * @returns {Drawn}
 */
export function removeVertex(g, k) {
  /** @param {number} x */
  const renumber = (x) => (x > k ? x - 1 : x);
  const entries = new Map();
  for (const [key, value] of g.entries) {
    const [u, v] = endsOf(key);
    if (u !== k && v !== k) entries.set(entryKey(renumber(u), renumber(v)), value);
  }
  return { points: g.points.filter((_, i) => i !== k), entries };
}

/**
 * The graph with entry u-v set to value (0 takes it out).
 * @param {Drawn} g
 * @param {number} u
 * @param {number} v
 * @param {number} value
 * @returns {Drawn}
 */
export function setEntry(g, u, v, value) {
  const entries = new Map(g.entries);
  if (value === 0) entries.delete(entryKey(u, v));
  else entries.set(entryKey(u, v), value);
  return { points: g.points, entries };
}

/**
 * The graph with edge u-v added, or taken out where there is an entry.
 * @param {Drawn} g
 * @param {number} u
 * @param {number} v
 */
export function toggleEdge(g, u, v) {
  return setEntry(g, u, v, g.entries.has(entryKey(u, v)) ? 0 : 1);
}

/**
 * The graph with vertex k at (x, y).
 * @param {Drawn} g
 * @param {number} k
 * @param {number} x
 * @param {number} y
 * @returns {Drawn}
 */
export function moveVertex(g, k, x, y) {
  const points = g.points.slice();
  points[k] = inArea(x, y);
  return { points, entries: g.entries };
}

/**
 * Whether two graphs are the same, positions included.
 * @param {Drawn} a
 * @param {Drawn} b
 */
export function sameGraph(a, b) {
  return a.points.length === b.points.length && a.entries.size === b.entries.size &&
    a.points.every(([x, y], i) => x === b.points[i][0] && y === b.points[i][1]) &&
    Array.from(a.entries).every(([key, value]) => b.entries.get(key) === value);
}

/** Undo and redo over every change. */
export class History {
  /** @param {Drawn} start */
  constructor(start) {
    /** @type {Drawn[]} */
    this.done = [start];
    /** @type {Drawn[]} */
    this.undone = [];
  }

  /** @returns {Drawn} */
  get now() {
    return this.done[this.done.length - 1];
  }

  /**
   * A change: what was undone cannot be redone after it.
   * @param {Drawn} g
   */
  push(g) {
    if (sameGraph(g, this.now)) return false;
    this.done.push(g);
    this.undone = [];
    return true;
  }

  undo() {
    if (this.done.length === 1) return false;
    this.undone.push(/** @type {Drawn} */ (this.done.pop()));
    return true;
  }

  redo() {
    const g = this.undone.pop();
    if (!g) return false;
    this.done.push(g);
    return true;
  }
}

/**
 * The dialogue's input for the graph: the vertex count, the upper
 * triangle row by row, one entry a line, and "n" for no further graph.
 * @param {Drawn} g
 */
export function inputText(g) {
  const n = g.points.length;
  const lines = [String(n)];
  for (let u = 0; u < n; u += 1) {
    for (let v = u + 1; v < n; v += 1) lines.push(String(g.entries.get(entryKey(u, v)) || 0));
  }
  lines.push("n");
  return lines.join("\n") + "\n";
}

/**
 * The part of the page's address after "#" that holds the graph:
 * knoten=x,y;x,y&kanten=0-1,1-2*3&ende (an entry other than 1 after a
 * star; the end mark, so that an address cut anywhere holds no graph).
 * @param {Drawn} g
 */
export function addressOf(g) {
  const points = g.points.map(([x, y]) => x + "," + y).join(";");
  const keys = Array.from(g.entries.keys()).sort((a, b) => {
    const [au, av] = endsOf(a);
    const [bu, bv] = endsOf(b);
    return au - bu || av - bv;
  });
  const edges = keys.map((key) => {
    const value = /** @type {number} */ (g.entries.get(key));
    return value === 1 ? key : key + "*" + value;
  });
  return "knoten=" + points + "&kanten=" + edges.join(",") + "&ende";
}

/** A whole number of at most `digits` digits, else NaN.
 * @param {string} s
 * @param {number} digits */
function wholeNumber(s, digits) {
  return new RegExp("^[0-9]{1," + digits + "}$").test(s) ? Number(s) : NaN;
}

/**
 * The vertices' points of an address, or null where one is not a point
 * of the drawing area or there are too many.
 * @param {string} part
 * @returns {Array<[number, number]> | null}
 */
function pointsOfAddress(part) {
  const pieces = part === "" ? [] : part.split(";");
  if (pieces.length > MOST_VERTICES) return null;
  /** @type {Array<[number, number]>} */
  const points = [];
  for (const piece of pieces) {
    const xy = piece.split(",").map((s) => wholeNumber(s, 4));
    if (xy.length !== 2 || !(xy[0] <= AREA.w) || !(xy[1] <= AREA.h)) return null;
    points.push([xy[0], xy[1]]);
  }
  return points;
}

/** An entry in an address: u-v, or u-v*value. */
const ENTRY = new RegExp("^([0-9]{1,2})-([0-9]{1,2})(?:\\*(-?[0-9]{1," + ENTRY_DIGITS + "}))?$");

/**
 * The entries of an address for n vertices, or null where one names a
 * vertex that is not there, a loop, an entry twice or a bad value.
 * @param {string} part
 * @param {number} n
 */
function entriesOf(part, n) {
  const entries = new Map();
  for (const piece of part === "" ? [] : part.split(",")) {
    const m = ENTRY.exec(piece);
    if (!m) return null;
    const [u, v, value] = [Number(m[1]), Number(m[2]), m[3] === undefined ? 1 : Number(m[3])];
    const key = entryKey(u, v);
    if (u === v || u >= n || v >= n || value === 0 || entries.has(key)) return null;
    entries.set(key, value);
  }
  return entries;
}

/**
 * The graph an address holds, or null where it holds none whole.
 * @param {string} hash the address's part after "#", decoded or not
 * @returns {Drawn | null}
 */
export function graphOfAddress(hash) {
  let text = hash.startsWith("#") ? hash.slice(1) : hash;
  try {
    text = decodeURIComponent(text);
  } catch {
    return null;
  }
  const m = /^knoten=([^&]*)&kanten=([^&]*)&ende$/.exec(text);
  const points = m && pointsOfAddress(m[1]);
  const entries = m && points && entriesOf(m[2], points.length);
  return points && entries ? { points, entries } : null;
}
