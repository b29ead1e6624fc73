/*
 * Compiles a loaded machine into the table that the FSM system searches by StateKey when it enters
 * a state. Variables are declared before the states are compiled, because the keys inside actions
 * can only be resolved once their names are registered.
 */
#include "ai/fsm_tables.h"

#include <algorithm>

#include "engine/core/log.h"

namespace rr {
namespace {

// A key that was read before its name was registered would be looked up again on every access.
void Resolve(BlackboardKey& key) { key = key.Name(); }

void DeclareVariables(const FSMAsset& asset) {
    std::vector<FSMBlackboardElement> defaults = asset.blackboardElements;
    // Works on a copy, so the asset keeps its keys as loaded.
    for (FSMBlackboardElement& element : defaults) {
        BlackboardSharedData::Instance().Add(element.key.Name());
        Resolve(element.key);
    }
    FSMSharedData::Instance().blackboardElements.TryAdd(asset.id, defaults);
}

std::vector<FSMStateAction> CompileActions(const FSMStateAsset& state, int32_t fsmID) {
    std::vector<FSMStateAction> actions = state.actions;
    if (actions.size() > kMaxStateActions) {
        LogError("[FSMManager.InitFSMAsset] State {0} of FSM({1}) has more than {2} actions", state.name, fsmID,
                 kMaxStateActions);
        // The cut comes before the sort: of 17 actions the last two written are dropped, whatever
        // their index.
        actions.resize(kMaxStateActions);
    }
    // Those of one index keep the order written.
    std::ranges::stable_sort(actions, {}, &FSMStateAction::index);
    for (FSMStateAction& action : actions) {
        ForEachFSMValue(action, [](std::string_view, auto& value) { Resolve(value.key); });
    }
    return actions;
}

}  // namespace

void FSMAllDatas::InitFSMAsset(const FSMAsset& asset) {
    DeclareVariables(asset);
    for (const FSMStateAsset& state : asset.states) {
        allStateDatas.TryAdd(StateKey{asset.id, state.id}.Encode(),
                             {{.id = state.id, .state = state.state}, state.events, CompileActions(state, asset.id)});
    }
}

}  // namespace rr
