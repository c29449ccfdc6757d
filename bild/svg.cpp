//===- svg.cpp - The drawing of one graph -------------------------------===//
#include "bild/svg.h"

#include "bild/markup.h"
#include "bild/texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eulerkreis::bild {

namespace {

// Colour along the walk: from blue for the first edge to red for the last.
std::string walkColour(std::int32_t order, std::int32_t count) {
  // A walk of one edge would divide by zero here, so its share is 0 and the edge stays blue. With
  // five edges, order 1 gives hue 215, order 3 gives 112.5, rounded to 113, and order 5 gives 10.
  double share = count <= 1 ? 0 : double(order - 1) / double(count - 1);
  auto hue = static_cast<int>(std::lround(215 - 205 * share));
  return "hsl(" + std::to_string(hue) + ", 75%, 40%)";
}

// The line of u-v, straight or along its curve, left open for more
// attributes.
void lineElement(std::string &out, const Layout &layout, std::int32_t u,
                 std::int32_t v) {
  const Point a = layout.at[static_cast<std::size_t>(u)];
  const Point b = layout.at[static_cast<std::size_t>(v)];
  const Route *r = layout.route(u, v);
  // A missing route counts as straight. Both branches stop before the closing "/>", so a caller
  // can still add a stroke and must close the element itself.
  if (r != nullptr && r->bent) {
    out += "<path";
    appendAttribute(out, "class", "strich");
    std::string d;
    // Joins the pieces to "M", start, " Q", control point, " " and end, a quadratic curve. The
    // first element alone spells out std::pair, because the loop's element type is deduced from
    // it.
    for (const auto &[lead, p] :
         {std::pair{"M", a}, {" Q", r->control}, {" ", b}}) {
      d += lead;
      d += coordinate(p.x);
      d += ' ';
      d += coordinate(p.y);
    }
    appendAttribute(out, "d", d);
    return;
  }
  out += "<line";
  appendAttribute(out, "class", "strich");
  appendAttribute(out, "x1", coordinate(a.x));
  appendAttribute(out, "y1", coordinate(a.y));
  appendAttribute(out, "x2", coordinate(b.x));
  appendAttribute(out, "y2", coordinate(b.y));
}

// The point at t of the line u-v as drawn.
Point pointOf(const Layout &layout, std::int32_t u, std::int32_t v,
              double t = 0.5) {
  const Point a = layout.at[static_cast<std::size_t>(u)];
  const Point b = layout.at[static_cast<std::size_t>(v)];
  const Route *r = layout.route(u, v);
  // The same test as in lineElement: if the two differed, numbers and values would stand beside
  // the line instead of on it.
  if (r != nullptr && r->bent)
    return onCurve(a, r->control, b, t);
  // t runs from 0 at u to 1 at v: from (0, 0) to (100, 0), t = 0.3 gives (30, 0).
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// Half the width of a label of `text` at `size` px, as wide as a bold face
// draws it, and half its height.
double halfWidthOf(std::string_view text, double size) {
  return 0.36 * size * double(text.size());
}
double halfHeightOf(double size) { return 0.5 * size; }

// Whether a label of `text` at `size` px centred at `c` meets the circle
// of the vertex at `at`.
bool meetsVertex(Point at, Point c, std::string_view text, double size) {
  const double halfWidth = halfWidthOf(text, size);
  const double halfHeight = halfHeightOf(size);
  const double nx = std::clamp(at.x, c.x - halfWidth, c.x + halfWidth);
  const double ny = std::clamp(at.y, c.y - halfHeight, c.y + halfHeight);
  return std::hypot(nx - at.x, ny - at.y) < kVertexRadius + 2;
}

// Where an entry's value goes: the middle of its line, or farther along if
// another value stands there already (the diagonals of a square cross in
// their middles). In the file, a value wider than its line is short moves
// off the line, square to it, until it keeps clear of the vertices; the
// page's script places the values again, measured.
Point valuePlace(const Layout &layout, const DrawnLine &line,
                 std::string_view text, std::vector<Point> &taken,
                 SvgMode mode) {
  Point at = pointOf(layout, line.u, line.v);
  for (double t : {0.5, 0.3, 0.7, 0.2, 0.8}) {
    at = pointOf(layout, line.u, line.v, t);
    if (std::none_of(taken.begin(), taken.end(), [&](Point q) {
          return std::abs(q.x - at.x) < 30 && std::abs(q.y - at.y) < 16;
        }))
      break;
  }
  if (mode == SvgMode::File) {
    const Point a = layout.at[static_cast<std::size_t>(line.u)];
    const Point b = layout.at[static_cast<std::size_t>(line.v)];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const Point square = length > 0
                             ? Point{(a.y - b.y) / length, (b.x - a.x) / length}
                             : Point{0, 1};
    const auto clear = [&](Point c) {
      return std::none_of(layout.at.begin(), layout.at.end(),
                          [&](Point v) { return meetsVertex(v, c, text, 12); });
    };
    // Either side, the nearer first.
    const Point middle = at;
    for (int away = 1; away <= 500 && !clear(at); ++away)
      for (double side : {1.0, -1.0}) {
        at = {middle.x + side * away * square.x,
              middle.y + side * away * square.y};
        if (clear(at))
          break;
      }
  }
  taken.push_back(at);
  return at;
}

} // namespace

// Stands between the two unnamed namespaces because svg.h declares it for other files; inside one
// of them it would be a different, local function.
void appendText(std::string &out, const char *cls, Point at,
                std::string_view text) {
  out += "<text";
  appendAttribute(out, "class", cls);
  appendAttribute(out, "x", coordinate(at.x));
  appendAttribute(out, "y", coordinate(at.y));
  out += '>';
  appendEscaped(out, text);
  out += "</text>";
}

namespace {

// What the drawing covers: the layout, and in the file every label that
// reaches past it too (a degree of 20 digits is wider than the margin),
// as nothing moves the labels there afterwards.
struct Frame {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;

  void take(Point c, std::string_view text, double size) {
    const double halfWidth = halfWidthOf(text, size) + 2;
    const double halfHeight = halfHeightOf(size) + 2;
    x0 = std::min(x0, c.x - halfWidth);
    y0 = std::min(y0, c.y - halfHeight);
    x1 = std::max(x1, c.x + halfWidth);
    y1 = std::max(y1, c.y + halfHeight);
  }
};

// A label of the drawing, taken into its frame.
void appendLabel(std::string &out, Frame &frame, const char *cls, Point at,
                 std::string_view text, double size) {
  frame.take(at, text, size);
  appendText(out, cls, at, text);
}

void openSvg(std::string &out, const Picture &p, const Frame &frame,
             SvgMode mode) {
  const std::string width = coordinate(frame.x1 - frame.x0);
  const std::string height = coordinate(frame.y1 - frame.y0);
  // The layout's own origin unless a label reaches past its top or left.
  const bool moved = frame.x0 != 0 || frame.y0 != 0;
  const std::string origin =
      moved ? coordinate(frame.x0) + " " + coordinate(frame.y0) : "0 0";
  out += "<svg";
  if (mode == SvgMode::File)
    appendAttribute(out, "xmlns", "http://www.w3.org/2000/svg");
  appendAttribute(out, "class", "zeichnung");
  appendAttribute(out, "viewBox", origin + " " + width + " " + height);
  appendAttribute(out, "width", width);
  appendAttribute(out, "height", height);
  appendAttribute(out, "role", "img");
  out += ">\n";
  out += "<title>";
  appendEscaped(out, text::fill(text::kGraphTitle, {std::to_string(p.number)}));
  out += "</title>\n";
  if (mode == SvgMode::File) {
    out += "<style>";
    out += kDrawingStyle;
    out += "</style>\n";
    out += "<rect";
    if (moved) {
      appendAttribute(out, "x", coordinate(frame.x0));
      appendAttribute(out, "y", coordinate(frame.y0));
    }
    out += R"( width="100%" height="100%" fill="#fff"/>)";
    out += '\n';
  }
}

// An entry other than 0 and 1: a grey line with its value.
void appendEntry(std::string &out, const DrawnLine &line, const Layout &layout,
                 std::vector<Point> &values, SvgMode mode, Frame &frame) {
  out += "<g class=\"eintrag\"";
  appendAttribute(out, "data-u", std::to_string(line.u));
  appendAttribute(out, "data-v", std::to_string(line.v));
  out += '>';
  lineElement(out, layout, line.u, line.v);
  out += "/>";
  const std::string value = std::to_string(line.value);
  appendLabel(out, frame, "wert", valuePlace(layout, line, value, values, mode),
              value, 12);
  out += "</g>\n";
}

// An edge, coloured and numbered by its place in the walk if walked. The
// page's script makes the numbers it shows itself: 1,700 hidden ones would
// cost every new section a layout of their own.
void appendEdge(std::string &out, const Picture &p, const DrawnLine &line,
                const Layout &layout, SvgMode mode) {
  const auto walkedCount = static_cast<std::int32_t>(p.walk.steps.size());
  std::string cls = "kante";
  if (!p.dialogue.walks())
    cls += " ohne";
  else if (line.order == 0)
    cls += " nie";
  else
    cls += " gegangen";
  out += "<g";
  appendAttribute(out, "class", cls);
  appendAttribute(out, "data-u", std::to_string(line.u));
  appendAttribute(out, "data-v", std::to_string(line.v));
  appendAttribute(out, "data-nr", std::to_string(line.order));
  out += '>';
  lineElement(out, layout, line.u, line.v);
  if (line.order != 0)
    appendAttribute(out, "stroke", walkColour(line.order, walkedCount));
  out += "/>";
  if (line.order != 0 && mode == SvgMode::File) {
    const Point mid = pointOf(layout, line.u, line.v);
    const std::string number = std::to_string(line.order);
    out += "<g class=\"nr\"";
    appendAttribute(out, "color", walkColour(line.order, walkedCount));
    out += "><circle";
    appendAttribute(out, "cx", coordinate(mid.x));
    appendAttribute(out, "cy", coordinate(mid.y));
    // Round the number, bold at 11px: some 7.7 units a digit.
    appendAttribute(out, "r",
                    number.size() > 3   ? "16"
                    : number.size() > 2 ? "12"
                                        : "9");
    out += R"( stroke="currentColor"/>)";
    appendText(out, "zahl", mid, number);
    out += "</g>";
  }
  out += "</g>\n";
}

void appendLines(std::string &out, const Picture &p, const Layout &layout,
                 SvgMode mode, Frame &frame) {
  out += "<g class=\"linien\">\n";
  std::vector<Point> values;
  for (const DrawnLine &line : p.lines) {
    if (line.isEdge())
      appendEdge(out, p, line, layout, mode);
    else
      appendEntry(out, line, layout, values, mode, frame);
  }
  out += "</g>\n";
}

void circle(std::string &out, const char *cls, Point at, double r) {
  out += "<circle";
  appendAttribute(out, "class", cls);
  appendAttribute(out, "cx", coordinate(at.x));
  appendAttribute(out, "cy", coordinate(at.y));
  appendAttribute(out, "r", coordinate(r));
  out += "/>";
}

// Where a label of `text` at `size` px beside the vertex at `at` goes in
// the file: from `from` on along `side` until a box around it, as wide as
// a bold face draws it, keeps clear of the vertex's circle and its line. A
// long degree would otherwise cover its vertex. In the page, the script
// places the labels, measured.
Point besideVertex(Point at, Point side, Point from, std::string_view text,
                   double size, SvgMode mode) {
  if (mode != SvgMode::File)
    return from;
  Point c = from;
  for (int step = 0; step < 1000 && meetsVertex(at, c, text, size); ++step) {
    c.x += side.x;
    c.y += side.y;
  }
  return c;
}

void appendVertex(std::string &out, const Picture &p, const Layout &layout,
                  std::int32_t u, SvgMode mode, Frame &frame) {
  const Point at = layout.at[static_cast<std::size_t>(u)];
  const Point side = u < static_cast<std::int32_t>(layout.outward.size())
                         ? layout.outward[static_cast<std::size_t>(u)]
                         : Point{0, 1};
  std::string cls = "knoten";
  if (p.dialogue.oddDegree(u))
    cls += " ungerade";
  const bool start = p.dialogue.walks() && u == p.walk.start;
  const bool end = p.dialogue.walks() && u == p.end;
  if (start)
    cls += " start";
  if (end)
    cls += " ende";
  out += "<g";
  appendAttribute(out, "class", cls);
  appendAttribute(out, "data-knoten", std::to_string(u));
  out += '>';
  circle(out, "ring", at, kVertexRadius + 5);
  circle(out, "rand", at, kVertexRadius);
  appendText(out, "name", at, std::to_string(u));
  const std::string degree = text::fill(
      text::kDegreeMark, {p.dialogue.degreeTexts[static_cast<std::size_t>(u)]});
  appendLabel(out, frame, "grad",
              besideVertex(at, side,
                           {at.x + side.x * (kVertexRadius + 26),
                            at.y + side.y * (kVertexRadius + 10)},
                           degree, 11, mode),
              degree, 11);
  if (start || end) {
    // Opposite the degree below a vertex; on a circle, farther out, away
    // from the lines inside.
    const bool below = layout.engine == "neato";
    const Point away = below ? Point{-side.x, -side.y} : side;
    const std::string_view mark = start && end ? text::kStartAndEndMark
                                  : start      ? text::kStartMark
                                               : text::kEndMark;
    appendLabel(out, frame, "marke",
                besideVertex(at, away,
                             below
                                 ? Point{at.x - side.x * (kVertexRadius + 26),
                                         at.y - side.y * (kVertexRadius + 10)}
                                 : Point{at.x + side.x * (kVertexRadius + 60),
                                         at.y + side.y * (kVertexRadius + 28)},
                             mark, 11, mode),
                mark, 11);
  }
  out += "</g>\n";
}

} // namespace

void appendSvg(std::string &out, const Picture &p, const Layout &layout,
               SvgMode mode) {
  const Frame laidOut{0, 0, layout.width, layout.height};
  Frame frame = laidOut;
  // In the page, the script places the labels and frames the drawing, so
  // the drawing goes straight out; the file's frame is known only once its
  // labels stand.
  std::string body;
  std::string &into = mode == SvgMode::File ? body : out;
  if (mode != SvgMode::File)
    openSvg(out, p, laidOut, mode);
  appendLines(into, p, layout, mode, frame);
  into += "<g class=\"knoten-alle\">\n";
  for (std::int32_t u = 0; u < p.vertexCount(); ++u)
    appendVertex(into, p, layout, u, mode, frame);
  into += "</g>\n</svg>\n";
  if (mode == SvgMode::File) {
    openSvg(out, p, frame, mode);
    out += body;
  }
}

} // namespace eulerkreis::bild
