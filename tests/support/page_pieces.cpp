/*
 * Each function hands writtenText a lambda that calls one put function and returns the text it
 * wrote.
 */
#include "page_pieces.h"

#include "dialogue/list_format.h"
#include "dialogue/output.h"
#include "dialogue/page.h"

namespace eulerkreis::support {

std::string entryPrompt(std::int32_t i, std::int32_t j) {
  return writtenText([=](Output &out) { putEntryPrompt(out, i, j); });
}

std::string listText(const std::vector<Int128> &items) {
  // By reference, so the list is not copied into the lambda.
  return writtenText([&](Output &out) { putList(out, items); });
}

} // namespace eulerkreis::support
