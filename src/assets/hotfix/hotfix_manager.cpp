/*
 * Drives the hotfix step as a state machine and keeps track of the registered patch interpreter.
 * OnEnter finishes at once without an interpreter or settings; otherwise it enters the catalog
 * state, and OnUpdate runs whichever state is current.
 */
#include "assets/hotfix/hotfix_manager.h"

#include "assets/bundles/asset_bundle_settings.h"
#include "assets/hotfix/hotfix_states.h"
#include "engine/core/log.h"

namespace rr {
namespace {

const PatchLoader::Load* currentLoader = nullptr;

std::string PatchFolder(const AssetBundleSettings& settings) {
    std::string root = settings.GetBundlePath(settings.catalogPathType);
    // One trailing separator is dropped, so "a/b/" gives "a/b/HotfixPatch".
    if (root.ends_with('/') || root.ends_with('\\')) root.pop_back();
    return fmt::format("{}/{}", root, HotfixManager::kHotfixFolderName);
}

}  // namespace

const PatchLoader::Load* PatchLoader::Current() { return currentLoader; }

// Loaders nest: each remembers the one it replaced and its destructor puts that back, so they must
// end in reverse order.
PatchLoader::PatchLoader(Load load) : load_(std::move(load)), replaced_(std::exchange(currentLoader, &load_)) {}

PatchLoader::~PatchLoader() { currentLoader = replaced_; }

HotfixManager::HotfixManager(std::string name) : LogicNode(std::move(name)) {}

HotfixManager::~HotfixManager() = default;

void HotfixManager::SetHotfixState(std::shared_ptr<HotfixState> state) {
    // Stored before OnEnter runs, so that a state set from inside OnEnter would not be
    // overwritten.
    currentState_ = state;
    if (state) state->OnEnter(*this);
}

void HotfixManager::OnEnter() {
    currentState_.reset();
    finish_ = false;
    if (!PatchLoader::Current()) {
        LogInfo("Not injected yet!");
        return SetFinish();
    }
    LogInfo("Already injected!");

    const auto settings = AssetBundleSettings::Load();
    if (!settings) return SetFinish();
    const std::string patchRoot = PatchFolder(*settings);
    SetHotfixState(std::make_shared<HotfixStateUpdateCatalog>(
        HotfixCatalogInfo{fmt::format("{}/{}", patchRoot, kHotfixCatalogName), patchRoot, settings->hotfixPublicKey}));
}

void HotfixManager::OnUpdate() {
    // The copy keeps a state alive while it replaces itself.
    if (const auto state = currentState_) state->OnUpdate(*this);
}

}  // namespace rr
