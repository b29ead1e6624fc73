// The first step of start-up: fetches the code patches listed beside the bundles, verifies them and hands them to the
// patch interpreter. The game carries no interpreter unless one is registered, and then the step ends at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/nodes/logic_node.h"

namespace rr {

class HotfixState;

// Stands for the patch interpreter while it lives. Its function throws to reject a patch.
class PatchLoader {
public:
    using Load = std::function<void(std::string_view patch)>;

    // Null when the program has no interpreter.
    static const Load* Current();

    explicit PatchLoader(Load load);
    PatchLoader(const PatchLoader&) = delete;
    PatchLoader& operator=(const PatchLoader&) = delete;
    ~PatchLoader();

private:
    Load load_;
    const Load* replaced_;
};

class HotfixManager : public LogicNode {
public:
    static constexpr std::string_view kHotfixFolderName = "HotfixPatch";
    static constexpr std::string_view kHotfixCatalogName = "hotfix_catalog.json";

    explicit HotfixManager(std::string name);
    ~HotfixManager() override;

    // The step is over, whatever its outcome.
    bool Finish() const { return finish_; }
    void SetFinish() { finish_ = true; }

    // Enters the state at once. Null leaves the manager idle.
    void SetHotfixState(std::shared_ptr<HotfixState> state);

protected:
    void OnEnter() override;
    void OnUpdate() override;

private:
    std::shared_ptr<HotfixState> currentState_;
    bool finish_ = false;
};

}  // namespace rr
