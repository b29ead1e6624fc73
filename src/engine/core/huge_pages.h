#pragma once

#include <cstddef>

namespace rr {

// Advice for a block of megabytes that has not been touched yet. Touching it for the first time costs a fault for each
// page, and with huge pages, where the system has them, there are 512 times fewer.
void PreferHugePages(void* block, size_t bytes);

// The same for the heap, which from then on also keeps what is freed. A wave of monsters or a new atlas then gets its
// memory several times sooner. For the start of a program's main.
void PreferHugePagesForHeap();

}  // namespace rr
