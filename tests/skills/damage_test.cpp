/*
 * Checks how queued hurt and recovery records turn into lost health, number messages and kill
 * credit, and how element tables scale damage. Most tests append records to buffers on the
 * SkillEffectManager singleton, step the world, then read health through Lost and messages through
 * Numbers or Sent. The rounding cases call ComputeDamage directly, without a step. Expected
 * amounts build on the bench's 100 attack and 1000 maximum health.
 */
#include "skills/hits/damage.h"

#include "characters/actions/character_action.h"
#include "characters/boss_part.h"
#include "characters/character_life.h"
#include "engine/io/json_fields.h"
#include "level/train/train.h"
#include "presentation/hud/floating_words_data.h"
#include "skill_bench.h"
#include "skills/auto_skill.h"
#include "skills/hits/element_restrict.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;
using enum AtbType;

class DamageStep : public SkillBench {
protected:
    // The comma fold appends in argument order, and a record goes to the buffer of its own type,
    // so hurts and recoveries can be mixed in one call and meet in the same update.
    template <class... Records>
    void Apply(const Records&... records) {
        (world.Append(world.SingletonEntity<SkillEffectManager>(), records), ...);
        Step();
    }
    std::vector<SkillHurtRequest> Numbers() { return Sent<SkillHurtRequest>(EventIDs::EventRequestHurtUI); }
};

TEST_F(DamageStep, EachStageRoundsHalfToEven) {
    // A share of health is added to the attack, not put in its place. With a reduction of 500 per
    // thousand, 100 attack falls to 50, and 10% of 1000 health brings it to 150. Half of 5
    // remaining health is 2.5, which rounds to 2 and gives 102.
    constexpr auto kMax = HurtPctType::MaxHpPct;
    const struct {
        const char* stage;
        std::vector<AtbValue> attributes;  // of both sides
        SkillHurtRecord record;
        // A draw equal to the critical rate still counts: 30 against 30 multiplies by 1.5, while
        // 31 leaves 100.
        HitCircumstances circumstances;
        // The flat part comes after the rate: 100 * 1.5 + 7 is 157. Rounding between stages shows
        // in the train speed row, where 3 * 1.5 = 4.5 becomes 4 and then doubles to 8; rounding
        // once at the end would give 9.
        int64_t amount;
    } cases[] = {
        {"rate and flat damage", {}, {.additiveValue = 7, .additiveRate = 50}, {}, 157},
        {"reduction", {{DamageReduction, 200}}, {.additiveRate = 50}, {}, 120},
        {"2.5", {{AttackDamage, 5}}, {.additiveRate = -50}, {}, 2},
        {"3.5", {{AttackDamage, 7}}, {.additiveRate = -50}, {}, 4},
        {"-2.5", {{AttackDamage, -5}}, {.additiveRate = -50}, {}, -2},
        {"train speed, rounded before the rate", {{AttackDamage, 3}}, {.additiveRate = 100}, {0.5f}, 8},
        {"a share of the maximum ignores reduction and is never critical",
         {{DamageReduction, 500}, {CriticalDamageCoef, 1000}},
         {.hurtPctType = kMax, .hurtPct = 10},
         {},
         150},
        {"a share of what is left", {{Hp, 5}}, {.hurtPctType = HurtPctType::CurHpPct, .hurtPct = 50}, {}, 102},
        {"a draw at the rate", {{CriticalRate, 30}, {CriticalDamageCoef, 500}}, {}, {.critDraw = 30}, 150},
        {"a draw above it", {{CriticalRate, 30}, {CriticalDamageCoef, 500}}, {}, {.critDraw = 31}, 100},
        {"the element's own resistance",
         {{FireResistance, 25}, {IceResistance, 90}},
         {.elementDamageType = ElementDamageType::Fire},
         {},
         75},
        {"no bonus against the rank and file", {{EliteDamageAddPct, 30}}, {}, {}, 100},
        {"7 to 10.5 to 5 to 7.5",
         {{AttackDamage, 7}, {CriticalDamageCoef, 500}, {IceResistance, 50}, {EliteDamageAddPct, 50}},
         {.elementDamageType = ElementDamageType::Ice},
         {.againstElite = true},
         8},
    };
    for (const auto& [stage, attributes, record, circumstances, amount] : cases) {
        // A copy for each row, so attributes set for one case don't leak into the next. It serves
        // as attacker and victim at once, which is why a row can mix values of both sides.
        CharacterAtbTree tree = Atbs(caster);
        for (const auto& [type, value] : attributes) tree.SetAtb(type, value);
        EXPECT_EQ(ComputeDamage(record, tree, tree, circumstances).amount, amount) << stage;
    }
}

TEST_F(DamageStep, TheFirstLethalRecordByIndexNamesTheMurderer) {
    const Entity victim = Enemy({1, 0}), other = Add(CharacterCamp::Friend, {2, 0});
    Atbs(victim).SetAtb(Hp, 5);
    // Both records are lethal to 5 health and are appended in reverse. The lower index, the first
    // field, is handled first, so the credit goes to other although caster's record was queued
    // earlier.
    Apply(SkillHurtRecord{2, 0, caster, victim}, SkillHurtRecord{1, 0, other, victim});
    EXPECT_EQ(Lost(victim), kMaxHp);
    EXPECT_EQ(world.Get<Murderer>(victim).entity, other);
    // A negative amount gives health back, and the result is capped at the maximum.
    Apply(SkillHurtRecord{1, 0, caster, victim, -99999});
    EXPECT_EQ(Lost(victim), 0);
}

TEST_F(DamageStep, APartPassesItsDamageToItsBossAndKeepsTheShow) {
    const Entity boss = Enemy({1, 0}), part = Enemy({2, 0});
    world.Set(boss, CharacterTypeInfo{CharacterType::Boss});
    world.Add(part, BossPart{.bossEntity = boss, .sharedHP = true});
    world.Add<TrainSpeedAtkPct>(caster);
    world.Singleton<TrainSpeedPct>()->speedPct = 500;
    Atbs(caster).SetAtb(EliteDamageAddPct, 100);
    Apply(SkillHurtRecord{.src = caster, .target = part});
    // 100 attack times 1.5 for a speed of 500 per thousand, times 2 for the elite bonus. The bonus
    // applies because the boss behind the part is what gets ranked.
    EXPECT_EQ(Lost(boss), 300);
    EXPECT_EQ(Lost(part), 0);
    // Only the health loss moves to the boss. The number, the hurt trigger and the hit colour
    // still name the part that was struck.
    EXPECT_EQ(Numbers().at(0).chaIndex, IndexOf(part));
    EXPECT_THAT(Sent<TriggerParams>(EventIDs::EventTriggerHurt), ElementsAre(FieldsAre(caster, part)));
    EXPECT_THAT(Sent<ActionRequest>(EventIDs::EventRequestChaAction),
                ElementsAre(FieldsAre(part, VariantWith<HitColorAction>(FieldsAre(0.25f, 0.55f, 0)))));
}

TEST_F(DamageStep, AbsorbedAndOrphanedRecordsTakeNoDrawAndSayNothing) {
    const Entity victim = Enemy({1, 0}), gone = Enemy({2, 0});
    world.Destroy(gone);
    world.Add(victim, Buffer<CounterShield>{{.shield = 1}});
    Atbs(caster).Initialize({{{CriticalRate, 500}, {CriticalDamageCoef, 1000}, {AttackDamage, 1}}});
    // Twenty valid hits are interleaved with twenty that have a destroyed source or target. The
    // shield swallows one valid hit, which leaves 19 numbers.
    for (int i = 0; i < 20; ++i) {
        world.Singleton<Buffer<SkillHurtRecord>>()->push_back({i, 0, caster, victim});
        world.Singleton<Buffer<SkillHurtRecord>>()->push_back({i, 0, i % 2 ? gone : caster, i % 2 ? victim : gone});
    }
    Step();
    // Replays the update's random sequence from the same elapsed time, so nothing may step the
    // world before this line. One draw per shown number must match: a draw spent on an absorbed or
    // orphaned record would shift the ones after it.
    Random draws = Random::ForUpdate(world.Time().elapsedTime);
    const auto numbers = Numbers();
    EXPECT_THAT(numbers, SizeIs(19));
    for (const SkillHurtRequest& number : numbers) EXPECT_EQ(number.hurt, draws.NextInt(1000) <= 500 ? -2 : -1);
}

TEST_F(DamageStep, HealsStopAtFullHealthAndNeedNoSource) {
    Atbs(caster).SetAtb(Hp, 500);
    // From 500 health, 5 plus 10% of 500 heals 55. The second heal is shown as 600 although just
    // 445 is missing, so numbers aren't cut to what was restored. The third finds full health and
    // the fourth has no target, so neither sends a number.
    Apply(SkillRecoveryRecord{1, 0, kNullEntity, caster, RecoveryType::CurHpPct, 5, 10},
          SkillRecoveryRecord{2, 0, caster, caster, RecoveryType::MaxHpPct, 0, 60},
          SkillRecoveryRecord{3, 0, caster, caster, RecoveryType::MaxHpPct, 9},
          SkillRecoveryRecord{4, 0, caster, kNullEntity, RecoveryType::MaxHpPct, 9});
    EXPECT_EQ(Lost(caster), 0);
    EXPECT_THAT(Numbers(),
                ElementsAre(AllOf(Field(&SkillHurtRequest::hurt, 55), Field(&SkillHurtRequest::srcGroupID, -1)),
                            Field(&SkillHurtRequest::hurt, 600)));
}

TEST_F(DamageStep, ThePlayerHasMessagesOfItsOwn) {
    const Entity player = Add(CharacterCamp::Friend, {0, 0});
    world.Get<SkillAgent>(player).index = kPlayerIndex;
    // A rate of 1000 makes the hit critical whatever is drawn, yet the amount stays 100 because no
    // critical bonus is set.
    Atbs(caster).SetAtb(CriticalRate, 1000);
    Apply(SkillHurtRecord{.src = caster, .target = player}, SkillRecoveryRecord{.target = player, .recoveryValue = 30});
    EXPECT_THAT(Numbers(), IsEmpty());
    EXPECT_THAT(Sent<PlayerHurtRequest>(EventIDs::EventPlayerHurt),
                ElementsAre(FieldsAre(IndexOf(caster), -100, Color(1, 0, 0, 1), CritType::Crit),
                            FieldsAre(-1, 30, Color(0, 1, 0, 1), CritType::None)));
}

TEST_F(DamageStep, NumbersTakeTheirLookAndCountForTheSourcesGroup) {
    auto& looks = SharedFloatingWordsData::Instance().skillFloatingWordsSetting;
    looks = {{.scale = 1}, {.scale = 2}, {.scale = 3}, {.scale = 4}};
    const Entity enemy = Enemy({3, 4});
    world.Get<SkillAgent>(enemy).height = 2;
    Atbs(enemy).SetAtb(CriticalRate, 1000);
    // Since a draw equal to the rate is critical, a rate of 0 could still let a draw of 0 through;
    // -1 can't.
    Atbs(caster).SetAtb(CriticalRate, -1);
    world.Get<CharacterInfo>(caster).groupID = 5;
    auto& rows = world.Singleton<CharacterSkillPanelInfos>()->skillInfos = {{.groupID = 5}, {.groupID = 6}};

    Apply(SkillHurtRecord{1, 0, caster, enemy}, SkillHurtRecord{2, 0, caster, caster},
          SkillHurtRecord{3, 0, enemy, caster}, SkillRecoveryRecord{4, 0, caster, caster, {}, 30});
    Step();
    const SharedSkillHurtDatas& shared = SharedSkillHurtDatas::Instance();
    std::vector<float> scales;
    for (const SkillHurtRequest& number : shared.hurtRequests) scales.push_back(number.scale);
    EXPECT_THAT(scales, ElementsAre(1, 2, 4, 3));
    // The group's two hits of 100, one of them on itself, and its heal of 30. The enemy's hit on
    // the caster isn't counted.
    EXPECT_EQ(rows[0].damage, 230);
    EXPECT_EQ(rows[1].damage, 0);
    // The number sits half the enemy's height of 2 above its ground position.
    EXPECT_THAT(shared.entitiesPositions.Find(IndexOf(enemy)), Pointee(Vec3(3, 1, 4)));
    // The settings are a shared instance that outlives the test.
    looks = {};
}

TEST(ElementRestrict, MultipliesByEveryPairThatHasARow) {
    ElementRestrict table;
    table.restrictInfos.Set(1, {.resWater = 0.5f, .resElectric = 3});
    // 101 * 0.5 * 3 is 151.5, cut to 151 rather than rounded. The second value is 1 + 0.5 + 3.
    // Only element 1 has a row; without it in the mask, as in the next check, damage passes
    // unchanged.
    EXPECT_THAT(table.CalcElement(101, 0b110, 0b1100), FieldsAre(151, 4.5f));
    EXPECT_THAT(table.CalcElement(101, 0b100, 0b1100), FieldsAre(101, 1));
    EXPECT_EQ(ElementRestrictInfo{}[10], 1);
}

TEST(ElementRestrict, AnAuthoredRowIsTheElementOfItsPlace) {
    const auto asset = JsonReader{}.Read<ElementRestrictAsset>(
        Json::Parse(R"({"elementsTable": [{"id": 7}, {"id": 7, "resLight": 2}]})"));
    // Both rows are authored with id 7, but the place in the table decides the element.
    ElementRestrictInfo fire = asset.elementsTable.at(1);
    EXPECT_EQ(fire.Name(), "火");
    EXPECT_EQ(fire[9], 2);
    for (const auto& [name, id] : {std::pair("光", 9), {"风", -1}}) {
        fire.SetName(name);
        EXPECT_EQ(fire.id, id);
    }
    EXPECT_EQ(fire.Name(), "");
}

}  // namespace
}  // namespace rr
