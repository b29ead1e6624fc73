#include "engine/core/huge_pages.h"

#include <memory>

#include <malloc.h>
#include <sys/mman.h>

namespace rr {

void PreferHugePages([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr size_t kHugePage = 2 << 20;
    if (std::align(kHugePage, kHugePage, block, bytes)) madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
}

void PreferHugePagesForHeap() {
#ifdef __GLIBC__
    constexpr int kStretch = 512 << 20;  // of addresses: only what is touched takes memory
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 2 * kStretch);
    const auto stretch = std::make_unique_for_overwrite<std::byte[]>(kStretch);
    PreferHugePages(stretch.get(), kStretch);
#endif
}

}  // namespace rr
