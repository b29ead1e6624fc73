// The two systems that close a level. Winning it is a level action: LevelActionPlayReward.
#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// When the player character dies, pauses the level and offers to continue. It lasts as long as the world.
class LevelEndSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    LevelEndSystem() : ListenerSystem({EventIDs::EventPlayerDead}) {}
    void OnUpdate(Frame& frame) override;
};

// Created when a level is left. In its second update it destroys the skills, effects and skill ranges that the level
// left behind, and then itself.
class LevelCleanSystem : public System {
public:
    using Group = LevelSystemGroup;

    void OnUpdate(Frame& frame) override;

private:
    int delayClean_ = 1;  // updates to wait, for what the level's last frame still had under way
};

}  // namespace rr
