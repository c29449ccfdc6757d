//===- practice.cpp - The page's practice mode, answered by graph/ ------===//
#include "bild/practice.h"

#include <algorithm>
#include <utility>

namespace eulerkreis {
namespace {

// Never told of a walked edge: nextEdge takes none.
class Quiet final : public WalkVisitor {
  void walked(std::int32_t /*u*/, std::int32_t /*v*/) override {}
};

} // namespace

Practice::Practice(std::int32_t n, std::vector<std::uint8_t> upper)
    : n_(std::clamp<std::int32_t>(n, 0, 4096)), upper_(std::move(upper)),
      graph_(0) {
  build();
  // Set once, on the graph with all its edges; later steps and rebuilds leave it alone.
  start_ = graph_.tourStart();
}

void Practice::build() {
  graph_ = Graph(n_);
  // Advances for each pair, whether or not it is an edge: with n_ = 4, bits 0 to 2 are 0-1, 0-2
  // and 0-3, and bit 3 is 1-2. Pairs beyond the end of upper_ get no edge.
  std::size_t bit = 0;
  for (std::int32_t i = 0; i < n_; ++i) {
    for (std::int32_t j = i + 1; j < n_; ++j, ++bit) {
      if (bit < upper_.size() && upper_[bit] == 1)
        graph_.addEdge(i, j);
    }
  }
}

bool Practice::joined(std::int32_t u, std::int32_t v) const {
  if (u < 0 || u >= n_ || v < 0 || v >= n_)
    return false;
  std::vector<std::int32_t> l = graph_.neighbours(u);
  return std::find(l.begin(), l.end(), v) != l.end();
}

void Practice::apply(std::int32_t u, std::int32_t v) {
  Quiet quiet;
  // Called only for the reordering it does at u, so its result is dropped. It must precede the
  // removal, as the scan has to see u-v still in place.
  graph_.nextEdge(u, quiet);
  graph_.rmvEdge(u, v);
}

bool Practice::step(std::int32_t u, std::int32_t v) {
  if (!joined(u, v))
    return false;
  apply(u, v);
  steps_.emplace_back(u, v);
  return true;
}

bool Practice::back() {
  if (steps_.empty())
    return false;
  steps_.pop_back();
  // Adding the edge back would not restore the list order that later choices depend on, so all is
  // replayed from the start.
  build();
  for (auto [u, v] : steps_)
    apply(u, v);
  return true;
}

std::optional<bool> Practice::may(std::int32_t u, std::int32_t v) const {
  if (!joined(u, v))
    return std::nullopt;
  Graph copy = graph_;
  return copy.isValidNextEdge(u, v);
}

std::int32_t Practice::choice(std::int32_t u) const {
  // nextEdge reorders the lists, so asking on graph_ itself could change later answers.
  Graph copy = graph_;
  Quiet quiet;
  return copy.nextEdge(u, quiet);
}

std::vector<std::uint8_t> Practice::parts(std::int32_t u,
                                          std::int32_t v) const {
  std::vector<std::uint8_t> side(static_cast<std::size_t>(n_), 0);
  if (!joined(u, v))
    return side;
  Graph copy = graph_;
  copy.rmvEdge(u, v);
  std::vector<bool> fromU(static_cast<std::size_t>(n_));
  std::vector<bool> fromV(static_cast<std::size_t>(n_));
  copy.DFSCount(u, fromU);
  copy.DFSCount(v, fromV);
  // u's side is tested first, so if u-v is no bridge, v's side is the same set and no 2 appears.
  for (std::size_t x = 0; x < side.size(); ++x)
    side[x] = fromU[x] ? 1 : fromV[x] ? 2 : 0;
  return side;
}

std::vector<std::int32_t> Practice::list(std::int32_t u) const {
  if (u < 0 || u >= n_)
    return {};
  return graph_.neighbours(u);
}

} // namespace eulerkreis
