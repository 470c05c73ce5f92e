/*
 * Allocates memory aligned on huge pages and, on Linux, asks the kernel to back the whole huge
 * pages inside a range with huge pages.
 */
#include "base/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace varnek {

void AdviseHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  // The start is rounded up and the end rounded down. For example, begin 0x1000 and 4 MiB bytes
  // give first 2 MiB and last 4 MiB, so one page is advised.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  // The advice is only a hint: where it is refused, the pages stay ordinary ones.
  if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void* AllocateHugePageMemory(std::size_t bytes, bool advise) {
  // aligned_alloc needs the size to be a multiple of the alignment, and the rounding also makes
  // the advice cover the whole block.
  const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  void* data = std::aligned_alloc(kHugePage, rounded);
  if (data != nullptr && advise) AdviseHugePages(data, rounded);
  return data;
}

void FreeHugePageMemory(void* data) {
  std::free(data);
}

}  // namespace varnek
