/*
 * Merges carriages of a running train and checks the result. CheckMatch draws the next unit and
 * queues a group, StartMatch takes a group that is already decided, and both need frames to run
 * before the carriages slide together and are replaced. The train vector keeps the carriages in
 * the order they were added, so tests can name survivors by their old index. Removing a carriage
 * or leaving the level may interrupt a merge at any point, and the later tests do so.
 */
#include <gmock/gmock.h>

#include "app/pools/entity_pool.h"
#include "characters/character_life.h"
#include "level/train/track.h"
#include "level/train/train_match_system.h"
#include "progress/game_profile_manager.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using namespace testing;

constexpr int kCrossbow = 101;
// Of quality 2, in table order.
constexpr int kNeverDrawn = 901;
constexpr int kCommon = 902;
constexpr int kRare = 903;
constexpr int kNotOwned = 904;

void PutUnits(TestTables& tables) {
    // Cleared first, so that the units below are the only ones a draw can find.
    tables.Clear<ExcelLevelSpawnLv>();
    tables.Put(ExcelLevelSpawnLv{.id = kCrossbow, .quality = 1, .speedPct = 10});
    // The unit that is not owned has by far the largest weight, so a draw that ignored ownership
    // would show at once.
    for (const auto& [id, weight] : {std::pair{kNeverDrawn, 0}, {kCommon, 3}, {kRare, 1}, {kNotOwned, 50}}) {
        tables.Put<ExcelLevelSpawn>(
            fmt::format("id={} chaID={} chaType=2 maxHP=1000 defaultStateID=-1", id, kCrossbow));
        tables.Put(ExcelLevelSpawnLv{.id = id, .quality = 2, .matchWeight = weight, .speedPct = 500});
    }
}

class TrainMerge : public Test {
protected:
    void Own(std::initializer_list<int> units) {
        for (const int unit : units) GameProfileManager::Instance()->AddRole(unit, 1);
    }

    void AddCarriages(int count) {
        while (count-- > 0) train.push_back(battle.AddCarriage(kCrossbow));
    }

    TrainMatchSystem& Merger() { return *battle.GetWorld().Systems().Find<TrainMatchSystem>(); }

    // The arguments are indexes into train. The first node is the target, whose place the new
    // carriage takes.
    void Merge(int target, int second, int third) {
        const TrainNode nodes[] = {{train[target]}, {train[second]}, {train[third]}};
        Merger().CheckMatch(battle.GetWorld(), kCrossbow, nodes);
    }

    int UnitOn(Entity carriage) { return battle.Get<CharacterInfo>(battle.PassengerOf(carriage)).spawnID; }

    void ExpectEvenlySpaced() {
        const float head = battle.GetWorld().Singleton<TrainCurT>()->t;
        const float spacing = battle.GetWorld().Singleton<TrainTrackNodeTDiff>()->tDiff;
        float behind = 0;
        for (const Entity carriage : battle.Carriages()) {
            // The remainder folds differences near a whole lap to zero. With the head at 0.05 and
            // a spacing of 0.1, the second carriage sits at 0.95, and 0.05 - 0.1 - 0.95 = -1
            // counts as a match.
            EXPECT_NEAR(std::remainder(head - behind - battle.Get<TrainNodeCurT>(carriage).t, 1.0f), 0, 1e-3f);
            behind += spacing;
        }
    }

    Battle battle{{.tables = PutUnits}};
    std::vector<Entity> train;
};

TEST_F(TrainMerge, ThreeBecomeOneOfTheNextQualityInTheTargetsPlace) {
    Own({kCommon});
    AddCarriages(5);
    // Looked up now, since the carriage is gone by the time its unit is checked.
    const Entity mergedUnit = battle.PassengerOf(train[3]);
    const Heard<EventMonsterMatch3> merges(EventIDs::EventMonsterMatch3);
    Merge(1, 3, 4);
    battle.Run(0.45s);
    // After 0.45 seconds the slide is still running, so all five carriages remain although the
    // merge has already been announced.
    EXPECT_THAT(battle.Carriages(), SizeIs(5));
    EXPECT_THAT(merges, ElementsAre(FieldsAre(kCrossbow, kCommon)));

    battle.Run(0.1s);
    ASSERT_THAT(battle.Carriages(), ElementsAre(train[0], _, train[2]));
    // Two crossbows at 10 each are left, and the new unit brings 500.
    EXPECT_EQ(battle.GetWorld().Singleton<TrainSpeedPct>()->speedPct, 520);

    const Entity merged = battle.Carriages()[1];
    const auto scale = [&] {
        return battle.GetWorld().ValueOr<LocalTransform>(battle.Get<TrainNodeChassis>(merged).chassis).scale;
    };
    EXPECT_TRUE(battle.RunUntil([&] { return scale() > 1.2f; }, 30)) << "it arrives with a pop";
    EXPECT_EQ(battle.Get<CharacterStatus>(mergedUnit).status, CharacterStatusType::Dead);
    battle.Run(2s);
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(UnitOn(merged), kCommon);
    ExpectEvenlySpaced();
}

// A unit killed in battle goes back to its pool, and its carriage keeps its place, its unit and its bonus until the
// player merges or sells it. Three such carriages still merge into a live unit.
TEST_F(TrainMerge, CarriagesOfUnitsKilledInBattleStayAndStillMerge) {
    Own({kCommon});
    AddCarriages(3);
    const std::vector<Entity> fallen{battle.PassengerOf(train[0]), battle.PassengerOf(train[1]),
                                     battle.PassengerOf(train[2])};
    for (const Entity unit : fallen) battle.SetAtb(unit, AtbType::Hp, 0);
    battle.Run(3s);

    EXPECT_EQ(battle.Carriages(), train);
    // Dead units still count for the bonus, 3 * 10 = 30.
    EXPECT_EQ(battle.GetWorld().Singleton<TrainSpeedPct>()->speedPct, 30);
    for (size_t i = 0; i < train.size(); ++i) {
        EXPECT_EQ(battle.PassengerOf(train[i]), fallen[i]);
        EXPECT_FALSE(battle.GetWorld().IsEnabled(fallen[i])) << "it is back in its pool";
    }
    ExpectEvenlySpaced();

    Merge(0, 1, 2);
    battle.Run(1s);
    ASSERT_THAT(battle.Carriages(), SizeIs(1));
    const Entity merged = battle.PassengerOf(battle.Carriages()[0]);
    EXPECT_EQ(UnitOn(battle.Carriages()[0]), kCommon);
    EXPECT_NE(battle.Get<CharacterStatus>(merged).status, CharacterStatusType::Dead);
}

TEST_F(TrainMerge, AGroupOfAnySizeMergesAndAPlacePastTheEndIsTheEnd) {
    AddCarriages(7);
    // The target is at index 5, but with five of seven carriages gone only two remain, so the new
    // one goes to the end.
    Merger().StartMatch(
        battle.GetWorld(),
        {.nextSpawnID = kRare, .targetEntity = train[5], .others = {train[0], train[1], train[3], train[4]}});
    battle.Run(1s);
    ASSERT_THAT(battle.Carriages(), ElementsAre(train[2], train[6], _));
    EXPECT_EQ(UnitOn(battle.Carriages()[2]), kRare);
}

TEST_F(TrainMerge, TheResultIsDrawnByWeightAmongOwnedUnits) {
    Own({kNeverDrawn, kCommon, kRare});
    AddCarriages(3);
    // No frame runs in between, so the same three carriages can be matched again and each group
    // stays queued for counting.
    for (int i = 0; i < 400; ++i) Merge(0, 1, 2);

    std::map<int, int> draws;
    for (const auto& group : Merger().matchTrainNodes) ++draws[group.nextSpawnID];
    // Weights 3 and 1 give about 300 of 400 draws to the common unit, and the margin of 30 is over
    // three standard deviations. Exactly two entries also rule out the weightless and the unowned
    // unit.
    EXPECT_THAT(draws, ElementsAre(Pair(kCommon, AllOf(Gt(270), Lt(330))), Pair(kRare, _)));
}

TEST_F(TrainMerge, NothingMovesWhenThereIsNoUnitToBecome) {
    Own({kNeverDrawn});
    AddCarriages(3);
    // The only unit owned so far has weight 0, so there is nothing to draw.
    Merge(0, 1, 2);
    Own({kCommon});
    // Now a unit could be drawn, but quality 2 is above the maximum.
    battle.tables.Constant("MaxQuality", "int", "1");
    Merge(0, 1, 2);

    battle.Run(1s);
    EXPECT_EQ(battle.Carriages(), train);
    ExpectEvenlySpaced();
}

TEST_F(TrainMerge, DeletingASlidingCarriageFreesTheOthers) {
    Own({kCommon});
    AddCarriages(3);
    Merge(0, 1, 2);
    battle.Run(0.3s);
    // At 0.3 seconds the slide is under way. Losing one member cancels the merge, and the other
    // two go back to their places.
    TrainMatchSystem::RemoveCarriages(battle.GetWorld(), std::array{train[1]});
    battle.Run(2s);

    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("TrainNodeMatchTime doesn't exist")));
    EXPECT_THAT(battle.Carriages(), ElementsAre(train[0], train[2]));
    ExpectEvenlySpaced();
}

TEST_F(TrainMerge, LeavingAtAnyMomentOfAMergeLeavesNothingBehind) {
    Own({kCommon});
    // The new unit's carriage, while its chassis loads, goes back to a pool that has nothing of it, which says so.
    battle.Allow("Could not find PrefabPool!@Despawn(Entity, Entity, EntityStore)");
    const auto leaveAfter = [&](int frames) {
        // The carriages of the previous round went with their level.
        train.clear();
        AddCarriages(3);
        Merge(0, 1, 2);
        battle.RunFrames(frames);
        battle.Leave();
        const size_t left =
            battle.GetWorld().Each<>().IncludingDisabled().Without<Buffer<EntityPoolingObject>>().Count();
        battle.Enter();
        return left;
    };

    // The first merge leaves while its templates are still loading.
    leaveAfter(32);
    // A merge that ran to its end sets the baseline. Leaving at any of the frames below must give
    // the same count.
    const size_t afterAWholeMerge = leaveAfter(90);
    for (int frames = 29; frames <= 36; ++frames) EXPECT_EQ(leaveAfter(frames), afterAWholeMerge) << frames;
    EXPECT_TRUE(battle.GetWorld().Each<const MonsterCreateCallback>().Empty());
}

}  // namespace
}  // namespace rr
