import { test } from "node:test";
import assert from "node:assert/strict";
import {
  ALONG, Grid, PAD, box, firstFree, inside, lineCurve, overlaps, pathCurve, pointsAlong, pointsAround,
  pointsBeside, pointsRoundVertex, roomToGrow, textBox,
} from "../../../bild/web/place.js";

/** @param {number} x0 @param {number} y0 @param {number} x1 @param {number} y1 */
const b = (x0, y0, x1, y1) => ({ x0, y0, x1, y1 });

test("boxes overlap when they share area, not when they only touch", () => {
  const cases = [
    { what: "apart", p: b(0, 0, 10, 10), q: b(20, 0, 30, 10), want: false },
    { what: "touching sides", p: b(0, 0, 10, 10), q: b(10, 0, 20, 10), want: false },
    { what: "touching corners", p: b(0, 0, 10, 10), q: b(10, 10, 20, 20), want: false },
    { what: "crossing", p: b(0, 0, 10, 10), q: b(5, 5, 15, 15), want: true },
    { what: "one inside the other", p: b(0, 0, 10, 10), q: b(2, 2, 3, 3), want: true },
    { what: "a cross of two bars", p: b(0, 4, 10, 6), q: b(4, 0, 6, 10), want: true },
    { what: "above", p: b(0, 0, 10, 10), q: b(0, -10, 10, -0.1), want: false },
    { what: "touching top and bottom", p: b(0, 10, 10, 20), q: b(0, 0, 10, 10), want: false },
  ];
  for (const { what, p, q, want } of cases) {
    assert.equal(overlaps(p, q), want, what);
    assert.equal(overlaps(q, p), want, what + ", the other way");
  }
});

test("a box is inside an area only wholly", () => {
  const area = b(0, 0, 100, 50);
  const cases = [{ x: b(0, 0, 100, 50), want: true }, { x: b(10, 10, 20, 20), want: true },
    { x: b(-1, 10, 20, 20), want: false }, { x: b(90, 40, 101, 45), want: false }, { x: b(10, 45, 20, 51), want: false },
    { x: b(10, -1, 20, 20), want: false }];
  for (const { x, want } of cases) assert.equal(inside(x, area), want, JSON.stringify(x));
});

test("a box round a centre and a text's box keep the padding on every side", () => {
  assert.deepEqual(box(10, 20, 3, 4), b(10 - 3 - PAD, 20 - 4 - PAD, 10 + 3 + PAD, 20 + 4 + PAD));
  const extent = { dx: -6, dy: -5, width: 12, height: 10 };
  assert.deepEqual(textBox(extent, 100, 50), b(94 - PAD, 45 - PAD, 106 + PAD, 55 + PAD));
});

test("the grid finds what a box hits, across the cells it touches", () => {
  /* Random boxes, big and small, some spanning many cells: the grid says
     free exactly when no box added so far overlaps, as a plain scan would. */
  let seed = 7;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const grid = new Grid();
  /** @type {import("../../../bild/web/place.js").Box[]} */
  const taken = [];
  for (let k = 0; k < 400; k++) {
    const x = random() * 400 - 50;
    const y = random() * 400 - 50;
    const next = b(x, y, x + 1 + random() * (k % 10 === 0 ? 150 : 20), y + 1 + random() * 20);
    const free = !taken.some((o) => overlaps(o, next));
    assert.equal(grid.free(next), free, `box ${k}`);
    if (free) {
      grid.add(next);
      taken.push(next);
    }
  }
  assert.ok(taken.length > 20 && taken.length < 400, "both cases met");
});

test("points along a line or a curve run from its middle outwards", () => {
  const line = pointsAlong(lineCurve([0, 0, 100, 0]));
  line.forEach((p, k) => assert.ok(Math.abs(p.x - 100 * ALONG[k]) < 1e-9, `point ${k}`));
  assert.ok(line.every((p) => p.y === 0));
  /* A curve bulging up: its middle is halfway to the control point. */
  const curve = pointsAlong(pathCurve("M0,0 Q50,-40 100,0"));
  assert.deepEqual(curve[0], { x: 50, y: -20 });
  assert.deepEqual(pathCurve("M 0 0 Q 50 -40 100 0"), [0, 0, 50, -40, 100, 0]);
  /* Symmetric fractions give mirrored points. */
  for (let k = 1; k + 1 < ALONG.length; k += 2) {
    assert.ok(Math.abs(curve[k].x + curve[k + 1].x - 100) < 1e-9, `pair ${k}`);
    assert.ok(Math.abs(curve[k].y - curve[k + 1].y) < 1e-9, `pair ${k}`);
  }
});

test("points beside a line stand at the distance asked, on both sides", () => {
  const cases = [["level", [0, 0, 100, 0]], ["steep", [0, 0, 30, 90]], ["backwards", [80, 40, 0, 0]],
    ["away from the origin", [20, 100, 80, 10]]];
  for (const [what, ends] of cases) {
    const along = pointsAlong(lineCurve(/** @type {number[]} */ (ends)));
    const beside = pointsBeside(along, 12);
    assert.equal(beside.length, 6, /** @type {string} */ (what));
    beside.forEach((p, i) => {
      const on = along[Math.floor(i / 2)];
      assert.ok(Math.abs(Math.hypot(p.x - on.x, p.y - on.y) - 12) < 1e-9, `${what} ${i}`);
      /* Square to the line. */
      const [x1, y1, x2, y2] = /** @type {number[]} */ (ends);
      assert.ok(Math.abs((p.x - on.x) * (x2 - x1) + (p.y - on.y) * (y2 - y1)) < 1e-6, `${what} ${i} square`);
    });
    /* The two of a pair lie on opposite sides of the line. */
    const [x1, y1, x2, y2] = /** @type {number[]} */ (ends);
    const side = (/** @type {{x: number, y: number}} */ p) => Math.sign((x2 - x1) * (p.y - y1) - (y2 - y1) * (p.x - x1));
    for (let i = 0; i < 6; i += 2) assert.equal(side(beside[i]) * side(beside[i + 1]), -1, `${what} pair ${i}`);
  }
});

test("rings round a point come nearest first, twelve to a ring", () => {
  const ring = pointsAround(10, 20);
  const distances = ring.map((p) => Math.hypot(p.x - 10, p.y - 20));
  assert.equal(ring.length % 12, 0);
  for (let k = 1; k < distances.length; k++) assert.ok(distances[k] >= distances[k - 1] - 1e-9, `point ${k}`);
  assert.ok(Math.abs(distances[0] - 14) < 1e-9 && Math.abs(distances[12] - 28) < 1e-9);
  /* Each ring starts to the right and turns towards +y, a twelfth of a turn a point. */
  const first = ring.slice(0, 2).map((p) => [p.x, p.y].map((n) => Math.round(n * 1000) / 1000));
  assert.deepEqual(first, [[24, 20], [10 + 7 * Math.sqrt(3), 27].map((n) => Math.round(n * 1000) / 1000)]);
  /* The last ring within 400 of the point. */
  assert.ok(distances.every((d) => d < 400) && distances[distances.length - 1] > 400 - 14);
});

test("round a vertex the first place is in the label's direction, clear of the circle", () => {
  const cases = [["right", { x: 30, y: 0 }], ["below", { x: 0, y: 30 }], ["up left", { x: -20, y: -20 }],
    ["down right", { x: 20, y: 20 }]];
  /* The label's direction, then an eighth of a half turn to each side in
     turn, to -y first; the next round 12 farther out. */
  const turns = [0, -1, 1, -2, 2, -3, 3, -4, 4, -5, 5, -6, 6, -7, 7, -8];
  for (const centre of [{ x: 0, y: 0 }, { x: 100, y: 50 }]) {
    for (const [what, offset] of cases) {
      const o = /** @type {{x: number, y: number}} */ (offset);
      const places = pointsRoundVertex(centre, { x: centre.x + o.x, y: centre.y + o.y }, 10, 6);
      const name = `${what} of ${centre.x},${centre.y}`;
      assert.equal(places.length, 64, name);
      const angle = Math.atan2(o.y, o.x);
      /** @param {{x: number, y: number}} q */
      const turned = (q) => {
        const d = Math.atan2(q.y - centre.y, q.x - centre.x) - angle;
        return Math.round((Math.atan2(Math.sin(d), Math.cos(d)) / (Math.PI / 8)) * 1e6) / 1e6;
      };
      assert.deepEqual(places.slice(0, 16).map(turned).map((t) => (t === 8 ? -8 : t + 0)), turns, name);
      /** @param {{x: number, y: number}} q */
      const far = (q) => Math.hypot(q.x - centre.x, q.y - centre.y);
      for (let k = 16; k < 64; k++) assert.ok(Math.abs(far(places[k]) - far(places[k - 16]) - 12) < 1e-9, `${name} ${k}`);
      /* Every place keeps the label's box off a circle of radius 15. */
      for (const q of places)
        assert.ok(!overlaps(box(q.x, q.y, 10 - PAD, 6 - PAD), box(centre.x, centre.y, 15 - 2 * PAD, 15 - 2 * PAD)), `${name} ${q.x},${q.y}`);
    }
  }
});

test("the first free place in order is chosen, and it overlaps nothing taken", () => {
  const grid = new Grid();
  [b(0, 0, 20, 20), b(30, 0, 50, 20), b(0, 30, 20, 50)].forEach((x) => grid.add(x));
  const places = [{ x: 10, y: 10 }, { x: 40, y: 10 }, { x: 40, y: 40 }, { x: 80, y: 80 }];
  const boxAt = (/** @type {{x: number, y: number}} */ p) => box(p.x, p.y, 4, 4);
  const cases = [
    ["the grid alone", (/** @type {import("../../../bild/web/place.js").Box} */ x) => grid.free(x), 2],
    ["inside an area too", (/** @type {import("../../../bild/web/place.js").Box} */ x) => grid.free(x) && inside(x, b(0, 0, 35, 100)), -1],
    ["anything", () => true, 0],
  ];
  for (const [what, fits, want] of cases) {
    const found = firstFree(places, boxAt, /** @type {(x: import("../../../bild/web/place.js").Box) => boolean} */ (fits));
    if (want === -1) {
      assert.equal(found, null, /** @type {string} */ (what));
      continue;
    }
    assert.ok(found, /** @type {string} */ (what));
    assert.deepEqual(found.at, places[/** @type {number} */ (want)], /** @type {string} */ (what));
    assert.deepEqual(found.box, boxAt(found.at));
    for (const earlier of places.slice(0, /** @type {number} */ (want))) {
      assert.ok(!(/** @type {Function} */ (fits))(boxAt(earlier)), `${what}: an earlier place was free`);
    }
  }
  /* Placing many labels one after another: none hits one taken before. */
  const taken = new Grid();
  /** @type {import("../../../bild/web/place.js").Box[]} */
  const all = [];
  for (let k = 0; k < 60; k++) {
    const found = firstFree(pointsAround(50, 50), boxAt, (x) => taken.free(x));
    assert.ok(found, `label ${k}`);
    assert.ok(all.every((o) => !overlaps(o, found.box)), `label ${k}`);
    taken.add(found.box);
    all.push(found.box);
  }
});

test("a box grows about its anchor until it meets the nearest other box", () => {
  /* A text's box: 20 wide about its anchor, more above it than below. */
  const anchor = { x: 0, y: 0 };
  const own = b(-10, -12, 10, 8);
  const cases = [
    { what: "nothing near", boxes: [], want: Infinity },
    { what: "to the right", boxes: [b(20, -5, 30, 5)], want: 2 },
    { what: "above: the taller side", boxes: [b(-5, -30, 5, -24)], want: 2 },
    { what: "below: the shorter side", boxes: [b(-5, 16, 5, 30)], want: 2 },
    { what: "below, nearer", boxes: [b(-5, 12, 5, 20), b(20, -5, 30, 5)], want: 1.5 },
    { what: "diagonal: the wider gap counts", boxes: [b(20, 32, 40, 40)], want: 4 },
    { what: "over the anchor", boxes: [b(-1, -1, 1, 1)], want: 0 },
  ];
  /** @param {number} k */
  const grown = (k) => b(-10 * k, -12 * k, 10 * k, 8 * k);
  for (const { what, boxes, want } of cases) {
    const k = roomToGrow(anchor, own, boxes);
    assert.equal(k, want, what);
    /* The same anywhere in the drawing. */
    const moved = boxes.map((o) => b(o.x0 + 200, o.y0 - 70, o.x1 + 200, o.y1 - 70));
    assert.equal(roomToGrow({ x: 200, y: -70 }, b(190, -82, 210, -62), moved), want, what + ", moved");
    if (!Number.isFinite(k) || k === 0) continue;
    /* Grown that far it touches, a little farther it overlaps. */
    assert.ok(boxes.every((o) => !overlaps(grown(k), o)), what);
    assert.ok(boxes.some((o) => overlaps(grown(1.01 * k), o)), what);
  }
});
