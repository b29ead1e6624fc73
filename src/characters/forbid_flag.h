#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rr {

enum class ForbidFlagType : int32_t {
    ForbidMove,
    ForbidSelected,
    ForbidAI,
    ForbidSkill,
    ForbidHurt,
    ForbidDebuff,
    ForbidSelectedBySameCamp,
    ForbidSelectedByDiffCamp,
    ForbidBeAITarget,
    Count,
};

// Who holds a prohibition.
enum class SystemType : int32_t {
    SkillSystem,
    ChaStateSystem,
    CharacterDeadSystem,
    CharacterActionSystem,
    CharacterSystem
};

// What a character may not do or suffer. Each holder sets and clears only its own claim, and a prohibition is in force
// while anyone claims it. Content supplies flag types unchecked: one outside the list is never forbidden.
struct ForbidFlag {
    std::array<int32_t, static_cast<size_t>(ForbidFlagType::Count)> value{};  // one bit for each SystemType

    constexpr bool IsForbid(ForbidFlagType flag) const {
        const auto entry = static_cast<size_t>(flag);
        return entry < value.size() && value[entry] != 0;
    }

    constexpr void SetForbidFlag(ForbidFlagType flag, SystemType systemType, bool isForbid) {
        const auto entry = static_cast<size_t>(flag);
        if (entry >= value.size()) return;
        const auto claim = static_cast<int32_t>(1u << (static_cast<uint32_t>(systemType) & 31));
        value[entry] = isForbid ? value[entry] | claim : value[entry] & ~claim;
    }
};

}  // namespace rr
