//===- walk.cpp - The trail and the rule's decisions, step by step ------===//
#include "bild/walk.h"

#include "dialogue/build_graph.h"

namespace eulerkreis::bild {
namespace {

class Recorder final : public WalkVisitor {
public:
  explicit Recorder(Walk &walk) : walk_(walk) {}
  void walked(std::int32_t u, std::int32_t v) override {
    walk_.steps.push_back({{u, v}, std::move(pending_)});
    pending_.clear();
  }
  void refused(std::int32_t u, std::int32_t v) override {
    pending_.push_back({u, v});
  }
  void finish() { walk_.refusedAtEnd = std::move(pending_); }

private:
  Walk &walk_;
  std::vector<Move> pending_;
};

} // namespace

Walk walkTrail(const Matrix &a) {
  Graph graph = buildGraph(a);

  Walk walk;
  walk.start = graph.tourStart();
  Recorder recorder(walk);
  graph.printEulerTour(recorder);
  recorder.finish();
  return walk;
}

} // namespace eulerkreis::bild
