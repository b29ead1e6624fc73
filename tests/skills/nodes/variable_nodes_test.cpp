// The nodes whose whole effect is a variable: arithmetic and queries. Each writes "out".
#include "../skill_bench.h"
#include "characters/character_view.h"
#include "engine/math/rotation.h"
#include "level/train/train.h"
#include "skills/auto_skill.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

using namespace testing;
// A row with this expects no "out" at all on the run, which is not the same as a written 0, false
// or kNullEntity.
constexpr std::nullopt_t kUnwritten = std::nullopt;

// Each row is cast as a skill with one event on a run of its own, so "out" never carries over
// between rows. What Give puts on the caster, though, is inherited by every later cast of the
// test.
class VariableNodes : public SkillBench {
protected:
    template <class T>
    std::optional<T> Out(const std::string& node, const std::string& skill = "") {
        return Var<T>(Cast({node}, skill), "out");
    }

    template <class T>
    void ExpectOut(std::initializer_list<std::pair<std::string, std::optional<T>>> cases) {
        for (const auto& [node, expected] : cases) {
            const std::optional<T> actual = Out<T>(node);
            // Ints, bools and entities must match exactly; floats and vectors may differ by less
            // than 1e-4.
            if constexpr (std::is_same_v<T, Entity> || std::is_integral_v<T>) {
                EXPECT_EQ(actual, expected) << node;
            } else {
                // Presence has to agree before the next line dereferences both sides.
                ASSERT_EQ(actual.has_value(), expected.has_value()) << node;
                // The equality test comes first for two cases that the distance can't judge: two
                // empty optionals, and two infinities, whose difference is NaN.
                EXPECT_TRUE(actual == expected || glm::distance(*actual, *expected) < 1e-4f) << node;
            }
        }
    }
};

TEST_F(VariableNodes, Arithmetic) {
    Give("seven", 7);
    Give("half", 0.5f);
    Give("nan", NAN);
    // A name beats its literal if the type fits: "seven" gives 7 - 2 = 5 despite i2=99, while the
    // float "half" is passed over in an int slot and 6 * 2 = 12 uses the literal. Division
    // truncates (-7 / 2 = -3) and gives 0 for a zero divisor; overflow wraps. Type 39 clamps n1's
    // own value, 0 if unwritten, so crossed bounds 5 and 3 give 5. Type 41 takes thousandths: -0.5
    // goes down to -1, 0.001 up to 1, and in mode 2 halves go to the even number, 2.5 to 2 and 3.5
    // to 4.
    ExpectOut<int>({
        {"type=31 n1=out n2=seven i2=99 i3=2 i4=1", 5},
        {"type=31 n1=out n2=half i2=6 i3=2 i4=2", 12},
        {"type=31 n1=out i2=-7 i3=2 i4=3", -3},
        {"type=31 n1=out i2=7 i4=3", 0},
        {"type=31 n1=out i2=2147483647 i3=1", INT32_MIN},
        {"type=31 n1=out i2=-2147483648 i3=-1 i4=3", INT32_MIN},
        {"type=31 n1=out i2=7 i4=7", 0},
        {"type=39 n1=out i2=5 i5=3", 5},
        {"type=39 n1=out i2=-9 i5=-3", -3},
        {"type=39 n1=out i1=4 i2=5", kUnwritten},
        {"type=41 n2=out i1=-500", -1},
        {"type=41 n2=out i1=1 i2=1", 1},
        {"type=41 n2=out i1=2500 i2=2", 2},
        {"type=41 n2=out i1=3500 i2=2", 4},
        {"type=42 n3=out n1=seven i2=8", 7},
    });
    // Float literals are thousandths, so 1500 / "half" is 1.5 / 0.5 = 3. Unlike the int node, a
    // zero divisor gives infinity.
    ExpectOut<float>({
        {"type=32 n1=out i2=1500 n3=half i4=3", 3},
        {"type=32 n1=out i2=1500 i4=3", INFINITY},
        {"type=39 n1=out i1=1 n2=half i5=900", 0.5f},
        {"type=40 n2=out n1=seven", 7},
        {"type=43 n3=out n1=half i2=500", 0.5f},
    });
    // Vectors are worked component by component: (1, 2) * (3, 4) = (3, 8), and (0, 0) clamped
    // between (1, -5) and (2, -4) is (1, -4).
    ExpectOut<Vec2>({
        {"type=33 n1=out i2=1000 i3=2000 i4=3000 i5=4000 i6=2", Vec2(3, 8)},
        {"type=39 n1=out i1=2 i2=1000 i3=-5000 i5=2000 i6=-4000", Vec2(1, -4)},
    });
    ExpectOut<Vec3>({
        {"type=34 n1=out i2=1000 i3=2000 i4=3000 i5=1000 i7=5000 i8=1", Vec3(0, 2, -2)},
        {"type=39 n1=out i1=3 i4=2000 i7=3000", Vec3(0, 0, 2)},
    });
    // Here the components start at i1 and fill all eight literals: (1, 0, 0, 4) + (1, 2, 0, 1).
    ExpectOut<Vec4>({{"type=35 n1=out i1=1000 i4=4000 i5=1000 i6=2000 i8=1000", Vec4(2, 2, 0, 5)}});
    // As floats, 16777216 and 16777217 would round to the same value, so that row needs the ints
    // compared as ints.
    ExpectOut<bool>({
        {"type=36 n1=out i2=1 i3=-1", false},
        {"type=36 n1=out i2=1 i3=-1 i4=1", true},
        {"type=36 n1=out i2=1 i3=1 i4=5", false},
        {"type=37 n1=out i2=16777216 i3=16777217", false},
        {"type=37 n1=out i2=1 i3=2 i4=1", true},
        {"type=37 n1=out i2=2 i3=2 i4=2", false},
        {"type=37 n1=out i2=2 i3=2 i4=3", true},
        {"type=37 n1=out i2=3 i3=2 i4=4", true},
        {"type=37 n1=out i2=1 i3=2 i4=5", false},
        {"type=37 n1=out i4=9", false},
        {"type=38 n1=out n2=half i3=500", true},
        {"type=38 n1=out n2=nan i4=1", false},
    });
    // "nan" is inherited from the caster and clamped in place between 0 and 2; it must come out as
    // the upper bound, not stay NaN.
    EXPECT_THAT(Var<float>(Cast({"type=39 n1=nan i1=1 i5=2000"}), "nan"), Optional(FloatEq(2)));
}

TEST_F(VariableNodes, FactsOfTheLevel) {
    target = Enemy({3, 4});
    world.Singleton<TrainProperties>()->properties = {1250, 1000, 250};
    world.Add(caster, AutoSkillRangeEntity{world.Create(AutoSkillFightState{{}, 2, 3})});
    world.Add(caster, Buffer<CharacterStateEffectBlock>{{CharacterStateEffectType::HitFly}});
    // The property slot counts from 0, so 2 reads the third value, 250, and both 3 and -1 are out
    // of range. $self is the run itself, which has no attributes to read.
    ExpectOut<int>({
        {"type=65 n1=out i2=2", 250},
        {"type=65 n1=out i2=3", kUnwritten},
        {"type=65 n1=out i2=-1", kUnwritten},
        {"type=67 n1=$target i2=2 n3=out", kAttack},
        {"type=67 n1=$self i2=2 n3=out", kUnwritten},
    });
    ExpectOut<float>({
        {"type=60 n1=$owner n3=out", 2},
        {"type=60 n1=$owner i2=1 n3=out", 3},
        {"type=60 n1=$target n3=out", kUnwritten},
    });
    ExpectOut<bool>({
        {"type=68 n1=$owner i2=3 n3=out", true},
        {"type=68 n1=$owner i2=4 n3=out", false},
        {"type=68 n1=$target i2=3 n3=out", kUnwritten},
    });
    // An unknown name still writes "out", as the null entity, whereas a search for an absent
    // player writes nothing and logs.
    ExpectOut<Entity>({{"type=5 n1=$target n2=out", target},
                       {"type=5 n1=nobody n2=out", kNullEntity},
                       {"type=6 n1=out", kUnwritten}});
    EXPECT_THAT(Complaints(), ElementsAre("[EventSetPlayerToBB.EventFunction] Failed to find player"));
    // Only the agent's index changes. CharacterInfo keeps the old one, by which Cast still finds
    // the caster.
    world.Get<SkillAgent>(caster).index = kPlayerIndex;
    EXPECT_EQ(Out<Entity>("type=6 n1=out"), caster);
}

TEST_F(VariableNodes, Positions) {
    target = Enemy({1, 4});
    const Entity muzzle = world.Create();
    AddTransform(world, muzzle, {{1, 2, 0}});
    world.Add(caster, Buffer<SlotEntity>{{muzzle, "muzzle"}});
    world.Add(target, LogicRotation{Yaw(180)});
    const std::string slot = "type=7 n1=$owner n2=muzzle n4=out i5=2000 ";
    const std::string offset = "type=10 n2=out i5=2000 ";
    // A repeated cell replaces the earlier one, so each row can override the shared prefix.
    // Lengths are thousandths: from the muzzle at (1, 2, 0), 2 units towards the target end at (1,
    // 2, 2), with the height kept. The target faces -z, so its plain offset goes from z = 4 to z =
    // 2, but with i2=2 its facing doesn't count and -90 leads to -x.
    ExpectOut<Vec3>({
        {"type=12 n1=$target n2=out", Vec3(1, 0, 4)},
        {"type=12 n1=$self n2=out", kUnwritten},
        {slot + "n3=$target", Vec3(1, 2, 2)},
        {slot + "i2=1 i3=9000", Vec3(3, 2, 0)},
        {slot + "i2=1 i3=1000", Vec3(1, 2, 2)},
        {slot + "n1=nobody", kUnwritten},
        {slot + "n2=tail", kUnwritten},
        {slot + "n3=nobody", kUnwritten},
        {offset + "n1=$owner i3=90", Vec3(2, 0, 0)},
        {offset + "n1=$target", Vec3(1, 0, 2)},
        {offset + "n1=$owner i2=1", Vec3(0, 0, 2)},
        {offset + "n1=$target i2=2 i3=-90", Vec3(-1, 0, 4)},
        {offset + "n1=$owner i2=3", kUnwritten},
    });
    // The 8 is the row's place in the list above, as each cast takes the next event id; a row
    // inserted before it shifts the number.
    EXPECT_THAT(Complaints(), ElementsAre(EndsWith("Entity nobody not found"), EndsWith("Slot tail not found"),
                                          EndsWith("Target nobody not found, skill event id 8")));

    // A spread of 30 around 90 covers yaws from 60 to 120. The draw can be repeated here because
    // the world's clock still stands at the update in which the event ran.
    const Vec3 spread = Out<Vec3>(offset + "n1=$owner i3=90 i4=30").value();
    const float draw = Random::ForUpdate(static_cast<float>(world.Time().elapsedTime)).NextFloat();
    EXPECT_NEAR(YawOf(spread), 60 + 60 * draw, 0.01f);
}

TEST_F(VariableNodes, NearbySearch) {
    const Entity north = Enemy({0, 2}), south = Enemy({0, -2}), ally = Add(CharacterCamp::Friend, {3, 0});
    Forbid(Enemy({0, 1}), ForbidFlagType::ForbidSelected);
    target = south;
    const std::string nearest = "type=4 i1=4000 n2=$owner i4=1 n5=out ";
    // North and south are both 2 away, and the tie goes to south; the closer enemy at (0, 1) can't
    // be selected. Camps are judged from the entity in n2, which is never its own result. Seen
    // from south, north is exactly 4 away, so the range includes its limit.
    ExpectOut<Entity>({
        {nearest, south},
        {nearest + "i1=1999", kUnwritten},
        {nearest + "n4=$target i6=1", north},
        {nearest + "n4=$target", south},
        {nearest + "i3=1", ally},
        {nearest + "i3=1 n2=$self", caster},
        {nearest + "n2=$target", caster},
        {nearest + "n2=$target i3=1", north},
        {nearest + "i3=2", kUnwritten},
    });
    EXPECT_EQ(Out<Entity>(nearest, "tlValue=1"), kUnwritten);

    // A random pick never takes the last one listed unless it is alone; the enemies are listed from the top down.
    std::set<Entity> picked;
    for (int i = 0; i < 20; ++i) picked.insert(Out<Entity>(nearest + "i4=0").value());
    EXPECT_THAT(picked, ElementsAre(north));
    // Both searches leave one candidate: north once $target is excluded, then the caster, 2 from
    // south, as the ally is about 3.6 away.
    EXPECT_EQ(Out<Entity>(nearest + "i4=0 n4=$target i6=1"), north);
    EXPECT_EQ(Out<Entity>(nearest + "i4=0 i1=2100 n2=$target"), caster);
}

}  // namespace
}  // namespace rr
