//===- graph.cpp - Undirected graph with ordered neighbour lists --------===//
#include "graph/graph.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace eulerkreis {
namespace {

// Bit rows cost n^2 / 8 bytes; above this many vertices they are left out.
constexpr std::int32_t kMaxBitRows = 8192;

// How far a scan for a small position walks the slots before the list gets
// its Fenwick tree.
constexpr std::int32_t kScanBudget = 32;

} // namespace

Graph::Graph(std::int64_t vertices)
    : V(static_cast<std::int32_t>(
          std::clamp<std::int64_t>(vertices, 0, kMaxVertices))),
      graph(static_cast<std::size_t>(V)),
      mark_(static_cast<std::size_t>(V)) {
  assert(vertices <= kMaxVertices && "vertex count beyond the Graph's range");
  if (V <= kMaxBitRows) {
    words_ = (static_cast<std::size_t>(V) + 63) / 64;
    adjacent_.assign(words_ * static_cast<std::size_t>(V), 0);
  }
}

void Graph::reserve(std::span<const std::int32_t> degree) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < degree.size() && i < graph.size(); ++i) {
    // Twice the degree leaves room for as many moves to the end as there
    // are entries before a compaction is due.
    graph[i].slots.reserve(2 * static_cast<std::size_t>(degree[i]) + 4);
    total += static_cast<std::size_t>(degree[i]);
  }
  to_.reserve(to_.size() + total);
  slot_.reserve(slot_.size() + total);
  bridge_.reserve(bridge_.size() + total / 2);
}

void Graph::setAdjacent(std::int32_t u, std::int32_t v, bool on) {
  if (words_ == 0)
    return;
  auto bit = [&](std::int32_t a, std::int32_t b) -> std::uint64_t & {
    return adjacent_[static_cast<std::size_t>(a) * words_ +
                     static_cast<std::size_t>(b) / 64];
  };
  std::uint64_t mu = std::uint64_t{1} << (v % 64);
  std::uint64_t mv = std::uint64_t{1} << (u % 64);
  if (on) {
    bit(u, v) |= mu;
    bit(v, u) |= mv;
  } else {
    bit(u, v) &= ~mu;
    bit(v, u) &= ~mv;
  }
}

Graph::Half Graph::newEdge(std::int32_t u, std::int32_t v) {
  auto h = static_cast<Half>(to_.size());
  to_.push_back(v); // h, in the list of u
  to_.push_back(u); // h ^ 1, in the list of v
  slot_.push_back(kEmpty);
  slot_.push_back(kEmpty);
  bridge_.push_back(0);
  return h;
}

void Graph::addEdge(std::int32_t u, std::int32_t v) {
  assert(u != v && u >= 0 && v >= 0 && u < V && v < V && "bad edge");
  // A new edge can join what a bridge separated.
  if (bridgesKnown_) {
    std::fill(bridge_.begin(), bridge_.end(), 0);
    bridgesKnown_ = false;
  }
  Half h = newEdge(u, v);
  append(h);
  append(h ^ 1);
  setAdjacent(u, v, true);
}

Graph::Half Graph::findHalf(std::int32_t u, std::int32_t v) const {
  const List &list = graph[static_cast<std::size_t>(u)];
  for (std::int32_t s = list.head; s < list.used; ++s) {
    Half h = list.slots[static_cast<std::size_t>(s)];
    if (h != kEmpty && to_[static_cast<std::size_t>(h)] == v)
      return h;
  }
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
  const List &list = graph[static_cast<std::size_t>(u)];
  for (std::int32_t s = list.head; s < list.used; ++s) {
    Half h = list.slots[static_cast<std::size_t>(s)];
    if (h != kEmpty)
      out.push_back(to_[static_cast<std::size_t>(h)]);
  }
  return out;
}

std::int64_t Graph::DFSCount(std::int32_t v, std::vector<bool> &visited) const {
  // An explicit stack: a path of thousands of vertices would overflow the
  // call stack. Only the count is used, so the visiting order is free.
  std::vector<std::int32_t> stack{v};
  visited[static_cast<std::size_t>(v)] = true;
  std::int64_t count = 1;
  while (!stack.empty()) {
    std::int32_t x = stack.back();
    stack.pop_back();
    const List &list = graph[static_cast<std::size_t>(x)];
    for (std::int32_t s = list.head; s < list.used; ++s) {
      Half h = list.slots[static_cast<std::size_t>(s)];
      if (h == kEmpty)
        continue;
      auto y = static_cast<std::size_t>(to_[static_cast<std::size_t>(h)]);
      if (visited[y])
        continue;
      visited[y] = true;
      ++count;
      stack.push_back(static_cast<std::int32_t>(y));
    }
  }
  return count;
}

//===----------------------------------------------------------------------===//
// Slot lists
//===----------------------------------------------------------------------===//

void Graph::buildFenwick(List &list) {
  // One-based tree over the slot array, built in linear time.
  std::size_t cap = list.slots.size();
  list.fenwick.assign(cap + 1, 0);
  for (std::size_t i = 1; i <= cap; ++i) {
    list.fenwick[i] += list.slots[i - 1] != kEmpty ? 1 : 0;
    std::size_t parent = i + (i & (~i + 1));
    if (parent <= cap)
      list.fenwick[parent] += list.fenwick[i];
  }
}

namespace {

void fenwickAdd(std::vector<std::int32_t> &tree, std::size_t slot,
                std::int32_t delta) {
  for (std::size_t i = slot + 1; i < tree.size(); i += i & (~i + 1))
    tree[i] += delta;
}

// The slot holding the live entry at position k (0-based).
std::size_t fenwickFind(const std::vector<std::int32_t> &tree, std::int32_t k) {
  std::size_t cap = tree.size() - 1;
  std::size_t pos = 0;
  std::int32_t rest = k + 1;
  for (std::size_t step = std::bit_floor(cap); step != 0; step >>= 1) {
    if (pos + step <= cap && tree[pos + step] < rest) {
      pos += step;
      rest -= tree[pos];
    }
  }
  return pos; // one-based pos + 1 is slot pos
}

} // namespace

void Graph::compact(std::int32_t u, std::size_t capacity) {
  List &list = graph[static_cast<std::size_t>(u)];
  std::int32_t out = 0;
  for (std::int32_t s = list.head; s < list.used; ++s) {
    Half h = list.slots[static_cast<std::size_t>(s)];
    if (h == kEmpty)
      continue;
    list.slots[static_cast<std::size_t>(out)] = h;
    slot_[static_cast<std::size_t>(h)] = out;
    ++out;
  }
  list.slots.resize(capacity, kEmpty);
  std::fill(list.slots.begin() + out, list.slots.end(), kEmpty);
  list.used = out;
  list.head = 0;
  list.fenwick.clear();
}

void Graph::append(Half h) {
  std::int32_t u = owner(h);
  List &list = graph[static_cast<std::size_t>(u)];
  if (static_cast<std::size_t>(list.used) == list.slots.size()) {
    std::size_t cap = list.slots.size();
    // Compact in place while at least half the slots are free after it;
    // otherwise grow, so that compactions stay rare.
    if (list.live * 2 > static_cast<std::int32_t>(cap) || cap < 4)
      cap = std::max<std::size_t>(4, cap * 2);
    compact(u, cap);
  }
  auto s = static_cast<std::size_t>(list.used++);
  list.slots[s] = h;
  slot_[static_cast<std::size_t>(h)] = static_cast<std::int32_t>(s);
  ++list.live;
  if (!list.fenwick.empty())
    fenwickAdd(list.fenwick, s, 1);
}

void Graph::remove(Half h) {
  std::int32_t u = owner(h);
  List &list = graph[static_cast<std::size_t>(u)];
  auto s = static_cast<std::size_t>(slot_[static_cast<std::size_t>(h)]);
  list.slots[s] = kEmpty;
  slot_[static_cast<std::size_t>(h)] = kEmpty;
  --list.live;
  if (!list.fenwick.empty())
    fenwickAdd(list.fenwick, s, -1);
  // Keep scans over the slots proportional to the entries.
  if (list.used >= 64 && list.live * 4 < list.used)
    compact(u, list.slots.size());
}

void Graph::moveToEnd(Half h) {
  remove(h);
  append(h);
}

Graph::Half Graph::entryAt(std::int32_t u, std::int32_t k) {
  List &list = graph[static_cast<std::size_t>(u)];
  assert(k < list.live && "position past the end of the list");
  if (list.fenwick.empty()) {
    std::int32_t s = list.head;
    while (list.slots[static_cast<std::size_t>(s)] == kEmpty)
      ++s;
    list.head = s;
    std::int32_t end = std::min(list.used, s + kScanBudget);
    for (std::int32_t left = k; s < end; ++s) {
      if (list.slots[static_cast<std::size_t>(s)] == kEmpty)
        continue;
      if (left-- == 0)
        return list.slots[static_cast<std::size_t>(s)];
    }
    buildFenwick(list);
  }
  return list.slots[fenwickFind(list.fenwick, k)];
}

//===----------------------------------------------------------------------===//
// Bridge test
//===----------------------------------------------------------------------===//

bool Graph::isBridge(Half h) {
  auto e = static_cast<std::size_t>(h >> 1);
  if (bridge_[e] != 0)
    return true;
  std::int32_t u = owner(h);
  std::int32_t v = to_[static_cast<std::size_t>(h)];
  // A common neighbour closes a cycle through the edge at once; on dense
  // graphs this settles nearly every test.
  if (words_ != 0) {
    const std::uint64_t *ru = &adjacent_[static_cast<std::size_t>(u) * words_];
    const std::uint64_t *rv = &adjacent_[static_cast<std::size_t>(v) * words_];
    for (std::size_t w = 0; w < words_; ++w)
      if ((ru[w] & rv[w]) != 0)
        return false;
  }
  if (!searchSeparates(h))
    return false;
  bridge_[e] = 1;
  bridgesKnown_ = true;
  return true;
}

bool Graph::searchSeparates(Half h) {
  // Two depth-first searches, from u and from v in the graph without the
  // edge, take turns one slot at a time. If they meet, the edge lies on a
  // cycle; if one runs dry first, its side is cut off by the edge. Either
  // way the cost is about twice the smaller of the two.
  std::int32_t u = owner(h);
  std::int32_t v = to_[static_cast<std::size_t>(h)];
  Half skip = h & ~1;
  if (stamp_ >= UINT32_MAX - 2) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 0;
  }
  stamp_ += 2;
  const std::uint32_t a = stamp_;
  const std::uint32_t b = stamp_ + 1;
  mark_[static_cast<std::size_t>(u)] = a;
  mark_[static_cast<std::size_t>(v)] = b;
  sideA_.clear();
  sideB_.clear();
  sideA_.push_back({u, graph[static_cast<std::size_t>(u)].head});
  sideB_.push_back({v, graph[static_cast<std::size_t>(v)].head});

  // One step of one side: looks at one slot. Returns 1 on meeting the other
  // side, -1 when this side has nothing left, 0 otherwise.
  auto step = [&](std::vector<Frame> &side, std::uint32_t mine,
                  std::uint32_t other) -> int {
    if (side.empty())
      return -1;
    Frame &top = side.back();
    const List &list = graph[static_cast<std::size_t>(top.vertex)];
    while (top.next < list.used &&
           list.slots[static_cast<std::size_t>(top.next)] == kEmpty)
      ++top.next;
    if (top.next == list.used) {
      side.pop_back();
      return side.empty() ? -1 : 0;
    }
    Half g = list.slots[static_cast<std::size_t>(top.next++)];
    if ((g & ~1) == skip)
      return 0;
    auto y = static_cast<std::size_t>(to_[static_cast<std::size_t>(g)]);
    if (mark_[y] == other)
      return 1;
    if (mark_[y] == mine)
      return 0;
    mark_[y] = mine;
    side.push_back({static_cast<std::int32_t>(y), graph[y].head});
    return 0;
  };

  for (;;) {
    int r = step(sideA_, a, b);
    if (r != 0)
      return r < 0;
    r = step(sideB_, b, a);
    if (r != 0)
      return r < 0;
  }
}

bool Graph::testNextEdge(Half h) {
  std::int32_t u = owner(h);
  if (graph[static_cast<std::size_t>(u)].live == 1)
    return true;
  bool bridge = isBridge(h);
  // The test takes the edge out and puts it back: it ends up last in both
  // lists, whatever the answer.
  moveToEnd(h);
  moveToEnd(h ^ 1);
  return !bridge;
}

bool Graph::isValidNextEdge(std::int32_t u, std::int32_t v) {
  Half h = findHalf(u, v);
  assert(h != kEmpty && "v is not in the list of u");
  return testNextEdge(h);
}

//===----------------------------------------------------------------------===//
// The walk
//===----------------------------------------------------------------------===//

void Graph::walk(std::int32_t start, TrailSink &out) {
  // Each frame is one nested walk: its vertex and the position its scan has
  // reached. An explicit stack, because the walk nests once per edge taken.
  std::vector<Frame> frames{{start, 0}};
  while (!frames.empty()) {
    Frame &top = frames.back();
    std::int32_t u = top.vertex;
    if (top.next >= graph[static_cast<std::size_t>(u)].live) {
      frames.pop_back();
      continue;
    }
    Half h = entryAt(u, top.next++);
    if (!testNextEdge(h))
      continue;
    std::int32_t v = to_[static_cast<std::size_t>(h)];
    out.edge(u, v);
    remove(h);
    remove(h ^ 1);
    setAdjacent(u, v, false);
    frames.push_back({v, 0});
  }
}

void Graph::printEulerUtil(std::int32_t u, TrailSink &out) {
  if (u < 0 || u >= V)
    return;
  walk(u, out);
}

void Graph::printEulerTour(TrailSink &out) {
  std::int32_t start = 0;
  for (std::int32_t i = 0; i < V; ++i) {
    if (graph[static_cast<std::size_t>(i)].live % 2 != 0) {
      start = i;
      break;
    }
  }
  out.emptyLine();
  printEulerUtil(start, out);
}

} // namespace eulerkreis
