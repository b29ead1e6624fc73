#pragma once

#include <optional>

#include "app/boot/vexo.h"
#include "app/nodes/logic_node.h"
#include "engine/core/signal.h"
#include "engine/scene/part.h"

namespace rr {

// The entry object of the start scene. It creates the root node, enters it in the first frame, gives the bus and the
// tree their turn in every frame, and shuts both down when the game quits.
class GameApp : public Part {
public:
    static GameApp* Instance() { return instance_.get(); }

private:
    void OnCreate() override;
    void OnDestroy() override { Quit(); }

    void Start();
    void Step();
    void Quit();

    static inline Handle<GameApp> instance_;

    std::optional<LogicNode::LogicNodeProxy> rootNodeProxy_;
    bool started_ = false;
    Vexo vexo_;
    Subscription step_;
    Subscription quit_;
};

}  // namespace rr
