//===- big_allocator.h - Allocator for large arrays ---------------------===//
//
// The graph of a complete matrix of 2000 vertices takes tens of megabytes,
// touched once each; with 4 KiB pages the page faults cost more than the
// walk itself. Arrays of a megabyte or more are therefore placed on 2 MiB
// boundaries and offered to the kernel for huge pages, where it has them.
// Where there is no such kernel (WebAssembly), they are plainly allocated.
// A failed allocation throws std::bad_alloc, or aborts in a build without
// exceptions.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace eulerkreis {

void *allocateBig(std::size_t bytes);
// `count` elements of `size` bytes each; fails when that overflows.
void *allocateBig(std::size_t count, std::size_t size);
void deallocateBig(void *p, std::size_t bytes) noexcept;

template <class T> struct BigAllocator {
  using value_type = T;
  BigAllocator() = default;
  template <class U> BigAllocator(const BigAllocator<U> & /*unused*/) {}
  T *allocate(std::size_t n) {
    return static_cast<T *>(allocateBig(n, sizeof(T)));
  }
  void deallocate(T *p, std::size_t n) noexcept {
    deallocateBig(p, n * sizeof(T));
  }
  // Required of an allocator; no container here ever compares two.
  friend bool operator==(const BigAllocator &, const BigAllocator &) {
    return true;
  }
};

template <class T> using BigVector = std::vector<T, BigAllocator<T>>;

// The same, but resize() leaves new elements unset: for arrays whose
// entries are written before they are read, so that pages no entry is
// written to are never touched.
template <class T> struct BigUnsetAllocator : BigAllocator<T> {
  using value_type = T;
  BigUnsetAllocator() = default;
  template <class U>
  BigUnsetAllocator(const BigUnsetAllocator<U> & /*unused*/) {}
  template <class U> void construct(U *p) noexcept {
    ::new (static_cast<void *>(p)) U;
  }
  template <class U, class... Args> void construct(U *p, Args &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const BigUnsetAllocator &, const BigUnsetAllocator &) {
    return true;
  }
};

template <class T> using BigUnsetVector = std::vector<T, BigUnsetAllocator<T>>;

} // namespace eulerkreis
