// Short messages to the player, which rise from the middle of the screen and fade within a second of game time. Each
// line starts at the same place, so lines that show at once lie over each other.
#pragma once

#include "app/messages/event_manager.h"
#include "engine/math/vector.h"
#include "ui/framework/view_model.h"

namespace rr {

class UIPopupTipsView;

namespace PopupTips {

// A tip is lost while the tips panel is closed.
void Show(std::string_view text);
// With UIManager's view model. The lobby and each level do this when they begin.
void OpenPanel();

}  // namespace PopupTips

class UIPopupTipItemViewModel final : public ViewModelBase {
public:
    BindableProperty<std::string> tipContent;
    BindableProperty<Vec3> itemPos;
    BindableProperty<float> alpha;
    float time = 0;  // its age in seconds of frame time

    void OnEnterGUI() override {
        itemPos = Vec3(0);
        alpha = 1;
    }
};

class UIPopupTipsViewModel final : public ViewModelBase, public IMessageListener {
public:
    static constexpr std::string_view kTagTipItem = "TipItem";

    void OnEnterGUI() override;
    void OnExitGUI() override;
    void OnUpdate() override;

private:
    void OnDispatchMsg(const EventMessage& msg) override;
    void AddLine(const std::string& text);

    MessageSubscription messages_;
};

}  // namespace rr
