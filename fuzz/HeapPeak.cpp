/*
 * Tracks the live heap through the sanitizer's malloc and free hooks, installed once, in two
 * process-wide counters. The constructor takes the live count as its start and lowers the peak to
 * it, so Bytes gives the growth since then; another measure started meanwhile resets that same
 * peak. Without AddressSanitizer the counters stay 0.
 */
#include "fuzz/HeapPeak.h"

#include <atomic>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator interface (GCC installs no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace {

std::atomic<std::size_t> nLive{0};
std::atomic<std::size_t> nPeak{0};

#if defined(__SANITIZE_ADDRESS__)
void OnMalloc(const volatile void*, std::size_t size) {
  const std::size_t live = nLive.fetch_add(size) + size;
  std::size_t peak = nPeak.load();
  while (live > peak && !nPeak.compare_exchange_weak(peak, live)) {
  }
}

void OnFree(const volatile void* p) {
  const std::size_t size = __sanitizer_get_allocated_size(p);
  std::size_t live = nLive.load();
  // Blocks allocated before the hooks were installed were never counted, so freeing one could take
  // more than is live: the count stops at 0.
  while (!nLive.compare_exchange_weak(live, live >= size ? live - size : 0)) {
  }
}
#endif

void InstallHooks() {
#if defined(__SANITIZE_ADDRESS__)
  static std::once_flag once;
  std::call_once(once, [] { __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree); });
#endif
}

}  // namespace

cHeapPeak::cHeapPeak() {
  InstallHooks();
  m_nStart = nLive.load();
  nPeak = m_nStart;
}

bool cHeapPeak::Counting() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

std::size_t cHeapPeak::Bytes() const {
  const std::size_t peak = nPeak.load();
  return peak > m_nStart ? peak - m_nStart : 0;
}
