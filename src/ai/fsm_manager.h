#pragma once

#include <memory>
#include <vector>

#include "app/nodes/manager_node.h"
#include "engine/core/routine.h"
#include "engine/ecs/entity.h"

namespace rr {

struct FSMAsset;
class World;

// Loads every state machine once, when the user interface is up, and compiles them for each level.
class FSMManager : public ManagerNode<FSMManager> {
public:
    FSMManager() : ManagerNode("FSMManager") {}

    // Gives a new FSMSystem its machines. Without them, as when they are still loading, it does nothing in that level.
    static void InitFSMSystemHandle(World& world);

    // Starts a character afresh in a machine, without a target. The state that it is in gets no Exit.
    static void ChangeFSM(World& world, Entity entity, int32_t fsmID, int32_t defaultStateID);

    bool loadSuccess = false;                          // never true when a machine is missing
    std::vector<std::shared_ptr<FSMAsset>> fsmAssets;  // in the catalog's order

private:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    Routine LoadAssets();
    void InitFSMComponents(World& world) const;

    RoutineHost loading_;
};

}  // namespace rr
