/*
 * Runs the main level screen apart from buying. OnEnterGUI sets up the texts, goals, skill lines
 * and gold popups, and sets entered_ as its last step; a missing piece of data ends it early with
 * the flag still false. OnUpdate then compares the level's singletons with what was last shown and
 * refreshes the properties that play_view.cpp binds. It is not a pure reader: UpdateExperience
 * writes the new player level back into the level's data. OnExitGUI takes down what the entry and
 * later updates have added.
 */
#include "ui/level/play/play_screen.h"

#include <algorithm>
#include <limits>

#include "app/constants/global_constant.h"
#include "app/messages/event_ids.h"
#include "app/reactive/reactives.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/math/integer.h"
#include "level/level_manager.h"
#include "level/level_messages.h"
#include "level/train/train_system.h"
#include "skills/auto_skill.h"
#include "tables/excel_index.h"
#include "tables/localization_manager.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/framework/ui_system.h"
#include "ui/level/level_texts.h"
#include "ui/level/myth_screen.h"
#include "ui/level/play/play_items.h"
#include "ui/level/play/train_panel.h"
#include "ui/level/result_screen.h"
#include "ui/level/running_level.h"

namespace rr {
namespace {

// The order counts: AddGoals hands out the positions as indices, and the entry at kUnhurtIndex is
// the one that the goal item checks against the player's health.
constexpr const char* kGoals[] = {"消灭全部敌人", "防线满血", "摧毁基地"};
constexpr float kKmhPerUnitOfSpeed = 100;

// Past a threshold it is the share of the present span again, however many spans were crossed.
float ProgressInLevel(int gem, int playerLevel, const std::vector<int32_t>& thresholds) {
    const int known = static_cast<int>(thresholds.size());
    // The gem total at which the present level began, or zero for level 0. With thresholds of 10
    // and 30, level 1 and 15 gems, the base is 10 and the span 20, so the bar stands at 0.25.
    const int base = playerLevel >= 1 && playerLevel <= known ? thresholds[playerLevel - 1] : 0;
    if (playerLevel >= known) LogError("Has not enough level exp config");
    // Past the end of the table there is no next threshold; the huge span keeps the bar close to
    // empty.
    const int span = playerLevel < known ? thresholds[playerLevel] - base : std::numeric_limits<int>::max();
    // Two equal thresholds in a row leave no span to divide by.
    if (span == 0) return 0;

    const float progress = static_cast<float>(gem - base) / static_cast<float>(span);
    // At level 0 with a first threshold of 10, 15 gems give 1.5, which is shown as 0.5.
    return progress >= 1 ? progress - std::floor(progress) : progress;
}

}  // namespace

void UIPlayViewModel::OnEnterGUI() {
    const auto* playerLevel = RunningLevel::Singleton<LevelPlayerLv>();
    if (!playerLevel || !RunningLevel::Singleton<LevelGameResource>()) return;
    callBackEntity_ = {};
    tips_ = MessageSubscription(*this, {EventIDs::EventPlayShowTips});
    // Without a stage row the entry stops here, before prices, goals and popups are set up.
    if (!ShowChapterName()) return;

    SetNextRequiredGold(InitRequiredGold);
    buyTime_ = 0;
    // Starting from zero makes the first update treat the opening gold as a gain, so it is written
    // out and pops up as well.
    lastGold_ = 0;
    txtGold = "0";
    txtPlayerLevel = std::to_string(playerLevel->playerLevel + 1);
    txtLevelTime = ClockText(0);
    // The text is read from the level's own time at each tick and not counted up here. The
    // callback uses this, which is why OnExitGUI stops the timer.
    levelTimeTimer_ = TimerReactive::Timer(1, TimerReactive::InfiniteTimes)->ToDo([this](auto&) {
        txtLevelTime = ClockText(LevelManager::Instance()->LevelTime());
    });
    AddGoals();

    const auto* skills = RunningLevel::Singleton<CharacterSkillPanelInfos>();
    if (!skills) return;
    AddNewSkillButtons(*skills);
    if (!PrepareTips()) return;

    curGoldDeltaIndex_ = 0;
    // A fixed set of hidden popups is made once, and UpdateGold takes them in turn.
    for (int i = 0; i < GoldDeltaCount; ++i) {
        AddSubViewModel<UIPlayGoldDeltaItemViewModel>(TagUIPlayGoldDeltaItem)->show.ChangeValue(false);
    }
    ShowWhetherAffordable();
    speedPctColor = kWhite;
    showTrainPanel = false;
    // Has to stay last: UpdateGold picks a popup by index only when this is set, and the popups
    // exist only from the loop above onwards.
    entered_ = true;
}

void UIPlayViewModel::OnExitGUI() {
    // Cleared first, so that nothing below can run while the screen still counts as entered.
    entered_ = false;
    levelTimeTimer_.Stop();
    CloseOffers();
    CloseTrainPanel();
    // The entry adds these elements without asking whether old ones are left, so goals and popups
    // would double on the next opening if they stayed.
    ClearSubViewModel<UIPlaySkillBtnViewModel>(TagUIPlaySkillBtn_SkillBtns);
    ClearSubViewModel<UIPlayGoldDeltaItemViewModel>(TagUIPlayGoldDeltaItem);
    ClearSubViewModel<UIPlayLevelGoalItemViewModel>(TagUIPlayLevelGoalItem);
    tips_.Reset();
}

void UIPlayViewModel::OnUpdate() {
    const auto* resources = RunningLevel::Singleton<LevelGameResource>();
    auto* playerLevel = RunningLevel::Singleton<LevelPlayerLv>();
    const auto* thresholds = RunningLevel::Singleton<LevelExps>();
    if (!resources || !playerLevel || !thresholds) return;

    OnUpdateOptionCha();
    // Asked at every update because skills can join during the level; those that already have a
    // line are passed over.
    if (const auto* skills = RunningLevel::Singleton<CharacterSkillPanelInfos>()) AddNewSkillButtons(*skills);
    UpdateGold(resources->gold);
    UpdateExperience(resources->gem, playerLevel->playerLevel, thresholds->levelExps);
    // The count and the speed wait for a complete entry, and the speed is skipped when the count
    // or its limit is missing.
    if (entered_ && UpdateCarriageCount()) UpdateSpeed();
}

bool UIPlayViewModel::ShowChapterName() {
    const int stageID = LevelManager::Instance()->levelStageID;
    const ExcelLevelStages* stage = ExcelLevelStages::Find(stageID);
    if (!stage) {
        LogError("[UIPlayViewModel.OnEnterGUI] Level stage not found: {}", stageID);
        return false;
    }
    if (const ExcelLevelChapter* chapter = ExcelLevelChapter::Find(stage->chapterID)) {
        // A missing chapter or text is tolerated and leaves the name as it was; only a missing
        // stage makes the entry fail.
        levelName = LocalizationManager::TryGetTextInUI(chapter->chapterNameID).value_or(levelName.Value());
    }
    return true;
}

void UIPlayViewModel::AddGoals() {
    for (int index = 0; index < std::ssize(kGoals); ++index) {
        const auto goal = AddSubViewModel<UIPlayLevelGoalItemViewModel>(TagUIPlayLevelGoalItem);
        // The unhurt goal starts out won and can be lost later. The others start out with the
        // losing star.
        const bool met = index == UIPlayLevelGoalItemViewModel::kUnhurtIndex;
        goal->index = index;
        goal->txtGaol = kGoals[index];
        goal->winActive.ChangeValue(met);
        goal->loseActive.ChangeValue(!met);
    }
}

void UIPlayViewModel::AddNewSkillButtons(const CharacterSkillPanelInfos& skills) {
    const auto buttons = SubViewModels<UIPlaySkillBtnViewModel>(TagUIPlaySkillBtn_SkillBtns);
    for (const CharacterSkillPanelInfo& skill : skills.skillInfos) {
        if (std::ranges::count(buttons, skill.skillInfo.skillID, &UIPlaySkillBtnViewModel::skillID) > 0) continue;
        const auto group = ExcelIndexReorganize::Instance().groupIDToLevelSpawnLv.Find(skill.groupID);
        // A group without rows gets no line, so it is looked up again at the next update.
        if (group.empty()) {
            LogError("[UIPlayViewModel.OnEnterGUI] Fail to find ExcelLevelSpawnLv with groupID {}", skill.groupID);
            continue;
        }
        // The last row of the group supplies the icon and the frame.
        AddSubViewModel<UIPlaySkillBtnViewModel>(TagUIPlaySkillBtn_SkillBtns)->Show(skill, *group.back());
    }
}

// Both texts must be found, or the entry ends without entered_ being set.
bool UIPlayViewModel::PrepareTips() {
    const auto first = FindText(LevelText::FirstTip);
    if (!first) return false;
    txtTips1 = *first;
    const auto second = FindText(LevelText::SecondTip);
    if (!second) return false;
    txtTips2 = *second;
    showTips1 = false;
    showTips2 = false;
    return true;
}

void UIPlayViewModel::OnDispatchMsg(const EventMessage& msg) {
    const auto tip = msg.GetEventBody<LevelTipsMsg>();
    if (tip.tipsID != 1 && tip.tipsID != 2) return;
    if (tip.show) {
        const auto text = LocalizationManager::TryGetTextInUI(tip.tipsTextID);
        // A tip whose text is missing changes nothing, neither the wording nor whether it is
        // visible. Hiding a tip does not look at the text at all.
        if (!text) return;
        (tip.tipsID == 1 ? txtTips1 : txtTips2) = *text;
    }
    (tip.tipsID == 1 ? showTips1 : showTips2) = tip.show;
}

void UIPlayViewModel::UpdateGold(int gold) {
    if (gold == lastGold_) return;
    // Only gains pop up; spending just rewrites the total.
    if (gold > lastGold_ && entered_) {
        // Goes round the popups, so quick gains stand side by side: from 0 the indices run 1, 2,
        // 3, 4 and 0 again. A sixth gain in a row reuses the first one.
        curGoldDeltaIndex_ = (curGoldDeltaIndex_ + 1) % GoldDeltaCount;
        GetSubViewModelByIndex<UIPlayGoldDeltaItemViewModel>(TagUIPlayGoldDeltaItem, curGoldDeltaIndex_)
            ->PopUp(int64_t{gold} - lastGold_);
    }
    ShowWhetherAffordable();
    txtGold = FormatNumber(gold, "N0");
    // Stored last, because the popup above needs the old amount for the difference.
    lastGold_ = gold;
}

void UIPlayViewModel::UpdateExperience(int gem, int& playerLevel, const std::vector<int32_t>& thresholds) {
    // Stores the new total and compares the old one with it in one step, so the rest runs only
    // when the gems have changed.
    if (std::exchange(lastGem_, gem) == gem) return;
    awardProgress = ProgressInLevel(gem, playerLevel, thresholds);

    // The limit is measured against the level as displayed, which is one above the stored one.
    // With a MaxLevel of 10, a stored 9 empties the bar and gains no more levels.
    if (const auto maxLevel = GlobalConstant::GetInt("MaxLevel"); maxLevel && playerLevel + 1 >= *maxLevel) {
        awardProgress = 0;
        return;
    }
    int gained = 0;
    // Counts the thresholds reached from the present level upwards, so several levels can come at
    // once. With 10, 30 and 60, level 0 and 35 gems gain two levels, and the text becomes "3".
    for (int level = playerLevel; level < std::ssize(thresholds); ++level) gained += gem >= thresholds[level];
    if (gained == 0) return;

    LevelManager::Instance()->SetOpenShopCount(gained);
    // This is a reference into LevelPlayerLv, so the level's own data changes here.
    playerLevel += gained;
    txtPlayerLevel = std::to_string(playerLevel + 1);
}

bool UIPlayViewModel::UpdateCarriageCount() {
    const auto count = RunningLevel::CarriageCount();
    const auto limit = GlobalConstant::GetInt("MaxCarriageCount");
    if (!count || !limit) return false;
    // The count turns red on reaching the limit, not only beyond it.
    carriageCountText = FormatPattern(*count < *limit ? "X {0}/{1}" : "X <color=red>{0}</color>/{1}", *count, *limit);
    return true;
}

void UIPlayViewModel::UpdateSpeed() {
    const TrainSystem* train = World::Default()->Systems().Find<TrainSystem>();
    const auto baseSpeed = GlobalConstant::GetInt("TrainBaseSpeed");
    if (!train || !baseSpeed) return;
    // Written before the thresholds are fetched, so the speed still shows when they are missing
    // and just the colour stays as it was.
    speedPctText = FormatPattern("{0:F0}km/h", train->speedValue * kKmhPerUnitOfSpeed);

    const auto low = GlobalConstant::GetInt("TrainLowSpeedPct");  // tenths of a per cent
    const auto high = GlobalConstant::GetInt("TrainHighSpeedPct");
    if (!low || !high) return;
    const float base = FromThousandths(*baseSpeed);
    // The deviation from the base in whole per cent. A base of 500 is 0.5; at a speed of 0.4 that
    // gives -20, compared below as -200 tenths. A zero base counts as no deviation.
    const int64_t percentOff = base == 0 ? 0 : RoundToInt((train->speedValue - base) / base * 100);
    speedPctColor = percentOff * 10 <= *low ? kRed : percentOff * 10 >= *high ? kGreen : kWhite;
}

void UIPlayViewModel::OnBtnExitEvent() {
    // Leaving by this button counts as a defeat, which is reported before the way to the lobby is
    // taken.
    RunningLevel::ReportDefeat();
    UIPlayResultViewModel::GotoLobby();
}

void UIPlayViewModel::OnBtnMythEvent() { UISystem::uiKit->ShowUI<UIMythView>(); }

// Opening the panel drops offers that are shown, and the price paid for them.
void UIPlayViewModel::OnBtnOpenTrainPanelEvent() {
    // The same button opens and closes the panel.
    if (showTrainPanel.Value()) return CloseTrainPanel();
    showTrainPanel = true;
    AddSubViewModel<UIPlayTrainPanelViewModel>(TagUIPlayTrainPanel);
    if (showChaOption.Value()) OnBtnSkipBuyEvent();
}

// Called by the toggle, by the panel's own close button and on leaving the screen, whether or not
// the panel is open.
void UIPlayViewModel::CloseTrainPanel() {
    showTrainPanel = false;
    ClearSubViewModel<UIPlayTrainPanelViewModel>(TagUIPlayTrainPanel);
}

}  // namespace rr
