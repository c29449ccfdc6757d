//===- list_format.cpp - Lists in brackets ------------------------------===//
#include "dialogue/list_format.h"

#include "dialogue/output.h"

namespace eulerkreis {
namespace {

void putRow(Output &out, const Matrix &a, std::int32_t i) {
  out.put('[');
  for (std::int32_t j = 0; j < a.size(); ++j) {
    if (j != 0)
      out.put(", ");
    std::int64_t value = a.at(i, j);
    if (value == 0 || value == 1)
      out.put(static_cast<char>('0' + value));
    else
      out.putInt(value);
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

void putMatrixLists(Output &out, const Matrix &a) {
  out.put('[');
  for (std::int32_t i = 0; i < a.size(); ++i) {
    if (i != 0)
      out.put(", ");
    putRow(out, a, i);
  }
  out.put("]\n");
  for (std::int32_t i = 0; i < a.size(); ++i) {
    putRow(out, a, i);
    out.put('\n');
  }
}

} // namespace eulerkreis
