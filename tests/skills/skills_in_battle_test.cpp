// The game's own skills, in a real level.
#include <gmock/gmock.h>

#include "app/messages/event_ids.h"
#include "characters/character_life.h"
#include "engine/math/scalar.h"
#include "engine/render/renderer_parts.h"
#include "engine/scene/scene_object.h"
#include "presentation/effects/sfx.h"
#include "skills/auto_skill.h"
#include "skills/hits/skill_hit_debug_manager.h"
#include "skills/runtime/skill_config.h"
#include "skills/skill_context.h"
#include "skills/skill_requests.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/skill_rows.h"
#include "triggers/state_battle.h"

namespace rr {
namespace {

using namespace testing;

// The tests share these row ids. Mindless() writes rows 101 and 1001 so that their numbers are
// known, and it writes skill 9910 whole, so a battle that casts kHomingBolt has to start from
// those options.
constexpr int kCrossbow = 101;
constexpr int kSwarmer = 1001;
constexpr int kHomingBolt = 9910;

// Nobody acts unless the test says so.
BattleOptions Mindless() {
    return {.tables = [](TestTables& tables) {
        // The numbers are chosen to be read back. One hit of 10000 halves the swarmer's 20000 HP
        // and a second one kills it, while the swarmer's own 5000 is what the keep loses to a
        // bite. Changing any of them means changing the expectations below.
        tables.Put<ExcelLevelSpawn>("id=101 fsmID=0 defaultStateID=-1 attackDamage=10000 criticalDamage=0");
        tables.Put<ExcelLevelSpawn>("id=1001 fsmID=0 defaultStateID=-1 maxHP=20000 attackDamage=5000");
        // The rows form a chain by id: skill 9910 names event 991001, that event carries effect
        // 99101 in its first parameter, and the effect names events 991002 and 991003. Renumbering
        // one row breaks the link from the row before it.
        tables.Put<ExcelSkill>("id=9910 duration=20 eventIDs=991001");
        tables.Put<ExcelSkillEvent>("id=991001 triggerType=1 eventType=21 eventIntParams1=99101 eventIntParams2=1");
        tables.Put<ExcelSpecialEffects>(
            "id=99101 path=Shots/Bolt duration=180 scale=1 initPos=1 initPosSlot=muzzle initDir=4 moveType=3 "
            "moveParam1=15000 trait=10 eventIDs=991002|991003");
        tables.Put<ExcelSkillEvent>(
            "id=991002 triggerType=3 triggerIntParam2=1 triggerIntParam3=-1 eventType=1 eventIntName1=特效自己 "
            "eventIntParams1=4 eventIntParams2=300 eventIntParams3=1 eventIntParams7=1");
        tables.Put<ExcelSkillEvent>("id=991003 triggerType=4 triggerIntParam1=1 eventType=2 eventIntParams1=1");
    }};
}

// Posts the request and returns, so nothing has been cast until the caller runs some frames. The
// caster travels as its CharacterInfo index, and the target both as an entity and as the position
// it had at the time of the call.
void Cast(Battle& battle, Entity caster, int skillID, Entity target) {
    battle.Post(EventIDs::EventRequestSkill,
                RequestSkill{CastSkillEntityType::Monster, battle.Get<CharacterInfo>(caster).index, skillID,
                             battle.Position(target), target});
}

// The tests dereference the result unchecked, so the object must already be in the current scene,
// which means a Battle has to exist first.
SceneObject* FindRoot(std::string_view name) { return Scene::Current().Find(name); }

TEST(SkillsInBattle, CrossbowBoltsFlyToAMonsterAndKillIt) {
    Battle battle(Mindless());
    World& world = battle.GetWorld();
    const Entity crossbow = battle.AddUnit(kCrossbow);
    const Entity swarmer = battle.Spawn(kSwarmer, {8, -2});

    Cast(battle, crossbow, kHomingBolt, swarmer);
    // Fifteen frames are enough for the bolt to be launched but not to arrive: the effect exists
    // and its instance is enabled, yet the HP below is still the full 20000.
    battle.RunFrames(15);
    const Entity bolt = world.SingletonEntity<SFX>();
    ASSERT_TRUE(bolt);
    EXPECT_TRUE(world.IsEnabled(battle.Get<SFXInstance>(bolt).instanceEntity));
    EXPECT_EQ(battle.Atb(swarmer, AtbType::Hp), 20000);
    battle.Run(1s);
    EXPECT_EQ(battle.Atb(swarmer, AtbType::Hp), 10000);
    // The skill has to clean up its context once it is over, and the 10000 it dealt is booked on
    // the first row of the skill panel.
    EXPECT_TRUE(world.Each<SkillContext>().Empty());
    EXPECT_EQ(world.Singleton<CharacterSkillPanelInfos>()->skillInfos.at(0).damage, 10000);

    // The second bolt takes the remaining 10000. The dead swarmer is disabled, not destroyed,
    // which is why its Murderer can still be read.
    Cast(battle, crossbow, kHomingBolt, swarmer);
    battle.Run(3s);
    EXPECT_EQ(battle.Get<Murderer>(swarmer).entity, crossbow);
    EXPECT_FALSE(world.IsEnabled(swarmer));
}

TEST(SkillsInBattle, ASwarmerBitesTheKeep) {
    Battle battle(Mindless());
    // Read before the bite, so that the test rests on the loss of 5000 and not on how much HP the
    // keep starts with.
    const int64_t before = battle.Atb(battle.Keep(), AtbType::Hp);
    Cast(battle, battle.Spawn(kSwarmer, {1.3f, 1}), 10010, battle.Keep());
    battle.Run(1s);
    EXPECT_EQ(battle.Atb(battle.Keep(), AtbType::Hp), before - 5000);
}

using SkillsAndStates = StateBattle;

TEST_F(SkillsAndStates, ASkillGivesItsTargetAStateAndTakesItBack) {
    const int state = State({});
    // Both events share this text, so the one that gives the state and the one that takes it back
    // name the same target and the same state.
    const auto event = fmt::format("eventIntName1=技能目标 eventIntParams2={}", state);
    tables.Put<ExcelSkillEvent>("id=990001 eventType=25 triggerType=1 " + event);
    tables.Put<ExcelSkillEvent>("id=990002 eventType=26 triggerType=2 " + event);
    tables.Put<ExcelSkill>("id=9900 duration=30 eventIDs=990001|990002");
    // Comes after the three Put calls, so that skill 9900 and its events are in the tables when
    // the manager sets itself up.
    SkillManager::Initialize(GetWorld());

    Cast(*this, source, 9900, owner);
    // The two looks, at 0.25 s and at 0.75 s in all, fall on either side of the skill's end.
    Run(0.25s);
    EXPECT_THAT(States(), ElementsAre(state));
    Run(0.5s);
    EXPECT_THAT(States(), IsEmpty());
}

TEST(SkillsInBattle, LeavingInMidFlightLeavesNothingBehind) {
    Battle battle(Mindless());
    // Counts between Leave and Enter, when the level is gone and whatever it failed to remove
    // still shows. Entering again readies the battle for the next call. All calls share one world,
    // so leftovers would add up from round to round.
    const auto entitiesAfterAVolley = [&](int frames) {
        Cast(battle, battle.AddUnit(kCrossbow), kHomingBolt, battle.Spawn(kSwarmer, {9, -3}));
        battle.RunFrames(frames);
        battle.Leave();
        const size_t count = battle.GetWorld().EntityCount();
        battle.Enter();
        return count;
    };
    // The baseline is a volley given 120 frames, long enough for the bolt to land. Comparing with
    // it, and not with zero, allows for entities that live outside the level. The short runs then
    // leave at different stages of the cast and the flight.
    const size_t afterTheFirst = entitiesAfterAVolley(120);
    for (const int frames : {2, 3, 4, 10}) EXPECT_EQ(entitiesAfterAVolley(frames), afterTheFirst) << frames;
}

TEST(SkillsInBattle, TheRangeRingFollowsItsUnitUntilItIsDismissedOrTheLevelPauses) {
    Battle battle(Mindless());
    const Entity crossbow = battle.AddUnit(kCrossbow);
    SceneObject& disc = *FindRoot("AutoSkillRangeObject");
    const auto post = [&](int32_t id, auto request) {
        battle.Post(id, request);
        battle.RunFrames(4);
    };
    // The fill's first vertex lies 0.1 beyond the ring's radius along x, so a radius of 4 is read
    // from a vertex at 4.1.
    const auto ringRadius = [&] { return disc.Find<MeshPart>("AutoSkillRangeFill")->mesh->positions[0].x - 0.1f; };
    EXPECT_FALSE(disc.IsActive());

    // Two requests stand for the same unit, radius 4 under id 1 and radius 9 under id 2.
    // Dismissing id 2 must bring back the first ring and not hide the disc.
    post(EventIDs::EventCreateAutoSkillRange, CreateAutoSkillRangeRequest{4, 1, crossbow});
    post(EventIDs::EventCreateAutoSkillRange, CreateAutoSkillRangeRequest{9, 2, crossbow});
    post(EventIDs::EventDestroyAutoSkillRange, DestroyAutoSkillRangeRequest{2});
    battle.Run(1s);
    ASSERT_TRUE(disc.IsActive());
    EXPECT_FLOAT_EQ(ringRadius(), 4);
    // The last u coordinate equals the circumference, about 25.13 for radius 4, so the texture
    // repeats by length and is not stretched on larger rings.
    EXPECT_FLOAT_EQ(disc.Find<MeshPart>("AutoSkillRangeFill")->mesh->uvs.back().x, 4 * kTwoPi);
    EXPECT_LT(glm::distance(disc.WorldPosition(), battle.Position(crossbow)), 0.3f);

    post(EventIDs::EventDestroyAutoSkillRange, DestroyAutoSkillRangeRequest{1});
    EXPECT_FALSE(disc.IsActive());
    post(EventIDs::EventCreateAutoSkillRange, CreateAutoSkillRangeRequest{9, 2, crossbow});
    EXPECT_FLOAT_EQ(ringRadius(), 9);
    // Request 2 is never dismissed, so it is the pause alone that hides the disc here.
    LevelGlobalData::Instance().levelPause = true;
    battle.RunFrames(3);
    EXPECT_FALSE(disc.IsActive());
}

TEST(SkillsInBattle, DebugOutlinesLastASecondAndTheirMarkersAreReused) {
    Battle battle;
    // A reference to the live list, so it shows markers added later. It may be used after Leave
    // because this root outlasts the level.
    const SceneObject::List& markers = FindRoot("SkillHitDebugManager")->Children();
    const auto show = [&](Hit_Shape shape) {
        battle.Post(EventIDs::EventDebugSkillHit, SkillHitDebugRequest{shape, {1, 2}, {1, 0}, 2000, 4000, 1000});
        battle.RunFrames(2);
    };
    const auto outline = [&](size_t marker) { return markers.at(marker)->Get<SkillHitDebugger>()->Outline(); };

    show(Hit_Shape::Rect);
    show(Hit_Shape::Fan);
    // The request gives the point (1, 2), the direction +x and sizes in thousandths. The two
    // opposite corners span x from 0 to 4 and z from 1 to 3: 4 long, 2 wide about z = 2, and
    // starting 1 behind the point.
    EXPECT_LT(glm::distance(outline(0).at(0), Vec3(0, 0, 3)), 1e-4f);
    EXPECT_LT(glm::distance(outline(0).at(2), Vec3(4, 0, 1)), 1e-4f);
    // A fan takes up a marker like the other shapes but has no outline to draw.
    EXPECT_THAT(outline(1), IsEmpty());

    battle.Run(1.1s);
    EXPECT_FALSE(markers[1]->IsActive());
    show(Hit_Shape::Circle);
    EXPECT_THAT(markers, SizeIs(2));
    EXPECT_THAT(outline(0), SizeIs(64));

    // They outlast the level, which stops listening. The next makes a root of its own, yet the idle markers come first,
    // each under the root it was made under, oldest idle first.
    SceneObject* const root = FindRoot("SkillHitDebugManager");
    // Marker 0 has just been taken again by the circle, so marker 1 has been idle the longest and
    // is due next.
    SceneObject* const firstIdle = &*markers[1];
    battle.Leave();
    EXPECT_EQ(FindRoot("SkillHitDebugManager"), root);
    battle.Enter();
    const auto roots = [] {
        std::vector<SceneObject*> found;
        for (const auto& object : Scene::Current().Roots()) {
            if (object->Name() == "SkillHitDebugManager") found.push_back(&*object);
        }
        return found;
    };
    ASSERT_THAT(roots(), ElementsAre(root, Ne(root)));
    // Lets the circle on marker 0 run out. It goes idle after marker 1, which settles the order
    // checked below.
    battle.Run(1.1s);
    show(Hit_Shape::Rect);
    EXPECT_TRUE(firstIdle->IsActive());
    EXPECT_FALSE(markers[0]->IsActive());
    show(Hit_Shape::Circle);
    EXPECT_TRUE(markers[0]->IsActive());
    // Both old markers are still showing, so the third outline needs a new one, and that is made
    // under the new root: two children there, one here.
    show(Hit_Shape::Fan);
    EXPECT_THAT(root->Children(), SizeIs(2));
    EXPECT_THAT(roots().back()->Children(), SizeIs(1));
}

}  // namespace
}  // namespace rr
