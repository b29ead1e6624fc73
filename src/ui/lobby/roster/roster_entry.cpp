/*
 * Fills one roster card from a role row, a unit row and the profile's record, and handles its two
 * buttons. Show branches on the record: ShowOwned gives the level and the material progress, while
 * ShowNotOwned decides between on sale and locked and words the reason. The view binds these
 * values and works out the progress from the state and the two item counts. The info button passes
 * the card's data to a new details pop-up; the purchase button trades diamonds for one unlock item
 * and leaves the granting of the unit to the roster.
 */
#include "ui/lobby/roster/roster_entry.h"

#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/localization_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/lobby/roster/unit_details.h"
#include "ui/lobby/stages/campaign.h"
#include "ui/widgets/pictures.h"

namespace rr {
namespace {

constexpr int kClearStageFirstText = 42010;
constexpr int kNotForSaleText = 42011;

constexpr int kUnlockedByItem = 1;
constexpr int kAlwaysSold = 0;
constexpr int kSoldAfterStage = 1;

// Only the first parameter is used. Another unlock type or an empty list gives 0, which means no
// item.
int UnlockItem(const ExcelRoleInitList& role) {
    return role.unlockType == kUnlockedByItem && !role.unlockParams.empty() ? role.unlockParams.front() : 0;
}

// The stage whose first win puts it on sale.
std::optional<int> StageToClear(const ExcelRoleInitList& role) {
    // Needs a diamond sale, the stage condition and a parameter. With buyByDiamond 1, buyCondition
    // 1 and buyParams {12}, the result is stage 12; with empty buyParams there is no stage.
    if (role.buyByDiamond < 1 || role.buyCondition != kSoldAfterStage || role.buyParams.empty()) return std::nullopt;
    return role.buyParams.front();
}

bool IsOnSale(const ExcelRoleInitList& role) {
    // When there is a stage, it alone decides. A role with the stage condition but no parameter
    // falls through to the next line, where its condition is not kAlwaysSold, so it is not on
    // sale.
    if (const auto stageID = StageToClear(role)) return GameProfileManager::Instance()->IsLevelCompleted(*stageID);
    return role.buyByDiamond >= 1 && role.buyCondition == kAlwaysSold;
}

// As the lobby labels it. Nothing for a stage that the lobby does not show.
std::optional<std::string> StageLabel(int stageID) {
    const ExcelLevelStages* stage = ExcelLevelStages::Find(stageID);
    const ExcelLevelChapter* chapter = stage ? ExcelLevelChapter::Find(stage->chapterID) : nullptr;
    if (!chapter) return std::nullopt;
    const auto chapterIndex = ExcelIndexReorganize::Instance().chapterIDToChapterIndex.Find(chapter->id);
    const auto levelIndex = ExcelIndexReorganize::Instance().levelIDToLevelIndex.Find(stageID);
    // The label is made from both positions, so a chapter or stage that the index does not list
    // gets none.
    if (!chapterIndex || !levelIndex) return std::nullopt;
    return Campaign::StageLabel(*chapter, *chapterIndex, *levelIndex);
}

std::string WhyLocked(const ExcelRoleInitList& role) {
    // Without a stage to clear, 0 is looked up, which relies on the stage table having no row 0.
    // No label then selects the text for units that are not for sale.
    const auto stage = StageLabel(StageToClear(role).value_or(0));
    const auto pattern = LocalizationManager::TryGetTextInUI(stage ? kClearStageFirstText : kNotForSaleText);
    return FormatPattern(pattern.value_or(""), stage.value_or(""));
}

}  // namespace

void UIChaBuildingUnitInfoViewModel::Show(const ExcelRoleInitList& role, const ExcelLevelSpawnLv& unit,
                                          GameProfile::RoleInfo* record) {
    const GameProfileManager& profile = *GameProfileManager::Instance();
    id = role.spawnID;
    itemID = UnlockItem(role);
    // id and roleInfo have to be set before the branch, since ShowOwned takes its unit and level
    // from them.
    roleInfo = record;
    if (roleInfo) {
        ShowOwned();
    } else {
        ShowNotOwned(role);
    }
    isCollected = profile.IsCollected(id);
    isMyth = RoleType{role.roleType} == RoleType::Mythic;
    price = role.price;
    priceColor = Roles::CostColor(profile.Diamond(), role.price);
    chaName = LocalizationManager::TryGetTextInUI(role.nameID).value_or("");
    portraitPath = Pictures::Icon(unit.icon);
    qualityPath = Pictures::ChassisFrame(unit);
}

void UIChaBuildingUnitInfoViewModel::ShowOwned() {
    level = static_cast<int>(roleInfo->level());
    // With a last row for level 5, both 5 and 6 count as the maximum.
    state = Roles::IsAtMaxLevel(id, level.Value()) ? RoleState::MaxLevel : RoleState::Owned;
    const ExcelRoleLevelUpList* row = Roles::GetExcelRoleLevelUpList(id, level.Value()).row;
    // Above the last row's level there is no row, so the counts and the picture keep their
    // defaults. The view does not need the counts then, as the state is MaxLevel.
    if (!row) return;
    requireItemCount = row->itemCount;
    itemCount = GameProfileManager::Instance()->GetItemCount(row->itemID);
    materialPath = Roles::MaterialIcon(*row);
}

void UIChaBuildingUnitInfoViewModel::ShowNotOwned(const ExcelRoleInitList& role) {
    state = IsOnSale(role) ? RoleState::ToPurchase : RoleState::Locked;
    // Only a locked unit gets a label; for one on sale it stays as it was.
    if (state.Value() == RoleState::Locked) unlockLabel = WhyLocked(role);
}

void UIChaBuildingUnitInfoViewModel::OnBtnUnitInfoEvent() {
    // The pop-up gets copies of the card's values, but roleInfo points to the same record, so a
    // level-up there changes the record this card was filled from. All of it has to be set before
    // ShowUI, because the pop-up reads it on entering.
    const auto details = std::make_shared<UIChaBuildingDetailViewModel>();
    details->id = id;
    details->itemID = itemID;
    details->roleInfo = roleInfo;
    details->curState = state.Value();
    details->unlockLabel = unlockLabel.Value();
    UISystem::uiKit->ShowUI<UIChaBuildingDetailView>(details);
}

void UIChaBuildingUnitInfoViewModel::OnBtnPurchaseEvent() {
    GameProfileManager& profile = *GameProfileManager::Instance();
    if (!profile.Profile() || profile.Diamond() < price.Value()) return;
    profile.SetDiamond(profile.Diamond() - price.Value());
    // Compares what is left with the price: 500 diamonds less 300 leaves 200, which turns the
    // price red.
    priceColor = Roles::CostColor(profile.Diamond(), price.Value());
    // The roster reacts to this by clearing its cards, this one included. The colour is therefore
    // set before it, and what follows uses only the local reference and no member of the card.
    profile.AddItemCount(itemID, 1);
    profile.Save();
}

class UIChaBuildingUnitInfoView final : public UISubPanelOf<UIChaBuildingUnitInfoViewModel> {
public:
    Required<Button> btnUnitInfo, btnPurchase;
    Required<RectTransform> tOwnedState, tPhurchaseState, tLockedState, tGuardianArrow, tMythicArrow;
    Required<ImageEx> imgPortrait, imgQuality, imgMaterial;
    Required<Image> imgCollected;
    Required<Text> txtChaName, textLevel, txtGuardianProgress, txtMythicProgress, txtPrice, txtUnlockLabel;
    Required<Slider> sliderGuadianProgress, sliderMythicProgress;
    RR_FIELDS(btnUnitInfo, btnPurchase, tOwnedState, tPhurchaseState, tLockedState, tGuardianArrow, tMythicArrow,
              imgPortrait, imgQuality, imgMaterial, imgCollected, txtChaName, textLevel, txtGuardianProgress,
              txtMythicProgress, txtPrice, txtUnlockLabel, sliderGuadianProgress, sliderMythicProgress)

private:
    void Bind(ViewModel& vm) override {
        // The progress depends on the state as well as on the counts, since MaxLevel overrides
        // them. ShowOwned sets the state before the counts, so the progress is shown again when
        // those arrive.
        OnChange(vm.state, [this, &vm](RoleState state) {
            ShowState(state);
            ShowProgress(vm);
        });
        OnAnyChange([this, &vm] { ShowProgress(vm); }, vm.itemCount, vm.requireItemCount);
        BindState(vm.isMyth, {{true, sliderMythicProgress->Transform()}, {false, sliderGuadianProgress->Transform()}});
        BindImage(vm.portraitPath, imgPortrait);
        BindImage(vm.qualityPath, imgQuality);
        BindImage(vm.materialPath, imgMaterial);
        BindText(vm.chaName, txtChaName);
        BindText(vm.level, textLevel, "Lv.{0}");
        BindText(vm.price, txtPrice);
        BindField(vm.priceColor, txtPrice, &Text::color);
        BindActive(vm.isCollected, imgCollected);
        BindText(vm.unlockLabel, txtUnlockLabel);
        BindClick(btnUnitInfo, &ViewModel::OnBtnUnitInfoEvent);
        BindClick(btnPurchase, &ViewModel::OnBtnPurchaseEvent);
    }

    void ShowState(RoleState state) const {
        const bool owned = state == RoleState::Owned || state == RoleState::MaxLevel;
        tOwnedState->SetActive(owned);
        tPhurchaseState->SetActive(state == RoleState::ToPurchase);
        tLockedState->SetActive(state == RoleState::Locked);
        imgPortrait->SetGray(!owned);
    }

    // Writes the guardian and the mythic widgets alike; the isMyth binding decides which slider is
    // used. At the maximum the bar is full and reads MAX, whatever is held.
    void ShowProgress(const ViewModel& vm) const {
        const bool atMax = vm.state.Value() == RoleState::MaxLevel;
        const int held = vm.itemCount.Value();
        const int needed = vm.requireItemCount.Value();
        sliderGuadianProgress->value = sliderMythicProgress->value = atMax ? 1 : Share(held, needed);
        txtGuardianProgress->text = txtMythicProgress->text = atMax ? "MAX" : FormatPattern("{0}/{1}", held, needed);
        // The arrow looks at materials only, not at gold: 12 of 10 shows it, 7 of 10 does not.
        tGuardianArrow->SetActive(!atMax && held >= needed);
        tMythicArrow->SetActive(!atMax && held >= needed);
    }
};
RR_REGISTER_VIEW(UIChaBuildingUnitInfoView, "UIChaBuilding/UIChaBuildingUnitInfo");

}  // namespace rr
