#include "engine/core/huge_pages.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>

namespace rr {
namespace {

constexpr size_t kHugePage = 2 << 20;
constexpr size_t kLargePage = 64 << 10;  // from here on a page is rounded up to a multiple of this

#ifdef MADV_HUGEPAGE
class HugePageBlocks {
public:
    std::byte* Take(size_t bytes) {
        const std::lock_guard lock(mutex_);
        std::vector<std::byte*>& vacant = vacant_[bytes];
        if (!vacant.empty()) {
            std::byte* page = vacant.back();
            vacant.pop_back();
            return page;
        }
        if (used_ + bytes > kHugePage) {
            block_ = NewBlock();
            used_ = 0;
        }
        return block_ + std::exchange(used_, used_ + bytes);
    }

    void Give(std::byte* page, size_t bytes) {
        madvise(page, bytes, MADV_DONTNEED);  // the place stays ours, the memory does not
        const std::lock_guard lock(mutex_);
        vacant_[bytes].push_back(page);
    }

private:
    // Mapped twice as large as needed and cut to a boundary of 2 MB, which a huge page needs.
    static std::byte* NewBlock() {
        void* mapped = mmap(nullptr, 2 * kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        auto* start = static_cast<std::byte*>(mapped);
        const uintptr_t address = reinterpret_cast<uintptr_t>(start);
        std::byte* block = start + ((kHugePage - address % kHugePage) % kHugePage);
        if (block > start) munmap(start, block - start);
        munmap(block + kHugePage, start + 2 * kHugePage - (block + kHugePage));
        madvise(block, kHugePage, MADV_HUGEPAGE);
        return block;
    }

    std::mutex mutex_;
    std::byte* block_ = nullptr;
    size_t used_ = kHugePage;
    std::unordered_map<size_t, std::vector<std::byte*>> vacant_;
};

// Never destroyed, so that a page freed by another static on the way out still has somewhere to go.
HugePageBlocks& Blocks() {
    static auto* blocks = new HugePageBlocks;
    return *blocks;
}
#endif

}  // namespace

void PreferHugePages([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (std::align(kHugePage, kHugePage, block, bytes)) madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
}

void GiveLargeBlocksBack() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 << 10);  // set once, it no longer rises after each large block that is freed
    // What a frame frees at the top of the heap, such as the graphics driver's lists of the frame's triangles, stays
    // for the next frame rather than being given back and faulted in again each time. ReleaseFreeMemory gives it back.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
}

void ReleaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

PoolPage NewPoolPage(size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes >= kLargePage) {
        const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        if (rounded <= kHugePage) return PoolPage(Blocks().Take(rounded), {rounded});
    }
#endif
    return PoolPage(new (std::align_val_t(64)) std::byte[bytes], {0});
}

void PoolPageDeleter::operator()(std::byte* page) const {
#ifdef MADV_HUGEPAGE
    if (bytes != 0) return Blocks().Give(page, bytes);
#endif
    operator delete[](page, std::align_val_t(64));
}

}  // namespace rr
