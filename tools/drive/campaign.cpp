/*
 * Drives the game between lobby and battle as a player would, with taps and drags, while reading
 * the profile and the open screens to decide what to press. The public functions hand over to one
 * another by screen: EnterStage starts in the lobby and ends on the play screen, FightStage plays
 * from there and returns to the lobby with a report, and SpendRewards begins and ends in the
 * lobby. Whatever keeps a step from its goal is thrown as a DriveError, so a caller never goes on
 * from the wrong screen.
 */
#include "drive/campaign.h"

#include <algorithm>

#include "drive/autoplay.h"
#include "drive/screens.h"
#include "drive/state.h"
#include "engine/canvas/canvas.h"
#include "level/level_manager.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "ui/level/running_level.h"
#include "ui/lobby/lobby.h"
#include "ui/lobby/roster/roster.h"
#include "ui/lobby/roster/roster_entry.h"

namespace rr {
namespace {

using Card = UIChaBuildingUnitInfoViewModel;

constexpr int kFramesBetweenLooks = 30;
// 36,000 frames, which is 1,200 turns of the loop in FightStage.
constexpr int kStalledAfterFrames = 10 * 60 * 60;
// Bounds the search in ShowStage, which would otherwise tap forever at a chapter that cannot be
// reached.
constexpr int kMostPages = 16;

GameProfileManager& Profile() { return *GameProfileManager::Instance(); }

void Close(Driver& driver, const std::string& view) {
    driver.Tap(view + "/btnClose");
    // Waits until the panel is gone, so that the next tap does not meet a view that is still
    // closing.
    if (!driver.RunUntil([&] { return !FindOpenPanel(view); })) throw DriveError(view + " did not close");
}

// Turns the lobby to the stage's chapter, and gives the name of the stage's panel.
std::string ShowStage(Driver& driver, int stageID) {
    const ExcelLevelStages* stage = ExcelLevelStages::Find(stageID);
    if (!stage) throw DriveError(fmt::format("LevelStages has no row {}", stageID));
    const ExcelLevelChapter& wanted = *ExcelLevelChapter::Find(stage->chapterID);

    driver.WaitForPanel("UILobbyView");
    for (int page = 0; page < kMostPages; ++page) {
        // Read anew on each turn, since the tap of the turn before has changed the chapter.
        const auto& shown = *ExcelLevelChapter::Find(OpenScreen<UILobbyViewModel>("UILobbyView")->CurrentChapterID());
        if (shown.id == wanted.id) {
            const auto stages = ExcelIndexReorganize::Instance().chapterIDToStages.Find(wanted.id);
            // The panel's number is the stage's position in its chapter, from 0: the third stage
            // is levelInfo[2].
            return fmt::format("UILobbyView/levelInfo[{}]", std::ranges::find(stages, stage) - stages.begin());
        }
        // The difficulty is set right first, because chapter groups are compared only within one
        // difficulty. From there each turn moves one chapter: from group 3 to group 5 takes two
        // taps on the next button, if the groups follow one another.
        if (shown.difficulty == wanted.difficulty) {
            const bool isAhead = wanted.chapterGroupID > shown.chapterGroupID;
            driver.Tap(isAhead ? "UILobbyView/btnNextChapter" : "UILobbyView/btnPreChapter");
        } else if (!TryTap(driver, "UILobbyView/btnDifficult")) {
            driver.Tap("UILobbyView/btnNormal");
        }
        driver.RunFrames(kFramesBetweenLooks);
    }
    throw DriveError(fmt::format("the chapter of stage {} is locked", stageID));
}

std::string TrainQualities() {
    std::string digits;
    for (const TrainRider& rider : RunningLevel::Riders().value_or(std::vector<TrainRider>())) {
        digits += std::to_string(ExcelLevelSpawnLv::Find(rider.spawnID)->quality);
    }
    // Highest first, so trains with the same qualities give the same text in whatever order they
    // ride: 1, 3 and 2 become `321`. An empty train gives an empty text.
    std::ranges::sort(digits, std::greater());
    return digits;
}

void OpenChests(Driver& driver) {
    const GameProfileManager::Ids won = Profile().GetCompletedLevelIDs();
    // Walks a copy, because the taps in the loop let the game run and change the profile.
    for (const int stageID : std::vector<int>(won.begin(), won.end())) {
        if (!Profile().GetOpeningAwardIndices(stageID).empty())
            driver.Tap(ShowStage(driver, stageID) + "/btnOpenAward");
    }
}

void OpenDailyGift(Driver& driver) {
    driver.Tap("UILobbyView/btnActivity");
    driver.WaitForPanel("UIQuestView");
    // The gift may not be there to take, which is no error, so the result of the tap is ignored.
    TryTap(driver, "UIQuestView/btnOpenAward");
    Close(driver, "UIQuestView");
}

// In the order in which the roster draws them.
std::vector<std::shared_ptr<Card>> RosterCards() {
    using Tag = UIChaBuildingViewModel::Tag;
    auto& roster = *OpenScreen<UIChaBuildingViewModel>("UIChaBuildingView");
    std::vector<std::shared_ptr<Card>> cards;
    // Owned cards come before the others, and the position in the joined list is the number that
    // OpenDetails puts into the button's name. Changing this order would open the wrong card.
    for (const std::string_view tag : {Tag::TagUIChaBuildingUnitInfo_Owned, Tag::TagUIChaBuildingUnitInfo_NotOwned}) {
        std::ranges::copy(roster.SubViewModels<Card>(tag), std::back_inserter(cards));
    }
    return cards;
}

// In diamonds. Nothing when it cannot be had now.
std::optional<int> UnlockCost(const Card& card) {
    // A price equal to the purse can still be paid.
    if (card.state.Value() != RoleState::ToPurchase || card.price.Value() > Profile().Diamond()) return std::nullopt;
    return card.price.Value();
}

// In gold. Nothing when it cannot be had now.
std::optional<int> LevelCost(const Card& card) {
    if (card.state.Value() != RoleState::Owned) return std::nullopt;
    // The row for the card's present level holds what the next level costs, and both the gold and
    // the items must be at hand.
    const ExcelRoleLevelUpList& row = *Roles::GetExcelRoleLevelUpList(card.id, card.level.Value()).row;
    if (row.goldReq > Profile().Gold() || row.itemCount > Profile().GetItemCount(row.itemID)) return std::nullopt;
    return row.goldReq;
}

// Scrolls down and then up if the card is out of sight.
void OpenDetails(Driver& driver, size_t place) {
    const std::string card = fmt::format("UIChaBuildingView/btnUnitInfo[{}]", place);
    const Vec2 high = Canvas::WindowSize() * Vec2{0.5f, 0.3f};
    const Vec2 low = Canvas::WindowSize() * Vec2{0.5f, 0.8f};
    // The card is tried where the list stands, then after a drag upwards, which scrolls down, and
    // then once more below after the drag back.
    for (const auto& [from, to] : {std::pair(low, high), std::pair(high, low)}) {
        if (TryTap(driver, card)) return driver.WaitForPanel("UIChaBuildingDetailView");
        driver.Drag(from, to);
        // Gives the list 120 frames to come to rest, so that the next tap does not aim at a moving
        // card.
        driver.RunFrames(4 * kFramesBetweenLooks);
    }
    driver.Tap(card);
    driver.WaitForPanel("UIChaBuildingDetailView");
}

// Presses that button in the details of the cheapest card, for as long as any card has a cost.
void BuyCheapestFirst(Driver& driver, std::optional<int> (*costOf)(const Card&), std::string_view button) {
    while (true) {
        const auto cards = RosterCards();
        // A card without a cost counts as the largest int and so comes last. If the winner has no
        // cost, no card has one, and the loop is done.
        const auto cheapest = std::ranges::min_element(
            cards, {}, [&](const auto& card) { return costOf(*card).value_or(std::numeric_limits<int>::max()); });
        if (cheapest == cards.end() || !costOf(**cheapest)) return;

        // The sum serves both kinds of purchase, as unlocking takes diamonds and levelling takes
        // gold. It has to change in each round: a tap that bought nothing would leave the same
        // card cheapest and the loop would never end.
        const int purse = Profile().Gold() + Profile().Diamond();
        OpenDetails(driver, cheapest - cards.begin());
        driver.Tap(fmt::format("UIChaBuildingDetailView/{}", button));
        if (Profile().Gold() + Profile().Diamond() == purse) throw DriveError(fmt::format("{} bought nothing", button));
        Close(driver, "UIChaBuildingDetailView");
        // The cards keep what they showed until the list is built again, as choosing its filter does.
        driver.Tap("UIChaBuildingView/btnSelectGuardian");
    }
}

}  // namespace

void EnterStage(Driver& driver, int stageID) {
    // A failed tap is not an error yet, since the stage may be chosen already. What the lobby
    // shows afterwards decides.
    TryTap(driver, ShowStage(driver, stageID) + "/btnSelectLevel");
    if (OpenScreen<UILobbyViewModel>("UILobbyView")->stageID != stageID) {
        throw DriveError(fmt::format("stage {} is locked", stageID));
    }
    driver.Tap("UILobbyView/btnBattle");
    driver.WaitForPanel("UIPlayView");
}

Json FightStage(Driver& driver) {
    if (CurrentPhase() != GamePhase::Level) throw DriveError("no stage is running");
    // A function rather than a value, because the level's time is read at several moments of the
    // fight.
    const auto seconds = [] { return static_cast<int>(LevelManager::Instance()->LevelTime()); };
    int falls = 0;
    int firstFall = 0;
    int64_t lowestHp = std::numeric_limits<int64_t>::max();
    int64_t lowestPercent = 100;
    int lowestSecond = 0;
    // Counts the frames asked for, not those that ran: Autoplay may stop early, and its moves may
    // take longer.
    for (int frames = 0; !UISystem::uiKit->IsAlive("UIPlayResultView"); frames += kFramesBetweenLooks) {
        if (frames > kStalledAfterFrames) {
            throw DriveError("the stage has stalled: " + GameState(driver).Dump() +
                             "; enemies left: " + EnemyDetails(driver).Dump());
        }
        // Autoplay gets only a short slice at a time, so that the keep's health is sampled between
        // slices. It also returns when the continue screen appears, which is handled below.
        Autoplay(driver, kFramesBetweenLooks);
        lowestHp = std::min(lowestHp, KeepHp(driver));
        // Multiplies before dividing to keep whole percents: 130 of 400 gives 13000 / 400 = 32. A
        // maximum of 0 is skipped, as it cannot be divided by. Only a lower percentage replaces
        // the old one, so lowestSecond is the first time that the minimum was seen.
        if (const int64_t whole = KeepMaxHp(driver); whole > 0 && KeepHp(driver) * 100 / whole < lowestPercent) {
            lowestPercent = KeepHp(driver) * 100 / whole;
            lowestSecond = seconds();
        }
        if (!UISystem::uiKit->IsAlive("UIPlayContinueView")) continue;

        // Only the first fall sets the time, as falls is still 0 when compared. In a report
        // without falls, first_fall stays 0.
        if (falls++ == 0) firstFall = seconds();
        driver.WaitForPanel("UIPlayContinueView");
        driver.Tap("UIPlayContinueView/btnBuyRevive");
        driver.RunFrames(kFramesBetweenLooks);
    }

    Json report;
    report["stage"] = LevelManager::Instance()->levelStageID;
    report["seconds"] = seconds();
    report["falls"] = falls;
    report["first_fall"] = firstFall;
    report["lowest_hp"] = lowestHp;
    report["lowest_percent"] = lowestPercent;
    report["lowest_second"] = lowestSecond;
    // The train and the gold are read before the reward is claimed, because that tap leads back to
    // the lobby and ends the level they belong to.
    report["train"] = TrainQualities();
    report["gold_left"] = *StateField(driver, "gold");

    driver.WaitForPanel("UIPlayResultView");
    driver.Tap("UIPlayResultView/btnClaim");
    driver.WaitForPanel("UILobbyView");
    return report;
}

void SpendRewards(Driver& driver) {
    driver.WaitForPanel("UILobbyView");
    // Chests and gift come before the roster, so that what they bring can be spent in the same
    // visit.
    OpenChests(driver);
    OpenDailyGift(driver);

    driver.Tap("UILobbyView/btnEquip");
    driver.WaitForPanel("UIChaBuildingView");
    // Unlocking goes first, so that a card bought here can be levelled up by the next call.
    BuyCheapestFirst(driver, UnlockCost, "btnUnlock");
    BuyCheapestFirst(driver, LevelCost, "btnLevelUp");
    driver.Tap("UIChaBuildingView/btnBattle");
    driver.WaitForPanel("UILobbyView");
}

}  // namespace rr
