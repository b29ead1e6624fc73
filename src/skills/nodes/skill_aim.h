#pragma once

#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_run.h"

namespace rr {

enum class SkillTurnType : int32_t { ToEntity, ToPosition };

// Where a node aims. One name serves for the entity and the position, and a literal says which is meant.
struct SkillAim {
    SkillTurnType type;
    SharedEntityData entity;
    SharedVector3Data position;

    static SkillAim From(const BaseSkillEvent& columns, int typeSlot, int nameSlot, SharedVector3Data position) {
        const SkillTurnType type = columns.Choice(typeSlot, SkillTurnType::ToPosition);
        return {type, type == SkillTurnType::ToEntity ? columns.RequiredEntity(nameSlot) : SharedEntityData{},
                position};
    }

    // Nothing for an entity without a transform, and for an unknown type.
    std::optional<Vec3> Find(const SkillRun& run) const {
        if (type == SkillTurnType::ToPosition) return run.Read(position);
        return type == SkillTurnType::ToEntity ? run.PositionOf(run.Read(entity)) : std::nullopt;
    }
};

}  // namespace rr
