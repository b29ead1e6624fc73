// A character as a target.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "characters/character.h"
#include "characters/character_motion.h"
#include "engine/jobs/jobs.h"

namespace rr {

// Bits: kinds of hit.
enum class SkillHitFilterType : int32_t {
    None = 0,
    Physical = 1,
    Fire = 2,
    Ice = 4,
    Energy = 8,
    PhysicalArea = 1024,
    FireArea = 2048,
    IceArea = 4096,
    EnergyArea = 8192,
};

enum class TargetLocationType : int32_t { All, SkyOnly, GroundOnly };
RR_ENUM(TargetLocationType, All, SkyOnly, GroundOnly)

// Copied from the character's other components every frame.
struct SkillAgentDynamicData {
    Entity entity;
    Vec3 position{0};  // in the world
    bool noSelected = false;
    bool noSelectedBySameCamp = false;
    bool noSelectedByDiffCamp = false;
    SpaceType spaceType = SpaceType::Ground;
    bool onTheWall = false;
    float hp = 0;  // the Hp attribute
};

struct SkillAgent {
    int32_t index = 0;  // running index
    int32_t groupID = 0;
    CharacterCamp camp = CharacterCamp::Friend;
    float radius = 0;
    float height = 0;
    SkillHitFilterType hitFilter = SkillHitFilterType::None;
    SkillAgentDynamicData dynamicData;
};

// Every friend and enemy as of the agent system's last update. The dead stay listed, with `noSelected` set, until they
// return to their pools.
struct SkillAgentSharedDatas {
    // The lists are made by a job that may run on past the agent system's update; outside a job this waits for it.
    static SkillAgentSharedDatas& Instance() {
        static SkillAgentSharedDatas instance;
        if (!InsideJob() && instance.listing) std::exchange(instance.listing, {}).Complete();
        return instance;
    }
    void Dispose() {
        listing.Complete();
        *this = {};
    }

    std::vector<SkillAgent> friendAgentArray;
    std::vector<SkillAgent> enemyAgentArray;  // the greatest z first
    float maxEnemyRadius = 0;
    bool listed = false;  // whether the lists exist: from the creation of SkillAgentSystem until Dispose
    JobHandle listing;    // the job that fills them, until a reader outside a job has waited for it
};

}  // namespace rr
