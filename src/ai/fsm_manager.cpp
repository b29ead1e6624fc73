/*
 * Loads the machines that the catalog lists, installs them in a world, and moves characters from
 * one machine to another. OnEnter starts the LoadAssets routine, and each OnUpdate steps it until
 * the catalog and then all machines have arrived. InitFSMComponents has to come after that, and
 * once FSMSystem exists; otherwise it logs an error and adds nothing. ChangeFSM takes a machine's
 * variables from FSMSharedData, which is emptied on entry and on exit.
 */
#include "ai/fsm_manager.h"

#include <algorithm>

#include "ai/fsm_system.h"
#include "ai/fsm_tables.h"
#include "assets/asset_adapter.h"
#include "engine/core/log.h"

namespace rr {
namespace {

// Filled when the load answers, which may be after whoever asked has gone.
template <class T>
using Slot = std::shared_ptr<std::shared_ptr<T>>;

template <class T>
Slot<T> Request(std::string_view path) {
    const auto slot = std::make_shared<std::shared_ptr<T>>();
    AssetAdapter::LoadAsync<T>(FSMAssetCatalog::ProjectPath(path),
                               [slot](std::shared_ptr<T> asset) { *slot = std::move(asset); });
    return slot;
}

// A variable of the same name and type keeps its value.
void RebuildVariables(Buffer<FSMBlackboardElement>& variables, std::span<const FSMBlackboardElement> defaults) {
    // The old variables are moved aside so that the buffer can be refilled in declared order.
    // Those that the new machine does not declare are dropped.
    const Buffer<FSMBlackboardElement> before = std::exchange(variables, {});
    for (const FSMBlackboardElement& declared : defaults) {
        const FSMBlackboardElement* kept = before.FindIf([&](const FSMBlackboardElement& old) {
            // The index is the value's type: an int redeclared as a float starts from its new
            // default.
            return old.key == declared.key && old.value.index() == declared.value.index();
        });
        variables.push_back(kept ? *kept : declared);
    }
}

}  // namespace

void FSMManager::OnEnter() {
    FSMSharedData::Instance().Dispose();
    loading_.Start(LoadAssets());
}

void FSMManager::OnUpdate() { loading_.Step(); }

void FSMManager::OnExit() {
    loading_.StopAll();
    FSMSharedData::Instance().Dispose();
}

Routine FSMManager::LoadAssets() {
    const auto catalog = Request<FSMAssetCatalog>(FSMAssetCatalog::catalogPath);
    co_await WaitUntil([&] { return *catalog != nullptr; });

    std::vector<Slot<FSMAsset>> machines;
    // All are requested before any is waited for, so the wait is for the slowest one, not for the
    // sum. A slot that stays null holds the routine at the wait below.
    for (const std::string& path : (*catalog)->catalog) machines.push_back(Request<FSMAsset>(path));
    co_await WaitUntil(
        [&] { return std::ranges::all_of(machines, [](const auto& slot) { return *slot != nullptr; }); });

    fsmAssets.clear();
    // Follows the catalog's order, whatever order the loads finished in.
    for (const Slot<FSMAsset>& slot : machines) fsmAssets.push_back(*slot);
    loadSuccess = true;
}

void FSMManager::InitFSMSystemHandle(World& world) {
    // Without a manager this does nothing.
    if (const FSMManager* manager = Instance()) manager->InitFSMComponents(world);
}

void FSMManager::InitFSMComponents(World& world) const {
    const auto* system = world.Systems().Find<FSMSystem>();
    if (!system) return LogError("[FSMManager.OnLoadAssetsOver] FSMSystem has not created!");
    if (!loadSuccess) return LogError("[FSMManager.InitFSMComponents] The state machines have not finished loading");

    FSMAllDatas& machines = *world.Add<FSMAllDatas>(system->Self());
    for (const auto& asset : fsmAssets) machines.InitFSMAsset(*asset);
}

void FSMManager::ChangeFSM(World& world, Entity entity, int32_t fsmID, int32_t defaultStateID) {
    // The other members fall back to their defaults, so the old target and current state are
    // forgotten. With no current state, any other defaultStateID differs from it and is entered on
    // the next tick.
    world.Set(entity, FSM{.nextStateID = defaultStateID, .id = fsmID});
    // The old state is replaced without a call to its Exit.
    world.Set(entity, StateComponent{});
    // These conditions lead to states of the old machine, whose ids may mean something else in the
    // new one.
    if (auto* events = world.FindBuffer<StateEventComponent>(entity)) events->clear();
    if (auto* variables = world.FindBuffer<FSMBlackboardElement>(entity)) {
        // An unknown machine has no defaults, which leaves the buffer empty.
        RebuildVariables(*variables, FSMSharedData::Instance().Defaults(fsmID));
    }
}

}  // namespace rr
