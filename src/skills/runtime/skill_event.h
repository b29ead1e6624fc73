// The events of a skill or an effect. Each pairs a trigger, which says when, with a node, which says what.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "blackboard/shared_variable.h"

namespace rr {

class SkillRun;

enum class SkillEventTriggerType : int32_t { Frame, SkillBegin, SkillEnd, Loop, Hit, BeforeSkill };

// A node with its parameters already parsed.
using EventCallback = std::function<void(SkillRun&)>;

// A SkillEvent row, ready to run.
struct SkillEventConfig {
    int32_t id = 0;
    SkillEventTriggerType triggerType = SkillEventTriggerType::Frame;
    SharedIntData triggerIntParam1;  // the frame, a loop's first frame, or the hit id
    SharedIntData triggerIntParam2;  // a loop's interval
    SharedIntData triggerIntParam3;  // a loop's last frame; negative for none
    SharedBoolData active;
    EventCallback node;  // empty for an unknown type
};

// The events of one Skill or SpecialEffects row by trigger, each kind in the row's order.
struct SkillTriggers {
    std::vector<SkillEventConfig> beforeSkill;
    std::vector<SkillEventConfig> triggersBegin;
    std::vector<SkillEventConfig> triggersEnd;
    std::vector<SkillEventConfig> triggersFrame;  // by literal frame first
    std::vector<SkillEventConfig> triggersHit;
    std::vector<SkillEventConfig> triggersLoop;
};

// On a run. All runs of one row share their events.
struct SkillEventData {
    std::shared_ptr<const SkillTriggers> triggers;
};

// Buffer element on a run: an event that is due in this update.
struct SkillEvent {
    const SkillEventConfig* eventData = nullptr;
};

}  // namespace rr
