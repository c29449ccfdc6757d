// Where the drawing's labels may stand: boxes, what they hit, and the
// places to try, in the order they are tried. Arithmetic only, no DOM, so
// that the rules can be tested without a browser.

/**
 * A box in the drawing's units.
 * @typedef {{ x0: number, y0: number, x1: number, y1: number }} Box
 */
/**
 * A point in the drawing's units.
 * @typedef {{ x: number, y: number }} Point
 */
/**
 * A text's box relative to the point it stands at: what the browser
 * measured once, so that trying a place needs no layout.
 * @typedef {{ dx: number, dy: number, width: number, height: number }} Extent
 */

/** Room kept free round every label. */
export const PAD = 1.5;

/** The places along a line, from its middle outwards. */
export const ALONG = [0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.18, 0.82, 0.12, 0.88];

/** The side of the grid's cells, in the drawing's units. */
const CELL = 40;

/**
 * Whether two boxes share more than an edge.
 * @param {Box} a
 * @param {Box} b
 */
export function overlaps(a, b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

/**
 * Whether box b lies wholly inside box area.
 * @param {Box} b
 * @param {Box} area
 */
export function inside(b, area) {
  return b.x0 >= area.x0 && b.y0 >= area.y0 && b.x1 <= area.x1 && b.y1 <= area.y1;
}

/** The boxes taken so far, kept in the cells of a grid they touch, so
 * that a new box is checked against its neighbours only. */
export class Grid {
  constructor() {
    /** @type {Map<string, Box[]>} */
    this.cells = new Map();
  }

  /**
   * The keys of the cells box b touches.
   * @param {Box} b
   */
  keys(b) {
    const out = [];
    for (let i = Math.floor(b.x0 / CELL); i <= Math.floor(b.x1 / CELL); i++) {
      for (let j = Math.floor(b.y0 / CELL); j <= Math.floor(b.y1 / CELL); j++) out.push(i + "," + j);
    }
    return out;
  }

  /**
   * Whether box b hits no box taken.
   * @param {Box} b
   */
  free(b) {
    return this.keys(b).every((k) => (this.cells.get(k) || []).every((o) => !overlaps(o, b)));
  }

  /** @param {Box} b */
  add(b) {
    for (const k of this.keys(b)) {
      const list = this.cells.get(k);
      if (list) list.push(b);
      else this.cells.set(k, [b]);
    }
  }
}

/**
 * The box of half-width hw and half-height hh round a centre, with the
 * room kept free.
 * @param {number} cx
 * @param {number} cy
 * @param {number} hw
 * @param {number} hh
 * @returns {Box}
 */
export function box(cx, cy, hw, hh) {
  return { x0: cx - hw - PAD, y0: cy - hh - PAD, x1: cx + hw + PAD, y1: cy + hh + PAD };
}

/**
 * A text's box when it stands at (x, y).
 * @param {Extent} e
 * @param {number} x
 * @param {number} y
 * @returns {Box}
 */
export function textBox(e, x, y) {
  return { x0: x + e.dx - PAD, y0: y + e.dy - PAD, x1: x + e.dx + e.width + PAD, y1: y + e.dy + e.height + PAD };
}

/**
 * The control points of a line or a quadratic curve, as six numbers
 * (start, control, end): a straight line is a curve whose control point
 * is its middle, so that a fraction of the way is that much of its length.
 * @param {number[]} ends x1 y1 x2 y2 of a line
 */
export function lineCurve(ends) {
  return [ends[0], ends[1], (ends[0] + ends[2]) / 2, (ends[1] + ends[3]) / 2, ends[2], ends[3]];
}

/**
 * The control points of a path "M x y Q cx cy x y".
 * @param {string} d
 */
export function pathCurve(d) {
  return d.replace(/[MQ]/g, " ").trim().split(/[\s,]+/).map(Number);
}

/**
 * The points of the curve at the fractions in ALONG.
 * @param {number[]} n the six control numbers
 * @returns {Point[]}
 */
export function pointsAlong(n) {
  return ALONG.map((t) => {
    const s = 1 - t;
    return { x: s * s * n[0] + 2 * s * t * n[2] + t * t * n[4], y: s * s * n[1] + 2 * s * t * n[3] + t * t * n[5] };
  });
}

/**
 * Beside a curve, at distance d: points off the middle three of its
 * points along, one on each side.
 * @param {Point[]} along the curve's points along, middle first
 * @param {number} d
 * @returns {Point[]}
 */
export function pointsBeside(along, d) {
  const dx = along[2].x - along[1].x;
  const dy = along[2].y - along[1].y;
  const l = Math.hypot(dx, dy) || 1;
  const ox = (-dy / l) * d;
  const oy = (dx / l) * d;
  return along.slice(0, 3).flatMap((p) => [{ x: p.x + ox, y: p.y + oy }, { x: p.x - ox, y: p.y - oy }]);
}

/**
 * Rings of twelve points round (x, y), 14 apart, nearest first: for a
 * label that found no room on its line.
 * @param {number} x
 * @param {number} y
 * @returns {Point[]}
 */
export function pointsAround(x, y) {
  const out = [];
  for (let d = 14; d < 400; d += 14) {
    for (let k = 0; k < 12; k++) out.push({ x: x + d * Math.cos((k * Math.PI) / 6), y: y + d * Math.sin((k * Math.PI) / 6) });
  }
  return out;
}

/**
 * Round a vertex at (cx, cy): the places for a label of half-size hw x hh
 * that stands now at `at`, starting in its direction and turning both ways
 * by an eighth of a half turn, farther out on each of four rounds; the
 * label's near side keeps clear of the vertex.
 * @param {Point} centre
 * @param {Point} at
 * @param {number} hw
 * @param {number} hh
 * @returns {Point[]}
 */
export function pointsRoundVertex(centre, at, hw, hh) {
  const start = Math.atan2(at.y - centre.y, at.x - centre.x);
  const out = [];
  for (let ring = 0; ring < 4; ring++) {
    for (let k = 0; k < 16; k++) {
      const a = start + (k % 2 === 0 ? 1 : -1) * Math.ceil(k / 2) * (Math.PI / 8);
      const ux = Math.cos(a);
      const uy = Math.sin(a);
      const d = 18 + ring * 12 + Math.abs(ux) * hw + Math.abs(uy) * hh;
      out.push({ x: centre.x + ux * d, y: centre.y + uy * d });
    }
  }
  return out;
}

/**
 * How far a gap closes along one axis as a box grows about a point: the
 * box reaches from a - lo to a + hi, the other from o0 to o1.
 * @param {number} a
 * @param {number} lo
 * @param {number} hi
 * @param {number} o0
 * @param {number} o1
 */
function gapRoom(a, lo, hi, o0, o1) {
  if (o0 >= a) return hi > 0 ? (o0 - a) / hi : Infinity;
  if (o1 <= a) return lo > 0 ? (a - o1) / lo : Infinity;
  return 0;
}

/**
 * How many times box b may grow about point a (a text grows about its
 * anchor) before it overlaps one of the boxes; 0 where a is inside one.
 * @param {Point} a
 * @param {Box} b
 * @param {Box[]} boxes
 */
export function roomToGrow(a, b, boxes) {
  let most = Infinity;
  for (const o of boxes) {
    const gx = gapRoom(a.x, a.x - b.x0, b.x1 - a.x, o.x0, o.x1);
    const gy = gapRoom(a.y, a.y - b.y0, b.y1 - a.y, o.y0, o.y1);
    most = Math.min(most, Math.max(gx, gy));
  }
  return most;
}

/**
 * The first of the places whose box fits, or null.
 * @param {Point[]} places in the order to try
 * @param {(p: Point) => Box} boxAt
 * @param {(b: Box) => boolean} fits
 * @returns {{ at: Point, box: Box } | null}
 */
export function firstFree(places, boxAt, fits) {
  for (const at of places) {
    const b = boxAt(at);
    if (fits(b)) return { at, box: b };
  }
  return null;
}
