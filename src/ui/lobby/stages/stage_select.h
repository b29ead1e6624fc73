// A plain list of stages; choosing one makes it the stage that the lobby starts. No button leads to it.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UIStageSelectView;
struct ExcelLevelStages;
struct Sprite;

class UIStageItemViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "StageItem";

    BindableProperty<std::shared_ptr<Sprite>> stageIcon;  // both are its chapter's
    BindableProperty<std::string> stageName;
    int levelStageID = 0;

    void OnBtnStageEvent() const;
};

// Lists the first stage and those that follow it in its difficulty.
class UIStageSelectViewModel final : public ViewModelBase {
public:
    void OnEnterGUI() override;
    void OnBtnBackEvent();

private:
    bool AddItem(const ExcelLevelStages& stage);
};

}  // namespace rr
