/*
 * Numbers the component types and holds the slower parts of a pool: destruction and growth.
 */
#include "engine/ecs/component_pool.h"

#include <cstdio>
#include <cstdlib>

namespace rr {

ComponentId detail::NewComponentId() {
    static ComponentId next = 0;
    if (next == kMaxComponentTypes) {
        std::fputs("There are more component types than kMaxComponentTypes: raise it.\n", stderr);
        std::abort();
    }
    return next++;
}

ComponentPool::~ComponentPool() {
    if (!traits_.destroy) return;
    for (void* payload : payloads_) {
        if (payload) traits_.destroy(payload);
    }
}

void ComponentPool::Grow(uint32_t index) {
    if (index >= payloads_.size()) {
        // Whole words, to match rows_: index 130 makes 3 rows and 192 payload places.
        const size_t words = index / EntityBits::kWordBits + 1;
        payloads_.resize(words * EntityBits::kWordBits);
        rows_.resize(words);
    }
    if (vacant_.empty()) AddPage();
}

// Pages start small, for the many types that only one entity has, and double.
void ComponentPool::AddPage() {
    constexpr size_t kMaxPageBytes = 256 * 1024;
    const size_t size = std::max<size_t>(traits_.size, 1);
    // Insert has not counted the new component yet, so pages hold 1, 1, 2, 4 slots and so on, up
    // to the byte limit.
    const size_t slots = std::max<size_t>(1, std::min(count_, kMaxPageBytes / size));
    std::byte* page = pages_.emplace_back(NewPoolPage(slots * size)).get();
    // Pushed from last to first, because Insert takes from the back and should hand out ascending
    // addresses.
    for (size_t slot = slots; slot-- > 0;) vacant_.push_back(page + slot * size);
}

}  // namespace rr
