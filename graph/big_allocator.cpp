//===- big_allocator.cpp - Allocator for large arrays -------------------===//
#include "graph/big_allocator.h"

#include <cstdint>

// Where the platforms differ, in this one place. WebAssembly (the page's
// practice mode) has no mmap, so no huge-page advice, and is built without
// exceptions: there a failed allocation aborts, as operator new does.
#if defined(__wasi__)
namespace eulerkreis {
namespace {
constexpr bool kHugePages = false;
void adviseHuge(void * /*p*/, std::size_t /*bytes*/) {}
[[noreturn]] void failed() { std::abort(); }
} // namespace
} // namespace eulerkreis
#else
#include <sys/mman.h>
namespace eulerkreis {
namespace {
constexpr bool kHugePages = true;
void adviseHuge(void *p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only advice: without huge pages everything works as before.
  ::madvise(p, bytes, MADV_HUGEPAGE);
#else
  static_cast<void>(p);
  static_cast<void>(bytes);
#endif
}
[[noreturn]] void failed() { throw std::bad_alloc(); }
} // namespace
} // namespace eulerkreis
#endif

namespace eulerkreis {
namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;
constexpr std::size_t kBig = std::size_t{1} << 20;

} // namespace

void *allocateBig(std::size_t bytes) {
  if (!kHugePages || bytes < kBig) {
    void *p = std::malloc(bytes == 0 ? 1 : bytes);
    // Only when memory runs out; the programs' out-of-memory tests run out
    // earlier, at the matrix or the input, before any list is made.
    if (p == nullptr)
      failed();
    return p;
  }
  // Vectors never ask beyond max_size(), so neither overflow check is
  // reached from this program; they stay for any other caller.
  if (bytes > SIZE_MAX - kHuge)
    failed();
  std::size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
  void *p = std::aligned_alloc(kHuge, rounded);
  if (p == nullptr)
    failed();
  adviseHuge(p, rounded);
  return p;
}

void *allocateBig(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size)
    failed();
  return allocateBig(count * size);
}

void deallocateBig(void *p, std::size_t /*bytes*/) noexcept { std::free(p); }

} // namespace eulerkreis
