#include "engine/ecs/component_pool.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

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

void* ComponentPool::Insert(uint32_t index) {
    const size_t word = index / EntityBits::kWordBits;
    firstWord_ = count_++ == 0 ? word : std::min(firstWord_, word);
    const bool wordWasEmpty = present_.Word(word) == 0;
    present_.Set(index);
    if (traits_.enableable) on_.Set(index);

    if (index >= payloads_.size()) {
        payloads_.resize((word + 1) * EntityBits::kWordBits);
        rows_.resize(word + 1);
    }
    if (vacant_.empty()) AddPage();
    void* payload = payloads_[index] = vacant_.back();
    if (traits_.size != 0) vacant_.pop_back();  // all tags of a type share one place

    // A fresh page hands out its slots in order, so the entities created one after another share a row.
    const uintptr_t row = reinterpret_cast<uintptr_t>(payload) - index % EntityBits::kWordBits * traits_.size;
    if (wordWasEmpty || rows_[word] != row) rows_[word] = wordWasEmpty ? row : 0;
    return payload;
}

void ComponentPool::Erase(uint32_t index) {
    void* payload = std::exchange(payloads_[index], nullptr);
    --count_;
    present_.Clear(index);
    on_.Clear(index);
    if (traits_.destroy) traits_.destroy(payload);
    if (traits_.size != 0) vacant_.push_back(payload);
}

// Pages start small, for the many types that only one entity has, and double.
void ComponentPool::AddPage() {
    constexpr size_t kMaxPageBytes = 256 * 1024;
    const size_t size = std::max<size_t>(traits_.size, 1);
    const size_t slots = std::max<size_t>(1, std::min(count_, kMaxPageBytes / size));
    std::byte* page = pages_.emplace_back(NewPoolPage(slots * size)).get();
    for (size_t slot = slots; slot-- > 0;) vacant_.push_back(page + slot * size);
}

}  // namespace rr
