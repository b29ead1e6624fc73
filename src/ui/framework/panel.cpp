/*
 * Runs a panel through opening, hiding, closing and destruction, together with its view model and
 * its enter and exit clips. `alive_` tells an opened panel from an ended one and is read again
 * after the hooks, because a hook may itself open or close the panel. An exit clip keeps the
 * object active until OnUpdate has counted its length down.
 */
#include "ui/framework/panel.h"

#include "engine/core/time.h"
#include "ui/framework/ui_settings.h"

namespace rr {

RR_REGISTER_PART(UIBasePanel);
RR_REGISTER_PART(UISceneObjectActive);

void UIBasePanel::Open(std::shared_ptr<ViewModelBase> viewModel) {
    SetActive(true);
    SetViewModel(viewModel ? std::move(viewModel) : MakeViewModel());
    alive_ = true;
    bindViewModel_->OnEnterGUI();
    // OnEnterGUI may already have closed the panel, and then OnEnter must not follow.
    if (alive_) OnEnter();
}

void UIBasePanel::SetViewModel(std::shared_ptr<ViewModelBase> viewModel) {
    if (viewModel == bindViewModel_) return;
    Unbind();
    bindViewModel_ = std::move(viewModel);
    BindViewModel();
    subPanelContainer_.Mirror(bindViewModel_);
}

void UIBasePanel::Unbind() {
    subscriptions_.clear();
    // The list is emptied before the calls, so a clean-up that changes it does not disturb this
    // loop.
    for (const auto& cleanUp : std::exchange(cleanUps_, {})) cleanUp();
    // The old view model is kept until the next OnUpdate, as the call that led here may still be
    // running inside it.
    if (bindViewModel_) retired_.push_back(std::move(bindViewModel_));
}

void UIBasePanel::EndUI() {
    // Cleared before the hooks, so an EndUI called from one of them returns at once.
    if (!std::exchange(alive_, false)) return;
    OnExit();
    bindViewModel_->OnExitGUI();
    if (!alive_) Unbind();  // unless leaving has opened it again
}

void UIBasePanel::Close() {
    EndUI();
    if (!alive_) SetActive(false);
}

void UIBasePanel::Hide() {
    OnHide();
    SetActive(false);
}

void UIBasePanel::Resume() {
    SetActive(true);
    OnResume();
}

void UIBasePanel::Destroy() {
    EndUI();
    subPanelContainer_.Mirror(nullptr);
    Object().SetActive(false);
    UISettings::Complete().destroySceneObjectFunc(Object());
}

void UIBasePanel::SetActive(bool active) {
    // A fresh showing forgets the old moment, so presses are refused until OnPresented sets a new
    // one.
    if (active && !Object().IsActive()) onDisplaySince_.reset();
    exitSecondsLeft_.reset();
    // An exit clip plays only if the object is really showing; otherwise it is switched off
    // immediately.
    const bool playsExit = !active && guiExitClip && Object().IsActiveInHierarchy();
    Object().SetActive(active || playsExit);
    if (!guiEnterClip && !guiExitClip) return;

    WidgetAnimation& animation = Object().GetOrAdd<WidgetAnimation>();
    animation.Stop();
    if (active && guiEnterClip) animation.Play(guiEnterClip);
    if (playsExit) {
        animation.Play(guiExitClip);
        exitSecondsLeft_ = guiExitClip.Length();
    }
}

void UIBasePanel::OnPresented(std::int64_t moment) {
    if (!onDisplaySince_) onDisplaySince_ = moment;
}

bool UIBasePanel::TakesPressMadeAt(std::int64_t moment) const { return onDisplaySince_ && moment >= *onDisplaySince_; }

void UIBasePanel::OnUpdate() {
    retired_.clear();
    if (bindViewModel_) bindViewModel_->OnUpdate();
    if (alive_) OnPanelUpdate();

    // A clip of 0.25 seconds with updates of 0.125 ends on the second one.
    if (exitSecondsLeft_ && (*exitSecondsLeft_ -= Time::Delta()) <= 0) {
        exitSecondsLeft_.reset();
        Object().SetActive(false);
    }
}

void UISceneObjectActive::SetActive(bool active) {
    // The callback runs first, while the object is still in its former state.
    OnActiveChange(active);
    Object().SetActive(active);
}

void UISceneObjectActive::OnActiveChange(bool active) const {
    if (onActiveChange) onActiveChange(active);
}

}  // namespace rr
