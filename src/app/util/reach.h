// What the game has done since the program started: a flag for each member of each family of behaviour (skill events,
// state effects, machine states and so on), set where the member does its work rather than where its row is read.
// Setting a flag is one relaxed load once it is set, and changes nothing in the game.
//
//     MarkRan(CharacterStateEffectType::Confusion);   // a member of an enum family, by its value
//     MarkRan("widget", "UISyncContentSize");          // a member of a family that has no enum, by name
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace rr {

inline constexpr uint32_t kMostReachValues = 4096;

template <class Enum>
struct ReachFlags {
    static inline std::array<std::atomic<uint64_t>, kMostReachValues / 64> words{};
};

// A value at or beyond kMostReachValues is not kept.
template <class Enum>
requires std::is_enum_v<Enum>
void MarkRan(Enum member) {
    const auto value = static_cast<uint32_t>(member);
    if (value >= kMostReachValues) return;
    std::atomic<uint64_t>& word = ReachFlags<Enum>::words[value / 64];
    const uint64_t bit = uint64_t{1} << (value % 64);
    if (!(word.load(std::memory_order_relaxed) & bit)) word.fetch_or(bit, std::memory_order_relaxed);
}

template <class Enum>
requires std::is_enum_v<Enum>
bool HasRun(Enum member) {
    const auto value = static_cast<uint32_t>(member);
    if (value >= kMostReachValues) return false;
    return (ReachFlags<Enum>::words[value / 64].load(std::memory_order_relaxed) >> (value % 64)) & 1;
}

// For the rarer families. Takes a lock.
void MarkRan(std::string_view family, std::string_view member);
bool HasRun(std::string_view family, std::string_view member);

}  // namespace rr
