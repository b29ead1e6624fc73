#pragma once

#include "app/messages/system_groups.h"
#include "engine/render/renderer_parts.h"
#include "engine/scene/handle.h"
#include "skills/auto_skill.h"

namespace rr {

// Draws a unit's range on the ground, as a disc inside a ring, from EventCreateAutoSkillRange until
// EventDestroyAutoSkillRange for the same skill or, unless it is a drag's, a pause. One range shows at a time.
class AutoSkillRangeCreatorSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;
    using Before = Systems<class AutoSkillSystem>;

    AutoSkillRangeCreatorSystem();
    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

private:
    bool IsShownForAnother(int32_t skillID) const { return curDisplaySkillID_ != 0 && curDisplaySkillID_ != skillID; }
    void Show(World& world, const CreateAutoSkillRangeRequest& request);
    void Hide(World& world);

    Entity display_;  // disabled while nothing is shown; the disc is its companion
    Handle<MeshPart> disc_;
    Handle<MeshPart> ring_;
    int32_t curDisplaySkillID_ = 0;
};

}  // namespace rr
