//===- ordered_lists.cpp - One ordered neighbour list per vertex --------===//
#include "graph/ordered_lists.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace eulerkreis {
namespace {

// How far a scan for a position walks the slots before the list gets its
// position tree.
constexpr std::int32_t kScanBudget = 32;

std::int32_t words(std::int32_t slots) { return (slots + 63) / 64; }

// The position of the r-th set bit of x (r from 0), x holding more than r.
std::int32_t selectBit(std::uint64_t x, std::int32_t r) {
  for (int byte = 0;; byte += 8) {
    auto here = std::popcount((x >> byte) & 0xffu);
    if (r < here) {
      std::uint64_t rest = x >> byte;
      for (; r > 0; --r)
        rest &= rest - 1;
      return byte + std::countr_zero(rest);
    }
    r -= here;
  }
}

} // namespace

OrderedLists::OrderedLists(std::int32_t vertices)
    : lists_(index(std::max(0, vertices))) {}

void OrderedLists::reserve(std::span<const std::int32_t> degree) {
  // Room for the moves of rejected tests: a full list compacts in place as
  // long as an eighth of its room is holes, which this leaves even at the
  // full degree (d <= room - room / 8), so that only new edges make a list
  // grow, and the pool is never copied.
  auto room = [](std::int32_t d) { return d + d / 7 + 8; };
  std::size_t halves = 0;
  std::size_t slots = 0;
  for (std::size_t i = 0; i < degree.size() && i < lists_.size(); ++i) {
    halves += index(degree[i]);
    slots += index(room(degree[i]));
  }
  pool_.reserve(pool_.size() + slots);
  half_.reserve(half_.size() + halves);
  for (std::size_t i = 0; i < degree.size() && i < lists_.size(); ++i)
    if (lists_[i].cap < room(degree[i]))
      compact(static_cast<std::int32_t>(i), room(degree[i]));
}

void OrderedLists::makeRoom(std::int32_t u) {
  // Compact in place while an eighth of the room comes free, so that a
  // compaction is paid for by as many appends; otherwise grow.
  const List &list = lists_[index(u)];
  std::int32_t cap = list.cap;
  if (list.live > cap - std::max(1, cap / 8) || cap < 4)
    cap = std::max(4, cap * 2);
  compact(u, cap);
}

// Inlined: building a graph appends twice per edge.
[[gnu::always_inline]] inline void OrderedLists::append(Half h) {
  std::int32_t u = owner(h);
  List &list = lists_[index(u)];
  if (list.used == list.cap)
    makeRoom(u);
  std::int32_t s = list.used++;
  pool_[index(list.base + s)] = h;
  half_[index(h)].slot = s;
  ++list.live;
  if (list.posBase >= 0)
    countSlot(list, s, true);
}

OrderedLists::Half OrderedLists::join(std::int32_t u, std::int32_t v) {
  auto h = static_cast<Half>(half_.size());
  half_.push_back({v, -1}); // h, in the list of u
  half_.push_back({u, -1}); // h ^ 1, in the list of v
  append(h);
  append(h ^ 1);
  return h;
}

void OrderedLists::remove(Half h) {
  std::int32_t u = owner(h);
  List &list = lists_[index(u)];
  std::int32_t s = half_[index(h)].slot;
  pool_[index(list.base + s)] = kNone;
  half_[index(h)].slot = -1;
  --list.live;
  if (list.posBase >= 0)
    countSlot(list, s, false);
  // Keep scans over the slots proportional to the entries.
  if (list.used >= 64 && list.live * 4 < list.used)
    compact(u, list.cap);
}

void OrderedLists::moveToEnd(Half h) {
  // Already last (an only entry, say): the order stays, and no slot is
  // spent.
  const List &list = lists_[index(owner(h))];
  if (half_[index(h)].slot == list.used - 1)
    return;
  remove(h);
  append(h);
}

OrderedLists::Half OrderedLists::find(std::int32_t u, std::int32_t v) const {
  for (Half h : slots(u))
    if (h != kNone && to(h) == v)
      return h;
  return kNone;
}

std::vector<std::int32_t> OrderedLists::neighbours(std::int32_t u) const {
  std::vector<std::int32_t> out;
  for (Half h : slots(u))
    if (h != kNone)
      out.push_back(to(h));
  return out;
}

void OrderedLists::compact(std::int32_t u, std::int32_t capacity) {
  List &list = lists_[index(u)];
  if (capacity > list.cap) {
    // Fresh room at the end of the pool; the old room stays unused.
    auto base = static_cast<std::int64_t>(pool_.size());
    pool_.resize(pool_.size() + index(capacity), kNone);
    std::int32_t out = 0;
    for (std::int32_t i = list.head; i < list.used; ++i) {
      Half h = pool_[index(list.base + i)];
      if (h == kNone)
        continue;
      pool_[index(base + out)] = h;
      half_[index(h)].slot = out++;
    }
    list.base = base;
    room_ += capacity - list.cap;
    list.cap = capacity;
    list.used = out;
    list.posBase = -1; // its size changed: made anew when needed
  } else {
    Half *s = pool_.data() + list.base;
    std::int32_t out = 0;
    for (std::int32_t i = list.head; i < list.used; ++i) {
      if (s[i] == kNone)
        continue;
      s[out] = s[i];
      half_[index(s[out])].slot = out;
      ++out;
    }
    std::fill(s + out, s + list.used, kNone);
    list.used = out;
  }
  list.head = 0;
  ++list.shape;
  if (list.posBase >= 0)
    buildPositions(list);
}

OrderedLists::Half OrderedLists::after(std::int32_t u, Place at,
                                       std::int32_t count) const {
  const List &list = lists_[index(u)];
  if (at.shape != list.shape)
    return kNone;
  const Half *s = pool_.data() + list.base;
  const std::int32_t end = std::min(list.used, at.slot + 1 + kScanBudget);
  for (std::int32_t i = at.slot + 1; i < end; ++i) {
    if (s[i] != kNone && --count == 0)
      return s[i];
  }
  return kNone;
}

void OrderedLists::buildPositions(List &list) {
  std::int32_t n = words(list.cap);
  if (list.posBase < 0) {
    list.posBase = static_cast<std::int64_t>(bits_.size());
    bits_.resize(bits_.size() + index(n));
    tree_.resize(bits_.size());
  }
  std::uint64_t *bits = bits_.data() + list.posBase;
  std::int32_t *tree = tree_.data() + list.posBase - 1; // one-based
  std::fill(bits, bits + n, 0);
  const Half *s = pool_.data() + list.base;
  for (std::int32_t i = 0; i < list.used; ++i)
    if (s[i] != kNone)
      bits[i / 64] |= std::uint64_t{1} << (i % 64);
  // Built in linear time: each node passes its sum on to its parent.
  for (std::int32_t i = 1; i <= n; ++i)
    tree[i] = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    tree[i] += std::popcount(bits[i - 1]);
    std::int32_t parent = i + (i & -i);
    if (parent <= n)
      tree[parent] += tree[i];
  }
}

void OrderedLists::countSlot(const List &list, std::int32_t slot, bool on) {
  std::uint64_t &word = bits_[index(list.posBase + slot / 64)];
  std::uint64_t bit = std::uint64_t{1} << (slot % 64);
  word = on ? word | bit : word & ~bit;
  std::int32_t n = words(list.cap);
  std::int32_t *tree = tree_.data() + list.posBase - 1;
  for (std::int32_t i = slot / 64 + 1; i <= n; i += i & -i)
    tree[i] += on ? 1 : -1;
}

OrderedLists::Half OrderedLists::entryAt(std::int32_t u, std::int32_t k) {
  List &list = lists_[index(u)];
  assert(k < list.live && "position past the end of the list");
  const Half *s = pool_.data() + list.base;
  if (list.posBase < 0) {
    std::int32_t i = list.head;
    while (s[i] == kNone)
      ++i;
    list.head = i;
    std::int32_t end = std::min(list.used, i + kScanBudget);
    for (std::int32_t left = k; i < end; ++i) {
      if (s[i] != kNone && left-- == 0)
        return s[i];
    }
    buildPositions(list);
  }
  // The word holding the (k + 1)-th live slot, then the bit within it.
  std::int32_t n = words(list.cap);
  const std::int32_t *tree = tree_.data() + list.posBase - 1;
  std::int32_t pos = 0;
  std::int32_t rest = k + 1;
  for (auto step = static_cast<std::int32_t>(
           std::bit_floor(static_cast<std::uint32_t>(n)));
       step != 0; step >>= 1) {
    if (pos + step <= n && tree[pos + step] < rest) {
      pos += step;
      rest -= tree[pos];
    }
  }
  std::int32_t slot =
      pos * 64 + selectBit(bits_[index(list.posBase + pos)], rest - 1);
  return s[slot];
}

} // namespace eulerkreis
