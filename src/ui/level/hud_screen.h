// What is laid over things in the world: a countdown above each dead unit, and the short texts of pickups. Both stand
// still while the level does.
#pragma once

#include "app/messages/event_manager.h"
#include "engine/math/vector.h"
#include "level/control/dead_minion.h"
#include "ui/framework/view_model.h"

namespace rr {

class UIMinionFastReviveViewModel;
class UINormalHudView;
struct RequestFloatingTextInfo;

class UIHudDeadItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "DeadItem";

    BindableProperty<Vec3> worldPos;  // on the canvas
    BindableProperty<std::string> reviveTime;
    std::shared_ptr<UIMinionFastReviveViewModel> uiMinionFastReviveViewModel;
    DeadMinionInfo deadInfo;  // its time is only shown: the level revives the unit

    void OnBtnReviveEvent();
};

class UIHudFloatingTextItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "FloatingText";

    BindableProperty<std::string> text1Content;
    BindableProperty<Vec3> worldPos;  // on the canvas; it does not follow the camera
    float time = 0;                   // seconds left
};

class UINormalHudViewModel final : public ViewModelBase, public IMessageListener {
public:
    void OnEnterGUI() override;
    void OnExitGUI() override;
    void OnUpdate() override;

private:
    void OnDispatchMsg(const EventMessage& msg) override;
    void OnAddDeadInfoToHUD(const DeadMinionInfo& deadInfo);
    void OnRemoveDeadInfoFromHUD(Entity minionEntity);
    void OnRequestFloatingTextInfo(const RequestFloatingTextInfo& request);

    std::shared_ptr<UIMinionFastReviveViewModel> uiMinionFastReviveViewModel_;
    MessageSubscription messages_;
};

}  // namespace rr
