/*
 * Lists stages under their chapter's name and icon, and makes the chosen one the lobby's stage. On
 * entry the list's view model walks the chapters from the first stage's onward and adds one item
 * for each stage it accepts. A click on an item writes the stage's id to the lobby's view model,
 * then has the parent list clear its items and close.
 */
#include "ui/lobby/stages/stage_select.h"

#include "tables/excel_index.h"
#include "tables/rows/language_rows.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/widgets/pictures.h"

namespace rr {
namespace {

constexpr int kFirstStageID = 101;

}  // namespace

void UIStageItemViewModel::OnBtnStageEvent() const {
    const LobbyManager* lobby = LobbyManager::Instance();
    if (lobby && lobby->LobbyViewModel()) lobby->LobbyViewModel()->stageID = levelStageID;
    // This has to come last: going back clears the list's items, this one among them, so nothing
    // here may use the item afterwards.
    if (auto* list = Parent<UIStageSelectViewModel>()) list->OnBtnBackEvent();
}

// Follows nextChapter from chapter to chapter until an id has no row, so the links must come to
// such an end. Stages with an id below 101 are passed over. If the first stage or its chapter has
// no row, the list stays empty.
void UIStageSelectViewModel::OnEnterGUI() {
    const ExcelLevelStages* first = ExcelLevelStages::Find(kFirstStageID);
    const ExcelLevelChapter* chapter = first ? ExcelLevelChapter::Find(first->chapterID) : nullptr;
    for (; chapter; chapter = ExcelLevelChapter::Find(chapter->nextChapter)) {
        for (const ExcelLevelStages* stage : ExcelIndexReorganize::Instance().chapterIDToStages.Find(chapter->id)) {
            if (stage->id >= kFirstStageID && !AddItem(*stage)) return;
        }
    }
}

// The stage's chapter must have a row, as it is used without a test. A false return, for a chapter
// name without a language row, ends the whole listing; the items added before it stay.
bool UIStageSelectViewModel::AddItem(const ExcelLevelStages& stage) {
    const ExcelLevelChapter& chapter = *ExcelLevelChapter::Find(stage.chapterID);
    const ExcelLanguage* name = ExcelLanguage::Find(chapter.chapterNameID);
    if (!name) {
        LogError("[UIStageSelectViewModel.OnEnterGUI] Could not find levelName in ExcelLanguage: {}",
                 chapter.chapterNameID);
        return false;
    }
    UIStageItemViewModel& item = *AddSubViewModel<UIStageItemViewModel>(UIStageItemViewModel::kTag);
    Pictures::Load(item, item.stageIcon, Pictures::Icon("StageIcons/" + chapter.levelIcon));
    item.stageName = name->chinese;
    item.levelStageID = stage.id;
    return true;
}

void UIStageSelectViewModel::OnBtnBackEvent() {
    // The items are cleared here because this view model has no exit step that would do it.
    ClearSubViewModel<UIStageItemViewModel>(UIStageItemViewModel::kTag);
    UISystem::uiKit->CloseUI<UIStageSelectView>();
}

class UIStageItemView final : public UISubPanelOf<UIStageItemViewModel> {
public:
    Required<Image> imgStageIcon;
    Required<Text> txtStageName;
    Required<Button> btnStage;
    RR_FIELDS(imgStageIcon, txtStageName, btnStage)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.stageIcon, imgStageIcon);
        BindText(vm.stageName, txtStageName);
        BindClick(btnStage, &ViewModel::OnBtnStageEvent);
    }
};
RR_REGISTER_VIEW(UIStageItemView, "UIStageSelect/UIStageItem");

class UIStageSelectView final : public UIPanelOf<UIStageSelectViewModel> {
public:
    Required<Button> btnBack;
    RR_FIELDS(btnBack)

private:
    void Bind(ViewModel&) override { BindClick(btnBack, &ViewModel::OnBtnBackEvent); }
};
RR_REGISTER_VIEW(UIStageSelectView, "UIStageSelect/UIStageSelect");

}  // namespace rr
