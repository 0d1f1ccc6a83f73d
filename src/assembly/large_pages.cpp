// Large pages for a large block: see large_pages.h.
#include "assembly/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace rigidsum {

// Rounds the block inward to whole 2 MiB pages and hints that range to madvise, ignoring its
// result; without MADV_HUGEPAGE it does nothing.
void AskForLargePages(void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;
  if (size < 2 * LARGE_PAGE) return;
  // Start rounds up, end down, so neighbouring memory stays out: 5 MiB at address 1 MiB gives 2 to
  // 6 MiB.
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(LARGE_PAGE - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data, (void)size;
#endif
}

}  // namespace rigidsum
