/*
 * Drives a running battle through its countdowns and floating texts, the revive and advertisement
 * dialogs, the screen shown when the keep falls, and the result screen. Each test builds its own
 * battle, posts events or sets the world's data directly, lets frames pass and reads back what the
 * widgets display. Where a Heard object is created decides which events it counts. Bar fills are
 * measured on a screenshot by pixel colour, since a widget's rectangle does not tell how much of
 * it is filled.
 */
#include "drive/widgets.h"
#include "engine/canvas/inspection.h"
#include "engine/render/camera.h"
#include "level/control/dead_minion.h"
#include "level/level_gui_manager.h"
#include "level/scene/scene_prop_messages.h"
#include "skills/auto_skill.h"
#include "support/screens_battle.h"

namespace rr {
namespace {

using B = ScreensBattle;

const Vec3 kPlace{3, 0, 2};

// Returns the stand-in for both the unit and its ghost.
Entity ReportDeadUnit(B& battle, float seconds) {
    const Entity ghost = battle.GetWorld().Create(LocalTransform{.position = kPlace});
    battle.Post(EventIDs::EventAddDeadInfoToHUD, DeadMinionInfo{ghost, ghost, {}, seconds});
    battle.RunFrames(3);
    return ghost;
}

TEST(Hud, CountdownsAndTextsStandOnTheWorldAndWaitOutAPause) {
    B battle;
    // 75.9 leaves room on both sides: after a handful of frames 75 whole seconds remain, shown as
    // 01:15, and a further 1.1 seconds leave about 74.7, shown as 01:14.
    const Entity unit = ReportDeadUnit(battle, 75.9f);
    battle.Post(EventIDs::EventFloatingText, RequestFloatingTextInfo{43101, 1, kPlace});
    const Vec2 shownAt = VisibleRect(RequireWidget("UINormalHudView/txtReviveTime"))->Center();
    EXPECT_LT(glm::distance(shownAt, Vec2(Camera::Main()->WorldToScreenPoint(kPlace))), 1);

    // If the pause did not hold them, these two seconds would take the countdown to 01:13 and the
    // floating text away, as 1.1 seconds of running level do below.
    battle.Level().PauseTimeTick(PauseFlag::LevelEvent);
    battle.Run(2s);
    EXPECT_EQ(battle.Text("UINormalHudView/txtReviveTime"), "01:15");
    EXPECT_EQ(battle.Text("UINormalHudView/txtText1"), "购买");

    battle.Level().ResumeTimeTick(PauseFlag::LevelEvent);
    battle.Run(1.1s);
    EXPECT_EQ(battle.Text("UINormalHudView/txtReviveTime"), "01:14");
    EXPECT_FALSE(battle.IsVisible("UINormalHudView/txtText1"));

    battle.Post(EventIDs::EventRemoveDeadInfoFromHUD, DeadMinionRevive{unit});
    battle.RunFrames(2);
    EXPECT_FALSE(battle.IsVisible("UINormalHudView/btnRevive"));
}

TEST(MinionRevive, WithNoRevivesLeftOnlyAWholeAdvertisementHelps) {
    B battle;
    const Entity unit = ReportDeadUnit(battle, 30);
    // The level's controller and the open hud both hear a revive; only the controller acts on it.
    EXPECT_EQ(EventManager::ListenerCount(EventIDs::EventMinionFastRevive), 2u);
    // Built after the listener count above, so that the recorder itself cannot be one of the two.
    Heard<FastReviveMsg> revived(EventIDs::EventMinionFastRevive);
    const std::string open = "tap UINormalHudView/btnRevive \n wait UIMinionFastReviveView \n";
    battle.Play(open + "tap UIMinionFastReviveView/btnRevive");
    ASSERT_EQ(revived.size(), 1u);
    EXPECT_EQ(revived[0].minionEntity, unit);

    const int most = battle.Level().MaxReviveTimes();
    // With the count at its limit the same button no longer revives but leads on to the
    // advertisement, and the tip shows the limit on both sides of the slash.
    battle.Level().reviveTimes = most;
    battle.Play(open);
    EXPECT_EQ(battle.Text("UIMinionFastReviveView/txtReviveTips"), fmt::format("复活\n{0}/{0}", most));
    // Closing after 300 frames, before the reward text has come, gives no revive and returns to
    // the dialog with the level still paused.
    battle.Play(
        "tap UIMinionFastReviveView/btnRevive \n tap UIMinionFastReviveView/btnAd \n"
        "wait UIAdvertisementView \n expect UIAdvertisementView/txtCloseText == 10 秒后可获得奖励 \n frames 300 \n"
        "tap UIAdvertisementView/btnClose");
    EXPECT_EQ(revived.size(), 1u);
    EXPECT_TRUE(battle.IsPaused());

    // The second showing counts from 10 again instead of resuming. The limit of 660 frames leaves
    // a little over the 600 that ten seconds take at sixty frames a second.
    battle.Play(
        "tap UIMinionFastReviveView/btnAd \n expect UIAdvertisementView/txtCloseText contains 10 \n"
        "until 660 UIAdvertisementView/txtCloseText == 已获得奖励 \n tap UIAdvertisementView/btnClose");
    EXPECT_EQ(revived.size(), 2u);
    EXPECT_FALSE(battle.IsPaused());
}

TEST(ContinueScreen, EitherButtonBringsTheKeepBackAtHalfHealth) {
    B battle;
    for (const char* button : {"btnBuyRevive", "btnAdRevive"}) {
        battle.SetAtb(battle.Keep(), AtbType::Hp, 0);
        battle.WaitForPanel("UIPlayContinueView");
        battle.Press(fmt::format("UIPlayContinueView/{}", button));
        EXPECT_EQ(battle.Atb(battle.Keep(), AtbType::Hp), battle.Atb(battle.Keep(), AtbType::MaxHp) / 2) << button;
        EXPECT_FALSE(battle.IsPaused());
    }

    Heard<EventEndLevel> ends(EventIDs::EventEndLevel);
    battle.SetAtb(battle.Keep(), AtbType::Hp, 0);
    battle.Play("wait UIPlayContinueView \n tap UIPlayContinueView/btnExit \n wait UILobbyView");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].levenID, B::kStage);
}

TEST(ResultScreen, ShowsTimeRewardsAndDamageOverAPausedLevel) {
    B battle;
    battle.Run(2.5s);
    battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos = {{{1010}, B::kBow, 0, 600},
                                                                           {{1}, B::kGun, 0, 200}};
    LevelGUIManager::ShowResult({{1, 300}, {2, 20}});
    battle.WaitForPanel("UIPlayResultView");
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(battle.Text("UIPlayResultView/txtPersistInTime"), "坚持时间：2 秒");
    EXPECT_EQ(battle.Text("UIPlayResultView/reward[1]/txtResCount"), "20");
    EXPECT_EQ(battle.Text("UIPlayResultView/reward[1]/txtItemName"), "钻石");
    EXPECT_EQ(battle.Text("UIPlayResultView/damageLine[1]"), "200");
    battle.Play("tap UIPlayResultView/btnClaim \n wait UILobbyView");
}

// A bar is a share of all the damage, so all of a full train's lines are in sight at once.
TEST(ResultScreen, ShowsEveryLineOfAFullTrain) {
    B battle;
    battle.Run(2.5s);
    auto& lines = battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos;
    for (int n = 0; n < 12; ++n) lines.push_back({{1}, B::kGun, 0, 100 + n});
    LevelGUIManager::ShowResult({{1, 300}});
    battle.WaitForPanel("UIPlayResultView");
    const auto heightOf = [](int n) {
        const SceneObject* line = FindVisibleWidget(fmt::format("UIPlayResultView/damageLine[{}]", n));
        // A line that is missing or wholly out of sight counts as height 0, so it fails the
        // comparison below instead of crashing the test.
        const auto rect = line ? VisibleRect(*line) : std::nullopt;
        return rect ? rect->Size().y : 0.0f;
    };
    // Without this, twelve hidden lines would all measure 0 and pass as equal.
    ASSERT_GT(heightOf(0), 0);
    for (int n = 1; n < 12; ++n) EXPECT_NEAR(heightOf(n), heightOf(0), 0.01) << n;
}

// Along the middle of a bar as drawn: how far its fill reaches into the inside of its track, from 0 to 1.
float FilledShare(const Bitmap& shot, const Rect& bar) {
    // Canvas y grows upwards while bitmap rows are counted from the top: in a shot 720 high, y 100
    // is row 619.
    const int row = shot.height - 1 - static_cast<int>(bar.Center().y);
    const auto isFill = [](const Pixel& p) { return p.r > 200 && p.b < 120; };
    const auto isInside = [&](const Pixel& p) { return isFill(p) || (p.r < 60 && p.g < 60 && p.b > 30); };
    int left = -1, right = -1, fillEnd = -1;
    for (int x = static_cast<int>(bar.min.x); x < static_cast<int>(bar.max.x); ++x) {
        const Pixel& pixel = shot.At(x, row);
        if (!isInside(pixel)) continue;
        if (left < 0) left = x;
        right = x;
        if (isFill(pixel)) fillEnd = x;
    }
    // Both ends are inclusive, hence the added ones: left 10, right 109 and fillEnd 84 give 75 /
    // 100 = 0.75. Fewer than two inside pixels give -1, which matches no expected share.
    return right > left ? static_cast<float>(fillEnd + 1 - left) / static_cast<float>(right + 1 - left) : -1;
}

TEST(ResultScreen, EachBarFillsItsShareOfTheTrack) {
    B battle;
    battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos = {{{1010}, B::kBow, 0, 750},
                                                                           {{1}, B::kGun, 0, 250}};
    LevelGUIManager::ShowResult({{1, 300}});
    battle.WaitForPanel("UIPlayResultView");
    battle.RunFrames(30);
    const Bitmap shot = battle.GetGame().Screenshot();
    // 750 and 250 out of 1000 give the shares; a bar scaled to the largest entry would fill the
    // first track completely.
    for (const auto& [line, share] : {std::pair(0, 0.75f), {1, 0.25f}}) {
        const Rect bar = *VisibleRect(RequireWidget(fmt::format("UIPlayResultView/sliderDamage[{}]", line)));
        EXPECT_NEAR(FilledShare(shot, bar), share, 0.02f) << line;
    }
}

}  // namespace
}  // namespace rr
