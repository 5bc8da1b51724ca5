// SPDX-License-Identifier: MIT
// malloc, calloc, realloc, free and the aligned allocators, forwarded to
// glibc's own entry points with a count of calls and of bytes in use. The
// program itself never links this.

#include "tests/memory/counting_malloc.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

extern "C" {
// Calling plain malloc in this file would re-enter the definitions below and recurse without end,
// so these entry points are declared by hand.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

// Constant-initialized, so allocations made before any constructor runs are counted too.
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> in_use{0};

void* Counted(void* p) {
  if (p) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // The usable size, which can exceed the request, is added because free receives only a pointer
    // and must subtract the same figure.
    in_use.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
  }
  return p;
}

// Must run before the block is released, while its size can still be read.
void Uncount(void* p) {
  if (p) in_use.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

}  // namespace

namespace curvata::memory {

HeapCounts Heap() { return {allocations.load(), in_use.load()}; }

}  // namespace curvata::memory

extern "C" {

void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }

void* realloc(void* p, std::size_t size) {
  if (!p) return malloc(size);
  // Read first, since p may be gone after the call.
  const std::size_t before = malloc_usable_size(p);
  void* q = __libc_realloc(p, size);
  // Growth from 24 to 104 usable bytes adds 80 in all and counts as one allocation, even in place.
  // A failed nonzero request leaves p allocated and both counts unchanged.
  if (q) {
    in_use.fetch_sub(before, std::memory_order_relaxed);
    Counted(q);
  } else if (size == 0) {
    in_use.fetch_sub(before, std::memory_order_relaxed);  // freed
  }
  return q;
}

void free(void* p) {
  Uncount(p);
  __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  // A power of two shares no bit with its predecessor: 24 & 23 gives 16, so 24 is refused.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) { return memalign(4096, size); }

// Rounds up to whole 4096-byte pages: 5000 becomes 8192, and 0 stays 0.
void* pvalloc(std::size_t size) { return memalign(4096, (size + 4095) & ~std::size_t{4095}); }

}  // extern "C"
