#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace rr {

// Up to four bytes in one word, from the lowest up. 0xFF marks an empty slot and cannot be stored. Misuse throws
// std::out_of_range.
struct FixedByteList4Bytes {
    static constexpr uint32_t DefaultRawValue = 0xFFFFFFFF;
    static constexpr int kCapacity = 4;
    static constexpr uint8_t kEmptySlot = 0xFF;

    uint32_t rawValue = DefaultRawValue;

    constexpr int Length() const { return kCapacity - std::countl_one(rawValue) / 8; }

    constexpr uint8_t operator[](int index) const {
        if (index < 0 || index >= Length()) throw std::out_of_range("No such slot in the byte list");
        return static_cast<uint8_t>(rawValue >> 8 * index);
    }

    constexpr void Set(int index, uint8_t b) { Replace(index, (*this)[index], b); }

    constexpr void Add(uint8_t b) {
        if (Length() == kCapacity) throw std::out_of_range("A byte list holds four bytes at most");
        Replace(Length(), kEmptySlot, b);
    }

private:
    constexpr void Replace(int index, uint8_t old, uint8_t b) {
        if (b == kEmptySlot) throw std::out_of_range("A byte list cannot hold 255");
        rawValue ^= static_cast<uint32_t>(old ^ b) << 8 * index;
    }
};

}  // namespace rr
