// Which edge a pointer means: the nearest of a few drawn lines, each given
// as points along it. Plain numbers in and out, so that the choice of an
// edge among thirty at one vertex is tested without a browser.

/** @typedef {{ x: number, y: number }} Point */

/**
 * The distance from p to the segment a-b.
 * @param {Point} p
 * @param {Point} a
 * @param {Point} b
 */
export function segmentDistance(p, a, b) {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length2 = dx * dx + dy * dy;
  const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/**
 * The distance from p to a line drawn through `points` in order.
 * @param {Point} p
 * @param {Point[]} points
 */
export function polylineDistance(p, points) {
  if (points.length === 1) return Math.hypot(p.x - points[0].x, p.y - points[0].y);
  let best = Infinity;
  for (let k = 1; k < points.length; k += 1)
    best = Math.min(best, segmentDistance(p, points[k - 1], points[k]));
  return best;
}

/**
 * The key of the shape nearest to p, if it lies within `reach`; the first
 * of equally near ones.
 * @template K
 * @param {Point} p
 * @param {Array<{ key: K, points: Point[] }>} shapes
 * @param {number} reach
 * @returns {K | null}
 */
export function nearestShape(p, shapes, reach) {
  /** @type {K | null} */
  let key = null;
  let best = reach;
  for (const shape of shapes) {
    const d = polylineDistance(p, shape.points);
    if (d < best || (d === best && key === null)) {
      best = d;
      key = shape.key;
    }
  }
  return key;
}
