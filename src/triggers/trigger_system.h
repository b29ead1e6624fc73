#pragma once

#include "app/messages/system_groups.h"

namespace rr {

// Runs the triggers: for each event, every instance of its timing, whoever carries it; then the Loop triggers, paused
// or not. It owns TriggerSharedData, makes a template of each TriggerList row, and takes every trigger with it.
class TriggerSystem : public ListenerSystem {
public:
    using Group = TriggerSystemGroup;

    TriggerSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    int32_t triggerCount_ = 0;
};

}  // namespace rr
