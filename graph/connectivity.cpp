//===- connectivity.cpp - Which vertices stay joined as edges go --------===//
#include "graph/connectivity.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace eulerkreis {
namespace {

std::size_t index(std::int64_t i) { return static_cast<std::size_t>(i); }

} // namespace

Connectivity::Connectivity(std::int32_t vertices)
    : V(std::max(0, vertices)), vertexNodes_(V + V / 2),
      maxLevels_(static_cast<std::int32_t>(std::bit_width(
          static_cast<std::uint32_t>(std::max(1, vertexNodes_))))) {}

void Connectivity::clear() {
  levels_.clear();
  level_.clear();
  record_.clear();
  place_.clear();
  pairs_.clear();
  freeRecords_.clear();
  standInBase_ = 0;
  standInTo_.clear();
}

Connectivity::Level &Connectivity::level(std::int32_t i) {
  assert(i < maxLevels_ && "a level beyond log2 n");
  while (static_cast<std::int32_t>(levels_.size()) <= i) {
    Level &l = levels_.emplace_back();
    l.node.resize(index(vertexNodes_));
    for (Node &x : l.node)
      x.vertices = 1;
    l.nonForest.resize(index(vertexNodes_));
  }
  work_.largestLevel =
      std::max(work_.largestLevel, static_cast<std::uint64_t>(i));
  return levels_[index(i)];
}

//===----------------------------------------------------------------------===//
// Splay trees over Euler tours
//===----------------------------------------------------------------------===//

void Connectivity::update(Level &l, std::int32_t x) {
  Node &n = l.node[index(x)];
  n.vertices = x < vertexNodes_ ? 1 : 0;
  n.all = n.own;
  for (std::int32_t c : {n.left, n.right}) {
    if (c < 0)
      continue;
    n.vertices += l.node[index(c)].vertices;
    n.all |= l.node[index(c)].all;
  }
}

void Connectivity::rotate(Level &l, std::int32_t x) {
  ++work_.rotations;
  Node &nx = l.node[index(x)];
  const std::int32_t y = nx.parent;
  Node &ny = l.node[index(y)];
  const std::int32_t z = ny.parent;
  if (ny.left == x) {
    ny.left = nx.right;
    if (nx.right >= 0)
      l.node[index(nx.right)].parent = y;
    nx.right = y;
  } else {
    ny.right = nx.left;
    if (nx.left >= 0)
      l.node[index(nx.left)].parent = y;
    nx.left = y;
  }
  ny.parent = x;
  nx.parent = z;
  if (z >= 0) {
    Node &nz = l.node[index(z)];
    (nz.left == y ? nz.left : nz.right) = x;
  }
  update(l, y);
  update(l, x);
}

void Connectivity::splay(Level &l, std::int32_t x) {
  ++work_.splays;
  while (l.node[index(x)].parent >= 0) {
    const std::int32_t y = l.node[index(x)].parent;
    const std::int32_t z = l.node[index(y)].parent;
    if (z >= 0) {
      const bool straight =
          (l.node[index(z)].left == y) == (l.node[index(y)].left == x);
      rotate(l, straight ? y : x);
    }
    rotate(l, x);
  }
}

std::int32_t Connectivity::join(Level &l, std::int32_t a, std::int32_t b) {
  // The tour of a, then that of b; both roots, either may be empty (-1).
  if (a < 0)
    return b;
  if (b < 0)
    return a;
  ++work_.joins;
  std::int32_t m = a;
  while (l.node[index(m)].right >= 0)
    m = l.node[index(m)].right;
  splay(l, m);
  l.node[index(m)].right = b;
  l.node[index(b)].parent = m;
  update(l, m);
  return m;
}

std::int32_t Connectivity::reroot(Level &l, std::int32_t x) {
  // The tour of x's tree made to start at x: what stood before x goes
  // behind the rest.
  splay(l, x);
  const std::int32_t before = l.node[index(x)].left;
  if (before < 0)
    return x;
  l.node[index(x)].left = -1;
  l.node[index(before)].parent = -1;
  update(l, x);
  return join(l, x, before);
}

bool Connectivity::joined(Level &l, std::int32_t u, std::int32_t v) {
  // After both splays v is its tree's root; u has a parent exactly when
  // it lies in the same tree.
  if (u == v)
    return true;
  splay(l, u);
  splay(l, v);
  return l.node[index(u)].parent >= 0;
}

std::int32_t Connectivity::treeVertices(Level &l, std::int32_t x) {
  splay(l, x);
  return l.node[index(x)].vertices;
}

std::int32_t Connectivity::findFlag(Level &l, std::int32_t x,
                                    std::uint8_t bit) {
  // A node of x's tree whose own flags hold `bit`, -1 if none; the way
  // down is paid for by splaying the node found.
  splay(l, x);
  if ((l.node[index(x)].all & bit) == 0)
    return -1;
  std::int32_t y = x;
  while ((l.node[index(y)].own & bit) == 0) {
    const std::int32_t left = l.node[index(y)].left;
    y = left >= 0 && (l.node[index(left)].all & bit) != 0
            ? left
            : l.node[index(y)].right;
  }
  splay(l, y);
  return y;
}

void Connectivity::setOwn(Level &l, std::int32_t x, std::uint8_t bit, bool on) {
  splay(l, x);
  Node &n = l.node[index(x)];
  n.own = on ? n.own | bit : n.own & ~bit;
  update(l, x);
}

std::int32_t Connectivity::newPair(Level &l, Half h) {
  std::int32_t k = 0;
  if (l.freePairs.empty()) {
    k = static_cast<std::int32_t>(l.arcHalf.size());
    l.arcHalf.push_back(h);
    l.node.resize(l.node.size() + 2);
  } else {
    k = l.freePairs.back();
    l.freePairs.pop_back();
    l.arcHalf[index(k)] = h;
  }
  const std::int32_t a = vertexNodes_ + 2 * k;
  for (std::int32_t x : {a, a + 1})
    l.node[index(x)] = Node{};
  return k;
}

void Connectivity::link(std::int32_t i, Half h) {
  // Tours A from u and B from v become A, u-v, B, v-u.
  Level &l = level(i);
  const std::int32_t k = newPair(l, h);
  pairAt(record_[index(h / 2)], i) = k;
  const std::int32_t a = vertexNodes_ + 2 * k;
  std::int32_t t = join(l, reroot(l, ownerOf(h)), a);
  t = join(l, t, reroot(l, toOf(h)));
  join(l, t, a + 1);
}

std::pair<std::int32_t, std::int32_t>
Connectivity::splitAround(Level &l, std::int32_t x) {
  splay(l, x);
  const std::int32_t left = l.node[index(x)].left;
  const std::int32_t right = l.node[index(x)].right;
  for (std::int32_t c : {left, right})
    if (c >= 0)
      l.node[index(c)].parent = -1;
  return {left, right};
}

void Connectivity::cut(std::int32_t i, std::int32_t pair) {
  // The tour X, a, M, b, Y (or with b first) becomes M and X, Y.
  Level &l = levels_[index(i)];
  const std::int32_t a = vertexNodes_ + 2 * pair;
  const std::int32_t b = a + 1;
  const auto [before, after] = splitAround(l, a);
  std::int32_t top = b;
  while (l.node[index(top)].parent >= 0)
    top = l.node[index(top)].parent;
  const auto [x, y] = splitAround(l, b);
  if (top == before)
    join(l, x, after);
  else
    join(l, before, y);
  l.node[index(a)] = Node{};
  l.node[index(b)] = Node{};
  l.freePairs.push_back(pair);
}

//===----------------------------------------------------------------------===//
// Edges and levels
//===----------------------------------------------------------------------===//

void Connectivity::addNonForest(Half h, std::int32_t i) {
  Level &l = level(i);
  for (Half g : {h, h ^ 1}) {
    std::vector<Half> &list = l.nonForest[index(ownerOf(g))];
    place_[index(g)] = static_cast<std::int32_t>(list.size());
    list.push_back(g);
    if (list.size() == 1)
      setOwn(l, ownerOf(g), kListBit, true);
  }
  level_[index(h / 2)] = static_cast<std::uint8_t>(i);
  record_[index(h / 2)] = kNonForest;
}

void Connectivity::removeNonForest(Half h, std::int32_t i) {
  Level &l = levels_[index(i)];
  for (Half g : {h, h ^ 1}) {
    std::vector<Half> &list = l.nonForest[index(ownerOf(g))];
    const Half last = list.back();
    list[index(place_[index(g)])] = last;
    place_[index(last)] = place_[index(g)];
    list.pop_back();
    if (list.empty())
      setOwn(l, ownerOf(g), kListBit, false);
  }
  record_[index(h / 2)] = kAbsent;
}

std::int32_t Connectivity::newRecord() {
  if (!freeRecords_.empty()) {
    const std::int32_t r = freeRecords_.back();
    freeRecords_.pop_back();
    return r;
  }
  const auto r = static_cast<std::int32_t>(pairs_.size() / index(maxLevels_));
  pairs_.resize(pairs_.size() + index(maxLevels_));
  return r;
}

void Connectivity::makeForest(Half h, std::int32_t top) {
  record_[index(h / 2)] = newRecord();
  level_[index(h / 2)] = static_cast<std::uint8_t>(top);
  for (std::int32_t i = 0; i <= top; ++i)
    link(i, h);
  Level &l = levels_[index(top)];
  setOwn(l, vertexNodes_ + 2 * pairAt(record_[index(h / 2)], top), kForestBit,
         true);
}

void Connectivity::build(const OrderedLists &lists,
                         const std::vector<std::uint64_t> &leftOut,
                         const std::vector<std::int32_t> *core,
                         const std::vector<bool> *innerOnly) {
  clear();
  lists_ = &lists;
  ++work_.builds;
  const std::size_t edges = lists.halves() / 2;
  // Room behind the lists' edges for n stand-ins.
  standInBase_ = static_cast<Half>(2 * edges);
  level_.resize(edges + index(V));
  record_.assign(edges + index(V), kAbsent);
  place_.resize(2 * (edges + index(V)));
  // Room for every level at once, so that a level made later moves none.
  levels_.reserve(index(maxLevels_));
  Level &l = level(0);
  auto out = [&](std::int32_t x, Half g) {
    if (core != nullptr) {
      const std::int32_t c = (*core)[index(x)];
      if (c >= 0 && c == (*core)[index(lists.to(g))])
        return true;
    }
    auto e = index(g / 2);
    return e / 64 < leftOut.size() && (leftOut[e / 64] >> (e % 64) & 1) != 0;
  };
  auto read = [&](std::int32_t x) {
    return innerOnly == nullptr || !(*innerOnly)[index(x)];
  };
  // A breadth-first forest; its tours are built a node at a time, each
  // new node the root with the tour so far on its left (as the splay
  // bound allows: log2 of the tree's nodes of potential each).
  std::vector<std::int32_t> parentHalf(index(V), -1);
  std::vector<bool> seen(index(V));
  std::vector<std::int32_t> queue;
  std::vector<std::int32_t> childStart(index(V) + 1);
  std::vector<Half> children;
  for (std::int32_t r = 0; r < V; ++r) {
    if (seen[index(r)])
      continue;
    seen[index(r)] = true;
    queue.assign(1, r);
    for (std::size_t q = 0; q < queue.size(); ++q) {
      if (!read(queue[q]))
        continue;
      for (Half g : lists.slots(queue[q])) {
        if (g == OrderedLists::kNone || out(queue[q], g) ||
            seen[index(lists.to(g))])
          continue;
        seen[index(lists.to(g))] = true;
        parentHalf[index(lists.to(g))] = g;
        queue.push_back(lists.to(g));
      }
    }
  }
  for (std::int32_t x = 0; x < V; ++x)
    if (parentHalf[index(x)] >= 0)
      ++childStart[index(ownerOf(parentHalf[index(x)])) + 1];
  for (std::size_t x = 0; x < index(V); ++x)
    childStart[x + 1] += childStart[x];
  children.resize(index(childStart[index(V)]));
  {
    std::vector<std::int32_t> fill(childStart.begin(), childStart.end() - 1);
    for (std::int32_t x = 0; x < V; ++x) {
      Half g = parentHalf[index(x)];
      if (g >= 0)
        children[index(fill[index(ownerOf(g))]++)] = g;
    }
  }
  // Each tree's tour by an explicit stack of (vertex, next child): a path
  // of thousands of vertices would overflow the call stack.
  struct Frame {
    std::int32_t vertex, next;
  };
  std::vector<Frame> stack;
  auto append = [&](std::int32_t &root, std::int32_t x) {
    if (root >= 0) {
      ++work_.joins;
      l.node[index(x)].left = root;
      l.node[index(root)].parent = x;
    }
    update(l, x);
    root = x;
  };
  for (std::int32_t r = 0; r < V; ++r) {
    if (parentHalf[index(r)] >= 0)
      continue;
    std::int32_t root = -1;
    append(root, r);
    stack.assign(1, {r, childStart[index(r)]});
    while (!stack.empty()) {
      Frame &f = stack.back();
      if (f.next == childStart[index(f.vertex) + 1]) {
        stack.pop_back();
        if (!stack.empty()) {
          Half g = children[index(stack.back().next - 1)];
          const std::int32_t rec = record_[index(g / 2)];
          append(root, vertexNodes_ + 2 * pairAt(rec, 0) + 1);
        }
        continue;
      }
      Half g = children[index(f.next++)];
      ++work_.inserts;
      record_[index(g / 2)] = newRecord();
      level_[index(g / 2)] = 0;
      const std::int32_t k = newPair(l, g);
      pairAt(record_[index(g / 2)], 0) = k;
      l.node[index(vertexNodes_ + 2 * k)].own = kForestBit;
      append(root, vertexNodes_ + 2 * k);
      append(root, toOf(g));
      stack.push_back({toOf(g), childStart[index(toOf(g))]});
    }
  }
  // The lists of level 0 get their exact room first: on a graph of
  // millions of edges, growth by doubling would cost a third more.
  for (std::int32_t x = 0; x < V; ++x) {
    if (!read(x))
      continue;
    std::size_t count = 0;
    for (Half g : lists.slots(x))
      if (g != OrderedLists::kNone && !out(x, g) &&
          record_[index(g / 2)] == kAbsent)
        ++count;
    l.nonForest[index(x)].reserve(count);
  }
  for (std::int32_t x = 0; x < V; ++x) {
    if (!read(x))
      continue;
    for (Half g : lists.slots(x))
      if (g != OrderedLists::kNone && g % 2 == 0 && !out(x, g) &&
          record_[index(g / 2)] == kAbsent) {
        ++work_.inserts;
        addNonForest(g, 0);
      }
  }
}

bool Connectivity::erase(Half h) {
  ++work_.erases;
  const auto e = index(h / 2);
  const std::int32_t top = level_[e];
  if (record_[e] == kNonForest) {
    removeNonForest(h, top);
    return true;
  }
  assert(record_[e] >= 0 && "an edge the forest does not hold");
  ++work_.cuts;
  const std::int32_t rec = record_[e];
  for (std::int32_t i = 0; i <= top; ++i)
    cut(i, pairAt(rec, i));
  record_[e] = kAbsent;
  freeRecords_.push_back(rec);
  const std::int32_t u = ownerOf(h);
  const std::int32_t v = toOf(h);
  for (std::int32_t i = top; i >= 0; --i) {
    Level &l = levels_[index(i)];
    const bool uSmaller = treeVertices(l, u) <= treeVertices(l, v);
    const std::int32_t small = uSmaller ? u : v;
    const std::int32_t other = uSmaller ? v : u;
    // The smaller side's forest edges of this level go up one: its tree
    // has at most half the vertices of the tree it came from.
    for (std::int32_t y = findFlag(l, small, kForestBit); y >= 0;
         y = findFlag(levels_[index(i)], small, kForestBit)) {
      Level &here = levels_[index(i)];
      const Half g = here.arcHalf[index((y - vertexNodes_) / 2)];
      setOwn(here, y, kForestBit, false);
      ++work_.raises;
      level_[index(g / 2)] = static_cast<std::uint8_t>(i + 1);
      link(i + 1, g);
      Level &up = levels_[index(i + 1)];
      const std::int32_t rg = record_[index(g / 2)];
      setOwn(up, vertexNodes_ + 2 * pairAt(rg, i + 1), kForestBit, true);
    }
    // Its non-forest edges of this level: one reaching the other side
    // joins them again; one that does not goes up one.
    for (std::int32_t x = findFlag(levels_[index(i)], small, kListBit); x >= 0;
         x = findFlag(levels_[index(i)], small, kListBit)) {
      while (!levels_[index(i)].nonForest[index(x)].empty()) {
        const Half g = levels_[index(i)].nonForest[index(x)].back();
        const bool across = joined(levels_[index(i)], toOf(g), other);
        removeNonForest(g, i);
        if (across) {
          makeForest(g, i);
          return true;
        }
        ++work_.raises;
        addNonForest(g, i + 1);
      }
    }
  }
  return false;
}

void Connectivity::restoreJoined(Half h) {
  ++work_.inserts;
  addNonForest(h & ~1, 0);
}

Connectivity::Half Connectivity::addStandIn(std::int32_t a, std::int32_t b) {
  const auto h = static_cast<Half>(standInBase_ + std::ssize(standInTo_));
  assert(index(h / 2) < record_.size() && "more stand-ins than vertices");
  standInTo_.push_back(b);
  standInTo_.push_back(a);
  ++work_.inserts;
  ++work_.standIns;
  if (joined(levels_[0], a, b))
    addNonForest(h, 0);
  else
    makeForest(h, 0);
  return h;
}

} // namespace eulerkreis
