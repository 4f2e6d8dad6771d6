// Counts every allocation of the process, so a benchmark can show that its
// hot path allocates nothing: read bench_alloc::allocations before and after.
// Include it in exactly one file of a benchmark program (it replaces the
// global operator new and delete).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::size_t allocations = 0;
}  // namespace bench_alloc

void* operator new(std::size_t size) {
  ++bench_alloc::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
