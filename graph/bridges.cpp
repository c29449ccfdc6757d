//===- bridges.cpp - Whether an edge is a bridge of what is left ---------===//
#include "graph/bridges.h"

#include <algorithm>
#include <bit>

namespace eulerkreis {
namespace {

std::size_t index(std::int64_t i) { return static_cast<std::size_t>(i); }
std::uint64_t bitOf(std::int32_t x) { return std::uint64_t{1} << (x % 64); }

} // namespace

Bridges::Bridges(std::int32_t vertices)
    : V(std::max(0, vertices)), forest_(V), mark_(index(V)) {
  if (V <= kMaxBitRows) {
    words_ = (index(V) + 63) / 64;
    rows_.assign(words_ * index(V), 0);
    first_.assign(index(V), 0);
    rowMarks_.assign(4 * words_, 0);
    summaryWords_ = (words_ + 63) / 64;
    lookWords_ = static_cast<std::size_t>(std::bit_width(index(V)));
    summary_.assign(summaryWords_ * index(V), 0);
  }
}

void Bridges::setRowBit(std::int32_t u, std::int32_t v) {
  if (words_ == 0)
    return;
  std::uint64_t &uv = rows_[index(u) * words_ + index(v / 64)];
  std::uint64_t &vu = rows_[index(v) * words_ + index(u / 64)];
  // The summaries change only where a word stops being empty.
  if (uv == 0)
    setSummary(u, v / 64, true);
  if (vu == 0)
    setSummary(v, u / 64, true);
  uv |= bitOf(v);
  vu |= bitOf(u);
  first_[index(u)] =
      std::min(first_[index(u)], static_cast<std::uint32_t>(v / 64));
  first_[index(v)] =
      std::min(first_[index(v)], static_cast<std::uint32_t>(u / 64));
}

void Bridges::clearRowBit(std::int32_t u, std::int32_t v) {
  if (words_ == 0)
    return;
  std::uint64_t &uv = rows_[index(u) * words_ + index(v / 64)];
  std::uint64_t &vu = rows_[index(v) * words_ + index(u / 64)];
  uv &= ~bitOf(v);
  vu &= ~bitOf(u);
  // Or turns empty.
  if (uv == 0)
    setSummary(u, v / 64, false);
  if (vu == 0)
    setSummary(v, u / 64, false);
}

void Bridges::setSummary(std::int32_t x, std::int32_t word, bool any) {
  std::uint64_t &s = summary_[index(x) * summaryWords_ + index(word / 64)];
  s = any ? s | bitOf(word) : s & ~bitOf(word);
}

BridgeWork Bridges::work() const {
  BridgeWork w = work_;
  w.forest = forest_.work();
  return w;
}

void Bridges::joined(const OrderedLists &lists, Half h) {
  // A new edge can join what the forest holds apart: it is dropped, and
  // the searches start on a new budget. (Only a built one: the graph is
  // built an edge at a time.)
  if (forest_.built())
    forest_.clear();
  spent_ = 0;
  waySearches_ = 0;
  forestDue_ = budget_ == 0;
  if (anyKnown_) {
    // The remembered bridges go back into the rows they were taken from.
    for (std::size_t i = 0; i < known_.size(); ++i) {
      for (std::uint64_t bits = known_[i]; bits != 0; bits &= bits - 1) {
        auto g =
            static_cast<Half>(2 * (i * 64 + index(std::countr_zero(bits))));
        if (lists.present(g))
          setRowBit(lists.owner(g), lists.to(g));
      }
    }
    std::fill(known_.begin(), known_.end(), 0);
    anyKnown_ = false;
  }
  auto e = index(h / 2);
  if (known_.size() <= e / 64)
    known_.resize(e / 64 + 1);
  setRowBit(lists.owner(h), lists.to(h));
}

void Bridges::parted(std::int32_t u, std::int32_t v, Half h) {
  clearRowBit(u, v);
  // Before the build the forest holds nothing.
  if (forestDue_ && forest_.holds(h))
    forest_.erase(h);
}

void Bridges::remember(Half h) {
  // No way around an edge passes a bridge (with the edge it would make a
  // cycle), so from now on the searches and short cycles leave it out: it
  // stays in the lists, but not in the rows (nor in the forest).
  auto e = index(h / 2);
  known_[e / 64] |= std::uint64_t{1} << (e % 64);
  anyKnown_ = true;
  clearRowBit(lists_->owner(h), lists_->to(h));
}

bool Bridges::forestAnswer(Half h) {
  // An edge outside the forest closes a cycle with it. A forest edge is
  // taken out: with a replacement found it goes back in outside the
  // forest, which now joins its ends; without one it is a bridge.
  ++work_.forestAnswers;
  if (!forest_.inForest(h))
    return false;
  if (forest_.erase(h)) {
    forest_.restoreJoined(h);
    return false;
  }
  ++work_.forestBridges;
  remember(h);
  return true;
}

bool Bridges::shortCycle(std::int32_t u, std::int32_t v) {
  // A cycle of four first, u - x - z - v with x the first neighbour of u
  // other than v and z not u: on dense graphs, bipartite or not, the rows
  // of x and v share a bit in their first word. Then a common neighbour,
  // for sparse graphs with triangles; neither row holds its own vertex, so
  // a common bit is a third vertex. Each pass reads at most lookWords_
  // words: a cycle further on is left to the search, so that a look costs
  // O(log n) on any graph and not a whole row.
  std::int32_t x = -1;
  for (Half g : lists_->slots(u)) {
    if (g != OrderedLists::kNone && lists_->to(g) != v) {
      x = lists_->to(g);
      break;
    }
  }
  const std::uint64_t *rv = row(v);
  std::size_t i = firstWord(v);
  bool found = false;
  if (x >= 0) {
    const std::uint64_t *rx = row(x);
    const std::size_t own = index(u / 64);
    std::size_t from = std::max(i, firstWord(x));
    const std::size_t end = std::min(words_, from + lookWords_);
    for (i = from; i < end && !found; ++i)
      found =
          ((rx[i] & rv[i]) & (i == own ? ~bitOf(u) : ~std::uint64_t{0})) != 0;
    work_.rowWords += i - from;
    if (found)
      return true;
  }
  const std::uint64_t *ru = row(u);
  std::size_t from = std::max(firstWord(u), firstWord(v));
  const std::size_t end = std::min(words_, from + lookWords_);
  for (i = from; i < end && !found; ++i)
    found = (ru[i] & rv[i]) != 0;
  work_.rowWords += i - from;
  return found;
}

std::size_t Bridges::firstWordPast(std::int32_t x) {
  // Past an empty word the summary says where the next bit is, so a look
  // costs at most 1 + ceil(w / 64) words however sparse the row.
  std::uint32_t &at = first_[index(x)];
  const std::uint64_t *s = summary_.data() + index(x) * summaryWords_;
  const std::size_t next = at + 1;
  std::size_t found = words_;
  for (std::size_t k = next / 64; k < summaryWords_; ++k) {
    ++work_.rowWords;
    std::uint64_t bits = s[k];
    if (k == next / 64)
      bits &= ~std::uint64_t{0} << (next % 64);
    if (bits != 0) {
      found = k * 64 + index(std::countr_zero(bits));
      break;
    }
  }
  at = static_cast<std::uint32_t>(found);
  return found;
}

bool Bridges::isBridge(const OrderedLists &lists, Half h) {
  lists_ = &lists;
  ++work_.questions;
  if (known(h)) {
    ++work_.remembered;
    return true;
  }
  if (forestDue_) {
    if (!forest_.built())
      forest_.build(lists, known_);
    return forestAnswer(h);
  }
  if (words_ != 0) {
    const std::uint64_t before = work_.rowWords;
    const bool cycle = shortCycle(lists_->owner(h), lists_->to(h));
    ++work_.shortCycleChecks;
    work_.shortCycleWords += work_.rowWords - before;
    if (cycle) {
      ++work_.shortCycles;
      return false;
    }
  }
  ++work_.searches;
  const std::uint64_t before = units();
  const auto weight = static_cast<std::uint64_t>(lists.room()) + index(V);
  if (!search(lists, h, Searches::Both)) {
    work_.cycleSearchUnits += units() - before;
    spent_ += units() - before;
    ++waySearches_;
    forestDue_ = spent_ >= budget_ * kSlotCost * (weight + 1) ||
                 (sample_ != 0 && waySearches_ >= sample_ &&
                  weight <= kSparseRoom * levels() * index(V));
    return false;
  }
  work_.bridgeSearchUnits += units() - before;
  ++work_.bridgesFound;
  remember(h);
  return true;
}

bool Bridges::search(const OrderedLists &lists, Half h, Searches which) {
  lists_ = &lists;
  std::int32_t u = lists_->owner(h);
  std::int32_t v = lists_->to(h);
  if (words_ == 0)
    which = Searches::Slots;
  std::uint64_t slotsBefore = work_.slots;
  std::uint64_t wordsBefore = work_.rowWords;
  slotStart(u, v, h);
  rowStart(u, v);
  int r = 0;
  while (r == 0) {
    // The row search's first step clears four bit sets; it waits until
    // the edge search has spent as much as that step may cost, so that a
    // search the edge search settles costs at most three times its own.
    const std::uint64_t slotUnits = kSlotCost * (work_.slots - slotsBefore);
    bool slotTurn = which == Searches::Slots ||
                    (which == Searches::Both &&
                     (slotUnits <= work_.rowWords - wordsBefore ||
                      (rowFresh_ && slotUnits < 6 * words_ + 1)));
    r = slotTurn ? slotStep() : rowStep();
  }
  work_.costliestSearch =
      std::max(work_.costliestSearch, kSlotCost * (work_.slots - slotsBefore) +
                                          work_.rowWords - wordsBefore);
  return r < 0;
}

//===----------------------------------------------------------------------===//
// Edge by edge
//===----------------------------------------------------------------------===//

void Bridges::slotStart(std::int32_t u, std::int32_t v, Half h) {
  // Marks from earlier searches hold smaller stamps and so read as unset;
  // only when the stamps run out is the array cleared. That takes 2^31
  // searches of one graph, more than a test can make (a walk makes at most
  // one per edge and bridge; questions asked on their own may go on).
  if (stamp_ >= UINT32_MAX - 2) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 0;
  }
  stamp_ += 2;
  mark_[index(u)] = stamp_;
  mark_[index(v)] = stamp_ + 1;
  sideA_.assign(1, {u, 0});
  sideB_.assign(1, {v, 0});
  frontA_ = 0;
  frontB_ = 0;
  skip_ = h & ~1;
  turnA_ = true;
}

int Bridges::slotStep() {
  // Looks at one slot of the vertex at the front of one side's queue.
  // Returns 1 on meeting the other side, -1 when this side has nothing
  // left, 0 otherwise. Breadth first, because the cycle through an edge
  // is mostly short and depth-first searches wander far from it.
  ++work_.slots;
  bool a = turnA_;
  turnA_ = !turnA_;
  std::vector<Frame> &side = a ? sideA_ : sideB_;
  std::size_t &front = a ? frontA_ : frontB_;
  const std::uint32_t mine = a ? stamp_ : stamp_ + 1;
  const std::uint32_t other = a ? stamp_ + 1 : stamp_;
  Frame &at = side[front];
  std::span<const Half> s = lists_->slots(at.vertex);
  if (index(at.next) == s.size())
    return ++front == side.size() ? -1 : 0;
  Half g = s[index(at.next++)];
  if (g == OrderedLists::kNone || (g & ~1) == skip_ || known(g))
    return 0;
  std::int32_t y = lists_->to(g);
  if (mark_[index(y)] == other)
    return 1;
  if (mark_[index(y)] == mine)
    return 0;
  mark_[index(y)] = mine;
  side.push_back({y, 0});
  return 0;
}

//===----------------------------------------------------------------------===//
// Row by row
//===----------------------------------------------------------------------===//

void Bridges::rowStart(std::int32_t u, std::int32_t v) {
  // The marks are cleared by the first step, so a search that the edge
  // search settles early never pays for them.
  rowFresh_ = true;
  rowTurnA_ = true;
  rowU_ = u;
  rowV_ = v;
}

int Bridges::rowStep() {
  if (rowFresh_) {
    rowFresh_ = false;
    std::fill(rowMarks_.begin(), rowMarks_.end(), 0);
    work_.rowWords += rowMarks_.size();
    std::uint64_t *m = rowMarks_.data();
    rowA_ = {m, m + words_, index(rowU_ / 64), rowU_, rowV_};
    rowB_ = {m + 2 * words_, m + 3 * words_, index(rowV_ / 64), rowV_, rowU_};
    rowA_.marked[rowA_.from] |= bitOf(rowU_);
    rowB_.marked[rowB_.from] |= bitOf(rowV_);
  }
  bool a = rowTurnA_;
  rowTurnA_ = !rowTurnA_;
  return a ? rowSideStep(rowA_, rowB_) : rowSideStep(rowB_, rowA_);
}

int Bridges::rowSideStep(RowSide &mine, const RowSide &other) {
  // Expands the lowest marked vertex not yet expanded: its whole row is
  // marked at once. Any order of expansion finds the same side.
  std::size_t i = mine.from;
  std::uint64_t pending = 0;
  for (; i < words_; ++i) {
    pending = mine.marked[i] & ~mine.expanded[i];
    if (pending != 0)
      break;
  }
  work_.rowWords += i - mine.from + 1;
  if (i == words_)
    return -1;
  mine.from = i;
  auto x = static_cast<std::int32_t>(i * 64) + std::countr_zero(pending);
  mine.expanded[i] |= bitOf(x);
  const std::uint64_t *rx = row(x);
  const std::uint64_t *sx = summary_.data() + index(x) * summaryWords_;
  const std::size_t skipWord = index(mine.skip / 64);
  // The word at the hint holds a bit; from there the summary leads to the
  // next such word, so an expansion reads the words that hold its
  // neighbours and not the empty ones between: on a sparse graph a row
  // step costs about its vertex's degree, not w.
  std::size_t k = firstWord(x);
  std::size_t j = summaryWords_; // the summary word in hand; none yet
  std::uint64_t later = 0;       // its bits for words not yet read
  while (k < words_) {
    ++work_.rowWords;
    std::uint64_t m = rx[k];
    if (x == mine.root && k == skipWord)
      m &= ~bitOf(mine.skip);
    if ((m & other.marked[k]) != 0)
      return 1;
    std::uint64_t fresh = m & ~mine.marked[k];
    if (fresh != 0) {
      mine.marked[k] |= fresh;
      mine.from = std::min(mine.from, k);
    }
    const std::size_t next = k + 1;
    if (j == summaryWords_) {
      if (next == words_)
        break;
      j = next / 64;
      later = sx[j] & ~std::uint64_t{0} << (next % 64);
      ++work_.rowWords;
    } else {
      later &= later - 1;
    }
    while (later == 0 && ++j < summaryWords_) {
      later = sx[j];
      ++work_.rowWords;
    }
    if (later == 0)
      break;
    k = j * 64 + index(std::countr_zero(later));
  }
  return 0;
}

} // namespace eulerkreis
