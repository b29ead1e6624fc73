/*
 * Feeds the quest counter with the events of a level, a level-up and a payment, and checks what
 * reaches the save file. The tables are filled first, then the profile manager starts and the
 * quest manager joins it under the same root, so that the dispatched events find both. What a
 * fight adds is saved when the level ends, while a level-up saves at once. The expected maps list
 * just the quests that moved, since a quest without a count has no entry in the save.
 */
#include "progress/quest_manager.h"

#include "characters/character.h"
#include "characters/spawning/spawn_monster_request.h"
#include "level/level_messages.h"
#include "profile_fixture.h"
#include "progress/progress_messages.h"
#include "tables/rows/quest_rows.h"
#include "tables/rows/unit_rows.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

// Each value is the id of a term and also of the daily quest that points to it, so it is the key
// under which the count is saved.
enum Quest {
    kAnyUnit = 1,
    kEpicTwice,
    kLegendary,
    kAnyKill,
    kBossKill,
    kStage101,
    kAnyWin,
    kMerges,
    kLevelUps,
    kPayments
};
using Progress = std::map<int, int>;

class QuestManagerTest : public ProfileFixture {
protected:
    QuestManagerTest() {
        const ExcelQuestTerm terms[] = {
            {.id = kAnyUnit, .type = 1},
            {.id = kEpicTwice, .type = 1, .typeParams = {3, 3}},
            {.id = kLegendary, .type = 1, .typeParams = {5}},
            {.id = kAnyKill, .type = 2},
            {.id = kBossKill, .type = 2, .typeParams = {static_cast<int>(CharacterType::Boss)}},
            {.id = kStage101, .type = 5, .typeParams = {101}},
            {.id = kAnyWin, .type = 6},
            {.id = kMerges, .type = 13},
            {.id = kLevelUps, .type = 3},
            {.id = kPayments, .type = 12},
        };
        for (const ExcelQuestTerm& term : terms) {
            tables.Put(term);
            tables.Put(ExcelQDailyQuest{.id = term.id, .questItemID = term.id});
        }
        tables.Put(ExcelLevelSpawnLv{.id = 11, .quality = 1});
        tables.Put(ExcelLevelSpawnLv{.id = 31, .quality = 3});
        Start();
        root.AttachNode(std::make_shared<QuestManager>());
    }

    static void Send(int id, const auto& body) { EventManager::Dispatch(id, body, true); }

    // Unit 999 has no row and does not count, so the three births give kAnyUnit 2. Unit 31 has
    // quality 3 and kEpicTwice lists 3 twice, so that one birth counts 2, while kLegendary asks
    // for 5 and gets nothing. Three of the five deaths count as kills, one of them the boss.
    void Fight() {
        using enum CharacterType;
        Send(EventIDs::EventBeginLevel, EventBeginLevel{});
        for (const int id : {11, 31, 999}) Send(EventIDs::EventMinionBorn, EventMinionBorn{id});
        for (const CharacterType type : {Monster, Boss, Summon, Minion, Player}) {
            Send(EventIDs::EventTriggerChaDead, TriggerParams{.target = world.Create(CharacterTypeInfo{type})});
        }
        EventManager::DispatchMsgImmediately({EventIDs::EventMonsterMatch3});
    }

    // Reads the file and not the manager in memory, so a count that was not saved is missing here.
    Progress SavedProgress() const {
        const GameProfile::Profile saved = Saved();
        return {saved.dailyquest().questid2value().begin(), saved.dailyquest().questid2value().end()};
    }
};

TEST_F(QuestManagerTest, ALevelCountsOnceEvenIfItIsLeftAfterBeingWon) {
    Fight();
    Send(EventIDs::EventEndLevel, EventEndLevel{101, true});
    // No new level has begun since the win, so this second end finds nothing left to count: the
    // kills stay at 3.
    Send(EventIDs::EventEndLevel, EventEndLevel{101, false});
    EXPECT_EQ(SavedProgress(), (Progress{{kAnyUnit, 2},
                                         {kEpicTwice, 2},
                                         {kAnyKill, 3},
                                         {kBossKill, 1},
                                         {kStage101, 1},
                                         {kAnyWin, 1},
                                         {kMerges, 1}}));
}

TEST_F(QuestManagerTest, ALostLevelCountsAllButTheWinAndANewOneStartsFromNothing) {
    Fight();
    // The second beginning drops what the first fight counted, so the save gets 2 units and 3
    // kills, not 4 and 6.
    Fight();
    Send(EventIDs::EventEndLevel, EventEndLevel{101, false});
    EXPECT_EQ(SavedProgress(), (Progress{{kAnyUnit, 2}, {kEpicTwice, 2}, {kAnyKill, 3}, {kBossKill, 1}, {kMerges, 1}}));
}

TEST_F(QuestManagerTest, LevelUpsAreSavedAtOnceAndDiamondPaymentsWithWhatTheyBuy) {
    // Of these four changes only the last, from 100 diamonds down to 50, is a payment. Gaining
    // diamonds and spending gold leave the count alone.
    profile->SetDiamond(100);
    profile->SetGold(100);
    profile->SetGold(0);
    profile->SetDiamond(50);
    EXPECT_EQ(profile->Profile()->dailyquest().questid2value().at(kPayments), 1u);
    EXPECT_EQ(SavedProgress(), Progress{}) << "the buyer saves, once it has given what was bought";
    Send(EventIDs::EventRoleLevelUp, EventRoleLevelUp{});
    EXPECT_EQ(SavedProgress(), (Progress{{kLevelUps, 1}, {kPayments, 1}}));
}

TEST_F(QuestManagerTest, TheEndOfALevelSavesOnceForEachQuestThatHasATerm) {
    // This quest points to a term that does not exist, so it must not add an eleventh save.
    tables.Put(ExcelQDailyQuest{.id = 99, .questItemID = 404});
    // A folder with something in it stands where the draft goes, so the saves fail and can be
    // counted in the log: one error for the first and nine infos for the others.
    std::filesystem::create_directories(folder / "GameProfile.dat.tmp" / "in the way");
    log.Take();
    using namespace testing;
    Send(EventIDs::EventEndLevel, EventEndLevel{101, false});
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Cannot write")));
    EXPECT_THAT(log.Infos(), AllOf(SizeIs(9), Each(HasSubstr("Still cannot write")))) << "ten quests have a term";
}

using NoQuestTerms = ProfileFixture;

TEST_F(NoQuestTerms, TheEndOfALevelWritesNothingWhileALevelUpSavesAllTheSame) {
    tables.Put(ExcelQDailyQuest{.id = 1, .questItemID = 99});
    Start();
    root.AttachNode(std::make_shared<QuestManager>());
    // The gold changes in memory alone, so the gold in the file shows whether a save took place: 0
    // after the level, 7 after the level-up.
    profile->SetGold(7);
    EventManager::Dispatch(EventIDs::EventEndLevel, EventEndLevel{101, true}, true);
    EXPECT_EQ(Saved().baginfo().items(0).itemcount(), 0u);
    EventManager::Dispatch(EventIDs::EventRoleLevelUp, EventRoleLevelUp{}, true);
    EXPECT_EQ(Saved().baginfo().items(0).itemcount(), 7u);
}

}  // namespace
}  // namespace rr
