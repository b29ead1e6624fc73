// The first screen. Start gives way to two buttons, either of which leads to the lobby; neither signs anyone in.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UITitleView;

class UITitleViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> btnStartActive;
    BindableProperty<bool> btnSocialActive;
    BindableProperty<bool> btnGuestActive;

    void OnEnterGUI() override;
    void OnExitGUI() override;

    void OnBtnStartEvent() { ShowEntryButtons(true); }
    void OnBtnSocialEvent() { EnterLobby(); }
    void OnBtnGuestEvent() { EnterLobby(); }

private:
    void ShowEntryButtons(bool show);
    static void EnterLobby();
};

}  // namespace rr
