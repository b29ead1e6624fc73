#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Stores each EventRequestChaAction on its character, and runs the stored actions while the level is not paused.
class ActionSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    ActionSystem() : ListenerSystem({EventIDs::EventRequestChaAction}) {}

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;

private:
    float hitColorAlpha_ = 0;
    float hitColorDuration_ = 0;
};

}  // namespace rr
