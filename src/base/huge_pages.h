#pragma once

#include <cstddef>

namespace varnek {

// The size of a huge page: the unit AdviseHugePages works in.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Asks the system to back the whole huge pages that lie inside [data, data + bytes) with huge
// pages when they are first touched: one page fault for 2 MiB instead of 512, which is most of the
// cost of filling large fresh buffers (a program's text, the kept tool path). Memory outside
// those whole pages is left as it is, so the buffer's resident size never grows past its own
// size. Does nothing where the system has no such advice.
void AdviseHugePages(void* data, std::size_t bytes);

// Memory for `bytes` bytes (rounded up to whole huge pages) aligned on a huge page, advised as
// above when `advise`; free it with FreeHugePageMemory. Null when the allocation fails.
void* AllocateHugePageMemory(std::size_t bytes, bool advise);
void FreeHugePageMemory(void* data);

}  // namespace varnek
