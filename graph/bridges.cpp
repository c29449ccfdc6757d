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
  if (forest_.built()) {
    forest_.clear();
    core_.clear();
    innerDegree_.clear();
    standIn_.clear();
    coreMembers_.clear();
    coreFirst_.clear();
    coreMask_.clear();
    certified_ = -1;
  }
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

void Bridges::parted(const OrderedLists &lists, std::int32_t u, std::int32_t v,
                     Half h) {
  lists_ = &lists;
  clearRowBit(u, v);
  // Before the build the forest holds nothing.
  if (!forest_.built())
    return;
  // A cycle found for the question just before holds only until the
  // next edge goes.
  const bool asked = certified_ >= 0 && certified_ / 2 == h / 2;
  certified_ = -1;
  if (!inner(u, v)) {
    if (forest_.holds(h))
      forest_.erase(h);
    return;
  }
  // The core stays joined if that cycle ran inside it, or a cycle inside
  // it joins the ends still, or an end has no edge left inside it: that
  // end leaves the core, and the rest is joined as before.
  const std::int32_t c = core_[index(u)];
  std::int32_t &du = innerDegree_[index(u)];
  std::int32_t &dv = innerDegree_[index(v)];
  --du;
  --dv;
  if (du == 0 || dv == 0) {
    if (du == 0)
      peel(u);
    if (dv == 0)
      peel(v);
    return;
  }
  if (!asked && !coreCycle(u, v) && !coreSearch(h))
    dissolve(c);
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
  const std::int32_t x = firstOther(u, v);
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

std::int32_t Bridges::firstOther(std::int32_t u, std::int32_t v) const {
  for (Half g : lists_->slots(u))
    if (g != OrderedLists::kNone && lists_->to(g) != v)
      return lists_->to(g);
  return -1;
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
      buildForest();
    const std::int32_t u = lists.owner(h);
    const std::int32_t v = lists.to(h);
    if (inner(u, v)) {
      // An end with no other edge inside the core leaves it, and the
      // forest answers; otherwise a cycle inside it, or it is given up.
      if (innerDegree_[index(u)] == 1 || innerDegree_[index(v)] == 1) {
        peel(innerDegree_[index(u)] == 1 ? u : v);
      } else if (coreCycle(u, v) || coreSearch(h)) {
        ++work_.coreCycles;
        certified_ = h;
        return false;
      } else {
        dissolve(core_[index(u)]);
      }
    }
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
  const std::uint64_t weight = listsWeight();
  if (!search(lists, h, Searches::Both)) {
    work_.cycleSearchUnits += units() - before;
    spent_ += units() - before;
    ++waySearches_;
    const std::uint64_t through = kSlotCost * (weight + 1);
    forestDue_ =
        spent_ >= budget_ * through ||
        (sample_ != 0 && waySearches_ >= sample_ &&
         (coreLeast() > 0 ? spent_ * kForestShare >= through
                          : weight <= kSparseRoom * levels() * index(V)));
    return false;
  }
  work_.bridgeSearchUnits += units() - before;
  ++work_.bridgesFound;
  remember(h);
  return true;
}

//===----------------------------------------------------------------------===//
// Cores
//===----------------------------------------------------------------------===//

std::int32_t Bridges::coreLeast() const {
  if (words_ == 0 || coreDegree_ == 0)
    return 0;
  return coreDegree_ > 0 ? coreDegree_
                         : static_cast<std::int32_t>(kCoreDegree * levels());
}

void Bridges::buildForest() {
  const OrderedLists &lists = *lists_;
  const std::int32_t least = coreLeast();
  if (least == 0) {
    forest_.build(lists, known_);
    return;
  }
  // The parts that the vertices of many edges make among themselves, by
  // the rows (what is left without the remembered bridges): a row word a
  // step, at most (2E / 4L) w words, within 5E as w <= 128.
  core_.assign(index(V), -1);
  coreSpent_ = 0;
  innerDegree_.assign(index(V), 0);
  standIn_.assign(index(V), -1);
  coreMask_.assign(words_, 0);
  for (std::int32_t x = 0; x < V; ++x)
    if (lists.live(x) >= least)
      coreMask_[index(x / 64)] |= bitOf(x);
  std::vector<std::uint64_t> unreached = coreMask_;
  std::vector<bool> innerOnly(index(V));
  std::vector<std::int32_t> stack;
  for (std::int32_t r = 0; r < V; ++r) {
    if ((unreached[index(r / 64)] & bitOf(r)) == 0)
      continue;
    unreached[index(r / 64)] &= ~bitOf(r);
    const auto c = static_cast<std::int32_t>(coreMembers_.size());
    std::vector<std::int32_t> members{r};
    stack.assign(1, r);
    while (!stack.empty()) {
      const std::int32_t y = stack.back();
      stack.pop_back();
      const std::uint64_t *ry = row(y);
      std::int32_t inner = 0;
      std::int32_t all = 0;
      for (std::size_t k = 0; k < words_; ++k) {
        all += std::popcount(ry[k]);
        inner += std::popcount(ry[k] & coreMask_[k]);
        for (std::uint64_t fresh = ry[k] & unreached[k]; fresh != 0;
             fresh &= fresh - 1) {
          const auto z =
              static_cast<std::int32_t>(k * 64) + std::countr_zero(fresh);
          members.push_back(z);
          stack.push_back(z);
        }
        unreached[k] &= ~ry[k];
      }
      innerDegree_[index(y)] = inner;
      innerOnly[index(y)] = inner == all;
    }
    if (members.size() == 1) {
      coreMask_[index(r / 64)] &= ~bitOf(r);
      innerDegree_[index(r)] = 0;
      innerOnly[index(r)] = false;
      continue;
    }
    std::uint32_t first = UINT32_MAX;
    for (std::int32_t y : members) {
      core_[index(y)] = c;
      first = std::min(first, static_cast<std::uint32_t>(y / 64));
    }
    coreFirst_.push_back(first);
    coreMembers_.push_back(std::move(members));
  }
  forest_.build(lists, known_, &core_, &innerOnly);
  // Each core joined by a star of stand-ins round a centre of its own
  // in place of its inner edges (fewer than n / 2 cores of two or more).
  for (std::size_t c = 0; c < coreMembers_.size(); ++c) {
    const std::int32_t centre = forest_.centre(static_cast<std::int32_t>(c));
    for (std::int32_t y : coreMembers_[c])
      standIn_[index(y)] = forest_.addStandIn(centre, y);
  }
}

void Bridges::leave(std::int32_t y) {
  // Its inner edges go into the forest, whose star joins their ends
  // still; then its stand-in goes.
  const std::int32_t c = core_[index(y)];
  for (Half g : lists_->slots(y)) {
    if (g == OrderedLists::kNone || known(g))
      continue;
    const std::int32_t z = lists_->to(g);
    if (core_[index(z)] == c) {
      forest_.restoreJoined(g);
      if (--innerDegree_[index(z)] == 0)
        peelStack_.push_back(z);
    }
  }
  core_[index(y)] = -1;
  innerDegree_[index(y)] = 0;
  coreMask_[index(y / 64)] &= ~bitOf(y);
  forest_.erase(standIn_[index(y)]);
  standIn_[index(y)] = -1;
}

void Bridges::peel(std::int32_t y) {
  // y has at most one edge inside its core, so the rest stays joined
  // without it.
  ++work_.corePeels;
  leaveWithThoseLeftBare(y);
}

void Bridges::leaveWithThoseLeftBare(std::int32_t y) {
  // A neighbour left with no inner edge leaves too.
  peelStack_.assign(1, y);
  while (!peelStack_.empty()) {
    const std::int32_t x = peelStack_.back();
    peelStack_.pop_back();
    if (core_[index(x)] >= 0)
      leave(x);
  }
}

bool Bridges::coreCommon(std::int32_t x, std::int32_t y, std::int32_t not1,
                         std::size_t start) {
  // Whether x and y have a neighbour in the core other than not1, among
  // lookWords_ words from the later first word (and the core's).
  const std::uint64_t *rx = row(x);
  const std::uint64_t *ry = row(y);
  const std::uint64_t *m = coreMask_.data();
  const std::size_t from = std::max({firstWord(x), firstWord(y), start});
  const std::size_t end = std::min(words_, from + lookWords_);
  const std::size_t own = not1 >= 0 ? index(not1 / 64) : words_;
  const std::uint64_t drop = not1 >= 0 ? ~bitOf(not1) : ~std::uint64_t{0};
  std::size_t i = from;
  bool found = false;
  for (; i < end && !found; ++i)
    found = (rx[i] & ry[i] & m[i] & (i == own ? drop : ~std::uint64_t{0})) != 0;
  work_.rowWords += i - from;
  return found;
}

bool Bridges::coreCycle(std::int32_t u, std::int32_t v) {
  // As shortCycle, every vertex of the cycle in u's core (a vertex in a
  // core next to one of it is in it) and the passes from the core's first
  // word on: u - x - z - v with x the first core neighbour of u, then a
  // common neighbour. Where an end has few edges left inside the core,
  // as the walk leaves them behind, each of them is tried as x.
  ++work_.coreLooks;
  const std::uint64_t slotsBefore = work_.slots;
  const std::uint64_t wordsBefore = work_.rowWords;
  const std::uint64_t *m = coreMask_.data();
  const std::size_t start = coreFirst_[index(core_[index(u)])];
  auto inCore = [&](std::int32_t y) {
    return (m[index(y / 64)] & bitOf(y)) != 0;
  };
  // x as in shortCycle: u's first neighbour other than v.
  const std::int32_t x = firstOther(u, v);
  bool found = (x >= 0 && inCore(x) && coreCommon(x, v, u, start)) ||
               coreCommon(u, v, -1, start);
  if (!found) {
    const bool uFewer = innerDegree_[index(u)] <= innerDegree_[index(v)];
    const std::int32_t a = uFewer ? u : v;
    const std::int32_t b = uFewer ? v : u;
    if (static_cast<std::size_t>(innerDegree_[index(a)]) <= lookWords_) {
      std::size_t seen = 0;
      for (Half g : lists_->slots(a)) {
        if (found || seen == 2 * lookWords_)
          break;
        ++seen;
        if (g == OrderedLists::kNone || known(g))
          continue;
        const std::int32_t z = lists_->to(g);
        if (z == b || !inCore(z))
          continue;
        ++work_.rowWords;
        found = (row(z)[index(b / 64)] & bitOf(b)) != 0 ||
                coreCommon(z, b, a, start);
      }
      work_.slots += seen;
    }
  }
  work_.coreWords +=
      kSlotCost * (work_.slots - slotsBefore) + work_.rowWords - wordsBefore;
  work_.coreCycleFound += found ? 1 : 0;
  return found;
}

bool Bridges::coreSearch(Half h) {
  // The two searches inside the core, while the searches inside cores
  // have spent less than the budget of the searches before the forest:
  // the cycles of three and four that the looks miss are mostly a few
  // steps longer. A bridge of the core is left to the forest.
  if (coreSpent_ >= budget_ * kSlotCost * (listsWeight() + 1))
    return false;
  ++work_.coreSearches;
  const std::uint64_t before = units();
  const bool bridge = searchIn<true>(h, Searches::Both);
  const std::uint64_t spent = units() - before;
  work_.coreWords += spent;
  coreSpent_ += spent;
  return !bridge;
}

void Bridges::dissolve(std::int32_t c) {
  // Every member leaves: the forest finds what joins them now, or that
  // nothing does.
  ++work_.coresDissolved;
  for (std::int32_t y : coreMembers_[index(c)])
    if (core_[index(y)] == c)
      leaveWithThoseLeftBare(y);
  coreMembers_[index(c)].clear();
}

bool Bridges::search(const OrderedLists &lists, Half h, Searches which) {
  lists_ = &lists;
  return searchIn<false>(h, which);
}

template <bool InCore> bool Bridges::searchIn(Half h, Searches which) {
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
    r = slotTurn ? slotStep<InCore>() : rowStep<InCore>();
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

template <bool InCore> int Bridges::slotStep() {
  // Looks at one slot of the vertex at the front of one side's queue.
  // Returns 1 on meeting the other side, -1 when this side has nothing
  // left, 0 otherwise. Breadth first, because the cycle through an edge
  // is mostly short and depth-first searches wander far from it. InCore:
  // only inside the core of the search's ends.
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
  if (InCore && core_[index(y)] != core_[index(at.vertex)])
    return 0;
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

template <bool InCore> int Bridges::rowStep() {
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
  return a ? rowSideStep<InCore>(rowA_, rowB_)
           : rowSideStep<InCore>(rowB_, rowA_);
}

template <bool InCore>
int Bridges::rowSideStep(RowSide &mine, const RowSide &other) {
  // Expands the lowest marked vertex not yet expanded: its whole row is
  // marked at once (InCore: the part of it in cores, which is in the
  // core of the search's ends). Any order of expansion finds the same
  // side.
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
    if (InCore)
      m &= coreMask_[k];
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
