// Everyone whom a state machine might pick as its target, flattened once a tick so that a search reads one array.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "characters/forbid_flag.h"
#include "skills/skill_agent.h"

namespace rr {

class World;

// Whether a character's prohibitions keep the AI of its own camp, or of another, from choosing it.
bool IsHiddenFromAI(const ForbidFlag& forbid, bool sameCamp);

// A character as the other camps see it. What it has no component for is absent.
struct TargetCandidate {
    struct Body {
        Vec2 ground{0};
        float radius = 0;
    };

    Entity entity;
    bool selectable = false;  // not hidden, not on the wall, and with room for one more attacker
    std::optional<SpaceType> space;
    std::optional<Body> body;      // from its SkillAgent
    std::optional<Vec3> position;  // from its transform

    bool CanSetTarget(TargetLocationType location) const {
        return selectable && space && !(location == TargetLocationType::GroundOnly && *space == SpaceType::Sky) &&
               !(location == TargetLocationType::SkyOnly && *space == SpaceType::Ground);
    }
};

class TargetCandidates {
public:
    void Collect(World& world);

    // In query order. Whoever is not an enemy is opposed by the enemies.
    std::span<const TargetCandidate> OpponentsOf(CharacterCamp camp) const {
        return camp == CharacterCamp::Enemy ? friendEntities_ : enemyEntities_;
    }

    // The first friend that is a player; null when there is none.
    Entity FriendlyPlayer() const { return friendlyPlayer_; }

private:
    std::vector<TargetCandidate> friendEntities_;
    std::vector<TargetCandidate> enemyEntities_;
    Entity friendlyPlayer_;
};

}  // namespace rr
