#pragma once

#include <bit>
#include <cstdint>

#include "engine/math/integer.h"

namespace rr {

// A 32-bit xorshift generator. Every draw reads the state and then steps it exactly once, whatever the range, so one
// seed always gives one battle. A seed of 0 stays 0 and draws the low end of every range.
class Random {
public:
    constexpr Random() = default;
    constexpr explicit Random(uint32_t seed) : state_(seed) { NextUInt(); }

    // Starts from `state` itself, without the step that seeding takes.
    static constexpr Random FromState(uint32_t state) {
        Random random;
        random.state_ = state;
        return random;
    }

    // A system's generator for one update. The product is taken in the argument's own precision.
    template <std::floating_point F>
    static constexpr Random ForUpdate(F elapsedSeconds) {
        return Random(ToUInt(elapsedSeconds * F{10000}) + 1000);
    }

    constexpr uint32_t State() const { return state_; }

    constexpr uint32_t NextUInt() {
        const uint32_t drawn = state_;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return drawn;
    }

    // In [0, limit); 0 for a limit of 0.
    constexpr uint32_t NextUInt(uint32_t limit) { return static_cast<uint32_t>(uint64_t{NextUInt()} * limit >> 32); }
    constexpr int32_t NextInt(int32_t limit) { return NextInt(0, limit); }

    // In [low, high); `low` when they are equal. Crossed bounds are taken as a range that wraps round.
    constexpr int32_t NextInt(int32_t low, int32_t high) {
        return WrapAdd(low, static_cast<int32_t>(NextUInt(static_cast<uint32_t>(WrapSub(high, low)))));
    }

    // In [0, 1), from the high 23 bits.
    constexpr float NextFloat() { return std::bit_cast<float>(std::bit_cast<uint32_t>(1.0f) | NextUInt() >> 9) - 1; }
    constexpr float NextFloat(float low, float high) { return low + (high - low) * NextFloat(); }

    bool operator==(const Random&) const = default;

private:
    uint32_t state_ = 0;
};

// The generator for everything that has none of its own: offers, shops, camera shakes. Main thread only. It differs
// from run to run unless it is seeded.
Random& GlobalRandom();

// Any seed will do, and neighbouring seeds give unrelated draws.
void SeedGlobalRandom(uint32_t seed);

}  // namespace rr
