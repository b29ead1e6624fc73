#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace rr {

// A shader property's name, hashed once (at compile time for a constant) so that no frame compares strings.
class PropertyId {
public:
    constexpr PropertyId() = default;
    constexpr explicit PropertyId(std::string_view name) {
        for (const char c : name) hash_ = (hash_ ^ static_cast<uint8_t>(c)) * kFnvPrime;
    }

    bool operator==(const PropertyId&) const = default;

private:
    static constexpr uint32_t kFnvBasis = 2166136261u;
    static constexpr uint32_t kFnvPrime = 16777619u;

    uint32_t hash_ = kFnvBasis;
};

// The properties that drawing reads. Any other, such as "_SrcBlend", is stored and ignored.
// Multiplies, and w is opacity; but w = 0 with a colour other than white is a tint that draws opaque.
constexpr PropertyId kBaseColorProperty{"_BaseColor"};
constexpr PropertyId kColorProperty{"_Color"};                    // multiplies, opacity included
constexpr PropertyId kAlphaProperty{"_Alpha"};                    // multiplies opacity
constexpr PropertyId kLerpColorProperty{"_LerpColor"};            // w = 0 is all this colour, w = 1 none of it
constexpr PropertyId kWarningParamProperty{"_WarningParam"};      // see the warning members of Shader
constexpr PropertyId kAnimTimeAndLenProperty{"_AnimTimeAndLen"};  // see SpriteRenderer::flipbook

// Values of shader properties. Each is kept as four floats; a single number is the first of them.
class PropertyBlock {
public:
    struct Entry {
        PropertyId id;
        Vec4 value;
    };

    void Set(PropertyId id, Vec4 value);
    void Set(PropertyId id, float value) { Set(id, Vec4{value, 0, 0, 0}); }
    std::optional<Vec4> Get(PropertyId id) const;

    void Clear() { entries_.clear(); }
    std::span<const Entry> Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace rr
