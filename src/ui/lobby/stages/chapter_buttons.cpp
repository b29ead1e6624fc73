/*
 * Lets the player step from the lobby's current chapter to its neighbours. Both buttons hand the
 * target chapter to the parent lobby view model, and without such a parent they change nothing.
 * The way back is open, while the way forward is refused with a tip until the next chapter is
 * unlocked.
 */
#include "ui/lobby/stages/chapter_buttons.h"

#include "ui/framework/view.h"
#include "ui/lobby/lobby.h"
#include "ui/widgets/popup_tips.h"

namespace rr {

void UILobbyPreChapterViewModel::OnBtnPreChapterEvent() const {
    if (auto* lobby = Parent<UILobbyViewModel>()) lobby->SetChapter(preChapterID);
}

void UILobbyNextChapterViewModel::OnBtnNextChapterEvent() const {
    // This plain flag decides the click, while the bindable state decides the picture, so whoever
    // fills the view model has to set both in agreement.
    if (!isNextChapterUnlocked) return PopupTips::Show(Campaign::kLockedTip);
    if (auto* lobby = Parent<UILobbyViewModel>()) lobby->SetChapter(nextChapterID);
}

class UILobbyPreChapterView final : public UISubPanelOf<UILobbyPreChapterViewModel> {
public:
    Required<Button> btnPreChapter;
    Required<Text> txtPreChapterName;
    RR_FIELDS(btnPreChapter, txtPreChapterName)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.isNotFirstChapter, btnPreChapter);
        BindText(vm.preChapterName, txtPreChapterName);
        BindClick(btnPreChapter, &ViewModel::OnBtnPreChapterEvent);
    }
};
RR_REGISTER_PART(UILobbyPreChapterView);

class UILobbyNextChapterView final : public UISubPanelOf<UILobbyNextChapterViewModel> {
public:
    Required<Button> btnNextChapter;
    Required<Text> txtNextChapterName;
    Required<RectTransform> tLockState, tNextState;
    RR_FIELDS(btnNextChapter, txtNextChapterName, tLockState, tNextState)

private:
    void Bind(ViewModel& vm) override {
        using enum ViewModel::State;
        BindText(vm.nextChapterName, txtNextChapterName);
        // None shows neither the lock nor the arrow.
        BindState(vm.state, {{None, {}}, {Lock, tLockState}, {Goto, tNextState}});
        BindClick(btnNextChapter, &ViewModel::OnBtnNextChapterEvent);
    }
};
RR_REGISTER_PART(UILobbyNextChapterView);

}  // namespace rr
