// The two systems that close a level. Winning it is a level action: LevelActionPlayReward.
#pragma once

#include "app/messages/system_groups.h"
#include "app/reactive/async_reactive.h"

namespace rr {

// When the player character dies, pauses the level and offers to continue. It lasts as long as the world.
class LevelEndSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    LevelEndSystem() : ListenerSystem({EventIDs::EventPlayerDead}) {}
    void OnUpdate(Frame& frame) override;
};

// Created when a level is left. In its second update it destroys the skills, effects and skill ranges that the level
// left behind, and it goes one rendered frame later. An update before then cleans again.
class LevelCleanSystem : public System {
public:
    using Group = LevelSystemGroup;

    void OnUpdate(Frame& frame) override;

private:
    int delayClean_ = 1;  // updates to wait, for what the level's last frame still had under way
    ScopedReactive farewell_;
};

}  // namespace rr
