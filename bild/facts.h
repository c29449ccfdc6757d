//===- facts.h - The walk as the page's script reads it -----------------===//
//
// The page's script steps through a walk from these facts alone: where it
// starts, each edge taken with its trail line, and each refusal with the
// two parts it would separate. The program writes them into each section;
// the page's engine writes them for a graph the page is handed. Numbers
// and the dialogue's trail lines only; the sentences are the script's,
// from the page's table of texts.
//
//   {"walks": true, "start": 0, "total": 2,
//    "steps": [{"u": 0, "v": 1, "only": false, "line": "0 -> 1"}, ...],
//    "refusals": [{"after": 0, "u": 0, "v": 3, "times": 1,
//                  "a": [0, 1, 2], "b": [3]}, ...]}
//
// A refusal stands after `after` steps; the same edge refused again in a
// row is one refusal with its count.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/picture.h"

#include <string>

namespace eulerkreis::bild {

std::string walkFacts(const Picture &p);

} // namespace eulerkreis::bild
