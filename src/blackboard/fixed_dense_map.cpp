/*
 * Reports the dense maps' two failures: a full map just logs, while operator[] on an absent key
 * throws.
 */
#include "blackboard/fixed_dense_map.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace rr {

void FixedDenseMapHelper::ReportFull(int capacity) { LogError("Dense map is full! Capacity: {0}", capacity); }

void FixedDenseMapHelper::ThrowAbsent(uint32_t key) {
    throw std::invalid_argument(fmt::format("Key: {0} is not present.", key));
}

}  // namespace rr
