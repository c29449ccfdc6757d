//===- picture.cpp - What one drawing shows -----------------------------===//
#include "bild/picture.h"

namespace eulerkreis::bild {
namespace {

std::string edgeName(std::int32_t u, std::int32_t v) {
  return std::to_string(u) + " - " + std::to_string(v);
}

// The vertices joined to `from` by edges (entries equal to 1).
std::vector<bool> reachable(const TypedMatrix &a, std::int32_t from) {
  std::vector<bool> seen(static_cast<std::size_t>(a.n));
  if (a.n == 0)
    return seen;
  std::vector<std::int32_t> todo{from};
  seen[static_cast<std::size_t>(from)] = true;
  while (!todo.empty()) {
    std::int32_t u = todo.back();
    todo.pop_back();
    for (std::int32_t v = 0; v < a.n; ++v)
      if (a.at(u, v) == 1 && !seen[static_cast<std::size_t>(v)]) {
        seen[static_cast<std::size_t>(v)] = true;
        todo.push_back(v);
      }
  }
  return seen;
}

std::string listVertices(const std::vector<std::int32_t> &vertices) {
  std::string text;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    if (k != 0)
      text += k + 1 == vertices.size() ? " und " : ", ";
    text += std::to_string(vertices[k]);
  }
  return text;
}

} // namespace

std::int32_t Picture::edgeCount() const {
  std::int32_t count = 0;
  for (const DrawnLine &line : lines)
    count += line.isEdge() ? 1 : 0;
  return count;
}

std::string listEdges(const std::vector<DrawnLine> &lines) {
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k != 0)
      text += k + 1 == lines.size() ? " und " : ", ";
    text += edgeName(lines[k].u, lines[k].v);
  }
  return text;
}

Picture makePicture(const Pass &pass, std::int32_t number) {
  Picture p;
  p.number = number;
  p.a = pass.a;
  const TypedMatrix &a = p.a;
  p.dialogue = dialogueLines(a);
  p.walks = p.dialogue.anzahl == 0 || p.dialogue.anzahl == 2;

  bool others = false;
  for (std::int32_t u = 0; u < a.n; ++u)
    for (std::int32_t v = u + 1; v < a.n; ++v)
      if (a.at(u, v) != 0) {
        p.lines.push_back({u, v, a.at(u, v), 0});
        others = others || a.at(u, v) != 1;
      }
  std::vector<std::int32_t> oddVertices;
  for (std::int32_t u = 0; u < a.n; ++u) {
    std::int32_t edges = 0;
    for (std::int32_t v = 0; v < a.n; ++v)
      edges += a.at(u, v) == 1 ? 1 : 0;
    p.oddList.push_back(edges % 2 != 0);
    if (edges % 2 != 0)
      oddVertices.push_back(u);
  }

  if (others)
    p.notes.emplace_back(
        "Einträge außer 0 und 1 (grau gestrichelt, mit ihrem Wert) zählen "
        "in den Graden mit, sind aber keine Kanten des Kantenzugs.");
  if (a.n == 0) {
    p.startNote = "Der Graph hat keine Knoten.";
    return p;
  }
  if (!p.walks) {
    p.notes.emplace_back("Bei diesem Urteil schreibt der Dialog keinen "
                         "Kantenzug; keine Kante wird gegangen.");
    return p;
  }

  p.walk = walkTrail(a);
  p.end = p.walk.start;
  for (std::size_t k = 0; k < p.walk.steps.size(); ++k) {
    Move m = p.walk.steps[k].taken;
    p.end = m.v;
    for (DrawnLine &line : p.lines)
      if (line.isEdge() && line.u == std::min(m.u, m.v) &&
          line.v == std::max(m.u, m.v))
        line.order = static_cast<std::int32_t>(k + 1);
  }
  p.startNote =
      oddVertices.empty()
          ? "Start am Knoten 0: kein Knoten hat ungerade viele Kanten."
          : "Start am Knoten " + std::to_string(p.walk.start) +
                ", dem kleinsten Knoten mit ungerade vielen Kanten.";

  std::vector<bool> near = reachable(a, p.walk.start);
  std::vector<DrawnLine> apart;
  std::vector<DrawnLine> leftBehind;
  for (const DrawnLine &line : p.lines) {
    if (!line.isEdge() || line.order != 0)
      continue;
    if (near[static_cast<std::size_t>(line.u)])
      leftBehind.push_back(line);
    else
      apart.push_back(line);
  }
  if (!apart.empty())
    p.notes.emplace_back(
        (apart.size() == 1 ? "Die Kante " + listEdges(apart) + " liegt"
                           : "Die Kanten " + listEdges(apart) + " liegen") +
        " in einem anderen Teil des Graphen als der Startknoten " +
        std::to_string(p.walk.start) +
        ". Das Urteil prüft den Zusammenhang nicht, der Kantenzug "
        "erreicht sie nie: darum nicht gegangen.");
  if (!leftBehind.empty())
    p.notes.emplace_back(
        (leftBehind.size() == 1
             ? "Die Kante " + listEdges(leftBehind) + " bleibt"
             : "Die Kanten " + listEdges(leftBehind) + " bleiben") +
        " liegen, obwohl sie mit dem Startknoten zusammenhängen: " +
        std::to_string(oddVertices.size()) + " Knoten (" +
        listVertices(oddVertices) +
        ") haben ungerade viele Kanten, weil Einträge außer 0 und 1 nicht "
        "als Kanten zählen. So bleibt die Regel stecken, bevor alle Kanten "
        "gegangen sind.");
  if (!apart.empty() || !leftBehind.empty())
    p.notes.emplace_back(
        "Beides folgt den Regeln: das Urteil sieht nur auf die Parität der "
        "Grade, der Kantenzug nur auf die Kanten, die er erreicht.");
  return p;
}

} // namespace eulerkreis::bild
