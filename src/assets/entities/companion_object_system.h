// A companion is a scene object that belongs to an entity: it is hidden while the entity is disabled and destroyed
// with it.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/fixed_text.h"
#include "engine/ecs/system.h"
#include "engine/scene/part.h"

namespace rr {

// The entity's companion takes its position and rotation. Whoever asks for a companion adds this as well.
struct CompanionObject {};

// Asks for an instance of an object template as the entity's companion. It is removed once that is there.
struct CompanionObjectLoadRequest {
    FixedText128 path;
};

// On the entity from the update that registers its companion.
struct CompanionTransform {
    Handle<SceneObject> object;
};

// On a companion that wants to know before it is shown or hidden.
class CompanionObjectOnActive : public Part {
public:
    std::function<void(bool active)> onSetActive;
};

class CompanionObjectSystem : public System {
public:
    // The pair is registered in the next update.
    void DynamicAddCompanionObject(SceneObject& companionObject, Entity entity);

    void OnUpdate(Frame& frame) override;

private:
    struct EntityToCompanion {
        Entity entity;
        Handle<SceneObject> companionObject;
        Handle<CompanionObjectOnActive> onActive;  // the one the object had when it was paired
    };
    using Pairs = std::vector<EntityToCompanion>;

    void StartLoads(World& world);
    void RegisterWaitingPairs(World& world);
    void SyncVisibilityAndLifetime(const World& world);

    // Loads hold it weakly, because they may be answered after the system has gone.
    std::shared_ptr<Pairs> entitiesToLoadCompanion_ = std::make_shared<Pairs>();
    Pairs companionSyncList_;
    std::set<Entity> startedRequests_;
};

}  // namespace rr
