// The campaign's monsters, as they are authored, in the real level.
#include <algorithm>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/messages/event_ids.h"
#include "characters/actions/character_action.h"
#include "characters/character.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "characters/riding.h"
#include "level/control/vibrate_camera_request.h"
#include "level/events/enemy_count.h"
#include "level/scene/polygon_area_messages.h"
#include "level/scene/scene_prop_messages.h"
#include "presentation/effects/skill_warning.h"
#include "presentation/sound/play_sound_request.h"
#include "skills/character_skills.h"
#include "skills/skill_requests.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/shop_rows.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using testing::Contains;
using testing::Field;
using testing::Not;

constexpr int kCrossbow = 101;
constexpr int kBeetle = 1003;
constexpr int kShaman = 1006;
constexpr int kJellet = 1009;
constexpr int kWarCart = 2003;
constexpr int kDeathPuff = 100108;
constexpr int kWraith = 1010;
constexpr int kVanished = 10101;
constexpr int kHexer = 1011;
constexpr int kHexed = 10110;
constexpr int kHexSkill = 10110;
constexpr int kChant = 10111;
constexpr int kTossed = 30010;
constexpr int kKnocked = 30014;
constexpr int kBewildered = 10111;
constexpr int kFrenzy = 10120;
constexpr int kHexRing = 5;
constexpr int kReserve = 6;  // a purse of 40 gold
constexpr int64_t kEndlessLife = 10'000'000;
constexpr int kFramesPerMinute = 3600;

// One monster walks up to a keep that cannot fall.
struct Fight : Battle {
    explicit Fight(int spawnID) : Battle({.tables = Fortify}), monster(Spawn(spawnID, {8, 1})) {}

    static void Fortify(TestTables& tables) {
        for (const int id : {1, kCrossbow})
            tables.Put<ExcelLevelSpawn>(fmt::format("id={} maxHP={}", id, kEndlessLife));
        // A chest would open the slot machine, which pauses the level.
        tables.Put<ExcelScenePropAward>("id=4 treasureRate1=0 treasureRate3=0 treasureRate5=0");
    }

    std::vector<Entity> All(int spawnID) const {
        std::vector<Entity> found;
        GetWorld().Each<const CharacterInfo>().Run([&](Entity character, const CharacterInfo& info) {
            if (info.spawnID == spawnID) found.push_back(character);
        });
        return found;
    }

    int64_t Life(Entity character) const { return Atb(character, AtbType::Hp); }
    void Endure() const {
        SetAtb(monster, AtbType::BaseMaxHp, kEndlessLife);
        SetAtb(monster, AtbType::Hp, kEndlessLife);
    }
    bool KeepIsStruck() {
        return RunUntil([&] { return Life(Keep()) < kEndlessLife; }, kFramesPerMinute);
    }

    std::set<SkillWarningType> WarningShapes() const {
        std::set<SkillWarningType> shapes;
        for (const auto& warning : warnings) shapes.insert(warning.type);
        return shapes;
    }

    bool Underwent(ActionType move) const {
        return std::ranges::any_of(actions, [&](const ActionRequest& action) {
            return action.characterEntity == monster && CharacterAction{action.actionDatas}.Type() == move;
        });
    }

    Heard<SkillWarningCreateRequest> warnings{EventIDs::EventCreateSkillWarning};
    Heard<ActionRequest> actions{EventIDs::EventRequestChaAction};
    Heard<VibrateCameraRequest> shakes{EventIDs::EventVibrateCamera};
    Heard<PlaySoundOneShotRequest> sounds{EventIDs::EventPlaySoundOneShot};
    Heard<RequestSFX> effects{EventIDs::EventRequestSFX};
    const Entity monster;
};

void Weaves(Fight& fight) {
    EXPECT_TRUE(fight.RunUntil([&] { return std::abs(fight.Position(fight.monster).z - 1) > 0.2f; }));
}

void ResistsBolts(Fight& fight) { EXPECT_GT(fight.Atb(fight.monster, AtbType::PhysicalResistance), 0); }

void Flies(Fight& fight) {
    fight.Run(1s);
    EXPECT_EQ(fight.Get<SpaceLocation>(fight.monster).spaceType, SpaceType::Sky);
}

void StrikesFromAfar(Fight& fight) {
    ASSERT_TRUE(fight.KeepIsStruck());
    EXPECT_GT(fight.Position(fight.monster).x, 3);
}

// Two shamans who healed each other could outlast a weak train for ever.
void HealsAllButShamans(Fight& fight) {
    const Entity beetle = fight.Spawn(kBeetle, {8, 2});
    const Entity other = fight.Spawn(kShaman, {8, 0});
    for (const Entity wounded : {beetle, other, fight.monster}) fight.SetAtb(wounded, AtbType::Hp, 10);
    fight.Run(5s);
    EXPECT_GT(fight.Life(beetle), 10);
    EXPECT_EQ(fight.Life(other), 10);
    EXPECT_EQ(fight.Life(fight.monster), 10);
}

void Splits(Fight& fight) {
    fight.Spawn(fight.Get<CharacterInfo>(fight.monster).spawnID, {-8, 1});
    fight.SetAtb(fight.monster, AtbType::Hp, 0);
    fight.Run(1s);
    EXPECT_EQ(fight.All(kJellet).size(), 3);
}

void RidesACart(Fight& fight) {
    const auto ride = [&] { return fight.Get<RidingCompanion>(fight.monster); };
    ASSERT_TRUE(fight.RunUntil([&] { return ride().rideType == RideType::Owner; }));
    ASSERT_TRUE(fight.KeepIsStruck());
    EXPECT_NEAR(fight.Position(ride().companion).x, fight.Position(fight.monster).x, 0.3f);
    fight.Run(1s);
    EXPECT_TRUE(fight.All(kWarCart).empty());
}

void RaisesItsShieldTwice(Fight& fight) {
    const auto isShielded = [&] { return !fight.Get<Buffer<CounterShield>>(fight.monster).empty(); };
    const int64_t life = fight.Life(fight.monster);
    ASSERT_TRUE(fight.RunUntil(isShielded));
    fight.AddUnit(kCrossbow);
    ASSERT_TRUE(fight.RunUntil([&] { return !isShielded(); }, kFramesPerMinute));
    EXPECT_EQ(fight.Life(fight.monster), life);
    fight.SetAtb(fight.monster, AtbType::Hp, life / 2);
    EXPECT_TRUE(fight.RunUntil(isShielded, kFramesPerMinute));
}

// It vanishes, and is seen again nearer the keep than it could have walked.
void Blinks(Fight& fight) {
    ASSERT_TRUE(fight.RunUntil([&] { return FindState(fight.GetWorld(), fight.monster, kVanished) != nullptr; }));
    const float before = glm::length(fight.Position(fight.monster));
    ASSERT_TRUE(fight.RunUntil([&] { return FindState(fight.GetWorld(), fight.monster, kVanished) == nullptr; }, 60));
    EXPECT_LT(glm::length(fight.Position(fight.monster)), before - 1.5f);
}

// Its hexes and rings curse the turrets, which shrink and weaken until the curse runs out.
void Hexes(Fight& fight) {
    fight.Endure();
    const Entity crossbow = fight.AddUnit(kCrossbow);
    const int64_t attack = fight.Atb(crossbow, AtbType::AttackDamage);
    ASSERT_TRUE(
        fight.RunUntil([&] { return FindState(fight.GetWorld(), crossbow, kHexed) != nullptr; }, kFramesPerMinute));
    fight.Run(2s);
    EXPECT_LT(fight.Atb(crossbow, AtbType::AttackDamage), attack);
    EXPECT_LT(fight.Get<LocalTransform>(crossbow).scale, 1);
    const auto bewildered = [&] { return FindState(fight.GetWorld(), crossbow, kBewildered) != nullptr; };
    ASSERT_TRUE(fight.RunUntil(bewildered, kFramesPerMinute));
    EXPECT_TRUE(fight.Get<ForbidFlag>(crossbow).IsForbid(ForbidFlagType::ForbidAI));
    const auto rings = [&] {
        int count = 0;
        fight.GetWorld().Each<const PolygonAreaID>().Run(
            [&](const PolygonAreaID& area) { count += area.id == kHexRing; });
        return count;
    };
    ASSERT_TRUE(fight.RunUntil([&] { return rings() == 1; }, kFramesPerMinute));
    EXPECT_TRUE(fight.RunUntil([&] { return rings() == 0; }, 6 * 60));
}

// Struck from close by, it may fly into a frenzy in which it grows, and then stampedes.
void Rages(Fight& fight) {
    fight.Endure();
    fight.AddUnit(kCrossbow);
    ASSERT_TRUE(fight.RunUntil([&] { return FindState(fight.GetWorld(), fight.monster, kFrenzy) != nullptr; },
                               kFramesPerMinute));
    EXPECT_GT(fight.Get<LocalTransform>(fight.monster).scale, 1);
}

// On its way in it hurries across to the southern lane, slows there, and later crosses back north.
void ChangesLanes(Fight& fight) {
    const auto z = [&] { return fight.Position(fight.monster).z; };
    const auto speed = [&] { return fight.Atb(fight.monster, AtbType::MoveSpeed); };
    ASSERT_TRUE(fight.RunUntil([&] { return speed() > 1000; }, kFramesPerMinute));
    ASSERT_TRUE(fight.RunUntil([&] { return z() < -0.6f; }, kFramesPerMinute));
    ASSERT_TRUE(fight.RunUntil([&] { return speed() < 500; }, kFramesPerMinute));
    EXPECT_TRUE(fight.RunUntil([&] { return z() > 0.8f; }, kFramesPerMinute));
}

// Its slam flings away the jellets that burst out under its fists, even on the way in, where it slams the train that
// comes within its reach before it has roared up any crowd.
void SummonsAndTosses(Fight& fight) {
    fight.Endure();
    const Entity crossbow = fight.AddUnit(kCrossbow);
    const auto tossed = [&] {
        return std::ranges::any_of(
            fight.All(kJellet), [&](Entity jellet) { return FindState(fight.GetWorld(), jellet, kTossed) != nullptr; });
    };
    ASSERT_TRUE(fight.RunUntil(tossed, kFramesPerMinute));
    EXPECT_LE(fight.All(kJellet).size(), 2) << "tossed before it roared";
    EXPECT_TRUE(fight.RunUntil([&] { return fight.All(kJellet).size() > 2; }, kFramesPerMinute));

    // What its blows strike, the crossbow or the keep, is knocked flat for a moment and stands up again.
    Entity struck;
    const auto knocked = [&] {
        for (const Entity character : {crossbow, fight.Keep()}) {
            if (FindState(fight.GetWorld(), character, kKnocked)) struck = character;
        }
        return static_cast<bool>(struck);
    };
    ASSERT_TRUE(fight.RunUntil(knocked, kFramesPerMinute));
    fight.RunFrames(2);
    EXPECT_LT(fight.Get<LocalTransform>(struck).scale, 1);
    EXPECT_TRUE(fight.RunUntil([&] { return fight.Get<LocalTransform>(struck).scale == 1; }, 60));
}

struct Kind {
    std::string name;
    int spawnID;
    void (*showsItsTrait)(Fight&) = nullptr;
    std::optional<ActionType> move;
    std::set<SkillWarningType> warnings;
    bool shakes = false;
};

using enum SkillWarningType;
const Kind kKinds[] = {
    {"Slime", 1001},
    {"Runner", 1002, Weaves},
    {"Beetle", kBeetle, ResistsBolts},
    {"Bat", 1004, Flies, ActionType::AttractMove},
    {"Archer", 1005, StrikesFromAfar},
    {"Shaman", kShaman, HealsAllButShamans},
    {"Ram", 1007, nullptr, ActionType::UniformStraightLineMoveAction, {Rect}},
    {"Jelly", 1008, Splits},
    {"Wraith", kWraith, Blinks, ActionType::SetAlpha},
    {"Hexer", 1011, Hexes},
    {"Gorehorn", 1012, Rages, ActionType::UniformStraightLineMoveAction, {Rect}, true},
    {"WarBoar", 2001, RidesACart, ActionType::USLMoveTimeAndSpeed, {Rect, Fan}, true},
    {"ShieldKnight", 2002, RaisesItsShieldTwice, ActionType::ParabolicMove, {Circle, Rect}, true},
    {"Cragjaw", 3001, SummonsAndTosses, {}, {Circle, Fan}, true},
    {"Ironclaw", 3002, ChangesLanes, {}, {Circle, Fan, Rect}, true},  // one shape each for cannon, claws and body
};

class Monsters : public testing::TestWithParam<Kind> {};

TEST_P(Monsters, FightInTheirOwnWayAndFallToOneCrossbow) {
    const Kind& kind = GetParam();
    Fight fight(kind.spawnID);
    if (kind.showsItsTrait) kind.showsItsTrait(fight);
    fight.Run(25s);

    EXPECT_LT(fight.Life(fight.Keep()), kEndlessLife);
    EXPECT_FALSE(fight.effects.empty());
    EXPECT_FALSE(fight.sounds.empty());
    EXPECT_EQ(fight.WarningShapes(), kind.warnings);
    EXPECT_EQ(!fight.shakes.empty(), kind.shakes);
    EXPECT_TRUE(!kind.move || fight.Underwent(*kind.move));

    // Wherever it has settled, a turret gets at it. A boss is worn down first, or this would take many minutes.
    fight.SetAtb(fight.monster, AtbType::Hp, std::min<int64_t>(fight.Life(fight.monster), 500));
    const Entity crossbow = fight.AddUnit(kCrossbow);
    fight.SetAtb(crossbow, AtbType::BaseAttackDamage, 200);
    EXPECT_TRUE(fight.RunUntil([&] { return CountEnemies(fight.GetWorld()).onField == 0; }, 3 * kFramesPerMinute));
    EXPECT_THAT(fight.effects, Contains(Field(&RequestSFX::sfxID, kDeathPuff)));
    fight.Run(2s);
    EXPECT_THAT(fight.GetWorld().Each<const SkillWarningParam>().Entities(), testing::IsEmpty());
}

bool IsDrawn(const World& world, Entity character) {
    const auto& renderers = world.Get<Buffer<CharacterRenderer>>(character);
    return !renderers.empty() &&
           std::ranges::all_of(renderers, [&](auto part) { return world.IsEnabled(part.entity); });
}

// It vanishes at one frame of its blink and comes back twelve frames later. Even at the longest frames the game plays,
// the two never reach the states in one update, so the hiding has landed before the return looks for it.
TEST(Wraith, IsDrawnAgainAfterItsBlinkAtAnyFrameRate) {
    for (const int framesPerSecond : {60, 4}) {
        SCOPED_TRACE(framesPerSecond);
        Fight fight(kWraith);
        fight.SetFrameRate(framesPerSecond);
        const auto vanished = [&] { return FindState(fight.GetWorld(), fight.monster, kVanished) != nullptr; };
        ASSERT_TRUE(fight.RunUntil(vanished));
        EXPECT_FALSE(IsDrawn(fight.GetWorld(), fight.monster));
        ASSERT_TRUE(fight.RunUntil([&] { return !vanished(); }, 60));
        EXPECT_TRUE(IsDrawn(fight.GetWorld(), fight.monster));
    }
}

// A blow in its chant makes a hexer lash out, but only one still standing: a hex cast from its body would come after it
// has gone, with nowhere to start from.
TEST(Hexer, KilledInItsChantLashesOutNoMore) {
    Fight fight(kHexer);
    const Entity crossbow = fight.AddUnit(kCrossbow);
    fight.SetAtb(crossbow, AtbType::BaseAttackDamage, 0);
    const auto chants = [&] { return fight.Get<CharacterRunningSkill>(fight.monster).skillID == kChant; };
    ASSERT_TRUE(fight.RunUntil(chants, kFramesPerMinute));
    fight.Run(0.5s);  // the chant gives it the trigger as it begins
    Heard<RequestSkill> casts{EventIDs::EventRequestSkill};
    fight.SetAtb(fight.monster, AtbType::Hp, 0);
    fight.Post(EventIDs::EventTriggerHurt, TriggerParams{crossbow, fight.monster});
    fight.Run(1s);
    EXPECT_THAT(casts, Not(Contains(Field(&RequestSkill::skillID, kHexSkill))));
}

// When every turret has fallen, the keep sends out its reserve of gold, as the later stages have it.
TEST(KeepsReserve, GoesOutWhenEveryTurretHasFallen) {
    Battle battle({.events = R"([{"levelTrigger": "AllMinionDeath",
                                  "action": {"SpawnSceneProp": {"scenePropIDs": [6], "spawnScenePropMarkerID": 11}}}])"});
    Heard<ScenePropSpawnRequest> props{EventIDs::EventSpawnSceneProp};
    const Entity crossbow = battle.AddUnit(kCrossbow);
    battle.Run(1s);
    EXPECT_THAT(props, testing::IsEmpty());
    battle.SetAtb(crossbow, AtbType::Hp, 0);
    ASSERT_TRUE(battle.RunUntil([&] { return !props.empty(); }));
    EXPECT_EQ(props.front().awardIDs[0], kReserve);
    battle.Run(10s);
    EXPECT_EQ(props.size(), 1) << "once a stage";
}

INSTANTIATE_TEST_SUITE_P(Campaign, Monsters, testing::ValuesIn(kKinds),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace rr
