// The game's own turrets, skills and goods do what their texts say. Damage is counted in blows, which are multiples of
// the turret's attack, so that tuning its numbers changes nothing here.
#include <gmock/gmock.h>

#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "engine/math/geometry.h"
#include "level/train/train.h"
#include "skills/character_skills.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/level/shop/level_goods.h"

namespace rr {
namespace {

using enum AtbType;
using testing::_;
using testing::AllOf;
using testing::Gt;
using testing::Lt;

constexpr int kDummy = 9001;
constexpr int kBee = 901;
constexpr int kLuckyRollsEvent = 100026;
// Damage is read as lost HP, so this must exceed what any trial can deal to one dummy.
constexpr int64_t kDummyHp = 1'000'000;
// Eight seconds at 60 frames each. It has to outlast the longest effect under test, such as the
// hive's six seconds, and stay well below the cooldown Try() sets, so that one attack is measured.
constexpr int kWatchedFrames = 8 * 60;

// What was seen after one attack. "The target" is the first dummy.
struct Outcome {
    // The starting values are neutral for how each field is gathered: 1 for shares that are
    // compared with the unit's own value, 0 for amounts.
    double targetSpeed = 1;  // at its slowest, as a share of its own
    float targetPushed = 0;  // at most
    bool targetStunned = false;
    double keepHealed = 0;
    size_t keepShields = 0;  // at most
    int64_t keepReduction = 0;
    // Read once at the end of the watch, as keepHealed and keepReduction are, so a bonus that runs
    // out earlier is not seen.
    int trainBonus = 0;  // thousandths
    double attack = 0;
    double attackBoost = 1;  // at most
};

struct Dummy {
    float ahead;  // of the turret
    float aside;
    // A matcher and not a number, because burns and bees deal an amount that is only bounded, as
    // in Gt(9) with Lt(14).
    testing::Matcher<double> blows;
};

// The tolerance absorbs the rounding of damage to whole HP, yet still tells 1 blow from 1.1.
testing::Matcher<double> Blows(double count) { return testing::DoubleNear(count, 0.05); }

// The table fills this by position, so the order of the fields matters. The same number means
// different things in the two places: 1011 as goods is TripleShot, 1011 as skill is Ballista.
struct Case {
    const char* name;
    int unit;
    std::vector<Dummy> dummies;
    int goods = 0;
    int skill = 0;  // cast in place of its own
    // A plain function pointer, so the lambdas in the table cannot capture anything. Null means
    // there is nothing more to check.
    bool (*also)(const Outcome&) = nullptr;
};

// A line straight ahead of the turret at 2, 2.9, 3.8 and so on. With eight dummies the last stands
// at 8.3.
std::vector<Dummy> Row(int count, testing::Matcher<double> blows) {
    std::vector<Dummy> row;
    for (int i = 0; i < count; ++i) row.push_back({2 + 0.9f * i, 0, blows});
    return row;
}

// They stand too far apart for one blast to reach two.
std::vector<Dummy> Ring(int count, testing::Matcher<double> blows) {
    // All stand 3 from the turret and 0.7 radians apart, which puts neighbours about 2.06 from
    // each other. Seven of them reach from 0.3 to 4.5 radians, so some stand behind the turret.
    std::vector<Dummy> ring;
    for (int i = 0; i < count; ++i)
        ring.push_back({3 * std::cos(0.7f * i + 0.3f), 3 * std::sin(0.7f * i + 0.3f), blows});
    return ring;
}

// clang-format off
const Case kCases[] = {
    {"CrossbowPierces", 101, {{2, 0, Blows(1)}, {4, 0, Blows(1)}, {4, 0.9f, Blows(0)}}},
    {"CannonSplashes", 102, {{3, 0, Blows(1)}, {3, 1, Blows(1)}, {3, -1.8f, Blows(0)}}},
    {"FrostSlows", 103, {{2, 0, Blows(1)}, {3, 0, Blows(0)}}, 0, 0, [](const Outcome& o) { return o.targetSpeed == 0.6; }},
    {"FlamerScorchesACone", 201, {{2, 0, Blows(3)}, {3, 1, Blows(3)}, {2, 1.5f, Blows(0)}}},
    {"BoomerangCutsBothWays", 202, {{2, 0, Blows(2)}, {3.5f, 0, Blows(2)}, {3, 1, Blows(0)}}},
    {"BoilerScaldsAllRoundAndSpeedsTheTrain", 203, {{2, 0, Blows(1.1)}, {0, 3, Blows(1.1)}, {5, 0, Blows(0)}}, 0, 0,
     [](const Outcome& o) { return o.trainBonus == 100; }},
    {"CoilChains", 301, {{2, 0, Blows(1)}, {3, 1, Blows(1)}, {4, 0, Blows(1)}, {5, 1, Blows(1)}, {6, 0, Blows(0)}}},
    {"CoilStrikesALoneEnemyOnce", 301, Row(1, Blows(1))},
    {"PuncherKnocksBack", 302, Row(1, Blows(1)), 0, 0, [](const Outcome& o) { return o.targetPushed > 1 && !o.targetStunned; }},
    {"BrazierBurnsBeyondItsPool", 303, {{3, 0, Gt(5.5)}, {3, 1, Gt(5.5)}, {3, -1.8f, Blows(0)}}},
    {"RocketsHome", 401, {{5, 1, Blows(3)}}},
    {"HiveSendsABeeForSixSeconds", 402, Row(1, AllOf(Gt(9), Lt(14)))},
    {"BeaconHeals", 403, Row(1, Blows(1)), 0, 0, [](const Outcome& o) { return o.keepHealed == std::floor(o.attack / 10); }},
    {"SunlanceSearsALine", 501, {{2, 0, Blows(5)}, {7, 0, Blows(5)}, {4, 1, Blows(0)}}},
    {"StarfallStrikesFour", 502, Ring(4, Blows(1))},

    {"Ballista", 101, Row(2, Blows(3)), 0, 1011},
    {"Concussion", 102, Row(2, Blows(1)), 0, 1021, [](const Outcome& o) { return o.targetStunned; }},
    {"FrostNova", 103, Row(2, Blows(1)), 0, 1031, [](const Outcome& o) { return o.targetSpeed == 0.6; }},
    {"Fireball", 201, Row(2, Blows(3)), 0, 2011},
    {"SecondWind", 202, Row(1, Blows(2)), 0, 2021},
    {"FullSteam", 203, Row(1, Blows(0)), 0, 2031, [](const Outcome& o) { return o.attackBoost > 1.2; }},
    {"Overload", 301, Row(3, Blows(1)), 0, 3011},
    {"Haymaker", 302, Row(2, Blows(1)), 0, 3021, [](const Outcome& o) { return o.targetPushed > 1; }},
    {"Wildfire", 303, Row(1, Gt(5.5)), 0, 3031},
    {"Warhead", 401, Row(2, Blows(3)), 0, 4011},
    {"Swarm", 402, Row(1, Gt(9)), 0, 4021},
    {"Ward", 403, Row(1, Blows(0)), 0, 4031, [](const Outcome& o) { return o.keepShields > 0; }},
    {"SolarFlare", 501, Row(3, Blows(3)), 0, 5011},
    {"Comet", 502, Row(3, Blows(3)), 0, 5021},

    {"TripleShot", 101, {{3.5f, 0, Blows(1)}, {4, 0.9f, Blows(1)}, {4, -0.9f, Blows(1)}}, 1011},
    {"BigShells", 102, {{3, 0, Blows(1)}, {3, -1.8f, Blows(1)}}, 1021},
    {"DeepFreeze", 103, Row(1, Blows(1)), 1031, 0, [](const Outcome& o) { return o.targetSpeed < 0.21; }},
    {"StickyFuel", 201, Row(1, Gt(4)), 2011},
    {"GreatBlade", 202, {{2, 0, Blows(2)}, {3, 1, Blows(2)}}, 2021},
    {"SteamGale", 203, Row(1, _), 2031, 0, [](const Outcome& o) { return o.targetPushed > 1; }},
    {"CopperWire", 301, Row(8, Blows(1)), 3011},
    {"Knockout", 302, Row(1, Blows(1)), 3021, 0, [](const Outcome& o) { return o.targetStunned; }},
    {"OilBarrels", 303, {{3, 0, Gt(5.5)}, {3, -1.8f, Gt(5.5)}}, 3031},
    {"FullRacks", 401, {{5, 1, Blows(5)}}, 4011},
    {"RoyalJelly", 402, Row(1, Gt(18)), 4021},
    {"WarmLight", 403, Row(1, Blows(1)), 4031, 0, [](const Outcome& o) { return o.keepHealed == std::floor(o.attack / 5); }},
    {"HighNoon", 501, Row(1, Blows(8)), 5011},
    {"StarShower", 502, Ring(7, Blows(1)), 5021},
    {"Stokers", 101, Row(1, Blows(1.2)), 1012, 0, [](const Outcome& o) { return o.trainBonus == 200; }},
    {"Masons", 102, Row(1, Blows(1)), 1022, 0, [](const Outcome& o) { return o.keepHealed == 400; }},
    {"IceWall", 103, Row(1, Blows(1)), 1032, 0, [](const Outcome& o) { return o.keepReduction == 300; }},
    {"CoilII", 301, Row(2, Blows(1.6)), 3012},
    {"PuncherII", 302, Row(1, Blows(1.6)), 3022},
    {"BrazierII", 303, Row(1, Gt(8.5)), 3032},
    {"RocketsII", 401, {{5, 1, Blows(4.8)}}, 4012},
    {"HiveII", 402, Row(1, Gt(15)), 4022},
    {"BeaconII", 403, Row(1, Blows(1.6)), 4032},
    {"SunlanceII", 501, Row(1, Blows(8)), 5012},
    {"StarfallII", 502, Row(1, Blows(1.6)), 5022},
};
// clang-format on

// The train stands still, and every chance comes up.
void SetUpRange(TestTables& tables) {
    tables.Constant("TrainBaseSpeed", "int", "1");
    tables.Constant("TrainMinSpeed", "int", "0");
    tables.Put<ExcelSkillEvent>(fmt::format("id={} eventIntParams3=100", kLuckyRollsEvent));
    tables.Put<ExcelLevelSpawn>(fmt::format("id={} criticalDamage=0", kBee));
    // The lowest and highest speed are equal, so all dummies move at 1000. It must not be 0,
    // because Watch() divides by it. A round figure also lets a slow to 600 come out as exactly
    // 0.6, which the table compares with ==.
    tables.Put<ExcelLevelSpawn>(fmt::format(
        "id={} chaID=1001 chaType=1 camp=1 maxHP={} moveSpeedMin=1000 moveSpeedMax=1000 defaultStateID=-1 maxAggro=-1",
        kDummy, kDummyHp));
}

// Runs the battle frame by frame and keeps the extremes of whatever may fade, such as slows,
// shoves and shields. What lasts is read after the loop. It must be called before the attack takes
// effect, since its first readings serve as the unaffected values.
Outcome Watch(Battle& battle, Entity turret, Entity target) {
    const auto atb = [&](Entity character, AtbType type) { return static_cast<double>(battle.Atb(character, type)); };
    const Entity keep = battle.Keep();
    // Leaves the keep room to be healed and makes the sum easy: an end value of 401 means 400
    // healed.
    battle.SetAtb(keep, Hp, 1);
    const Vec3 start = battle.Position(target);
    const double speed = atb(target, MoveSpeed);

    // Taken once, before any boost. Try() divides the damage by this figure, so a boost that comes
    // during the watch shows up as more blows and does not change the size of a blow.
    Outcome seen{.attack = atb(turret, AttackDamage)};
    int heldFrames = 0;
    for (int frame = 0; frame < kWatchedFrames; ++frame) {
        battle.RunFrames(1);
        seen.targetSpeed = std::min(seen.targetSpeed, atb(target, MoveSpeed) / speed);
        seen.attackBoost = std::max(seen.attackBoost, atb(turret, AttackDamage) / seen.attack);
        seen.keepShields = std::max(seen.keepShields, battle.Get<Buffer<CounterShield>>(keep).size());
        seen.targetPushed = std::max(seen.targetPushed, GroundDistance(start, battle.Position(target)));
        // Adds 1 for each frame in which the target may not use skills. The frames need not be
        // consecutive.
        heldFrames += battle.Get<ForbidFlag>(target).IsForbid(ForbidFlagType::ForbidSkill);
    }
    seen.targetStunned = heldFrames > 50;  // a shove holds it for less
    seen.keepHealed = atb(keep, Hp) - 1;
    seen.keepReduction = battle.Atb(keep, DamageReduction);
    seen.trainBonus = battle.GetWorld().Singleton<TrainSpeedPct>()->speedPct;
    return seen;
}

void Try(Battle& battle, const Case& trial) {
    // Written before AddUnit, so that the turret is made from this row. The long cooldown keeps it
    // to one attack. Without a skill in the case it gets its own, the unit's id times ten: 101
    // casts 1010. The row outlives the case, so the own skill is written back too, or TripleShot
    // would inherit the 1011 of Ballista.
    battle.tables.Put<ExcelLevelSpawn>(fmt::format("id={} criticalDamage=0 cdTime=60000 skillIDs={}", trial.unit,
                                                   trial.skill != 0 ? trial.skill : trial.unit * 10));
    const Entity turret = battle.AddUnit(trial.unit);
    battle.RunFrames(2);
    // Bought once the turret is aboard. A goods id of 0 stands for none, and any other must exist
    // in the table, as the row is dereferenced unchecked.
    if (trial.goods) LevelGoods::Buy(*ExcelLevelGoods::Find(trial.goods));

    // It holds its fire until every dummy stands.
    const auto holdFire = [&](bool hold) {
        // Set and cleared under the same system type, so that the release undoes this very hold.
        battle.Get<ForbidFlag>(turret).SetForbidFlag(ForbidFlagType::ForbidSkill, SystemType::CharacterSystem, hold);
    };
    // A turret that fired at the first dummy alone would spend its one attack before the others
    // were there, and cases with several dummies would count too few blows.
    holdFire(true);
    const Vec2 origin = ToGround(battle.Position(turret));
    // Ahead points away from x = 0 on whichever side the turret stands. For a turret at x = -1 a
    // dummy 2 ahead stands at x = -3. The sideways offset is not mirrored.
    const Vec2 ahead{origin.x < 0 ? -1 : 1, 0};
    std::vector<Entity> dummies;
    for (const Dummy& dummy : trial.dummies) {
        dummies.push_back(battle.Spawn(kDummy, origin + ahead * dummy.ahead + Vec2(0, dummy.aside)));
    }
    holdFire(false);

    // The first dummy is the one watched for slows, shoves and stuns, so a case needs at least
    // one, and its order of dummies matters.
    const Outcome seen = Watch(battle, turret, dummies.front());
    for (size_t i = 0; i < dummies.size(); ++i) {
        // With an attack of 200, a dummy left at 999400 HP has lost 600, which makes 3 blows.
        const auto damage = static_cast<double>(kDummyHp - battle.Atb(dummies[i], Hp));
        EXPECT_THAT(damage / seen.attack, trial.dummies[i].blows) << "dummy " << i;
    }
    EXPECT_TRUE(!trial.also || trial.also(seen));
}

TEST(Turrets, DoWhatTheirTextsSay) {
    // One battle serves all cases. Leaving and entering the level after each one clears away its
    // turret, dummies and goods, but the tables stay as the last case left them.
    Battle battle({.tables = SetUpRange});
    for (const Case& trial : kCases) {
        SCOPED_TRACE(trial.name);
        Try(battle, trial);
        battle.Leave();
        battle.Enter();
    }
}

TEST(SpareTurretGoods, TeachTheOneAboardItsSecondSkill) {
    Battle battle;
    // Counts the goods that were really tested. If none passed the filter below, the loop would
    // check nothing and the test would still succeed.
    int taught = 0;
    for (const ExcelLevelGoods& goods : ExcelLevelGoods::Rows()) {
        // Goods are judged by their first effect alone, so a spare turret has to be listed first.
        const ExcelEntryList& entry = *ExcelEntryList::Find(goods.effects.front());
        if (entry.keyID != kEntryKeySpawnMinion) continue;
        SCOPED_TRACE(entry.name);
        ++taught;
        // The turret the goods would bring is put aboard beforehand, so buying it again has to
        // teach a skill.
        const Entity aboard = battle.AddUnit(entry.belongSpawnID);
        battle.RunFrames(2);
        LevelGoods::Buy(goods);
        const auto& skills = battle.Get<Buffer<CharacterSkillInfo>>(aboard);
        // An ASSERT, because skills[1] is read below and a shorter buffer has to end the test
        // first.
        ASSERT_EQ(skills.size(), 2u);
        EXPECT_EQ(skills[0].skillID, ExcelLevelSpawn::Find(entry.belongSpawnID)->skillIDs[0]);
        // The second skill's id follows the first, as 1011 follows 1010 for unit 101. New turrets
        // have to keep to this numbering.
        EXPECT_EQ(skills[1].skillID, skills[0].skillID + 1);
    }
    EXPECT_GT(taught, 0) << "no goods bring a spare turret";
}

}  // namespace
}  // namespace rr
