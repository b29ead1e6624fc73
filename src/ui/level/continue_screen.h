// Opens, with the level paused, when the player character has died. Both ways of coming back are free.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UIPlayContinueView;

class UIPlayContinueViewModel final : public ViewModelBase {
public:
    void OnBtnBuyReviveEvent() { Revive(); }
    void OnBtnAdReviveEvent() { Revive(); }
    void OnBtnExitEvent();

private:
    static void Revive();
};

}  // namespace rr
