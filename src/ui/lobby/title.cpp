/*
 * Runs the title screen: first the start button alone, then the two entry buttons in its place.
 * Both of these send the same message, and this code does not change the scene itself. Entry also
 * prepares the lobby's template and keeps the background alive across scene loads until the title
 * closes.
 */
#include "ui/lobby/title.h"

#include "app/messages/event_manager.h"
#include "app/util/start_background.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby.h"

namespace rr {

void UITitleViewModel::OnEnterGUI() {
    ShowEntryButtons(false);
    if (auto* background = StartBackground::Instance()) background->Object().KeepAcrossSceneLoads();
    // With its template at hand, the lobby replaces the title without a blank frame.
    UISystem::LoadObjectFunc(UISystem::uiKit->GetTemplatePath(TypeName<UILobbyView>()), [](const auto&) {});
}

void UITitleViewModel::OnExitGUI() {
    ShowEntryButtons(false);
    // The background was told on entry to outlive scene loads, so no such load takes it away and
    // it must be destroyed here.
    if (auto* background = StartBackground::Instance()) background->Object().Destroy();
}

// The start button is the opposite of the other two, so they never show together once this has
// run.
void UITitleViewModel::ShowEntryButtons(bool show) {
    btnSocialActive = show;
    btnGuestActive = show;
    btnStartActive = !show;
}

void UITitleViewModel::EnterLobby() { EventManager::DispatchMsgImmediately({EventIDs::EventExitLoginEnterLobby}); }

class UITitleView final : public UIPanelOf<UITitleViewModel> {
public:
    Required<Button> btnStart, btnSocial, btnGuest;
    RR_FIELDS(btnStart, btnSocial, btnGuest)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.btnStartActive, btnStart);
        BindActive(vm.btnSocialActive, btnSocial);
        BindActive(vm.btnGuestActive, btnGuest);
        BindClick(btnStart, &ViewModel::OnBtnStartEvent);
        BindClick(btnSocial, &ViewModel::OnBtnSocialEvent);
        BindClick(btnGuest, &ViewModel::OnBtnGuestEvent);
    }
};
RR_REGISTER_VIEW(UITitleView, "UITitle/UITitle");

}  // namespace rr
