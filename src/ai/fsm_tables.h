// Every state machine in the form that a level runs.
#pragma once

#include <vector>

#include "ai/fsm_asset.h"

namespace rr {

struct CompiledState {
    StateComponent component;  // as it is on entry
    std::vector<StateEventComponent> events;
    std::vector<FSMStateAction> actions;
};

// On the FSM system's entity, and only read once the level runs.
struct FSMAllDatas {
    // Also registers the machine's variable names and keeps their defaults in FSMSharedData. Main thread only.
    void InitFSMAsset(const FSMAsset& asset);

    const CompiledState* Find(StateKey key) const { return allStateDatas.Find(key.Encode()); }

    IntMap<int32_t, CompiledState> allStateDatas;
};

}  // namespace rr
