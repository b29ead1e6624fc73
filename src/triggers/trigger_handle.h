// What a trigger's conditions and actions are given.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "blackboard/shared_variable.h"
#include "engine/ecs/command_buffer.h"
#include "engine/math/random.h"
#include "triggers/character_state.h"
#include "triggers/parameter_columns.h"
#include "triggers/trigger.h"

namespace rr {

// Shared by all the evaluations of one update.
struct TriggerHandle {
    World& world;
    CommandBuffer& ecb;     // played back after the last trigger of each event
    float elapsedTime = 0;  // world seconds
    Random random;
    Entity sfxBBRecorder;
    const AsyncChaStates& asyncChaStates;
    Entity triggerEntity;      // the instance being evaluated
    int32_t triggerCount = 0;  // rises with every evaluation and every action of the level
};

// A trigger's variables for one evaluation: its own, under the parties of the event and whatever its actions set.
// It reads like a copy of the instance's blackboard, but a frame has tens of thousands of evaluations, so it is a view.
class WorkingBlackboard {
public:
    WorkingBlackboard(const World& world, Entity trigger, const TriggerParams& event);

    template <class T>
    T Read(const SharedVariableData<T>& parameter) const {
        return parameter.Read(own_);
    }
    Entity Read(const SharedEntityData& parameter) const;
    Vec3 Read(const SharedVector3Data& parameter) const;

    Entity Carrier() const { return Read(EntityParam(TriggerBlackboardBaseVar::BaseEntity_Owner)); }
    void Set(const BlackboardKey& name, Entity value) { written_.push_back({name.Key(), value}); }

private:
    struct Written {
        uint16_t key;
        Entity value;
    };

    const World& world_;
    const Blackboard& own_;
    Entity carrier_;
    TriggerParams event_;
    std::vector<Written> written_;
};

// A row of a family's table: how to make the member of that type number.
template <class Base, class Type>
struct TriggerFamilyMember {
    Type type;
    std::shared_ptr<const Base> (*make)(const ParameterColumns& columns);

    template <class T>
    static constexpr TriggerFamilyMember Of(Type type) {
        return {type, [](const ParameterColumns& columns) -> std::shared_ptr<const Base> {
                    return std::make_shared<T>(columns);
                }};
    }

    // Null when the family has no such type.
    static std::shared_ptr<const Base> Make(std::span<const TriggerFamilyMember> family, int32_t typeNumber,
                                            const ParameterColumns& columns) {
        const auto found = std::ranges::find(family, static_cast<Type>(typeNumber), &TriggerFamilyMember::type);
        return found == family.end() ? nullptr : found->make(columns);
    }
};

}  // namespace rr
