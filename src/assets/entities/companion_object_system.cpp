/*
 * Pairs entities with scene objects, which arrive from a load or from DynamicAddCompanionObject.
 * Both ways lead into one waiting list, and an update moves its pairs to the sync list. From then
 * on each update copies poses to the objects, matches their visibility to the entities and drops
 * the pairs that have lost either side.
 */
#include "assets/entities/companion_object_system.h"

#include "app/util/scene_object_utility.h"
#include "assets/asset_adapter.h"
#include "engine/ecs/transform.h"
#include "engine/scene/object_template.h"

namespace rr {
namespace {

void Follow(World& world) {
    world.Each<const LocalToWorld, const CompanionTransform>().With<CompanionObject>().Run(
        [](const LocalToWorld& pose, const CompanionTransform& companion) {
            if (!companion.object) return;
            companion.object->SetWorldPosition(pose.Position());
            companion.object->SetWorldRotation(pose.Rotation());
        });
}

void Show(SceneObject& object, const Handle<CompanionObjectOnActive>& onActive, bool shown) {
    // Without a change nothing runs, so onSetActive is called only when the visibility really
    // switches.
    if (object.IsActive() == shown) return;
    if (onActive && onActive->onSetActive) onActive->onSetActive(shown);
    SceneObjectUtility::FastSetActive(object, shown);
}

}  // namespace

RR_REGISTER_PART(CompanionObjectOnActive);

void CompanionObjectSystem::DynamicAddCompanionObject(SceneObject& companionObject, Entity entity) {
    entitiesToLoadCompanion_->push_back({entity, companionObject, companionObject.Get<CompanionObjectOnActive>()});
}

void CompanionObjectSystem::OnUpdate(Frame& frame) {
    // The order matters: a load that is answered at once is registered in the same update, and a
    // new companion takes its entity's pose before its visibility is set.
    StartLoads(frame.world);
    RegisterWaitingPairs(frame.world);
    Follow(frame.world);
    SyncVisibilityAndLifetime(frame.world);
}

void CompanionObjectSystem::StartLoads(World& world) {
    // Forgetting entities whose request is gone lets a later request on the same entity start a
    // load again.
    std::erase_if(startedRequests_, [&](Entity entity) { return !world.Has<CompanionObjectLoadRequest>(entity); });
    world.Each<const CompanionObjectLoadRequest>().Run([&](Entity entity, const CompanionObjectLoadRequest& request) {
        // The request stays on the entity until its companion is there, so without this set every
        // update would start another load. A load that fails leaves both in place and is not
        // repeated until the request is removed.
        if (!startedRequests_.insert(entity).second) return;
        const std::weak_ptr<Pairs> waiting = entitiesToLoadCompanion_;
        AssetAdapter::LoadAsync<ObjectTemplate>(request.path, [waiting, entity](auto loaded) {
            const auto pairs = waiting.lock();
            if (!pairs || !loaded) return;
            SceneObject& instance = loaded->Instantiate();
            pairs->push_back({entity, instance, instance.Get<CompanionObjectOnActive>()});
        });
    });
}

void CompanionObjectSystem::RegisterWaitingPairs(World& world) {
    // The pair of a dead entity gets nothing attached, and is cleared away later in this update.
    for (const EntityToCompanion& pair : std::exchange(*entitiesToLoadCompanion_, {})) {
        world.Remove<CompanionObjectLoadRequest>(pair.entity);
        startedRequests_.erase(pair.entity);
        world.Add(pair.entity, CompanionTransform{pair.companionObject});
        companionSyncList_.push_back(pair);
    }
}

void CompanionObjectSystem::SyncVisibilityAndLifetime(const World& world) {
    // Runs backwards because erasing an entry moves only those behind it, which are done already.
    for (size_t i = companionSyncList_.size(); i-- > 0;) {
        const auto& [entity, object, onActive] = companionSyncList_[i];
        if (object && world.Exists(entity)) {
            // onSetActive may add companions from here: they go to the waiting list, so the
            // references into companionSyncList_ stay valid.
            Show(*object, onActive, world.IsEnabled(entity));
            continue;
        }
        // An object that has outlived its entity is destroyed; if the object went first, only the
        // pair is dropped.
        if (object) object->Destroy();
        companionSyncList_.erase(companionSyncList_.begin() + i);
    }
}

}  // namespace rr
