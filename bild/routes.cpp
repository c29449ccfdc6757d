//===- routes.cpp - Lines clear of the vertices they do not end at ------===//
//
// The geometry of a drawing once its vertices stand somewhere: a circle of
// its own, the route of every line, the side where a vertex's degree goes.
// No Graphviz here, so that the page's engine draws with the same code.
//
//===----------------------------------------------------------------------===//
#include "bild/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eulerkreis::bild {
namespace {

// All vertices on one circle in their order, far enough apart for their
// degrees to stand between them.
void placeOnCircle(std::int32_t n, Layout &layout) {
  const double spacing = 4 * kVertexRadius + 6;
  const double radius =
      std::max(3 * kVertexRadius, double(n) * spacing / (2 * std::numbers::pi));
  const double centre = kMargin + radius;
  for (std::int32_t u = 0; u < n; ++u) {
    // From the top, clockwise.
    const double angle = 2 * std::numbers::pi * double(u) / double(n);
    layout.at.push_back(
        {centre + radius * std::sin(angle), centre - radius * std::cos(angle)});
  }
  layout.width = layout.height = 2 * centre;
}

double distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

// The square of the distance from p to the segment from a to b: the
// routes compare distances by the thousand, so the root is drawn once.
double toSegment2(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx);
  const double ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

// The distance from the line u-v, drawn through `control` if bent, to the
// nearest vertex other than u and v; the curve is measured as a polyline
// fine enough to be off by well under a unit at the drawing's sizes. Once
// a vertex is found within `beaten`, the line is no better than one the
// caller has, and that distance is returned without looking further; the
// vertex `hint` (the one that came nearest the caller's last line, in
// `hint` afterwards) is looked at first, as it most often ends the look.
double clearance(const Layout &layout, std::int32_t u, std::int32_t v,
                 bool bent, Point control, double enough, double beaten,
                 std::size_t &hint) {
  constexpr int kPieces = 24;
  const Point a = layout.at[static_cast<std::size_t>(u)];
  const Point b = layout.at[static_cast<std::size_t>(v)];
  Point lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  Point hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  std::array<Point, kPieces + 1> line{a, b};
  std::size_t points = 2;
  if (bent) {
    lo = {std::min(lo.x, control.x), std::min(lo.y, control.y)};
    hi = {std::max(hi.x, control.x), std::max(hi.y, control.y)};
    for (int k = 0; k <= kPieces; ++k)
      line[static_cast<std::size_t>(k)] =
          onCurve(a, control, b, double(k) / kPieces);
    points = kPieces + 1;
  }
  const std::size_t n = layout.at.size();
  double nearest2 = 1e300;
  const double beaten2 = beaten < 0 ? -1 : beaten * beaten;
  const std::size_t first = hint < n ? hint : 0;
  for (std::size_t k = 0; k < n && nearest2 > beaten2; ++k) {
    const std::size_t w = (first + k) % n;
    if (w == static_cast<std::size_t>(u) || w == static_cast<std::size_t>(v))
      continue;
    const Point p = layout.at[w];
    // The curve lies inside the box of its three points.
    if (p.x < lo.x - enough || p.x > hi.x + enough || p.y < lo.y - enough ||
        p.y > hi.y + enough)
      continue;
    for (std::size_t j = 1; j < points; ++j) {
      const double d2 = toSegment2(p, line[j - 1], line[j]);
      if (d2 < nearest2) {
        nearest2 = d2;
        hint = w;
      }
    }
  }
  return std::sqrt(nearest2);
}

// Routes the line u-v: straight if that keeps clear of every other vertex,
// else bent by the smallest control offset that does, trying the side
// towards `middle` first. Returns whether the line keeps clear.
bool route(const Layout &layout, std::int32_t u, std::int32_t v, Point middle,
           Route &r) {
  const Point a = layout.at[static_cast<std::size_t>(u)];
  const Point b = layout.at[static_cast<std::size_t>(v)];
  std::size_t hint = 0;
  const double straight =
      clearance(layout, u, v, false, {}, kLineClearance, -1, hint);
  r = {u, v, false, {}, straight};
  if (r.clearance >= kLineClearance)
    return true;
  const double length = std::max(distance(a, b), 1.0);
  const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Point normal{-(b.y - a.y) / length, (b.x - a.x) / length};
  if (normal.x * (middle.x - mid.x) + normal.y * (middle.y - mid.y) < 0)
    normal = {-normal.x, -normal.y};
  // A quadratic curve reaches half its control offset; up to a bend as
  // deep as the line is long.
  const double step = kVertexRadius;
  const int steps = static_cast<int>(std::ceil(2 * length / step));
  Route best = r;
  for (int k = 1; k <= steps; ++k)
    for (double side : {1.0, -1.0}) {
      const double offset = side * step * k;
      const Point c{mid.x + normal.x * offset, mid.y + normal.y * offset};
      const double clear = clearance(layout, u, v, true, c, kLineClearance,
                                     best.clearance, hint);
      if (clear > best.clearance)
        best = {u, v, true, c, clear};
      if (clear >= kLineClearance) {
        r = best;
        return true;
      }
    }
  // No graph of the tests makes a layout leave a vertex that no bend gets
  // round; what follows from here (the circle instead) stays for the one
  // that would.
  r = best;
  return false;
}

} // namespace

std::size_t routeAll(const Matrix &a, Layout &layout, const Layout *before) {
  layout.routes.clear();
  Point middle{layout.width / 2, layout.height / 2};
  const bool same = before != nullptr && before->at == layout.at &&
                    before->width == layout.width &&
                    before->height == layout.height;
  std::size_t blocked = 0;
  for (std::int32_t u = 0; u < a.size(); ++u)
    for (std::int32_t v = u + 1; v < a.size(); ++v)
      if (a.at(u, v) != 0) {
        const Route *known = same ? before->route(u, v) : nullptr;
        Route r;
        if (known != nullptr)
          r = *known;
        else
          route(layout, u, v, middle, r);
        if (r.clearance < kLineClearance)
          ++blocked;
        layout.routes.push_back(r);
      }
  return blocked;
}

void pointOutward(Layout &layout, bool circle) {
  layout.outward.clear();
  const Point middle{layout.width / 2, layout.height / 2};
  for (const Point p : layout.at) {
    const double d = distance(p, middle);
    layout.outward.push_back(
        circle && d > 0 ? Point{(p.x - middle.x) / d, (p.y - middle.y) / d}
                        : Point{0, 1});
  }
}

Point onCurve(Point a, Point c, Point b, double t) {
  const double s = 1 - t;
  return {s * s * a.x + 2 * s * t * c.x + t * t * b.x,
          s * s * a.y + 2 * s * t * c.y + t * t * b.y};
}

const Route *Layout::route(std::int32_t u, std::int32_t v) const {
  auto it = std::lower_bound(
      routes.begin(), routes.end(), std::pair{u, v},
      [](const Route &r, std::pair<std::int32_t, std::int32_t> key) {
        return std::pair{r.u, r.v} < key;
      });
  return it != routes.end() && it->u == u && it->v == v ? &*it : nullptr;
}

// Lays `a` out on one circle of its own.
void layOutOnCircle(const Matrix &a, Layout &layout) {
  layout.engine = "kreis";
  layout.at.clear();
  layout.edgesGiven = 0;
  placeOnCircle(a.size(), layout);
  routeAll(a, layout);
  pointOutward(layout, true);
}

void layOutAt(const Matrix &a, std::vector<Point> at, Layout &layout,
              const Layout *before) {
  layout = {};
  layout.engine = "eigen";
  double right = 0;
  double bottom = 0;
  for (const Point p : at) {
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  layout.at = std::move(at);
  layout.width = right + kMargin;
  layout.height = bottom + kMargin;
  routeAll(a, layout, before);
  pointOutward(layout, false);
}

} // namespace eulerkreis::bild
