/*
 * Replaces the glibc allocation entry points. Each one forwards to the matching __libc_ function
 * and, only while counting is on, adds the block's malloc_usable_size to a running total or takes
 * it away. A peak value follows the highest total seen. Allocations made while counting is off
 * cost no more than the flag check.
 */
#include "bench_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<bool> counting{false};
std::atomic<long> heapNow{0}, heapHigh{0};
// A zero delta changes nothing. The loop retries only while the new total is above the recorded
// peak, because a failed compare_exchange_weak reloads the peak.
void account(long delta) {
  if (delta == 0) return;
  const long now = heapNow.fetch_add(delta, std::memory_order_relaxed) + delta;
  long peak = heapHigh.load(std::memory_order_relaxed);
  while (now > peak && !heapHigh.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
// A null pointer, or any call made while counting is off, gives 0.
long usable(void* p) { return p && counting.load(std::memory_order_relaxed) ? long(malloc_usable_size(p)) : 0; }
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  account(usable(p));
  return p;
}
void* calloc(size_t count, size_t n) {
  void* p = __libc_calloc(count, n);
  account(usable(p));
  return p;
}
void* realloc(void* old, size_t n) {
  const long before = usable(old);
  void* p = __libc_realloc(old, n);
  // A failed realloc with n > 0 returns null and keeps the old block, so nothing is accounted.
  // When it succeeds, the change is the new usable size minus the old, for example 48 - 24 = +24.
  if (p || n == 0) account(usable(p) - before);  // both 0 while not counting
  return p;
}
void free(void* p) {
  account(-usable(p));
  __libc_free(p);
}
void* memalign(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  account(usable(p));
  return p;
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
// Goes through memalign, so the block is counted once.
int posix_memalign(void** out, size_t alignment, size_t n) {
  *out = memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
}

namespace zavik::test {

// The totals are zeroed before the flag is raised, so the count starts from zero.
void beginHeapCount() {
  heapNow.store(0);
  heapHigh.store(0);
  counting.store(true);
}
void endHeapCount() { counting.store(false); }
long heapInUse() { return heapNow.load(); }
long heapPeak() { return heapHigh.load(); }

}  // namespace zavik::test
