//===- verdict.h - Degree list and parity verdict -----------------------===//
//
// A vertex's degree is its row sum at the typed values (an entry of 2 adds
// 2, a negative one subtracts). The verdict looks only at how many degrees
// are odd; connectivity is not examined.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"
#include "dialogue/output.h"

#include <cstdint>
#include <vector>

namespace eulerkreis {

// The row sums of `a`, exact: 5000 entries of 64 bits need more than 64.
std::vector<Int128> degreeList(const Matrix &a);

// The number of odd entries of `g`.
std::int64_t countOdd(const std::vector<Int128> &g);

// Writes "Knotengrade:", the degree list and the verdict lines; returns the
// number of odd degrees (anzahl). For 0 and 2 the last line is the heading
// of the trail that follows.
std::int64_t writeDegreesAndVerdict(Output &out, const Matrix &a);

} // namespace eulerkreis
