// The player's hands in a level. A press on a carriage pauses the level and drags it to another place in the train, two
// fingers or the wheel zoom, and Space buys. It also counts down the units that wait to be revived.
#pragma once

#include <optional>

#include "app/messages/event_manager.h"
#include "app/nodes/logic_node.h"
#include "engine/scene/scene_object.h"
#include "level/control/camera_zoom.h"
#include "level/control/carriage_drag.h"
#include "level/control/dead_minion_list.h"

namespace rr {

class LevelManager;
struct Touch;

class NormalLevelController final : public LogicNode, private IMessageListener {
public:
    static constexpr std::string_view kTrainMaskPath = "Assets/Bundles/Prefabs/GUI/Misc/TrainMask.prefab";

    // Both must outlast it.
    NormalLevelController(World& world, LevelManager& level);

private:
    struct DragInfo {
        int fingerID;
        Vec2 mousePosition;
        CarriageDrag carriage;
    };

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void OnDispatchMsg(const EventMessage& msg) override;

    void UpdateDragMinion();
    void HandleTouch(const Touch& touch);
    void TryBeginDrag(const Touch& touch);
    void EndDrag();
    void UpdateCameraScroll();
    void OnShortcutKeys();

    World& world_;
    LevelManager& level_;
    MessageSubscription messages_;
    std::shared_ptr<bool> entered_;  // a load that answers after this is gone is ignored
    Handle<SceneObject> trainMask_;  // darkens all but the train during a drag; touches wait until it has loaded

    std::optional<DragInfo> dragMinionInfo_;
    CameraZoom zoom_;
    DeadMinionList deadMinions_;
};

}  // namespace rr
