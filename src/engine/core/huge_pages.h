#pragma once

#include <cstddef>
#include <memory>

namespace rr {

// Advice for a block of megabytes that has not been touched yet. Touching it for the first time costs a fault for each
// page, and with huge pages, where the system has them, there are 512 times fewer.
void PreferHugePages(void* block, size_t bytes);

// For the start of a program's main: from then on a large block, such as a picture being unpacked, is taken from the
// system and given straight back, rather than kept in the heap once it is freed. Up to 16 MB freed at the top of the
// heap stays there until ReleaseFreeMemory.
void GiveLargeBlocksBack();

// Hands what the heap holds free back to the system, as when a screen has come to rest.
void ReleaseFreeMemory();

struct PoolPageDeleter {
    size_t bytes = 0;
    void operator()(std::byte* page) const;
};
using PoolPage = std::unique_ptr<std::byte[], PoolPageDeleter>;

// A page for the components of a crowd, which every frame walks through. A large one comes from blocks of 2 MB that
// the system may back with huge pages, so that the walk misses the address cache far less often; when it goes, its
// memory goes back to the system and its place to the next page of its size. Aligned to 64 bytes.
PoolPage NewPoolPage(size_t bytes);

}  // namespace rr
