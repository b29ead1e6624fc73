// Stands in for an advertisement: a countdown in real time. Closing it reports whether that had run out.
#pragma once

#include "app/reactive/async_reactive.h"
#include "ui/framework/view_model.h"

namespace rr {

class UIAdvertisementView;

class UIAdvertisementViewModel final : public ViewModelBase {
public:
    static constexpr float DefaultAdDuration = 10;  // seconds

    BindableProperty<std::string> closeText;

    void OnEnterGUI() override;
    void OnExitGUI() override { timer_.Stop(); }
    void OnBtnCloseEvent();

private:
    void OnUpdateTimer();

    float adTime_ = 0;  // seconds left
    ScopedReactive timer_;
};

}  // namespace rr
