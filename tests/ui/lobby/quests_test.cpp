/*
 * Plays the quest screen in the real lobby against small quest and chest tables. A test fills the
 * tables and the saved day first, then calls Start, which writes the save and boots the game, and
 * only then opens the screen with kOpenQuests. Checks read the drawn widgets, or the profile for
 * what was paid. Restart boots again from the same folder and so shows what was really saved.
 */
#include "engine/canvas/inspection.h"
#include "engine/canvas/widgets/slider.h"
#include "tables/rows/quest_rows.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_system.h"
#include "ui/lobby/quests/daily_quests.h"
#include "ui/lobby/quests/quest_screen.h"
#include "ui/lobby/saved_player.h"

namespace rr {
namespace {

using namespace testing;

constexpr const char* kOpenQuests = "tap UILobbyView/btnActivity \n wait UIQuestView";

// Quests 1 to 4 each want 10 and give 25 activity.
class QuestsTest : public SavedPlayer {
protected:
    QuestsTest() {
        tables.Clear<ExcelQDailyQuest>();
        tables.Clear<ExcelQDailyQuestReward>();
        // Rows go in from 4 down to 1, yet the first test expects quest 2 ahead of quest 3, so
        // insertion order cannot be what sorts the list.
        for (const int id : {4, 3, 2, 1}) {
            tables.Put(ExcelQDailyQuest{.id = id, .questItemID = 1, .questParams = {10}, .itemCount = 25});
        }
        today.set_year(2025);
        today.set_month(6);
        today.set_day(16);
    }

    void PutChest(int id, int activity, int gold) {
        tables.Put(
            ExcelQDailyQuestReward{.id = id, .itemCount = activity, .awardItemIDs = {1}, .awardItemCounts = {gold}});
    }

    static UIBasePanel& Screen() { return *UISystem::uiKit->FindPanel(TypeName<UIQuestView>()); }
    static SceneObject& Widget(std::string_view path) { return *FindWidget(Screen().Object(), path); }

    // Refers into save, so it has to be filled before Start copies save into the profile.
    GameProfile::QDailyQuest& today = *save.mutable_dailyquest();
};

TEST_F(QuestsTest, ListsReachedThenRunningThenClaimedQuestsAndSkipsFaultyRows) {
    tables.Put(ExcelQDailyQuest{.id = 5});
    tables.Put(ExcelQDailyQuest{.id = 6, .questParams = {0}});
    tables.Put(ExcelQDailyQuestReward{.id = 7, .awardItemIDs = {1}});
    today.mutable_questid2value()->insert({{1, 11}, {2, 9}, {4, 10}, {6, 3}});
    today.add_gotquestids(1);
    Start();
    game->Allow("ExcelQDailyQuest(5).questParams is empty.");
    game->Allow("ExcelQDailyQuestReward的ID是7");
    game->Play(kOpenQuests);

    // Quests 4 and 6 are reached, 2 and 3 are running, 1 is claimed. Row 5 has no questParams and
    // gets no entry. Progress past the goal is not capped.
    EXPECT_THAT(Texts("UIQuestView/txtQuestProgress"), ElementsAre("10 / 10", "3 / 0", "9 / 10", "0 / 10", "11 / 10"));
    // Quest 6 wants 0, so its bar stays at 0 instead of showing the quotient 3 / 0.
    EXPECT_EQ(Widget("sliderQuestProgress[1]").Get<Slider>()->value, 0);
    EXPECT_FLOAT_EQ(Widget("sliderQuestProgress[2]").Get<Slider>()->value, 0.9f);
    game->Play(R"(
        expect UIQuestView/questItem[0]/tStateReady visible
        expect UIQuestView/questItem[2]/tStateGoto visible
        expect UIQuestView/questItem[4]/tStateCompleted visible
        expect UIQuestView/questAward hidden
    )");
}

TEST_F(QuestsTest, EarnedChestsPayOnceADay) {
    PutChest(1, 0, 1);
    PutChest(2, 50, 20);
    PutChest(3, 150, 300);
    today.add_gotquestids(1);
    today.add_gotquestids(2);
    Start();
    game->Play(kOpenQuests);
    // The chests stand evenly by index: placed by activity, the one at 50 of 150 would be at -100.
    for (const auto& [chest, x] : {std::pair(0, -300), {1, 0}, {2, 300}}) {
        EXPECT_EQ(RectOf(Widget(fmt::format("questAward[{}]", chest)))->AnchoredPosition().x, x);
    }
    game->Play(R"(
        tap UIQuestView/btnOpenAward
        expect UIPopupTipsView/txtTip == 获得奖励
        tap UIQuestView/btnShowBubbleLocked
        expect UIQuestView/questAward[2]/txtResCount == 300
        expect UIQuestView/tMaskRight hidden
        tap UIQuestView/btnShowBubbleOpened[1]
        expect UIQuestView/questAward[1]/tMaskRight visible
    )");

    Restart();
    // Two claimed quests make 2 * 25 = 50 activity, so the single tap paid the chests at 0 and at
    // 50: 1 + 20 = 21.
    EXPECT_EQ(Profile().Gold(), 21);
    game->Play(kOpenQuests);
    game->Play("expect UIQuestView/btnOpenAward hidden \n tap UIQuestView/btnClose \n until UIQuestView hidden");

    // A day later the activity is back at 0, so only the chest that needs none pays: 21 + 1 = 22.
    game->DeviceClock().Advance(24 * 3600);
    game->Play(kOpenQuests);
    game->Play("tap UIQuestView/btnOpenAward");
    EXPECT_EQ(Profile().Gold(), 22);
}

TEST_F(QuestsTest, CountsDownToEightTomorrow) {
    Start();
    game->Play(kOpenQuests);
    EXPECT_EQ(game->Text("UIQuestView/txtCountdown"), "20时00分00秒");
    game->RunFrames(120);
    EXPECT_EQ(game->Text("UIQuestView/txtCountdown"), "19时59分58秒");

    // The leading unit is not padded, those after it are. For -65 only the signed remainder is
    // shown, -65 % 60 = -5.
    const std::pair<int, std::string> cases[] = {{3725, "1时02分05秒"}, {3600, "1时00分00秒"}, {125, "2分05秒"},
                                                 {60, "1分00秒"},       {59, "59秒"},          {-65, "-5秒"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UIQuestDailyQuestViewModel::DateTimeToText(seconds), text);
}

TEST_F(QuestsTest, ATabReplacesTheOneBeforeIt) {
    Start();
    game->Play(kOpenQuests);
    auto& screen = dynamic_cast<UIQuestViewModel&>(*Screen().BoundViewModel());
    screen.OnBtnTabAchievementEvent();
    game->Play("frames 1 \n expect UIQuestView/achievement visible \n expect UIQuestView/dailyQuest hidden");

    screen.OnBtnTabDailyQuestEvent();
    // The second call asks for the tab already shown; the single countdown below proves that it
    // added no second page.
    screen.OnBtnTabDailyQuestEvent();
    game->Play("frames 1 \n expect UIQuestView/achievement hidden");
    EXPECT_THAT(Texts("UIQuestView/txtCountdown"), SizeIs(1));
}

}  // namespace
}  // namespace rr
