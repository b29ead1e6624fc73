/*
 * Drops scene props into a battle and checks what they pay and when. Define writes the award row,
 * Drop posts the spawn event and runs a few frames, and the results are read from the gold, the
 * attributes or the recorded requests. Rows must be in the tables before the drop that names them.
 * Some tests go around the props: one hands out awards directly, another only loads an authored
 * prop.
 */
#include "level/scene/scene_prop.h"

#include <gmock/gmock.h>

#include "level/scene/scene_prop_awards.h"
#include "level/scene/scene_prop_messages.h"
#include "skills/skill_requests.h"
#include "support/authored_entities.h"
#include "support/battle.h"
#include "tables/rows/shop_rows.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

constexpr int kAward = 9001;

class SceneProps : public testing::Test {
protected:
    void Define(const std::string& cells) { battle.tables.Put<ExcelScenePropAward>("id=9001 path=Coin " + cells); }
    void Drop(FixedList32<int32_t> awards) {
        battle.Post(EventIDs::EventSpawnSceneProp, ScenePropSpawnRequest{.position = {9, 0, 4}, .awardIDs = awards});
        battle.RunFrames(6);
    }
    std::vector<Entity> Props() { return world.Each<const ScenePropInstance>().Entities(); }
    int Gold() { return world.Singleton<LevelGameResource>()->gold; }

    Battle battle;
    World& world = battle.GetWorld();
};

TEST_F(SceneProps, CoinsFlyToTheKeepEvenInAPauseButPayOnlyAfterIt) {
    Define("gold=7");
    const int gold = Gold();
    Drop({kAward, 404, kAward});
    // Award 404 has no row and is skipped without stopping the ones after it.
    ASSERT_EQ(Props().size(), 2u);
    EXPECT_EQ(battle.Position(Props()[0]), Vec3(9, 0, 4));

    battle.Run(0.7s);
    battle.Level().PauseTimeTick(PauseFlag::LevelEvent);
    battle.Run(4s);
    EXPECT_LT(glm::distance(battle.Position(Props().at(0)), battle.Position(battle.Keep())), 0.5f);
    // The coins have already arrived, but payment waits for the pause to end. Then both pay, 2 * 7
    // = 14.
    EXPECT_EQ(Gold(), gold);

    battle.Level().ResumeTimeTick(PauseFlag::LevelEvent);
    battle.RunFrames(2);
    EXPECT_EQ(Gold(), gold + 14);
    EXPECT_TRUE(Props().empty());
}

TEST_F(SceneProps, APropFromThePoolLivesAsItsTemplateSays) {
    Define("gold=1");
    const int gold = Gold();
    Drop({kAward});
    const Entity prop = Props().at(0);
    // The template is looked up while the prop is live, because its duration is edited below.
    const Entity prefab = world.Get<ScenePropInstance>(prop).prefab;
    battle.Run(3s);

    // From now on it is a timed prop that stays where it is.
    world.Get<ScenePropDelay>(prop).delay = 0;
    world.Remove<ScenePropWaitToHitPlayer>(prop);
    // The new duration goes to the template alone. Paying within 0.6 seconds therefore shows that
    // a reused prop takes its duration from there.
    world.Get<ScenePropInfo>(prefab).duration = 0.5f;
    for (int life = 2; life <= 3; ++life) {
        Drop({kAward});
        ASSERT_THAT(Props(), testing::ElementsAre(prop));
        // The collector of the previous life must not carry over into the next one.
        EXPECT_FALSE(world.Get<ScenePropInfo>(prop).triggerEntity);
        battle.Run(0.6s);
        // The first life has paid 1 before the loop, so life 2 brings the total to 2 and life 3 to
        // 3.
        EXPECT_EQ(Gold(), gold + life);
    }
}

TEST_F(SceneProps, AChestGivesItsTreasureAndNothingElse) {
    const Heard<TreasureRequest> treasures(EventIDs::EventTreasure);
    Define("path=Chest gold=50 treasureRate5=5");
    const int gold = Gold();
    Drop({kAward});
    ASSERT_TRUE(battle.RunUntil([&] { return !treasures.empty(); }));
    EXPECT_EQ(treasures[0].treasureNum, 5);
    // The row also holds 50 gold, which a chest does not pay out.
    EXPECT_EQ(Gold(), gold);
}

TEST_F(SceneProps, AwardsReachTheirTargets) {
    const Entity unit = battle.AddUnit(101), keep = battle.Keep();
    const int64_t attack = battle.Atb(unit, AtbType::BaseAttackDamage), maxHp = battle.Atb(keep, AtbType::MaxHp);
    const Heard<RequestFloatingTextInfo> texts(EventIDs::EventFloatingText);
    // The keep starts at half health, since a full one could not show any healing.
    battle.SetAtb(keep, AtbType::Hp, maxHp / 2);

    Define("effectType=2 targetType=3 effectParam=1000|500");
    battle.tables.Put<ExcelScenePropAward>(
        "id=9002 path=Gem effectType=1 targetType=1 effectParam=10 triggerTextID=40101");
    Drop({kAward, kAward, 9002});
    battle.Run(3s);
    // Two props add both parameters each: 2 * (1000 + 500) = 3000.
    EXPECT_EQ(battle.Atb(unit, AtbType::BaseAttackDamage), attack + 3000);
    // Half of the maximum plus 10 percent of it makes six tenths.
    EXPECT_EQ(battle.Atb(keep, AtbType::Hp), maxHp * 6 / 10);
    // Only award 9002 names a text, so three props show one.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].position, battle.Position(keep) + Vec3(0, 0, -2.5f));
}

TEST_F(SceneProps, StatesAndSkillsNeedACollectorButEffectsDoNot) {
    using namespace testing;
    const Entity unit = battle.AddUnit(101), keep = battle.Keep();
    const Heard<ReqeustAddChaState> states(EventIDs::EventRequestAddChaState);
    const Heard<RequestSkill> skills(EventIDs::EventRequestSkill);
    const Heard<RequestSFX> effects(EventIDs::EventRequestSFX);
    const Heard<RequestFloatingTextInfo> texts(EventIDs::EventFloatingText);
    Define("effectType=3 targetType=2 effectParam=9101|9102 sfxID=4 triggerSkillID=5 triggerTextID=40101");
    battle.Allow("910");  // the two states have no rows

    ScenePropAwards awards(world, keep, Random(1));
    // Calling Give directly lets the test choose the collector. This first one has a transform but
    // no character data, so it yields the effect and no state or skill.
    awards.Give(kAward, world.Create(LocalTransform{}));
    awards.Give(kAward, unit);
    battle.RunFrames(3);

    const int32_t collector = battle.Get<CharacterInfo>(unit).index;
    const auto isState = [&](int id) {
        // The state lands on the keep as its owner, while the unit that collected the award is
        // recorded as its source.
        return AllOf(Field(&ReqeustAddChaState::id, id), Field(&ReqeustAddChaState::srcIndex, collector),
                     Field(&ReqeustAddChaState::owner, keep), Field(&ReqeustAddChaState::src, unit));
    };
    EXPECT_THAT(states, ElementsAre(isState(9101), isState(9102)));
    EXPECT_THAT(skills,
                ElementsAre(AllOf(Field(&RequestSkill::skillID, 5), Field(&RequestSkill::characterIndex, collector))));
    const auto isOnTheKeep = AllOf(Field(&RequestSFX::sfxID, 4), Field(&RequestSFX::target, keep));
    EXPECT_THAT(effects, ElementsAre(isOnTheKeep, isOnTheKeep));
    EXPECT_THAT(texts, SizeIs(1));
}

TEST_F(SceneProps, NeitherPropsNorRequestsReachTheNextLevel) {
    Define("gold=7");
    Drop({kAward});
    // This request is still waiting when the level ends, next to a prop that is already out.
    world.Create(ScenePropSpawnComponent{.awardID = kAward});
    battle.Leave();
    EXPECT_TRUE(world.Each<const ScenePropSpawnComponent>().Empty());
    // Props put away in a pool are disabled, so the query has to include those as well.
    EXPECT_TRUE(world.Each<const ScenePropInstance>().IncludingDisabled().Empty());
}

TEST(ScenePropAuthoring, APropLastsAsLongAsItsLongestTween) {
    World world;
    const Entity prop = LoadAuthored(world, R"({"ScenePropAuthoring": {"duration": 9},
        "/a": {"PositionTweenAuthoring": {"duration": 1}, "/b": {"AlphaTweenAuthoringAuthoring": {"duration": 0.5, "delayTime": 2}}}})");
    // The tween on "/b" ends at 2 + 0.5 = 2.5, later than the 1 of "/a". It replaces the authored
    // 9, and it is found although it sits two levels down.
    EXPECT_EQ(world.Get<ScenePropInfo>(prop).duration, 2.5f);
}

}  // namespace
}  // namespace rr
