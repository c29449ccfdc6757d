//===- int128.h - The 128-bit integers of the degree list ----------------===//
//
// Degrees are sums of up to 5000 typed 64-bit values, so they need more
// than 64 bits; the verdict sums in these and the decimal writer writes
// them.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <type_traits>

namespace eulerkreis {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// The unsigned type of the same width (std::make_unsigned does not know
// the 128-bit type in strict mode).
template <class T> struct Unsigned { using Type = std::make_unsigned_t<T>; };
template <> struct Unsigned<Int128> { using Type = UInt128; };

} // namespace eulerkreis
