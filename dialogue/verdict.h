//===- verdict.h - Degree list and parity verdict -----------------------===//
//
// A vertex's degree is its row sum at the typed values (an entry of 2 adds
// 2, a negative one subtracts). The verdict looks only at how many degrees
// are odd; connectivity is not examined.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/int128.h"
#include "dialogue/matrix.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eulerkreis {

enum class VerdictKind {
  Circuit, // no odd degree: an Euler circuit
  Path,    // exactly two odd degrees: an Euler path, no circuit
  Neither,
};

struct Verdict {
  VerdictKind kind;
  std::int64_t anzahl; // the number of odd degrees
};

// The row sums of `a`, exact: 5000 entries of 64 bits need more than 64.
std::vector<Int128> degreeList(const Matrix &a);

// The verdict on the degree list `g`.
Verdict judge(std::span<const Int128> g);

} // namespace eulerkreis
