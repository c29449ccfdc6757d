//===- big_allocator.cpp - Allocator for large arrays -------------------===//
#include "graph/big_allocator.h"

#include <sys/mman.h>

namespace eulerkreis {
namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;
constexpr std::size_t kBig = std::size_t{1} << 20;

} // namespace

void *allocateBig(std::size_t bytes) {
  if (bytes < kBig) {
    void *p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr)
      throw std::bad_alloc();
    return p;
  }
  std::size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
  void *p = std::aligned_alloc(kHuge, rounded);
  if (p == nullptr)
    throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // Only advice: without huge pages everything works as before.
  ::madvise(p, rounded, MADV_HUGEPAGE);
#endif
  return p;
}

void deallocateBig(void *p, std::size_t /*bytes*/) noexcept { std::free(p); }

} // namespace eulerkreis
