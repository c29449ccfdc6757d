//===- list_format.h - Lists in brackets --------------------------------===//
//
// Every list the program shows reads "[a, b, c]": items in decimal, a comma
// and one blank between them, "[]" when empty. A list of lists nests the
// same form: the matrix echo reads "[[0, 1], [1, 0]]".
//
//===----------------------------------------------------------------------===//
#pragma once

#include "dialogue/matrix.h"
#include "dialogue/output.h"

#include <span>

namespace eulerkreis {

// Writes `items` in the bracket form (no line break).
void putList(Output &out, std::span<const Int128> items);

// Writes the matrix as a list of its rows on one line, then each row on a
// line of its own.
void putMatrixLists(Output &out, const Matrix &a);

} // namespace eulerkreis
