import { test } from "node:test";
import assert from "node:assert/strict";
import { nearestShape, polylineDistance, segmentDistance } from "../../../bild/web/nearest.js";

test("distances to a segment and to a line through points", () => {
  const a = { x: 0, y: 0 };
  const b = { x: 10, y: 0 };
  const cases = [
    { p: { x: 5, y: 3 }, segment: 3, name: "beside the middle" },
    { p: { x: -3, y: 4 }, segment: 5, name: "beyond the first end" },
    { p: { x: 13, y: -4 }, segment: 5, name: "beyond the second end" },
    { p: { x: 7, y: 0 }, segment: 0, name: "on it" },
  ];
  for (const c of cases) assert.equal(segmentDistance(c.p, a, b), c.segment, c.name);
  /* The same away from the origin, slanted: from (1, 2) to (4, 6), length 5. */
  const from = { x: 1, y: 2 };
  const to = { x: 4, y: 6 };
  const slanted = [
    { p: { x: 4.1, y: 2.8 }, segment: 2, name: "beside the middle" },
    { p: { x: -2, y: -2 }, segment: 5, name: "beyond the first end" },
    { p: { x: 7, y: 10 }, segment: 5, name: "beyond the second end" },
    { p: { x: 2.5, y: 4 }, segment: 0, name: "on it" },
  ];
  for (const c of slanted) assert.ok(Math.abs(segmentDistance(c.p, from, to) - c.segment) < 1e-9, "slanted, " + c.name);
  assert.equal(segmentDistance({ x: 3, y: 4 }, a, a), 5, "a segment of no length");
  const bend = [a, b, { x: 10, y: 10 }];
  assert.equal(polylineDistance({ x: 12, y: 8 }, bend), 2);
  assert.equal(polylineDistance({ x: 3, y: 4 }, [a]), 5);
  assert.equal(polylineDistance({ x: 4, y: 5 }, [{ x: 1, y: 1 }]), 5);
});

test("the nearest shape within reach, the first of equals, none beyond", () => {
  const shapes = [
    { key: "left", points: [{ x: 0, y: 0 }, { x: 0, y: 10 }] },
    { key: "right", points: [{ x: 4, y: 0 }, { x: 4, y: 10 }] },
  ];
  const cases = [
    { p: { x: 1, y: 5 }, reach: 10, want: "left" },
    { p: { x: 3, y: 5 }, reach: 10, want: "right" },
    { p: { x: 2, y: 5 }, reach: 10, want: "left" },
    { p: { x: 9, y: 5 }, reach: 5, want: "right" },
    { p: { x: 9.5, y: 5 }, reach: 5, want: null },
    { p: { x: 1, y: 5 }, reach: 0.5, want: null },
  ];
  for (const c of cases) assert.equal(nearestShape(c.p, shapes, c.reach), c.want, JSON.stringify(c));
});

test("thirty-two edges fanning out of one vertex: a point on each, near the vertex, chooses it", () => {
  const shapes = Array.from({ length: 32 }, (_, k) => {
    const angle = (2 * Math.PI * k) / 32;
    return { key: k, points: [{ x: 0, y: 0 }, { x: 300 * Math.cos(angle), y: 300 * Math.sin(angle) }] };
  });
  for (const shape of shapes) {
    const end = shape.points[1];
    const p = { x: end.x / 12, y: end.y / 12 };
    assert.equal(nearestShape(p, shapes, 24), shape.key);
  }
});
