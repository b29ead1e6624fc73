/*
 * Requests the attribute asset on entering, builds the template entity once it has arrived, and
 * destroys that entity on exit.
 */
#include "characters/attributes/atb_manager.h"

#include "assets/asset_adapter.h"
#include "characters/attributes/atb_asset.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"

namespace rr {

void AtbManager::OnEnter() {
    AssetAdapter::LoadAsync<AtbAsset>(AtbAsset::kPath,
                                      [this, alive = weak_from_this()](std::shared_ptr<AtbAsset> asset) {
                                          // The load may finish after the manager is gone. The
                                          // weak pointer is tested first, because Status() reads
                                          // through `this`.
                                          if (!alive.expired() && Status() != NodeStatus::Detached)
                                              OnLoaded(asset.get());
                                      });
}

void AtbManager::OnExit() {
    if (World* world = World::Default()) world->Destroy(templateEntity_);
}

void AtbManager::OnLoaded(const AtbAsset* asset) {
    if (!asset) return LogError("Fail to load \"Settings/Atb/AtbAsset\"");
    World* world = World::Default();
    if (!world) return;

    templateEntity_ = world->Create(EntityName{"AtbTreeTemplate"});
    Guarded("AtbManager.OnLoaded", [&] {
        world->Add(templateEntity_, asset->ToAtbTree());
        // Added last: if ToAtbTree throws, the entity does not get the tag, so no template is
        // found without its tree.
        world->Add<AtbTreeTemplate>(templateEntity_);
    });
}

}  // namespace rr
