/*
 * Replaces the program's global operator new and delete with malloc and free, bumping an atomic
 * counter on each call to new, so a caller can subtract a reading taken before some work from one
 * taken after.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++allocations;
  // malloc(0) may return null, which would pass for a failure here, so zero bytes are asked for as
  // one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace tessgrid::bench {

long AllocationCount() {
  return allocations.load();
}

}  // namespace tessgrid::bench
