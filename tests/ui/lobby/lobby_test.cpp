/*
 * Runs the lobby for a saved player: a test fills the save and the tables, starts the game, taps
 * through the panels and reads back what they show. The fixture adds passed stages, chests of
 * known contents and a way to decode the save file. Tests prepare the save and the rows before the
 * lobby is built. Restart then separates what was merely shown from what the game has kept. The
 * scripts given to Play depend on their order, because a tap changes what the later lines expect.
 */
#include "ui/lobby/lobby.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "app/util/start_background.h"
#include "drive/widgets.h"
#include "engine/io/file.h"
#include "ui/framework/ui_system.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/saved_player.h"
#include "ui/lobby/stages/stage_select.h"
#include "ui/widgets/popup_tips.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The real campaign, with chests whose contents the tests know.
class LobbyTest : public SavedPlayer {
protected:
    // Item 1 is gold and item 2 diamonds. Chest 0 pays 1,200 gold and chest 1 pays 300 gold and 20
    // diamonds, so both together give the 1,500 and 20 that the tests look for.
    LobbyTest() {
        tables.Put<ExcelLevelStages>(
            R"(id=101 treasure1="[{1,1200}]" treasure2="[{1,300},{2,20}]" treasure3="[{3,1}]")");
    }

    // Marks a stage as passed and lists its earned chests, counted from 0 in the order of the
    // treasure cells. Without chests it returns early, so the save gets no empty award record. A
    // second call for the same stage would add a second entry.
    void Won(int stageID, std::initializer_list<uint32_t> chests = {}) {
        save.mutable_levelinfo()->add_completedlevelids(stageID);
        if (chests.size() == 0) return;
        GameProfile::LevelAwardInfo& record = *save.mutable_levelinfo()->add_awardinfos();
        record.set_levelid(stageID);
        record.mutable_openingindices()->Add(chests.begin(), chests.end());
    }

    std::string DecodedSave() const {
        // The .proto path is relative, so the tests must run from the folder that holds `src`,
        // with protoc on the search path. Single quotes keep a folder name with spaces whole in
        // the shell.
        const std::string command =
            fmt::format("protoc --decode=GameProfile.Profile src/progress/Profile.proto <'{}' >'{}'",
                        (folder / "GameProfile.dat").string(), (folder / "decoded").string());
        // EXPECT, because ASSERT does not compile in a function that returns a value. After a
        // failed decode the test goes on with whatever text there is, or with an empty one.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadFile(folder / "decoded").value_or("");
    }

    // The view model is read unchecked, so the lobby must have been built.
    static int StageToStart() { return LobbyManager::Instance()->LobbyViewModel()->stageID; }
};

TEST_F(LobbyTest, AnOpenedChestIsStillPaidAfterARestart) {
    Won(101, {0, 1});
    Start();
    EXPECT_EQ(StartBackground::Instance(), nullptr);
    // One tap pays every earned chest: the button belongs to chest 1, yet a single tip appears and
    // the gold below includes the 1,200 of chest 0.
    game->Play(R"(
        tap UILobbyView/btnDifficult
        expect UILobbyView/txtStageName[0] contains 困难
        expect UILobbyView/btnOpenAward hidden
        tap UILobbyView/btnNormal
        expect UILobbyView/acLevelInfo visible
        expect UILobbyView/acLevelAward visible
        tap UILobbyView/btnOpenAward[1]
        expect UIPopupTipsView/txtTip[0] == 获得奖励
        expect UIPopupTipsView/txtTip[1] hidden
        expect UILobbyView/levelInfo[0]/levelAward hidden
        expect UILobbyView/acLevelInfo hidden
        expect UILobbyView/acLevelAward hidden
        frames 20
    )");
    // The label counts up over time, so after 20 frames it stands between 0 and 20. The final sums
    // can be compared only after the further 45 frames.
    EXPECT_THAT(std::stoi(game->Text("UILobbyView/txtDiamond")), testing::AllOf(testing::Gt(0), testing::Lt(20)));
    game->RunFrames(45);
    EXPECT_EQ(game->Text("UILobbyView/txtGold"), "1,500");
    EXPECT_FALSE(game->IsVisible("UIPopupTipsView/txtTip"));

    Restart();
    EXPECT_EQ(game->Text("UILobbyView/txtGold"), "1,500");
    EXPECT_EQ(game->Text("UILobbyView/txtDiamond"), "20");
    EXPECT_EQ(game->Text("UILobbyView/txtEnergy"), "0");
    EXPECT_TRUE(game->IsVisible("UILobbyView/levelInfo[0]/tStateGotAward"));
    // The record went with the last earned chest; the list shows every chest of the passed stage opened.
    EXPECT_THAT(DecodedSave(), testing::AllOf(HasSubstr("itemCount: 1500"), Not(HasSubstr("awardInfos"))));
    game->Play(R"(
        tap UILobbyView/btnStageInfo
        wait UILobbyLevelSelectView
        expect UILobbyLevelSelectView/levelItem[0]/tOpened[0] visible
        expect UILobbyLevelSelectView/levelItem[0]/tOpened[1] visible
        expect UILobbyLevelSelectView/levelItem[0]/tOpened[2] visible
        expect UILobbyLevelSelectView/levelItem[0]/tLocked hidden
    )");
}

TEST_F(LobbyTest, AChestThatTheRecordListsAsOpenedShowsOpenedThoughEarnedAgain) {
    // Won would also mark the stage as passed, and it cannot fill the list of opened chests. Chest
    // 0 is in both lists and counts as opened, chest 1 is only in the earned list, and chest 2 is
    // in neither, so it shows as locked.
    GameProfile::LevelAwardInfo& record = *save.mutable_levelinfo()->add_awardinfos();
    record.set_levelid(101);
    record.add_openingindices(0);
    record.add_openingindices(1);
    record.add_openedinices(0);
    Start();
    game->Play(R"(
        expect UILobbyView/levelAward[0]/tOpened visible
        expect UILobbyView/levelAward[1]/tOpening visible
        expect UILobbyView/levelAward[2]/tLocked visible
    )");
}

TEST_F(LobbyTest, ANewPlayerWhoWinsAndOpensAChestFindsTheSecondStageAfterARestart) {
    // Nothing has been put into `save`, so the game begins with a new player.
    Restart();
    // The closing 90 frames let the gold label finish counting. Read sooner, it could hold a
    // passing value that the restarted lobby would not show.
    game->Play(R"(
        allow Fail to find Minion with ID
        expect UILobbyView/levelInfo[1]/tStateLock visible
        tap UILobbyView/btnBattle
        wait UIPlayView
        autoplay 30000
        wait UIPlayResultView
        tap UIPlayResultView/btnClaim
        wait UILobbyView
        tap UILobbyView/btnOpenAward[0]
        expect UIPopupTipsView/txtTip == 获得奖励
        expect warnings == 0
        frames 90
    )");
    const std::string gold = game->Text("UILobbyView/txtGold");

    Restart();
    EXPECT_EQ(game->Text("UILobbyView/txtGold"), gold);
    // No stage is chosen here: the restarted lobby itself moves on from 101 to 102.
    game->Play(R"(
        expect UILobbyView/levelInfo[1]/tStateLock hidden
        tap UILobbyView/btnBattle
        expect stage == 102
    )");
}

// The previous chapter's button goes by the difficulty chosen when the chapter was built, so on the first chapter it
// shows until the chapter is built again after Normal was chosen.
TEST_F(LobbyTest, ANewPlayerHasOneStageAndCanLookIntoTheRest) {
    Start();
    // Going to the equipment screen and back is what builds the chapter again; tapping Difficult
    // and Normal does not, so the button is still expected after those taps. Locked stages can be
    // looked into, with their rewards and enemies, but the battle still starts 101.
    game->Play(R"(
        expect UILobbyView/txtStageName[0] contains 0-1
        expect UILobbyView/levelInfo[1]/tStateLock visible
        expect UILobbyView/btnPreChapter visible
        expect UILobbyView/tLockState visible
        tap UILobbyView/btnNextChapter
        expect UIPopupTipsView/txtTip == 请先通过前置关卡
        tap UILobbyView/btnLocked[1]
        expect UILobbyView/txtResCount[1] == 20
        tap UILobbyView/btnLocked[2]
        expect UILobbyView/propItem visible
        expect UILobbyView/txtResCount hidden
        tap UILobbyView/btnOpenLevelInfo[1]
        wait UILobbyLevelStrategyView
        expect UILobbyLevelStrategyView/enemySlot[0]/Slime visible
        tap UILobbyLevelStrategyView/btnResItem[0]
        expect UILobbyLevelStrategyView/txtItemDesc contains 金币
        tap UILobbyLevelStrategyView/btnClose
        until UILobbyLevelStrategyView hidden
        tap UILobbyView/btnDifficult
        expect UILobbyView/btnPreChapter visible
        tap UILobbyView/btnNormal
        expect UILobbyView/btnPreChapter visible
        tap UILobbyView/btnEquip
        wait UIChaBuildingView
        tap UIChaBuildingView/btnBattle
        wait UILobbyView
        expect UILobbyView/btnPreChapter hidden
        tap UILobbyView/btnBattle
        expect stage == 101
        expect UILobbyView hidden
    )");
}

// An empty list of chest texts gives every stage no chest, and its panel still shows the item that the stage unlocks.
TEST_F(LobbyTest, AStageWithoutChestsStillShowsTheItemItUnlocks) {
    tables.Constant("MainLvlRewardText", "int[]", "");
    // Only the named cell changes, so stage 101 keeps the chests that the fixture gave it. The
    // empty text list is what hides them.
    tables.Put<ExcelLevelStages>("id=101 lockedItemID=2");
    Start();
    game->Play(R"(
        expect UILobbyView/levelInfo[0]/levelAward hidden
        expect UILobbyView/levelInfo[0]/lockItem visible
    )");
}

TEST_F(LobbyTest, AChapterWithoutStagesIsReportedByBothLookupsAndShowsNone) {
    tables.Put<ExcelLevelChapter>("id=2 nextChapter=3");
    tables.Put<ExcelLevelChapter>("id=3 chapterGroupID=3 difficulty=1 unlockType=1 unlockParams=999");
    Start();
    // Set directly, because the next-chapter button holds back a player who has not passed the
    // stages before it.
    LobbyManager::Instance()->LobbyViewModel()->SetChapter(3);
    // The order matters: the last unlocked stage is looked up first, then the chapter is
    // refreshed, and each reports the missing list itself.
    EXPECT_THAT(
        game->TakeErrors(),
        ElementsAre("[UILobbyViewModel.FindLastUnlockedLevelStages] Could not find stage list by chapter id: 3!",
                    "[UILobbyViewModel.RefreshCurrentChapter] Could not find stage list by chapter id: 3!"));
    EXPECT_FALSE(game->IsVisible("UILobbyView/levelInfo"));
}

TEST_F(LobbyTest, ItOpensOnTheFurthestChapterAndAnyUnlockedStageCanBeChosen) {
    // These are the three stages of the first chapter, so the next one to play is 201, in the
    // second.
    for (const int stageID : {101, 102, 103}) Won(stageID);
    Start();
    EXPECT_THAT(game->Text("UILobbyView/txtStageName[0]"), testing::EndsWith("1-4"));
    EXPECT_EQ(StageToStart(), 201);

    game->Tap("UILobbyView/btnDifficult");
    EXPECT_EQ(StageToStart(), 1103) << "the stage that unlocks the chapter";
    game->Play("tap UILobbyView/btnNormal \n tap UILobbyView/btnPreChapter");
    EXPECT_EQ(StageToStart(), 103);
    // Index 1 is the chapter's second stage. The marker must leave the third panel, 103, which
    // paging back had chosen.
    game->Tap("UILobbyView/btnSelectLevel[1]");
    EXPECT_EQ(StageToStart(), 102);
    EXPECT_FALSE(game->IsVisible("UILobbyView/levelInfo[2]/tPlayer"));
    game->Tap("UILobbyView/btnNextChapter");
    EXPECT_EQ(StageToStart(), 201);
}

TEST_F(LobbyTest, TheChapterListPagesTheLobbyAndPointsToWaitingChests) {
    Won(101, {0});
    for (const int stageID : {102, 103}) Won(stageID);
    Start();
    // Tips pile up while earlier ones still show, hence the indexes 0 to 2; extra frames between
    // the taps could let one expire and shift them. Paging in the list also moves the lobby behind
    // it, as the stage name shows.
    game->Play(R"(
        tap UILobbyView/btnStageInfo
        wait UILobbyLevelSelectView
        expect UILobbyLevelSelectView/acPreChapter visible
        tap UILobbyLevelSelectView/btnSelectLevel[1]
        expect UIPopupTipsView/txtTip[0] == 请先通过前置关卡
        tap UILobbyLevelSelectView/btnNextChapter
        expect UIPopupTipsView/txtTip[1] == 当前已经是最后一个章节
        tap UILobbyLevelSelectView/btnPreChapter
        expect UILobbyLevelSelectView/acPreChapter hidden
        expect UILobbyView/txtStageName[0] contains 0-1
        tap UILobbyLevelSelectView/btnPreChapter
        expect UIPopupTipsView/txtTip[2] == 当前已经是第一个章节
        tap UILobbyLevelSelectView/btnOpenAward
        expect UILobbyLevelSelectView/levelItem[0]/tOpened visible
        tap UILobbyLevelSelectView/btnSelectLevel[1]
        until UILobbyLevelSelectView hidden
    )");
    EXPECT_EQ(StageToStart(), 102);
    // Read from the profile because the label may still be counting. Only chest 0 was earned, so
    // it is 1,200 and not 1,500.
    EXPECT_EQ(GameProfileManager::Instance()->Gold(), 1200);

    game->Play(R"(
        tap UILobbyView/btnStageInfo
        wait UILobbyLevelSelectView
        tap UILobbyLevelSelectView/btnGotoLatestLevel
    )");
    EXPECT_EQ(StageToStart(), 201);
}

TEST_F(LobbyTest, TipsShowAgainAfterALevel) {
    Start();
    // Puts the tips to use before the level. Afterwards index 0 must be the new tip, so this one
    // has to be gone and the tips have to work in the new lobby.
    PopupTips::Show("before");
    game->Play("tap UILobbyView/btnBattle \n frames 30");
    EventManager::DispatchMsgImmediately({EventIDs::EventExitLevelEnterLobby});
    game->Play(R"(
        wait UILobbyView
        tap UILobbyView/btnNextChapter
        expect UIPopupTipsView/txtTip[0] == 请先通过前置关卡
    )");
}

TEST_F(LobbyTest, AStageWhosePathIsTooLongDoesNotStart) {
    // The 25 letters alone would fit into 61 bytes; the path that is built with them does not.
    tables.Put<ExcelLevelStages>("id=101 levelConfig=" + std::string(25, 'x'));
    Start();
    game->Play("allow longer than 61 bytes \n tap UILobbyView/btnBattle \n expect phase == lobby");
}

TEST_F(LobbyTest, ASaveThatCannotBeReadStillGivesAWholeLobby) {
    // A directory under the save's name exists but cannot be read as a file, which is a different
    // case from a new player who has no save.
    std::filesystem::create_directory(folder / "GameProfile.dat");
    game.emplace(DriverOptions{.dataDir = folder.Path()});
    game->EnterLobby();
    game->WaitForPanel("UILobbyView");
    EXPECT_THAT(game->TakeErrors(), ElementsAre(HasSubstr("Cannot read")));
    EXPECT_TRUE(game->IsVisible("UILobbyView/txtGold"));
    EXPECT_TRUE(game->IsVisible("UILobbyView/levelInfo"));
}

TEST_F(LobbyTest, TheScreensThatNoButtonOpensWork) {
    Start();
    UISystem::uiKit->ShowUI<UIStageSelectView>();
    // Entries run on across chapters: after the three stages of the first, entry 3 is 201 and
    // entry 4 is 202. It can be chosen here although nothing has been won.
    game->Play(R"(
        wait UIStageSelectView
        expect UIStageSelectView/txtStageName[3] == 霜火高地
        tap UIStageSelectView/btnStage[4]
        until UIStageSelectView hidden
    )");
    EXPECT_EQ(StageToStart(), 202);

    // With the lobby closed first, its panels can show at the end only if the equipment screen's
    // battle button opens it again.
    UISystem::uiKit->CloseUI<UILobbyView>();
    LobbyManager::ShowEquipment();
    game->Play(R"(
        wait UIEquipmentView
        tap UIEquipmentView/btnBattle
        expect UIEquipmentView hidden
        expect UILobbyView/levelInfo[2] visible
    )");
}

}  // namespace
}  // namespace rr
