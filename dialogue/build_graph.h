//===- build_graph.h - The graph the trail is walked on ------------------===//
//
// Only entries equal to 1 are edges, added row by row in ascending order.
// The neighbour lists' order decides every trail line, so the dialogue and
// the picture program both build through here: any other order would show
// a different trail.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"
#include "graph/graph.h"

namespace eulerkreis {

// The graph of the entries of `a` equal to 1.
Graph buildGraph(const Matrix &a);
// The same, dropping the matrix before the graph is built, so that the two
// never hold their memory at once.
Graph buildGraph(Matrix &&a);

} // namespace eulerkreis
