//===- page.cpp - The dialogue's page, piece by piece --------------------===//
#include "dialogue/page.h"

#include "dialogue/build_graph.h"
#include "dialogue/list_format.h"
#include "dialogue/texts.h"
#include "dialogue/verdict.h"

#include <string>
#include <utility>
#include <vector>

namespace eulerkreis {

// Writes the dialogue's text to an Output: prompts, headings, verdict sentences and trail lines,
// with the words taken from the text constants. For a finished matrix, putPass runs the echo,
// degree list, verdict and trail in that order, feeding the degree list to judge and the verdict
// to the choice of trail. The session reader compares saved sessions line by line with what
// putPassResult writes, so a change of wording or line breaks here also changes which sessions it
// accepts.
void putCountPrompt(Output &out) { out.put(text::kCountPrompt); }

void putEntryPrompt(Output &out, std::int32_t i, std::int32_t j) {
  // Written piece by piece: a large matrix asks millions of times.
  constexpr std::string_view kEntry = text::kEntryName;
  out.put(text::piece(kEntry, 0));
  out.putInt(i);
  out.put(text::piece(kEntry, 1));
  out.putInt(j);
  out.put(text::piece(kEntry, 2));
  out.put(text::kEntryPromptEnd);
}

void putMatrixEcho(Output &out, const Matrix &a) {
  out.put(text::kMatrixHeading);
  // The session reader takes the second line written here as the matrix line, so the heading must
  // fill exactly one line.
  putMatrixLists(out, a);
}

void putDegrees(Output &out, std::span<const Int128> g) {
  out.put(text::kDegreesHeading);
  putList(out, g);
  out.put('\n');
}

void putVerdict(Output &out, const Verdict &verdict) {
  switch (verdict.kind) {
  case VerdictKind::Circuit:
    out.put(text::kCircuitVerdict);
    return;
  case VerdictKind::Path:
    out.put(text::kPathVerdict);
    return;
  case VerdictKind::Neither:
    out.put(text::piece(text::kNeitherVerdict, 0));
    out.putInt(verdict.anzahl);
    out.put(text::piece(text::kNeitherVerdict, 1));
    return;
  }
}

void putTrailHeading(Output &out, VerdictKind kind) {
  // Neither would get the path heading too; putPass returns before this call in that case.
  out.put(kind == VerdictKind::Circuit ? text::kCircuitHeading
                                       : text::kPathHeading);
}

void putTrailLine(Output &out, std::int32_t u, std::int32_t v) {
  out.putEdgeLine(u, v);
}

void putClosingQuestion(Output &out) { out.put(text::kClosingQuestion); }

void putAfterAnswer(Output &out) { out.put(text::kAfterAnswer); }

std::string countPromptName() { return std::string(text::kCountName); }

std::string entryPromptName(std::int32_t i, std::int32_t j) {
  // Shares kEntryName with putEntryPrompt but leaves out the prompt's end, so i = 0, j = 2 gives
  // "a( 0 , 2 )".
  return text::fill(text::kEntryName, {std::to_string(i), std::to_string(j)});
}

std::string closingQuestionName() { return std::string(text::kClosingName); }

namespace {

// Writes each step as it is reported, so no trail is collected here.
class PageTrail final : public WalkVisitor {
public:
  explicit PageTrail(Output &out) : out_(out) {}
  void walked(std::int32_t u, std::int32_t v) override {
    putTrailLine(out_, u, v);
  }

private:
  Output &out_;
};

// Everything putPassResult writes, for a matrix held or given up.
template <class M> void putPass(Output &out, M &&a) {
  putMatrixEcho(out, a);
  const std::vector<Int128> g = degreeList(a);
  putDegrees(out, g);
  const Verdict verdict = judge(g);
  putVerdict(out, verdict);
  if (verdict.kind == VerdictKind::Neither)
    return;
  // For an rvalue, forward hands the matrix over to buildGraph, so the echo and degrees must come
  // first and `a` must not be read afterwards.
  Graph graph = buildGraph(std::forward<M>(a));
  putTrailHeading(out, verdict.kind);
  PageTrail trail(out);
  graph.printEulerTour(trail);
}

} // namespace

void putPassResult(Output &out, const Matrix &a) { putPass(out, a); }

void putPassResult(Output &out, Matrix &&a) { putPass(out, std::move(a)); }

} // namespace eulerkreis
