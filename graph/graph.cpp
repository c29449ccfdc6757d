//===- graph.cpp - Undirected graph with ordered neighbour lists --------===//
#include "graph/graph.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace eulerkreis {
namespace {

// Bit rows cost n^2 / 8 bytes; above this many vertices they are left out.
constexpr std::int32_t kMaxBitRows = 8192;

// How far a scan for a position walks the slots before the list gets its
// Fenwick tree.
constexpr std::int32_t kScanBudget = 32;

std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i); }

} // namespace

Graph::Graph(std::int64_t vertices)
    : V(static_cast<std::int32_t>(
          std::clamp<std::int64_t>(vertices, 0, kMaxVertices))),
      graph(index(V)), mark_(index(V)) {
  assert(vertices <= kMaxVertices && "vertex count beyond the Graph's range");
  if (V <= kMaxBitRows) {
    words_ = (index(V) + 63) / 64;
    adjacent_.assign(words_ * index(V), 0);
  }
}

void Graph::reserve(std::span<const std::int32_t> degree) {
  std::size_t halves = 0;
  std::size_t slots = 0;
  // Room for the moves of rejected tests: a full list compacts in place as
  // long as an eighth of its room comes free, which this leaves even at
  // the full degree, so that only new edges make a list grow.
  auto room = [](std::int32_t d) { return d + d / 4 + 4; };
  for (std::size_t i = 0; i < degree.size() && i < graph.size(); ++i) {
    halves += index(degree[i]);
    slots += index(room(degree[i]));
  }
  pool_.reserve(pool_.size() + slots);
  half_.reserve(half_.size() + halves);
  bridge_.reserve(bridge_.size() + halves / 2);
  for (std::size_t i = 0; i < degree.size() && i < graph.size(); ++i)
    if (graph[i].cap < room(degree[i]))
      compact(static_cast<std::int32_t>(i), room(degree[i]));
}

void Graph::setAdjacent(std::int32_t u, std::int32_t v, bool on) {
  if (words_ == 0)
    return;
  std::uint64_t &uv = adjacent_[index(u) * words_ + index(v) / 64];
  std::uint64_t &vu = adjacent_[index(v) * words_ + index(u) / 64];
  std::uint64_t mu = std::uint64_t{1} << (v % 64);
  std::uint64_t mv = std::uint64_t{1} << (u % 64);
  if (on) {
    uv |= mu;
    vu |= mv;
  } else {
    uv &= ~mu;
    vu &= ~mv;
  }
}

void Graph::makeRoom(std::int32_t u) {
  // Compact in place while an eighth of the room comes free, so that a
  // compaction is paid for by as many appends; otherwise grow. Growing
  // moves the list to the end of the pool, which may move the pool.
  const List &list = graph[index(u)];
  std::int32_t cap = list.cap;
  if (list.live > cap - std::max(1, cap / 8) || cap < 4)
    cap = std::max(4, cap * 2);
  compact(u, cap);
}

// Inlined: building a graph appends twice per edge.
[[gnu::always_inline]] inline void Graph::append(Half h) {
  std::int32_t u = owner(h);
  List &list = graph[index(u)];
  if (list.used == list.cap)
    makeRoom(u);
  std::int32_t s = list.used++;
  slots(list)[s] = h;
  half_[index(h)].slot = s;
  ++list.live;
  if (list.counted)
    fenwickAdd(list, s, 1);
}

void Graph::addEdge(std::int32_t u, std::int32_t v) {
  assert(u != v && u >= 0 && v >= 0 && u < V && v < V && "bad edge");
  // A new edge can join what a bridge separated.
  if (bridgesKnown_) {
    std::fill(bridge_.begin(), bridge_.end(), 0);
    bridgesKnown_ = false;
  }
  auto h = static_cast<Half>(half_.size());
  half_.push_back({v, kEmpty}); // h, in the list of u
  half_.push_back({u, kEmpty}); // h ^ 1, in the list of v
  bridge_.push_back(0);
  append(h);
  append(h ^ 1);
  setAdjacent(u, v, true);
}

Graph::Half Graph::findHalf(std::int32_t u, std::int32_t v) const {
  const List &list = graph[index(u)];
  const Half *s = slots(list);
  for (std::int32_t i = list.head; i < list.used; ++i)
    if (s[i] != kEmpty && half_[index(s[i])].to == v)
      return s[i];
  return kEmpty;
}

void Graph::rmvEdge(std::int32_t u, std::int32_t v) {
  if (u < 0 || u >= V)
    return;
  Half h = findHalf(u, v);
  if (h == kEmpty)
    return;
  remove(h);
  remove(h ^ 1);
  setAdjacent(u, v, false);
}

std::vector<std::int32_t> Graph::neighbours(std::int32_t u) const {
  std::vector<std::int32_t> out;
  const List &list = graph[index(u)];
  const Half *s = slots(list);
  for (std::int32_t i = list.head; i < list.used; ++i)
    if (s[i] != kEmpty)
      out.push_back(half_[index(s[i])].to);
  return out;
}

std::int64_t Graph::DFSCount(std::int32_t v, std::vector<bool> &visited) const {
  // An explicit stack: a path of thousands of vertices would overflow the
  // call stack. Only the count is used, so the visiting order is free.
  std::vector<std::int32_t> stack{v};
  visited[index(v)] = true;
  std::int64_t count = 1;
  while (!stack.empty()) {
    const List &list = graph[index(stack.back())];
    stack.pop_back();
    const Half *s = slots(list);
    for (std::int32_t i = list.head; i < list.used; ++i) {
      if (s[i] == kEmpty)
        continue;
      std::int32_t y = half_[index(s[i])].to;
      if (visited[index(y)])
        continue;
      visited[index(y)] = true;
      ++count;
      stack.push_back(y);
    }
  }
  return count;
}

//===----------------------------------------------------------------------===//
// Slot lists
//===----------------------------------------------------------------------===//

void Graph::buildFenwick(List &list) {
  // Built in linear time: each node passes its sum on to its parent.
  if (fenwick_.size() < pool_.size())
    fenwick_.resize(pool_.size());
  const Half *s = slots(list);
  std::int32_t *tree = fenwick_.data() + list.base - 1; // one-based
  for (std::int32_t i = 1; i <= list.cap; ++i)
    tree[i] = 0;
  for (std::int32_t i = 1; i <= list.cap; ++i) {
    tree[i] += s[i - 1] != kEmpty ? 1 : 0;
    std::int32_t parent = i + (i & -i);
    if (parent <= list.cap)
      tree[parent] += tree[i];
  }
  list.counted = true;
}

void Graph::fenwickAdd(const List &list, std::int32_t slot,
                       std::int32_t delta) {
  std::int32_t *tree = fenwick_.data() + list.base - 1;
  for (std::int32_t i = slot + 1; i <= list.cap; i += i & -i)
    tree[i] += delta;
}

std::int32_t Graph::fenwickFind(const List &list, std::int32_t k) const {
  const std::int32_t *tree = fenwick_.data() + list.base - 1;
  std::int32_t pos = 0;
  std::int32_t rest = k + 1;
  auto top = std::bit_floor(static_cast<std::uint32_t>(list.cap));
  for (auto step = static_cast<std::int32_t>(top); step != 0; step >>= 1) {
    if (pos + step <= list.cap && tree[pos + step] < rest) {
      pos += step;
      rest -= tree[pos];
    }
  }
  return pos; // the tree is one-based, so this is the zero-based slot
}

void Graph::compact(std::int32_t u, std::int32_t capacity) {
  List &list = graph[index(u)];
  if (capacity > list.cap) {
    // Move to fresh room at the end of the pool; the old room stays unused.
    auto base = static_cast<std::int64_t>(pool_.size());
    pool_.resize(pool_.size() + index(capacity), kEmpty);
    const Half *from = slots(list);
    Half *to = pool_.data() + base;
    std::int32_t out = 0;
    for (std::int32_t i = list.head; i < list.used; ++i) {
      if (from[i] == kEmpty)
        continue;
      to[out] = from[i];
      half_[index(from[i])].slot = out++;
    }
    list.base = base;
    list.cap = capacity;
    list.used = out;
  } else {
    Half *s = slots(list);
    std::int32_t out = 0;
    for (std::int32_t i = list.head; i < list.used; ++i) {
      if (s[i] == kEmpty)
        continue;
      s[out] = s[i];
      half_[index(s[out])].slot = out;
      ++out;
    }
    std::fill(s + out, s + list.used, kEmpty);
    list.used = out;
  }
  list.head = 0;
  list.counted = false;
}

void Graph::remove(Half h) {
  std::int32_t u = owner(h);
  List &list = graph[index(u)];
  std::int32_t s = half_[index(h)].slot;
  slots(list)[s] = kEmpty;
  half_[index(h)].slot = kEmpty;
  --list.live;
  if (list.counted)
    fenwickAdd(list, s, -1);
  // Keep scans over the slots proportional to the entries.
  if (list.used >= 64 && list.live * 4 < list.used)
    compact(u, list.cap);
}

void Graph::moveToEnd(Half h) {
  remove(h);
  append(h);
}

Graph::Half Graph::entryAt(std::int32_t u, std::int32_t k) {
  List &list = graph[index(u)];
  assert(k < list.live && "position past the end of the list");
  const Half *s = slots(list);
  if (!list.counted) {
    std::int32_t i = list.head;
    while (s[i] == kEmpty)
      ++i;
    list.head = i;
    std::int32_t end = std::min(list.used, i + kScanBudget);
    for (std::int32_t left = k; i < end; ++i) {
      if (s[i] != kEmpty && left-- == 0)
        return s[i];
    }
    buildFenwick(list);
  }
  return s[fenwickFind(list, k)];
}

//===----------------------------------------------------------------------===//
// Bridge test
//===----------------------------------------------------------------------===//

bool Graph::isBridge(Half h) {
  std::int32_t u = owner(h);
  std::int32_t v = half_[index(h)].to;
  // A common neighbour closes a cycle through the edge at once; on dense
  // graphs this settles nearly every test.
  if (words_ != 0) {
    const std::uint64_t *ru = &adjacent_[index(u) * words_];
    const std::uint64_t *rv = &adjacent_[index(v) * words_];
    for (std::size_t w = 0; w < words_; ++w)
      if ((ru[w] & rv[w]) != 0)
        return false;
  }
  // Only now the remembered bridges: an edge with a common neighbour is
  // none, and the check above needs no access to this edge's own data.
  auto e = index(h >> 1);
  if (bridge_[e] != 0)
    return true;
  if (!searchSeparates(h))
    return false;
  bridge_[e] = 1;
  bridgesKnown_ = true;
  return true;
}

std::uint32_t Graph::newMarks() {
  // Marks from earlier searches hold smaller stamps and so read as unset;
  // only when the stamps run out is the array cleared.
  if (stamp_ >= UINT32_MAX - 2) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 0;
  }
  stamp_ += 2;
  return stamp_;
}

bool Graph::searchSeparates(Half h) {
  // Two breadth-first searches, from u and from v in the graph without the
  // edge, take turns one slot at a time. If they meet, the edge lies on a
  // cycle; if one runs dry first, its side is cut off by the edge. Either
  // way the cost is about twice the smaller of the two. Breadth first,
  // because the cycle through an edge is mostly short (a square on a grid),
  // and depth-first searches wander far from it before they meet.
  std::int32_t u = owner(h);
  std::int32_t v = half_[index(h)].to;
  Half skip = h & ~1;
  const std::uint32_t a = newMarks();
  const std::uint32_t b = a + 1;
  mark_[index(u)] = a;
  mark_[index(v)] = b;
  sideA_.clear();
  sideB_.clear();
  sideA_.push_back({u, graph[index(u)].head});
  sideB_.push_back({v, graph[index(v)].head});
  std::size_t frontA = 0;
  std::size_t frontB = 0;

  // One step of one side: looks at one slot of the vertex at the front of
  // its queue. Returns 1 on meeting the other side, -1 when this side has
  // nothing left, 0 otherwise.
  auto step = [&](std::vector<Frame> &side, std::size_t &front,
                  std::uint32_t mine, std::uint32_t other) -> int {
    Frame &at = side[front];
    const List &list = graph[index(at.vertex)];
    const Half *s = slots(list);
    while (at.next < list.used && s[at.next] == kEmpty)
      ++at.next;
    if (at.next == list.used)
      return ++front == side.size() ? -1 : 0;
    Half g = s[at.next++];
    if ((g & ~1) == skip)
      return 0;
    std::int32_t y = half_[index(g)].to;
    if (mark_[index(y)] == other)
      return 1;
    if (mark_[index(y)] == mine)
      return 0;
    mark_[index(y)] = mine;
    side.push_back({y, graph[index(y)].head});
    return 0;
  };

  for (;;) {
    int r = step(sideA_, frontA, a, b);
    if (r != 0)
      return r < 0;
    r = step(sideB_, frontB, b, a);
    if (r != 0)
      return r < 0;
  }
}

bool Graph::rejectNextEdge(Half h, WalkVisitor &out) {
  // The walk removes an accepted edge at once, which leaves both lists as
  // they would be after its move to the end, so only a rejection moves it.
  if (graph[index(owner(h))].live == 1 || !isBridge(h))
    return false;
  moveToEnd(h);
  moveToEnd(h ^ 1);
  out.refused(owner(h), half_[index(h)].to);
  return true;
}

bool Graph::isValidNextEdge(std::int32_t u, std::int32_t v) {
  Half h = findHalf(u, v);
  assert(h != kEmpty && "v is not in the list of u");
  if (graph[index(u)].live == 1)
    return true;
  bool bridge = isBridge(h);
  // The test takes the edge out and puts it back: it ends up last in both
  // lists, whatever the answer.
  moveToEnd(h);
  moveToEnd(h ^ 1);
  return !bridge;
}

//===----------------------------------------------------------------------===//
// The walk
//===----------------------------------------------------------------------===//

bool Graph::fewOddLists(std::int32_t start) {
  std::int32_t odd = 0;
  for (const List &list : graph)
    odd += list.live % 2;
  if (odd <= 2)
    return true;
  // Counts the odd lists in the start's connected part, up to three.
  const std::uint32_t mine = newMarks();
  std::vector<std::int32_t> stack{start};
  mark_[index(start)] = mine;
  odd = 0;
  while (!stack.empty()) {
    const List &list = graph[index(stack.back())];
    stack.pop_back();
    odd += list.live % 2;
    if (odd > 2)
      return false;
    const Half *s = slots(list);
    for (std::int32_t i = list.head; i < list.used; ++i) {
      if (s[i] == kEmpty)
        continue;
      std::int32_t y = half_[index(s[i])].to;
      if (mark_[index(y)] == mine)
        continue;
      mark_[index(y)] = mine;
      stack.push_back(y);
    }
  }
  return true;
}

std::int32_t Graph::takeEdge(Half h, WalkVisitor &out) {
  std::int32_t u = owner(h);
  std::int32_t v = half_[index(h)].to;
  out.walked(u, v);
  remove(h);
  remove(h ^ 1);
  setAdjacent(u, v, false);
  return v;
}

void Graph::walkSingleTrail(std::int32_t start, WalkVisitor &out) {
  // With at most two odd lists in its part, the walk never stalls: it takes
  // every edge of the part in one trail, so when the innermost nested walk
  // ends, every list it passed is empty and the outer scans end at once.
  // Their frames need not be kept.
  std::int32_t u = start;
  for (;;) {
    std::int32_t k = 0;
    Half taken = kEmpty;
    while (k < graph[index(u)].live) {
      Half h = entryAt(u, k++);
      if (!rejectNextEdge(h, out)) {
        taken = h;
        break;
      }
    }
    if (taken == kEmpty)
      return;
    u = takeEdge(taken, out);
  }
}

void Graph::walk(std::int32_t start, WalkVisitor &out) {
  // Each frame is one nested walk: its vertex and the position its scan has
  // reached. An explicit stack, because the walk nests once per edge taken.
  BigVector<Frame> frames;
  frames.reserve(half_.size() / 2 + 1);
  frames.push_back({start, 0});
  while (!frames.empty()) {
    Frame &top = frames.back();
    std::int32_t u = top.vertex;
    if (top.next >= graph[index(u)].live) {
      frames.pop_back();
      continue;
    }
    Half h = entryAt(u, top.next++);
    if (rejectNextEdge(h, out))
      continue;
    frames.push_back({takeEdge(h, out), 0});
  }
}

void Graph::printEulerUtil(std::int32_t u, WalkVisitor &out) {
  if (u < 0 || u >= V)
    return;
  if (fewOddLists(u))
    walkSingleTrail(u, out);
  else
    walk(u, out);
}

std::int32_t Graph::tourStart() const {
  for (std::int32_t i = 0; i < V; ++i) {
    if (graph[index(i)].live % 2 != 0)
      return i;
  }
  return 0;
}

void Graph::printEulerTour(WalkVisitor &out) {
  printEulerUtil(tourStart(), out);
}

} // namespace eulerkreis
