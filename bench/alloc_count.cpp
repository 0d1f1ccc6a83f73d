// The count behind Allocations(): every replaceable operator new and
// operator delete of the binary comes here. The live bytes are the
// allocator's usable sizes, which both sides can see (an unsized delete is
// not told the size).
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "bench_support.h"

namespace rigidsum::bench {
namespace {

// Each member's default is a constant, so the counts are already zero when a static constructor
// elsewhere calls operator new before main.
AllocCount counts;  // the benchmarks run on one thread

// Returns null on failure with the counts untouched; the caller decides whether that aborts or is
// passed on.
void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would read as a failure here, so an empty request takes one
  // byte while bytes still grows by 0.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) return nullptr;
  ++counts.calls;
  counts.bytes += size;
  // If a request for 20 bytes gets a block of 24 usable ones, bytes grows by 20 and live by 24;
  // Release later takes off the same 24.
  counts.live += malloc_usable_size(p);
  if (counts.live > counts.peak) counts.peak = counts.live;
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  void* p = nullptr;
  // posix_memalign reports failure by its return value and gives memory that free accepts, so
  // Release serves aligned blocks too.
  if (posix_memalign(&p, static_cast<std::size_t>(align), size == 0 ? 1 : size) != 0) return nullptr;
  ++counts.calls;
  counts.bytes += size;
  counts.live += malloc_usable_size(p);
  if (counts.live > counts.peak) counts.peak = counts.live;
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  // The size has to be read before free, while the block still belongs to the program.
  counts.live -= malloc_usable_size(p);
  std::free(p);
}

// A benchmark out of memory has nothing left to measure.
void* OrAbort(void* p) {
  if (p == nullptr) std::abort();
  return p;
}

}  // namespace

// Returns a copy, so a caller can keep one and subtract it from a later one.
AllocCount Allocations() { return counts; }

void ResetAllocationPeak() { counts.peak = counts.live; }

}  // namespace rigidsum::bench

using rigidsum::bench::Allocate;
using rigidsum::bench::AllocateAligned;
using rigidsum::bench::OrAbort;
using rigidsum::bench::Release;

// The plain forms may not return null, so failure goes through OrAbort; the nothrow forms hand on
// the null.
void* operator new(std::size_t size) { return OrAbort(Allocate(size)); }
void* operator new[](std::size_t size) { return OrAbort(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return OrAbort(AllocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return OrAbort(AllocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
