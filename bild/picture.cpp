//===- picture.cpp - What one drawing shows -----------------------------===//
#include "bild/picture.h"

#include "bild/texts.h"

#include <algorithm>

namespace eulerkreis::bild {
namespace {

// The vertices joined to `from`, a vertex of `a`, by edges (entries equal
// to 1).
std::vector<bool> reachable(const Matrix &a, std::int32_t from) {
  std::vector<bool> seen(static_cast<std::size_t>(a.size()));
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
  // Filled in ascending order, as oddDegreeVertices and verdictAgrees fill theirs, so that the
  // lists can be compared with ==.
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
    // The separator goes before its item: with three items, k = 1 adds kListComma and k = 2, the
    // last, adds kListAnd. A single item gets none, and an empty list gives an empty string.
    if (k != 0)
      text += k + 1 == items.size() ? text::kListAnd : text::kListComma;
    text += name(items[k]);
  }
  return text;
}

// Gives each walked edge its place in the walk and finds where it ends.
void markWalk(Picture &p) {
  // A walk without steps ends where it starts.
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
  [[nodiscard]] bool empty() const {
    return apart.empty() && leftBehind.empty();
  }
};

// Needs markWalk to have run, since an order of 0 is what tells an unwalked edge. Nearness is
// judged on the whole matrix, not on what the walk left over, so an edge counts as left behind if
// the start was connected to it before the walk began.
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

// The sentences on the edges the walk leaves, if any.
void writeUnwalked(Picture &p, std::vector<std::string> &out) {
  const Unwalked u = unwalked(p);
  if (!u.apart.empty())
    out.push_back(text::fill(
        text::kApartFromStart,
        {text::fill(u.apart.size() == 1 ? text::kOneEdgeLies : text::kEdgesLie,
                    {listEdges(u.apart)}),
         str(p.walk.start)}));
  if (!u.leftBehind.empty())
    out.push_back(text::fill(
        text::kLeftBehind,
        {text::fill(u.leftBehind.size() == 1 ? text::kOneEdgeStays
                                             : text::kEdgesStay,
                    {listEdges(u.leftBehind)}),
         str(static_cast<std::int64_t>(p.truth.oddEdges.size())),
         listed(p.truth.oddEdges, [](std::int32_t v) { return str(v); })}));
  if (!u.empty())
    out.emplace_back(text::kBothByTheRules);
}

std::string edgesOf(std::int32_t count) {
  return count == 1 ? std::string(text::kOneEdge)
                    : text::fill(text::kEdges, {str(count)});
}

std::string_view verdictWord(VerdictKind kind) {
  switch (kind) {
  case VerdictKind::Circuit:
    return text::kVerdictCircuit;
  case VerdictKind::Path:
    return text::kVerdictPath;
  case VerdictKind::Neither:
    break;
  }
  return text::kVerdictNeither;
}

std::string whatIsTrue(const Truth &t) {
  const auto odd = [&t](std::size_t k) { return str(t.oddEdges[k]); };
  switch (t.kind) {
  case Truth::Kind::NoEdges:
    return std::string(text::kTruthNoEdges);
  case Truth::Kind::Circuit:
    return std::string(text::kTruthCircuit);
  case Truth::Kind::Path:
    // Reading two entries stays in range because truthOf sets Path only when oddEdges holds
    // exactly two vertices.
    return text::fill(text::kTruthPath, {odd(0), odd(1), odd(0), odd(1)});
  case Truth::Kind::Parts:
    return text::fill(t.oddEdges.empty() ? text::kTruthPartsEven
                                         : text::kTruthParts,
                      {str(t.parts)});
  case Truth::Kind::ManyOdd:
    break;
  }
  return text::fill(
      text::kTruthManyOdd,
      {str(static_cast<std::int64_t>(t.oddEdges.size())),
       listed(t.oddEdges, [](std::int32_t v) { return str(v); })});
}

std::vector<std::int32_t> oddDegreeVertices(const Picture &p) {
  std::vector<std::int32_t> odd;
  for (std::int32_t u = 0; u < p.vertexCount(); ++u)
    if (p.dialogue.oddDegree(u))
      odd.push_back(u);
  return odd;
}

// The first vertex with a negative entry whose degree is not its edge
// count, or -1.
std::int32_t negativeExample(const Picture &p) {
  for (std::int32_t u = 0; u < p.vertexCount(); ++u) {
    bool negative = false;
    for (std::int32_t v = 0; v < p.vertexCount(); ++v)
      negative = negative || p.a.at(u, v) < 0;
    // Degrees count entries at their value, so entries 1, 1 and -1 give degree 1 against two edges
    // and qualify, while 2 and -2 give 0 against 0 and are passed over.
    if (negative && p.dialogue.degrees[static_cast<std::size_t>(u)] !=
                        p.truth.edges[static_cast<std::size_t>(u)])
      return u;
  }
  return -1;
}

// Where the verdict and the edges disagree: the verdict's rule, what is
// true, why they differ, and what the walk leaves.
void writeTruthNotes(Picture &p) {
  std::vector<std::string> &out = p.truthNotes;
  const Verdict &verdict = p.dialogue.verdict;
  out.push_back(text::fill(
      text::kTruthRule,
      {verdict.anzahl == 0
           ? std::string(text::kTruthNoOddDegree)
           : text::fill(text::kTruthOddDegrees, {str(verdict.anzahl)}),
       verdictWord(verdict.kind)}));
  out.push_back(text::fill(text::kTruthIs, {whatIsTrue(p.truth)}));
  // The lists are compared, not their sizes, as equally many odd vertices may still be different
  // ones. Entries 1 and 3 at one vertex make an even degree of 4 but a single edge, so that vertex
  // is in oddEdges alone.
  if (p.truth.oddEdges != oddDegreeVertices(p)) {
    out.emplace_back(text::kTruthOtherEntries);
    if (const std::int32_t u = negativeExample(p); u >= 0)
      out.push_back(text::fill(
          text::kTruthNegative,
          {str(u), p.dialogue.degreeTexts[static_cast<std::size_t>(u)],
           edgesOf(p.truth.edges[static_cast<std::size_t>(u)])}));
  }
  if (!p.dialogue.walks() && (p.truth.kind == Truth::Kind::Circuit ||
                              p.truth.kind == Truth::Kind::Path))
    out.emplace_back(text::kTruthNoWalk);
  // Without a walk, each edge still has order 0, and writeUnwalked would report them all as left
  // by a walk that never took place.
  if (p.steps())
    writeUnwalked(p, out);
}

void writeStartNote(Picture &p) {
  if (p.truth.oddEdges.empty()) {
    p.startNote = text::kStartAtZero;
    return;
  }
  p.startNote = text::fill(text::kStartAtOdd, {str(p.walk.start)});
  // An odd edge count can go with an even degree, as with entries 1 and 3 (one edge, degree 4).
  // The added sentence then shows the degree, which would otherwise seem to contradict the note.
  if (!p.dialogue.oddDegree(p.walk.start)) {
    const std::string degree = text::fill(
        text::kStartDegreeEven,
        {p.dialogue.degreeTexts[static_cast<std::size_t>(p.walk.start)]});
    p.startNote.push_back(' ');
    p.startNote.append(degree);
  }
}

void writeNotes(Picture &p) {
  const bool others =
      std::any_of(p.lines.begin(), p.lines.end(),
                  [](const DrawnLine &l) { return !l.isEdge(); });
  if (others)
    p.notes.emplace_back(text::kOtherEntries);
  // Tested before the verdict, because dialogue.walks() alone does not rule out a graph without
  // vertices; steps() checks the size for the same reason. Such a graph gets no truth notes.
  if (p.a.size() == 0) {
    p.startNote = text::kNoVertices;
    return;
  }
  // Even a right verdict leaves edges unwalked where the start has none
  // of them (vertex 0 alone, a cycle elsewhere).
  if (!verdictAgrees(p.truth, p.dialogue) ||
      (p.steps() && !unwalked(p).empty()))
    writeTruthNotes(p);
  // startNote stays empty here, because makePicture has not filled p.walk.
  if (!p.dialogue.walks()) {
    p.notes.emplace_back(text::kNoTrail);
    return;
  }
  writeStartNote(p);
}

} // namespace

Truth truthOf(const Matrix &a) {
  Truth t;
  const auto n = static_cast<std::size_t>(a.size());
  t.edges.assign(n, 0);
  for (std::int32_t u = 0; u < a.size(); ++u)
    for (std::int32_t v = 0; v < a.size(); ++v)
      t.edges[static_cast<std::size_t>(u)] += a.at(u, v) == 1 ? 1 : 0;
  t.oddEdges = oddEdgeVertices(a);
  std::vector<bool> seen(n);
  // Each vertex that has edges and was not reached before opens a new part, and all it reaches is
  // then marked. With edges 0 - 1 and 3 - 4 on five vertices, 0 opens a part, 1 is seen, 2 is
  // skipped as isolated and 3 opens the second, so parts is 2.
  for (std::int32_t u = 0; u < a.size(); ++u) {
    if (seen[static_cast<std::size_t>(u)] ||
        t.edges[static_cast<std::size_t>(u)] == 0)
      continue;
    ++t.parts;
    const std::vector<bool> part = reachable(a, u);
    for (std::size_t x = 0; x < n; ++x)
      seen[x] = seen[x] || part[x];
  }
  // The parts are tested before the odd counts, since edges in two parts can also have no odd
  // vertex or just two and would pass for a circuit or a path. The last branch means four or more,
  // because the number of odd vertices in an undirected graph is even.
  if (t.parts == 0)
    t.kind = Truth::Kind::NoEdges;
  else if (t.parts > 1)
    t.kind = Truth::Kind::Parts;
  else if (t.oddEdges.empty())
    t.kind = Truth::Kind::Circuit;
  else if (t.oddEdges.size() == 2)
    t.kind = Truth::Kind::Path;
  else
    t.kind = Truth::Kind::ManyOdd;
  return t;
}

bool verdictAgrees(const Truth &truth, const DialogueLines &dialogue) {
  switch (dialogue.verdict.kind) {
  case VerdictKind::Circuit:
    return truth.kind == Truth::Kind::Circuit ||
           truth.kind == Truth::Kind::NoEdges;
  case VerdictKind::Path: {
    if (truth.kind != Truth::Kind::Path)
      return false;
    // Two odd vertices on both sides are not enough: a verdict with odd degrees at 0 and 1
    // disagrees with edges whose odd counts are at 2 and 3.
    std::vector<std::int32_t> odd;
    for (std::size_t u = 0; u < dialogue.degrees.size(); ++u)
      if (dialogue.oddDegree(static_cast<std::int32_t>(u)))
        odd.push_back(static_cast<std::int32_t>(u));
    return odd == truth.oddEdges;
  }
  case VerdictKind::Neither:
    break;
  }
  return truth.kind != Truth::Kind::Circuit && truth.kind != Truth::Kind::Path;
}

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
  // Only entries above the diagonal are read, so each pair gives at most one line, with u < v as
  // markWalk expects. The order starts at 0, never walked.
  for (std::int32_t u = 0; u < p.a.size(); ++u)
    for (std::int32_t v = u + 1; v < p.a.size(); ++v)
      if (p.a.at(u, v) != 0)
        p.lines.push_back({u, v, p.a.at(u, v), 0});
  p.truth = truthOf(p.a);
  // The same condition as Picture::steps(), which the notes use to decide whether the walk and the
  // orders can be relied on; the two must stay in step.
  if (p.dialogue.walks() && p.a.size() > 0) {
    p.walk = walkTrail(p.a);
    markWalk(p);
  }
  // Must come last: the notes read the truth, the lines and the orders set by markWalk.
  writeNotes(p);
  return p;
}

} // namespace eulerkreis::bild
