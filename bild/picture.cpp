//===- picture.cpp - What one drawing shows -----------------------------===//
#include "bild/picture.h"

#include "dialogue/texts.h"

#include <algorithm>

namespace eulerkreis::bild {
namespace {

// The vertices joined to `from` by edges (entries equal to 1).
std::vector<bool> reachable(const Matrix &a, std::int32_t from) {
  std::vector<bool> seen(static_cast<std::size_t>(a.size()));
  if (a.size() == 0)
    return seen;
  std::vector<std::int32_t> todo{from};
  seen[static_cast<std::size_t>(from)] = true;
  while (!todo.empty()) {
    std::int32_t u = todo.back();
    todo.pop_back();
    for (std::int32_t v = 0; v < a.size(); ++v)
      if (a.at(u, v) == 1 && !seen[static_cast<std::size_t>(v)]) {
        seen[static_cast<std::size_t>(v)] = true;
        todo.push_back(v);
      }
  }
  return seen;
}

// The vertices with an odd number of edges (entries equal to 1), where the
// walk may start or get stuck. Not the same as an odd degree: the verdict
// counts every entry at its value.
std::vector<std::int32_t> oddEdgeVertices(const Matrix &a) {
  std::vector<std::int32_t> odd;
  for (std::int32_t u = 0; u < a.size(); ++u) {
    std::int32_t edges = 0;
    for (std::int32_t v = 0; v < a.size(); ++v)
      edges += a.at(u, v) == 1 ? 1 : 0;
    if (edges % 2 != 0)
      odd.push_back(u);
  }
  return odd;
}

// "a", "a und b", "a, b und c".
template <class Item, class Name>
std::string listed(const std::vector<Item> &items, Name name) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k != 0)
      text += k + 1 == items.size() ? text::kListAnd : text::kListComma;
    text += name(items[k]);
  }
  return text;
}

// Gives each walked edge its place in the walk and finds where it ends.
void markWalk(Picture &p) {
  p.end = p.walk.start;
  for (std::size_t k = 0; k < p.walk.steps.size(); ++k) {
    const Move m = p.walk.steps[k].taken;
    p.end = m.v;
    for (DrawnLine &line : p.lines)
      if (line.isEdge() && line.u == std::min(m.u, m.v) &&
          line.v == std::max(m.u, m.v))
        line.order = static_cast<std::int32_t>(k + 1);
  }
}

// The edges never walked: apart from the start, or left behind near it.
struct Unwalked {
  std::vector<DrawnLine> apart;
  std::vector<DrawnLine> leftBehind;
};

Unwalked unwalked(const Picture &p) {
  const std::vector<bool> near = reachable(p.a, p.walk.start);
  Unwalked u;
  for (const DrawnLine &line : p.lines) {
    if (!line.isEdge() || line.order != 0)
      continue;
    (near[static_cast<std::size_t>(line.u)] ? u.leftBehind : u.apart)
        .push_back(line);
  }
  return u;
}

std::string str(std::int64_t value) { return std::to_string(value); }

// The notes on a walked graph.
void writeWalkNotes(Picture &p) {
  const std::vector<std::int32_t> odd = oddEdgeVertices(p.a);
  p.startNote = odd.empty()
                    ? std::string(text::kStartAtZero)
                    : text::fill(text::kStartAtOdd, {str(p.walk.start)});
  const Unwalked u = unwalked(p);
  if (!u.apart.empty())
    p.notes.push_back(text::fill(
        text::kApartFromStart,
        {text::fill(u.apart.size() == 1 ? text::kOneEdgeLies : text::kEdgesLie,
                    {listEdges(u.apart)}),
         str(p.walk.start)}));
  if (!u.leftBehind.empty())
    p.notes.push_back(
        text::fill(text::kLeftBehind,
                   {text::fill(u.leftBehind.size() == 1 ? text::kOneEdgeStays
                                                        : text::kEdgesStay,
                               {listEdges(u.leftBehind)}),
                    str(static_cast<std::int64_t>(odd.size())),
                    listed(odd, [](std::int32_t v) { return str(v); })}));
  if (!u.apart.empty() || !u.leftBehind.empty())
    p.notes.emplace_back(text::kBothByTheRules);
}

void writeNotes(Picture &p) {
  const bool others =
      std::any_of(p.lines.begin(), p.lines.end(),
                  [](const DrawnLine &l) { return !l.isEdge(); });
  if (others)
    p.notes.emplace_back(text::kOtherEntries);
  if (p.a.size() == 0) {
    p.startNote = text::kNoVertices;
    return;
  }
  if (!p.dialogue.walks()) {
    p.notes.emplace_back(text::kNoTrail);
    return;
  }
  writeWalkNotes(p);
}

} // namespace

std::int32_t Picture::edgeCount() const {
  return static_cast<std::int32_t>(
      std::count_if(lines.begin(), lines.end(),
                    [](const DrawnLine &l) { return l.isEdge(); }));
}

std::string listEdges(const std::vector<DrawnLine> &lines) {
  return listed(lines, [](const DrawnLine &l) {
    return text::fill(text::kEdgeName, {str(l.u), str(l.v)});
  });
}

Picture makePicture(Pass pass, std::int32_t number) {
  Picture p;
  p.number = number;
  p.a = std::move(pass.a);
  p.dialogue = dialogueLines(p.a);
  for (std::int32_t u = 0; u < p.a.size(); ++u)
    for (std::int32_t v = u + 1; v < p.a.size(); ++v)
      if (p.a.at(u, v) != 0)
        p.lines.push_back({u, v, p.a.at(u, v), 0});
  if (p.dialogue.walks() && p.a.size() > 0) {
    p.walk = walkTrail(p.a);
    markWalk(p);
  }
  writeNotes(p);
  return p;
}

} // namespace eulerkreis::bild
