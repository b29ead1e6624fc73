#pragma once

#include <memory>
#include <string>

#include "app/nodes/logic_node.h"

namespace rr {

class AssetBundleManager;

// Owns the bundle manager for the life of the game, and ticks it.
class AssetBundleNode : public LogicNode {
public:
    explicit AssetBundleNode(std::string name);
    ~AssetBundleNode() override;

    bool loadSuccess = false;  // the catalog has been read

    // The catalog could not be read, so start-up can never go on.
    bool LoadFailed() const;
    // The file to name to the player then.
    std::string FailedFile() const;

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    std::unique_ptr<AssetBundleManager> assetBundleManager_;
};

}  // namespace rr
