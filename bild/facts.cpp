//===- facts.cpp - The walk as the page's script reads it ---------------===//
#include "bild/facts.h"

#include "bild/markup.h"

namespace eulerkreis::bild {
namespace {

void appendList(std::string &out, const std::vector<std::int32_t> &list) {
  out += '[';
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k > 0)
      out += ',';
    out += std::to_string(list[k]);
  }
  out += ']';
}

// Writes one JSON object for each run of neighbouring refusals of the same edge. Refusals of 0-3,
// 0-3, 1-2, 0-3 give three objects, with times 2, 1 and 1, because a later repeat is not joined to
// an earlier run.
void appendRefusals(std::string &out, const std::vector<Refusal> &refused,
                    std::size_t walked, bool &first) {
  for (std::size_t k = 0; k < refused.size();) {
    std::size_t times = 1;
    while (k + times < refused.size() &&
           refused[k + times].edge == refused[k].edge)
      ++times;
    // The first refusal of a run supplies both sides for the whole run.
    const Refusal &r = refused[k];
    // The caller owns first and passes it to every call, so commas stay right across steps,
    // including steps without refusals.
    out += first ? "\n" : ",\n";
    first = false;
    out += "{\"after\":" + std::to_string(walked) +
           ",\"u\":" + std::to_string(r.edge.u) +
           ",\"v\":" + std::to_string(r.edge.v) +
           ",\"times\":" + std::to_string(times) + ",\"a\":";
    appendList(out, r.sideOfU);
    out += ",\"b\":";
    appendList(out, r.sideOfV);
    out += '}';
    k += times;
  }
}

} // namespace

// Puts the JSON together by hand, steps first and then refusals.
std::string walkFacts(const Picture &p) {
  const std::vector<WalkStep> &steps = p.walk.steps;
  std::string out = "{\"walks\":";
  out += p.steps() ? "true" : "false";
  out += ",\"start\":" + std::to_string(p.walk.start);
  out += ",\"total\":" + std::to_string(steps.size());
  out += ",\"steps\":[";
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const WalkStep &s = steps[k];
    out += k > 0 ? ",\n" : "\n";
    out += "{\"u\":" + std::to_string(s.taken.u) +
           ",\"v\":" + std::to_string(s.taken.v) +
           ",\"only\":" + (s.onlyEdge ? "true" : "false") + ",\"line\":";
    appendJsonString(out, trailLine(s.taken.u, s.taken.v));
    out += '}';
  }
  out += "],\"refusals\":[";
  bool first = true;
  // Refusals stored with step k came before its edge was taken, so they stand after k steps; those
  // of the first step get 0.
  for (std::size_t k = 0; k < steps.size(); ++k)
    appendRefusals(out, steps[k].refused, k, first);
  // What was refused after the last edge gets the full step count.
  appendRefusals(out, p.walk.refusedAtEnd, steps.size(), first);
  return out + "]}";
}

} // namespace eulerkreis::bild
