#pragma once

#include "app/nodes/manager_node.h"
#include "engine/ecs/entity.h"

namespace rr {

struct AtbAsset;

// Loads the attribute asset and keeps its tree on the AtbTreeTemplate entity, without which nothing spawns. Attached
// once the tables have loaded.
class AtbManager : public ManagerNode<AtbManager> {
public:
    AtbManager() : ManagerNode("AtbManager") {}

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void OnLoaded(const AtbAsset* asset);

    Entity templateEntity_;
};

}  // namespace rr
