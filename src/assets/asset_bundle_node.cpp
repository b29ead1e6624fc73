/*
 * Creates the bundle manager on entering, ticks it on each update, and shuts it down before
 * destroying it on leaving. Outside that span the queries answer false and an empty string.
 */
#include "assets/asset_bundle_node.h"

#include "assets/bundles/asset_bundle_manager.h"

namespace rr {

AssetBundleNode::AssetBundleNode(std::string name) : LogicNode(std::move(name)) {}

// Defined here because destroying the unique_ptr needs the complete AssetBundleManager, which the
// header only declares.
AssetBundleNode::~AssetBundleNode() = default;

bool AssetBundleNode::LoadFailed() const { return assetBundleManager_ && assetBundleManager_->InitFailed(); }

std::string AssetBundleNode::FailedFile() const {
    return assetBundleManager_ ? assetBundleManager_->FailedFile() : std::string();
}

void AssetBundleNode::OnEnter() {
    assetBundleManager_ = std::make_unique<AssetBundleManager>();
    assetBundleManager_->Init([this] { loadSuccess = true; });
}

void AssetBundleNode::OnUpdate() {
    if (assetBundleManager_) assetBundleManager_->Tick();
}

void AssetBundleNode::OnExit() {
    if (assetBundleManager_) assetBundleManager_->Shutdown();
    assetBundleManager_.reset();
}

}  // namespace rr
