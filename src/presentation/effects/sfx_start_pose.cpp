// Where an effect starts and which way it faces.
#include "app/util/reach.h"
#include "characters/character_motion.h"
#include "engine/core/log.h"
#include "engine/ecs/transform.h"
#include "presentation/effects/sfx_move.h"
#include "presentation/effects/sfx_system.h"
#include "skills/special_effects_config.h"

namespace rr {
namespace {

// An entity that a row may start its effect from.
struct Anchor {
    const World& world;
    const SpecialEffectsConfig& config;
    Entity entity;
    std::string_view subject;  // what a log line calls it at the start of a sentence,
    std::string_view object;   // and inside one

    // Logs at each failed call, so it is asked only about an entity that the row really uses.
    bool Exists() const {
        if (world.Exists(entity)) return true;
        LogError("[SFXSystem.InitSFXPose] {} entity does not exist. ID: {}", subject, config.id);
        return false;
    }

    // Here the entity exists but has no transform. That gets its own message, and the default pose
    // stands in.
    LocalTransform Transform() const {
        if (const auto* transform = world.Find<LocalTransform>(entity)) return *transform;
        LogError("[SFXSystem.InitSFXPose] Failed to get local transform for {} entity. ID: {}", object, config.id);
        return {};
    }

    Vec3 Position() const { return Exists() ? Transform().position : Vec3(0); }

    Vec3 SlotPosition() const {
        // A missing entity is logged by Exists, but a missing slot gives the origin without a
        // message.
        const SlotEntity* slot = Exists() ? FindSlot(world, entity, config.initPosSlot) : nullptr;
        return slot ? slot->position : Vec3(0);
    }

    // The logic rotation wins over the transform's where an entity has both, as it does in
    // BindMoveJob.
    Quat Facing() const {
        if (!Exists()) return kNoRotation;
        const auto* logic = world.Find<LogicRotation>(entity);
        return logic ? logic->rotation : Transform().rotation;
    }
};

// All three anchors are filled in for any row. None is checked until a case asks for it, so a null
// predecessor causes no log line in a row that does not mention it.
struct Anchors {
    Anchor owner;
    Anchor target;
    Anchor last;
    Vec3 targetPos;
};

Vec3 StartPosition(const World& world, const SpecialEffectsConfig& config, const Anchors& anchors) {
    MarkRan(config.initPos);
    switch (config.initPos) {
        case SFXInitPosType::Owner: return anchors.owner.Position();
        case SFXInitPosType::OwnerSlot: return anchors.owner.SlotPosition();
        case SFXInitPosType::Target:
            // Tested here first, so a missing target is reported once, by the message below, and
            // not by the anchor.
            if (world.Exists(anchors.target.entity)) return anchors.target.Position();
            LogError("Target entity does not exist. SFX ID: {}", config.id);
            break;
        case SFXInitPosType::TargetSlot: return anchors.target.SlotPosition();
        case SFXInitPosType::TargetPos: return anchors.targetPos;
        case SFXInitPosType::CurSFX: return anchors.last.Position();
    }
    return Vec3(0);
}

Quat StartRotation(const World& world, const SpecialEffectsConfig& config, const Anchors& anchors, Vec3 position) {
    MarkRan(config.initDir);
    switch (config.initDir) {
        case SFXInitDirType::OwnerDir:
        // The slot variants take the facing of the whole entity; the slot's own rotation is not
        // read.
        case SFXInitDirType::OwnerSlotDir: return anchors.owner.Facing();
        case SFXInitDirType::TargetDir:
        case SFXInitDirType::TargetSlotDir: return anchors.target.Facing();
        case SFXInitDirType::TargetPos:
            // Without a ground distance there is no heading to look along. From (2, 5, 3) to (2,
            // 0, 3) the effect keeps no rotation.
            if (IsStraightAbove(position, anchors.targetPos)) break;
            return LookRotation(anchors.targetPos - position);
        case SFXInitDirType::WorldZ: break;
        case SFXInitDirType::CurSFX:
            // Looked up directly, so a predecessor that exists without a transform is reported as
            // missing too.
            if (const auto* last = world.Find<LocalTransform>(anchors.last.entity)) return last->rotation;
            LogError("Last sfx does not exist. SFX ID: {}", config.id);
            break;
    }
    return kNoRotation;
}

}  // namespace

SFXPose SFXSystem::InitSFXPose(const World& world, const SpecialEffectsConfig& config, Entity owner, Entity target,
                               Entity lastSFX, Vec3 targetPos) {
    const Anchors anchors{.owner = {world, config, owner, "Owner", "owner"},
                          .target = {world, config, target, "Target", "target"},
                          .last = {world, config, lastSFX, "LastSFX", "lastSFX"},
                          .targetPos = targetPos};
    // The height offset comes before the rotation, because an effect that faces the target
    // position must aim from its raised start. It is also added to the origin that stands in for a
    // missing entity.
    const Vec3 position = StartPosition(world, config, anchors) + kUp * config.yOffset;
    return {position, StartRotation(world, config, anchors, position)};
}

}  // namespace rr
