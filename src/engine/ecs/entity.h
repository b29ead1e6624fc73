#pragma once

#include <compare>
#include <cstdint>
#include <functional>

#include <fmt/core.h>

namespace rr {

// A handle to something in a World. It goes stale, never wrong: a recycled index comes back with another version.
struct Entity {
    int32_t index = 0;
    int32_t version = 0;

    // Not null. Whether the entity still lives is World::Exists.
    explicit constexpr operator bool() const { return index != 0 || version != 0; }
    friend constexpr auto operator<=>(Entity, Entity) = default;
};

inline constexpr Entity kNullEntity{};

}  // namespace rr

template <>
struct std::hash<rr::Entity> {
    size_t operator()(rr::Entity e) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(e.version)) << 32 | static_cast<uint32_t>(e.index);
    }
};

template <>
struct fmt::formatter<rr::Entity> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(rr::Entity e, format_context& context) const {
        return fmt::format_to(context.out(), "Entity({}:{})", e.index, e.version);
    }
};
