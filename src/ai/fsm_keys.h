// What names a state, a condition and a transition, each of which packs into one integer. Machine and state ids take
// 16 bits.
#pragma once

#include <cstdint>

namespace rr {

struct StateKey {
    int32_t fsmID = 0;
    int32_t stateid = 0;

    constexpr int32_t Encode() const { return stateid | fsmID << 16; }
    static constexpr StateKey Decode(int32_t key) {
        return {static_cast<uint16_t>(key >> 16), static_cast<uint16_t>(key)};
    }
    bool operator==(const StateKey&) const = default;
};

struct StateEventKey {
    int32_t fsmID = 0;
    int32_t fromStartID = 0;  // the state that it leaves
    int32_t index = 0;        // among that state's conditions

    constexpr int64_t Encode() const { return int64_t{fromStartID} | int64_t{fsmID} << 16 | int64_t{index} << 32; }
    static constexpr StateEventKey Decode(int64_t key) {
        return {static_cast<uint16_t>(key >> 16), static_cast<uint16_t>(key), static_cast<int32_t>(key >> 32)};
    }
    bool operator==(const StateEventKey&) const = default;
};

// Conditions with the same key are one transition, which passes when they all hold.
struct EventGroupKey {
    int32_t toID = 0;
    uint16_t groupID = 0;
    int16_t priority = 0;  // 0 or more; the higher wins

    constexpr int64_t Encode() const { return int64_t{groupID | priority << 16} | int64_t{toID} << 32; }
    static constexpr EventGroupKey Decode(int64_t key) {
        return {static_cast<int32_t>(key >> 32), static_cast<uint16_t>(key), static_cast<int16_t>(key >> 16)};
    }
    bool operator==(const EventGroupKey&) const = default;
};

}  // namespace rr
