/*
 * Finds properties by a linear scan over their ids. Set overwrites a match in place, so an id
 * never has two entries.
 */
#include "engine/render/property_block.h"

#include <algorithm>

namespace rr {

void PropertyBlock::Set(PropertyId id, Vec4 value) {
    const auto entry = std::ranges::find(entries_, id, &Entry::id);
    if (entry == entries_.end()) {
        entries_.push_back({id, value});
    } else {
        entry->value = value;
    }
}

std::optional<Vec4> PropertyBlock::Get(PropertyId id) const {
    const auto entry = std::ranges::find(entries_, id, &Entry::id);
    if (entry == entries_.end()) return std::nullopt;
    return entry->value;
}

}  // namespace rr
