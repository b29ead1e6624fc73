/*
 * Creates the reward chests of a stage, shows their states and pays out what has been earned.
 * AddChests makes one chest for each label and takes its state from the profile, unless the stage
 * counts as passed. Pressing an earned chest asks the parent stage to open all of its earned
 * chests together, while pressing a locked one shows its contents in a bubble. The payout changes
 * both the item counts and the stage's award record, then saves the profile.
 */
#include "ui/lobby/stages/stage_chests.h"

#include "app/constants/global_constant.h"
#include "engine/math/scalar.h"
#include "progress/Profile.pb.h"
#include "progress/alert_callback_register.h"
#include "progress/game_profile_manager.h"
#include "tables/localization_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/stages/stage_strategy.h"
#include "ui/widgets/popup_tips.h"
#include "ui/widgets/prop_item.h"

namespace rr {
namespace {

using Chest = UILobbyLevelAwardViewModel;

constexpr float kBubbleIconScale = 0.3f;
constexpr float kFirstChestX = -100;
constexpr float kLastChestX = 100;
constexpr float kBubbleGrowth = 0.1f;

// The table has three treasure columns, so a fourth chest, at index 3, gets no contents.
std::vector<Treasure> ContentsOf(const ExcelLevelStages& stage, int index) {
    const std::array columns{&stage.treasure1, &stage.treasure2, &stage.treasure3};
    return index < std::ssize(columns) ? *columns[index] : std::vector<Treasure>();
}

// Opened is tested first and wins if an index stands in both lists. An index in neither list means
// that the chest is still locked.
LevelAwardState StateOf(int stageID, uint32_t index) {
    const GameProfileManager& profile = *GameProfileManager::Instance();
    if (std::ranges::count(profile.GetOpenedAwardIndices(stageID), index) > 0) return LevelAwardState::Opened;
    const bool earned = std::ranges::count(profile.GetOpeningAwardIndices(stageID), index) > 0;
    return earned ? LevelAwardState::Opening : LevelAwardState::Locked;
}

// False when the chest has not been earned.
bool Open(Chest& chest, GameProfile::LevelAwardInfo& record) {
    // This refers to the list inside the record, so the erase below changes the profile's own
    // data.
    auto& earned = *record.mutable_openingindices();
    const auto found = std::find(earned.begin(), earned.end(), static_cast<uint32_t>(chest.index.Value()));
    if (found == earned.end()) return false;
    // The index is copied to the opened list before the erase, after which `found` no longer
    // points to it.
    record.add_openedinices(*found);
    earned.erase(found);

    chest.state = LevelAwardState::Opened;
    // Pays out what AddChests stored in the chest, not a fresh reading of the table.
    for (const Treasure& item : chest.itemsInfos) GameProfileManager::Instance()->AddItemCount(item.itemID, item.count);
    return true;
}

}  // namespace

void UILobbyLevelAwardViewModel::OnExitGUI() { ClearSubViewModel<UIPropItemViewModel>(kTagPropItem); }

void UILobbyLevelAwardViewModel::OnBtnOpenAwardEvent() const {
    if (auto* stage = Parent<StageViewModel>()) stage->OpenAwards();
}

void UILobbyLevelAwardViewModel::OnBtnLockedEvent() {
    // Drops the items of an earlier showing, which would otherwise appear twice.
    ClearSubViewModel<UIPropItemViewModel>(kTagPropItem);
    for (const Treasure& item : itemsInfos) {
        AddSubViewModel<UIPropItemViewModel>(kTagPropItem)->Show(item.itemID, item.count, kBubbleIconScale);
    }
    showLockedBubble.ChangeValue(true);
}

std::optional<std::vector<std::string>> StageViewModel::AwardLabels() {
    const auto textIDs = GlobalConstant::GetIntArray("MainLvlRewardText");
    if (!textIDs) return std::nullopt;
    std::vector<std::string> labels;
    for (const int textID : *textIDs) {
        // A missing text still adds an empty label, because the number of labels sets the number
        // of chests.
        labels.push_back(LocalizationManager::TryGetTextInUI(textID).value_or(""));
    }
    return labels;
}

bool StageViewModel::IsPassed(int levelIndex, int unlockedLevelIndex) const {
    // Being behind the frontier isn't enough: with the frontier at 4, stage 2 doesn't count as
    // passed while an earned chest still waits, and StateOf then decides for each of its chests.
    return levelIndex < unlockedLevelIndex && GameProfileManager::Instance()->GetOpeningAwardIndices(levelID).empty();
}

int StageViewModel::AddChests(const std::vector<std::string>& labels, bool passed) {
    const ExcelLevelStages* stage = ExcelLevelStages::Find(levelID);
    if (!stage) return 0;
    int opened = 0;
    for (int i = 0; i < std::ssize(labels); ++i) {
        const auto chest = AddSubViewModel<Chest>(Chest::kTag);
        // Set before the index, whose change makes the view place the chest by means of
        // totalCount.
        chest->totalCount = static_cast<int>(labels.size());
        chest->index.ChangeValue(i);
        chest->state = passed ? LevelAwardState::Opened : StateOf(levelID, i);
        chest->awardLabel = labels[i];
        // An opened chest has nothing left to pay or preview, so only the others receive contents.
        // The count of opened ones goes back to the caller.
        if (chest->state.Value() == LevelAwardState::Opened) {
            ++opened;
        } else {
            chest->itemsInfos = ContentsOf(*stage, i);
        }
    }
    return opened;
}

void StageViewModel::OpenAwards() {
    GameProfileManager& profile = *GameProfileManager::Instance();
    GameProfile::LevelAwardInfo* record = profile.GetLevelAwardInfo(levelID);
    if (!record) return;

    int opened = 0;
    for (const auto& chest : SubViewModels<Chest>(Chest::kTag)) opened += Open(*chest, *record);
    // Taken while the record still exists, since it may be removed below.
    const bool noneWaits = record->openingindices().empty();
    OnChestsOpened(opened, noneWaits);
    // The opened indices go with the record: a passed stage shows its chests as all opened anyway.
    if (noneWaits) profile.RemoveLevelAwardInfo(*record);

    PopupTips::Show("获得奖励");
    if (const auto* stage = ExcelLevelStages::Find(levelID))
        AlertCircleSystem::Instance()->Update(AlertPaths::Stage(*stage));
    // Saving comes last, so that the added items, the moved indices and a removed record are
    // written together.
    profile.Save();
}

void StageViewModel::ShowStrategy() const {
    const ExcelLevelStages* stage = ExcelLevelStages::Find(levelID);
    if (!stage) return;
    const auto strategy = std::make_shared<UILobbyLevelStrategyViewModel>();
    strategy->passEnemyIDs = stage->enemyPreview;
    strategy->itemIDs = stage->awardPreview;
    UISystem::uiKit->ShowUI<UILobbyLevelStrategyView>(strategy);
}

class UILobbyLevelAwardView final : public UISubPanelOf<UILobbyLevelAwardViewModel> {
public:
    Required<RectTransform> tLocked, tOpening, tOpened, tBubble;
    Required<Text> txtAwardLabel;
    Required<Button> btnOpenAward, btnLocked, btnCloseBubble;
    RR_FIELDS(tLocked, tOpening, tOpened, tBubble, txtAwardLabel, btnOpenAward, btnLocked, btnCloseBubble)

private:
    void Bind(ViewModel& vm) override {
        using enum LevelAwardState;
        BindState(vm.state, {{Locked, tLocked}, {Opening, tOpening}, {Opened, tOpened}});
        BindText(vm.awardLabel, txtAwardLabel);
        // The bubble's fitted parts grow by a hair at each showing, which has them measured afresh.
        fitted_.clear();
        for (const auto& child : tBubble->Object().Children()) {
            const auto* rect = child->Get<RectTransform>();
            // Gathers only the children that are active and sized by a fit at the time of binding.
            if (rect && rect->fit != Fit::None && child->IsActive()) fitted_.push_back(child->Get<RectTransform>());
        }
        OnChange(vm.showLockedBubble, [this](bool shown) {
            tBubble->SetActive(shown);
            for (const auto& rect : fitted_) {
                if (rect) rect->SetSize(kVertical, rect->Size().y + kBubbleGrowth);
            }
        });
        OnChange(vm.index, [this, &vm](int index) { Place(index, vm.totalCount); });
        BindClick(btnOpenAward, &ViewModel::OnBtnOpenAwardEvent);
        BindClick(btnLocked, &ViewModel::OnBtnLockedEvent);
        BindClick(btnCloseBubble, &ViewModel::OnBtnCloseBubbleEvent);
    }

    void Place(int index, int totalCount) const {
        RectTransform& rect = Transform();
        // Spreads the chests evenly between the two ends: three of them stand at -100, 0 and 100.
        // The lower bound of 1 avoids dividing by zero for a single chest, which stands at -100.
        const float along = Clamp01(static_cast<float>(index) / static_cast<float>(std::max(totalCount - 1, 1)));
        // With both anchors at the parent's centre, x counts from the middle; the authored y is
        // kept.
        rect.anchorMin = rect.anchorMax = Vec2(0.5f);
        rect.SetAnchoredPosition({Lerp(kFirstChestX, kLastChestX, along), rect.AnchoredPosition().y});
    }

    std::vector<Handle<RectTransform>> fitted_;
};
RR_REGISTER_PART(UILobbyLevelAwardView);

}  // namespace rr
