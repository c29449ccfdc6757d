//===- ordered_lists.h - One ordered neighbour list per vertex ----------===//
//
// An edge is two half-edges, h and h ^ 1, one in each endpoint's list. All
// lists share one pool of slots: a list is a run of `cap` slots of which the
// first `used` have been taken; appending takes the next slot, removing
// empties one, and a list is compacted when its room is full or mostly
// empty. The order of the live entries is the list's order.
//
// The walk asks for "the entry at position k". A short scan from the first
// live slot answers that for most lists; a list whose scans run deep gets a
// bitmap of its live slots and a Fenwick tree of live counts per 64 slots,
// which answer it in O(log d) with 1/8 + 1/16 byte per slot.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "graph/big_allocator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eulerkreis {

class OrderedLists {
public:
  using Half = std::int32_t;
  static constexpr Half kNone = -1;

  explicit OrderedLists(std::int32_t vertices);

  // Room for `degree[i]` entries in the list of vertex i.
  void reserve(std::span<const std::int32_t> degree);

  // Appends v to the list of u, then u to the list of v; returns the half
  // in the list of u (the other is that ^ 1).
  Half join(std::int32_t u, std::int32_t v);
  // Takes h out of its owner's list; the other entries keep their order.
  void remove(Half h);
  // Takes h out of its owner's list and appends it again.
  void moveToEnd(Half h);

  // The half leading from u to v, kNone if there is none.
  [[nodiscard]] Half find(std::int32_t u, std::int32_t v) const;
  // The entry at position k of the list of u; k below live(u).
  Half entryAt(std::int32_t u, std::int32_t k);

  // Where an entry stands, valid until its list is next compacted: a
  // cheaper way to the entries behind it than entryAt.
  struct Place {
    std::int32_t slot;
    std::uint32_t shape;
  };
  [[nodiscard]] Place placeOf(Half h) const {
    return {half_[index(h)].slot, lists_[index(owner(h))].shape};
  }
  // The `count`-th live entry behind `at` in u's list (count >= 1), or
  // kNone when the list was compacted since, or the entry is not within a
  // few dozen slots.
  [[nodiscard]] Half after(std::int32_t u, Place at, std::int32_t count) const;

  [[nodiscard]] std::int32_t live(std::int32_t u) const {
    return lists_[index(u)].live;
  }
  [[nodiscard]] std::int32_t to(Half h) const { return half_[index(h)].to; }
  [[nodiscard]] std::int32_t owner(Half h) const { return to(h ^ 1); }
  [[nodiscard]] std::size_t halves() const { return half_.size(); }
  // The slots u's list has room for; it never shrinks.
  [[nodiscard]] std::int32_t room(std::int32_t u) const {
    return lists_[index(u)].cap;
  }
  // The room of all lists, in slots.
  [[nodiscard]] std::int64_t room() const { return room_; }
  // Whether h still stands in its owner's list.
  [[nodiscard]] bool present(Half h) const { return half_[index(h)].slot >= 0; }

  // The slots of u's list from its first live one; kNone marks a hole.
  [[nodiscard]] std::span<const Half> slots(std::int32_t u) const {
    const List &list = lists_[index(u)];
    return {pool_.data() + list.base + list.head,
            static_cast<std::size_t>(list.used - list.head)};
  }

  // The entries of u's list, in order.
  [[nodiscard]] std::vector<std::int32_t> neighbours(std::int32_t u) const;

private:
  struct List {
    std::int64_t base = 0;     // first slot in pool_
    std::int64_t posBase = -1; // first word in bits_/tree_, -1 without
    std::int32_t cap = 0;
    std::int32_t used = 0;
    std::int32_t live = 0;
    std::int32_t head = 0;   // no live slot before this one
    std::uint32_t shape = 0; // counts the compactions
  };
  struct HalfEdge {
    std::int32_t to;   // the vertex it leads to
    std::int32_t slot; // its slot in its owner's list, -1 once removed
  };

  static std::size_t index(std::int64_t i) {
    return static_cast<std::size_t>(i);
  }
  void append(Half h);
  void makeRoom(std::int32_t u);
  void compact(std::int32_t u, std::int32_t capacity);
  void buildPositions(List &list);
  void countSlot(const List &list, std::int32_t slot, bool on);

  std::vector<List> lists_;
  std::int64_t room_ = 0; // the sum of cap over the lists
  BigVector<Half> pool_;
  BigVector<HalfEdge> half_;
  // For deep lists only: live bits per 64 slots, and a one-based Fenwick
  // tree of their counts (node i + 1 of a list at posBase + i).
  std::vector<std::uint64_t> bits_;
  std::vector<std::int32_t> tree_;
};

} // namespace eulerkreis
