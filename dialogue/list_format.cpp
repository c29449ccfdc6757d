//===- list_format.cpp - Lists in brackets ------------------------------===//
#include "dialogue/list_format.h"

#include "dialogue/output.h"

#include <algorithm>

namespace eulerkreis {
namespace {

void putRow(Output &out, std::span<const std::int64_t> row) {
  out.put('[');
  // A row of 5000 vertices is 5000 pieces: written in runs straight into
  // the buffer, each run checked once for room.
  constexpr std::size_t kRun = 256;
  // One run reserves 256 * (2 + 41) = 11008 bytes, well within the buffer capacity that putDirect
  // requires; a larger kRun has to keep the product within it too.
  constexpr std::size_t kItemRoom = 2 + Output::kNumberRoom;
  for (std::size_t from = 0; from < row.size(); from += kRun) {
    const std::size_t to = std::min(row.size(), from + kRun);
    out.putDirect(kRun * kItemRoom, [&](char *at) {
      for (std::size_t j = from; j < to; ++j) {
        // Tested against 0, not `from`, so that the run starting at item 256 still puts a comma
        // after item 255.
        if (j != 0)
          at = std::copy_n(", ", 2, at);
        const std::int64_t value = row[j];
        if (value == 0 || value == 1)
          *at++ = static_cast<char>('0' + value);
        else
          at = Output::writeInt(at, value);
      }
      return at;
    });
  }
  out.put(']');
}

} // namespace

void putList(Output &out, std::span<const Int128> items) {
  out.put('[');
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k != 0)
      out.put(", ");
    out.putInt128(items[k]);
  }
  out.put(']');
}

// Works out each row twice, once per form, because the span from forEachRow points into a scratch
// buffer that later rows overwrite. A matrix of size 0 gives "[]" and a line break.
void putMatrixLists(Output &out, const Matrix &a) {
  out.put('[');
  a.forEachRow([&](std::int32_t i, std::span<const std::int64_t> row) {
    if (i != 0)
      out.put(", ");
    putRow(out, row);
  });
  out.put("]\n");
  a.forEachRow([&](std::int32_t, std::span<const std::int64_t> row) {
    putRow(out, row);
    out.put('\n');
  });
}

} // namespace eulerkreis
