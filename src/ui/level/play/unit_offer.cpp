/*
 * Draws the units that a purchase offers and fills the cards that show them. RandSpawnLv goes from
 * the stage and the time to a row of odds, then to a quality, then to a unit the player owns, with
 * DrawIndex making both draws. Show compares the unit with the train to choose the card's tip and
 * to tell whether it completes a merge. The view copies the result into widgets and hands a press
 * back to the view model, which passes it to the play screen.
 */
#include "ui/level/play/unit_offer.h"

#include <numeric>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "level/train/train_match_system.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/localization_manager.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/framework/view.h"
#include "ui/level/level_texts.h"
#include "ui/level/play/play_screen.h"
#include "ui/level/running_level.h"
#include "ui/widgets/pointer_parts.h"

namespace rr {
namespace {

// A time before the first row's takes the last row too.
const ExcelShopLvl& OddsAt(std::span<const ExcelShopLvl* const> rows, float levelTime) {
    // Needs at least one row, in ascending order of levelTime. A row holds from its own time up
    // to, but not including, the next one's: with rows at 0, 60 and 120, time 59 takes the first,
    // 60 the second, and 130 leaves the loop for the last.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i]->levelTime <= levelTime && levelTime < rows[i + 1]->levelTime) return *rows[i];
    }
    return *rows.back();
}

int Total(std::span<const int> weights) { return std::accumulate(weights.begin(), weights.end(), 0); }

// A weight below 0 is never drawn, but counts in the total.
std::optional<size_t> DrawIndex(std::span<const int> weights) {
    // Walks the weights until the drawn number is used up. With weights 2, 0 and 3 a draw of 1
    // falls below 0 at index 0, while a draw of 3 goes to 1, stays at 1, then drops to -2 at index
    // 2.
    int left = GlobalRandom().NextInt(std::max(Total(weights), 0));
    for (size_t i = 0; i < weights.size(); ++i) {
        left -= std::max(weights[i], 0);
        if (left < 0) return i;
    }
    // With no weight above 0 nothing is ever subtracted, and the caller gets no index.
    return std::nullopt;
}

const ExcelLevelSpawnLv* DrawOwnedUnit(int quality) {
    const auto units = ExcelIndexReorganize::Instance().qualityToLevelSpawnLv.Find(quality);
    if (units.empty()) {
        LogError("[UIPlayViewModel.RandSpawnLv] Fail to get spawnLvs by itemLevel {}.", quality);
        return nullptr;
    }
    const GameProfileManager* profile = GameProfileManager::Instance();
    std::vector<int> weights;
    // Units the player lacks stay in the list with weight 0 instead of being skipped, so that an
    // index into weights is also the index into units. Without a profile all weights are 0 and the
    // draw fails.
    for (const auto* unit : units) weights.push_back(profile && profile->GetRoleInfo(unit->id) ? unit->weight : 0);

    if (const auto drawn = DrawIndex(weights)) return units[*drawn];
    LogError("[UIPlayViewModel.RandSpawnLv] Fail to rand spawnLvs by itemLevel {}.", quality);
    return nullptr;
}

std::string Highlighted(const std::string& text) { return "<color=#FFA000>" + text + "</color>"; }

}  // namespace

const ExcelLevelSpawnLv* RandSpawnLv(int levelStageID, float levelTime) {
    const auto rows = ExcelIndexReorganize::Instance().levelStageToShopLvl.Find(levelStageID);
    if (rows.empty()) {
        LogError("[UIPlayViewModel.RandSpawnLv] Fail to get level stage {} to shop lvl.", levelStageID);
        return nullptr;
    }
    const ExcelShopLvl& odds = OddsAt(rows, levelTime);
    const int weights[] = {odds.weightLv1, odds.weightLv2, odds.weightLv3, odds.weightLv4};
    // Guards the value() below: a total of at least 1 means that some weight is positive, so the
    // draw finds an index.
    if (Total(weights) < 1) {
        LogError("[UIPlayViewModel.RandSpawnLv] Total weight is {}. ExcelShopLvl id is {}.", Total(weights), odds.id);
        return nullptr;
    }
    // Index 0 stands for quality 1. With weights 70, 20, 10 and 0 a draw of 75 goes to 5, then to
    // -15 at index 1, which gives quality 2.
    return DrawOwnedUnit(static_cast<int>(DrawIndex(weights).value()) + 1);
}

void UIPlayChaOptionViewModel::Show(const ExcelLevelSpawnLv& unit, std::span<const TrainRider> train) {
    spawnID = unit.id;
    // GetLevelUpTips also sets isMatch, and does so before the assignment notifies the view, which
    // reads both.
    levelupTips = GetLevelUpTips(unit, train);
    chaName = LocalizationManager::TryGetTextInUI(unit.nameID).value_or("");
    chaDesc = MultilineText(unit.descID).value_or("");
    Pictures::Load(*this, icon, Pictures::Icon(unit.icon));
    Pictures::Load(*this, chaBg, Pictures::ChassisFrame(unit));
    Pictures::Load(*this, nameBg, Pictures::ChassisFrame(unit, "Title"));
    Pictures::Load(*this, cardBg, Pictures::ChassisFrame(unit, "Card"));
}

std::string UIPlayChaOptionViewModel::GetLevelUpTips(const ExcelLevelSpawnLv& unit, std::span<const TrainRider> train) {
    // Cleared first, because the early returns below must leave the card without its match marks.
    isMatch = false;
    const auto atMaxLevel = FindText(LevelText::OfferAtMaxLevel);
    if (unit.itemLevel >= unit.trainMaxLv && atMaxLevel) return Highlighted(*atMaxLevel);

    // same counts the riders of the unit's group at whatever level, equal just those at its own
    // level. For an offer of level 1 and riders of its group at levels 1, 2 and 2, same is 3 and
    // equal is 1, so the tip ends in 1/3.
    int same = 0, equal = 0;
    for (const TrainRider& rider : train) {
        const ExcelLevelSpawnLv* other = ExcelLevelSpawnLv::Find(rider.spawnID);
        if (!other || other->groupID != unit.groupID) continue;
        ++same;
        equal += other->itemLevel == unit.itemLevel;
    }
    if (const auto isNew = FindText(LevelText::OfferIsNew); same == 0 && isNew) return Highlighted(*isNew);

    const auto merges = FindText(LevelText::OfferMerges);
    if (!merges) return "";
    // The offered unit is itself the last one of the merge, hence one fewer on the train.
    isMatch = equal == kUnitsInAMerge - 1;
    return isMatch ? Highlighted(*merges) : FormatPattern("{0}: {1}/3", *merges, equal);
}

void UIPlayChaOptionViewModel::OnPointerDown() {
    // A picked card has spawnID 0, so a second press on it does nothing.
    if (auto* screen = Parent<UIPlayViewModel>(); screen && spawnID != 0) screen->OnPointDownOption(*this);
}

class UIPlayChaOptionView final : public UISubPanelOf<UIPlayChaOptionViewModel> {
public:
    Required<Text> txtChaName, txtChaDesc, txtLevelupTips;
    Required<Image> imgIcon, imgChaBG, imgNameBG, imgCardBG;
    Required<RectTransform> tMatchGlow, tMatchMark;
    Required<UILongPressHandle> longPressButton;
    RR_FIELDS(txtChaName, txtChaDesc, txtLevelupTips, imgIcon, imgChaBG, imgNameBG, imgCardBG, tMatchGlow, tMatchMark,
              longPressButton)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.chaName, txtChaName);
        BindText(vm.chaDesc, txtChaDesc);
        BindImage(vm.icon, imgIcon);
        BindImage(vm.chaBg, imgChaBG);
        BindImage(vm.nameBg, imgNameBG);
        BindImage(vm.cardBg, imgCardBG);
        // isMatch is a plain bool that notifies nobody, so its two marks are refreshed along with
        // the tip.
        OnChange(vm.levelupTips, [this, &vm](const std::string& tip) {
            txtLevelupTips->text = tip;
            tMatchGlow->SetActive(vm.isMatch);
            tMatchMark->SetActive(vm.isMatch);
        });
        // The callback holds vm by reference, so the subscription must not outlast the binding.
        KeepWhileBound(longPressButton->onPointerDown.Subscribe([&vm](Vec2) { vm.OnPointerDown(); }));
    }
};
RR_REGISTER_VIEW(UIPlayChaOptionView, "UIPlay/UIPlayChaOption");

}  // namespace rr
