/*
 * Pins down the conventions and edge cases of rotations, matrices, rectangles, integer arithmetic,
 * random numbers and curves. Near compares vectors with a tolerance of 1e-3, and ReadCurve builds
 * a Curve from JSON, so the curve tests cover its reader too. The global random generator is the
 * one state that outlives a draw, and it is seeded anew before each roll.
 */
#include <gtest/gtest.h>

#include "engine/io/json_fields.h"
#include "engine/math/curve.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"

namespace rr {
namespace {

testing::AssertionResult Near(Vec3 a, Vec3 b) {
    if (glm::distance(a, b) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << a.x << ", " << a.y << ", " << a.z;
}

Curve ReadCurve(std::string_view json) { return JsonReader().Read<Curve>(Json::Parse(json)); }

TEST(Rotation, PositiveYawTurnsForwardToTheRight) {
    EXPECT_TRUE(Near(Forward(Yaw(90)), kRight));
    EXPECT_TRUE(Near(Forward(Euler({90, 0, 0})), -kUp));
    EXPECT_NEAR(YawOf(Yaw(-90)), 270, 1e-3);
    // Rotate takes radians and turns the other way from Yaw: a negative quarter turn takes forward
    // to the right.
    EXPECT_TRUE(Near(FromGround(Rotate({0, 1}, -kPi / 2)), kRight));
}

TEST(Rotation, EulerAnglesSurviveTheRoundTrip) {
    // At a pitch of 90 or 270 yaw and roll turn about the same axis, so many angles describe one
    // rotation; the form without roll is expected back.
    for (const Vec3& angles :
         {Vec3(0, 200, 0), Vec3(30, 40, 50), Vec3(300, 10, 190), Vec3(90, 35, 0), Vec3(270, 35, 0)}) {
        EXPECT_TRUE(Near(ToEuler(Euler(angles)), angles));
    }
    EXPECT_EQ(ToEuler(Yaw(200)).x, 0);
    EXPECT_EQ(ToEuler(Yaw(200)).z, 0);
}

TEST(Rotation, LooksAlongAnyDirectionWithoutRolling) {
    for (const Vec3& direction : {Vec3(3, 0, 4), Vec3(0, 0, -2), Vec3(-1, 5, 1), kUp, -kUp}) {
        const Quat look = LookRotation(direction);
        EXPECT_TRUE(Near(Forward(look), glm::normalize(direction)));
        EXPECT_NEAR(Right(look).y, 0, 1e-5);
        EXPECT_GT(Up(look).y, -1e-5);
    }
    EXPECT_EQ(LookRotation(Vec3(0)), kNoRotation);
}

TEST(Rotation, TurnsTheShortWayRound) {
    EXPECT_NEAR(YawOf(Slerp(Yaw(350), Yaw(30), 0.5f)), 10, 1e-3);
    // From 10 to 300 the short way is 70 degrees backwards, and 30 of them lead past 0 to 340.
    EXPECT_NEAR(YawOf(RotateTowards(Yaw(10), Yaw(300), 30)), 340, 1e-3);
    EXPECT_EQ(RotateTowards(Yaw(10), Yaw(20), 30), Yaw(20));
    EXPECT_EQ(DeltaAngle(350, 30), 40);
}

TEST(Matrix, ScalesThenRotatesThenMovesAndComesApartAgain) {
    const Mat4 matrix = Trs({1, 2, 3}, Yaw(90), {-2, 3, 4});
    // Forward is scaled to (0, 0, 4), turned to (4, 0, 0) and moved to (5, 2, 3); another order
    // gives another point.
    EXPECT_TRUE(Near(TransformPoint(matrix, kForward), {5, 2, 3}));
    EXPECT_TRUE(Near(ScaleOf(matrix), {-2, 3, 4}));
    EXPECT_NEAR(AngleBetween(RotationOf(matrix), Yaw(90)), 0, 1e-3);
}

TEST(Geometry, DegenerateInputsGiveUsableResults) {
    EXPECT_EQ(NormalizeSafe(Vec3(1e-20f, 0, 0)), Vec3(0));
    EXPECT_EQ(MoveTowards(Vec2(1, 1), Vec2(1, 2), 5), Vec2(1, 2));
    EXPECT_EQ(AngleBetween(Vec2(0), Vec2(1, 0)), 0);
    // Adding 360 to so small a negative number rounds to 360 itself, which lies outside the range,
    // so 0 is expected.
    EXPECT_EQ(Repeat(-1e-9f, 360), 0);

    const Rect left{{0, 0}, {1, 1}};
    EXPECT_FALSE(left.Overlaps(left.Moved({1, 0})));
    EXPECT_EQ(left.Intersection(left.Moved({5, 0})).Width(), 0);
}

TEST(Integer, ConversionAndArithmeticAreDefinedEverywhere) {
    constexpr int32_t kMin = INT32_MIN;
    const std::pair<double, int32_t> rounded[] = {{0.5, 0}, {1.5, 2},         {2.5, 2},         {-2.5, -2},
                                                  {NAN, 0}, {3e9, INT32_MAX}, {-INFINITY, kMin}};
    for (const auto& [value, expected] : rounded) EXPECT_EQ(RoundToInt(value), expected) << value;

    EXPECT_EQ(ToUInt(-1.5), 0xFFFFFFFF);
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), kMin);
    // The product is 2^32 + 65536, of which the low 32 bits remain.
    EXPECT_EQ(WrapMul(65536, 65537), 65536);
    EXPECT_EQ(WrapDiv(kMin, -1), kMin);
    EXPECT_EQ(WrapMod(kMin, -1), 0);
    EXPECT_EQ(WrapDiv(7, 0), 0);
}

TEST(Random, DrawsFromTheStateBeforeEachStep) {
    Random random(1);
    EXPECT_EQ(random.NextUInt(), 270369u);
    EXPECT_EQ(random.NextFloat(), (67634689 >> 9) / 8388608.0f);
    // The draw is scaled to the range: 2647435461 / 2^32 is about 0.616, which gives 61 of 100,
    // and -50 + 61 is 11.
    EXPECT_EQ(random.NextInt(-50, 50), 11);  // from 2647435461
    // An empty range still uses up a draw, as the state checked below shows.
    EXPECT_EQ(random.NextInt(7, 7), 7);
    EXPECT_EQ(random.State(), 2398689233u);
}

TEST(Random, AnUpdateIsSeededInThePrecisionOfItsTime) {
    EXPECT_EQ(Random::ForUpdate(0.7f), Random(8000));
    // Widened to double, 0.7f is about 0.69999999 and falls just short of the whole number that
    // float arithmetic rounds to.
    EXPECT_EQ(Random::ForUpdate(double{0.7f}), Random(7999));
}

TEST(Random, TheGlobalGeneratorRepeatsForASeedAndVariesFromItsFirstDraw) {
    const auto firstRoll = [](uint32_t seed) {
        SeedGlobalRandom(seed);
        return GlobalRandom().NextInt(4);
    };
    std::set<int> rolls;
    for (uint32_t seed = 0; seed < 30; ++seed) {
        EXPECT_EQ(firstRoll(seed), firstRoll(seed));
        rolls.insert(firstRoll(seed));
    }
    EXPECT_EQ(rolls.size(), 4);
}

TEST(Curve, EvaluatesEveryWrittenForm) {
    // Times outside the keys take the nearest end's value, and of two keys at one time the later
    // counts. Two plain values make a straight line, but three are eased: 0.125 is a quarter of
    // the way to the middle key, and 3 * 0.25^2 - 2 * 0.25^3 is 0.15625.
    const std::tuple<const char*, float, float> cases[] = {
        {"1.5", 9, 1.5f},
        {"[]", 1, 0},
        {"[0, 8]", 0.25f, 2},
        {"[0, 1, 0]", 0.125f, 0.15625f},
        {"[[1, 2], [3, 6], [4, 0]]", 0, 2},
        {"[[1, 2], [3, 6], [4, 0]]", 1.5f, 3},
        {"[[1, 2], [3, 6], [4, 0]]", 3.5f, 3},
        {"[[1, 2], [3, 6], [4, 1]]", 9, 1},
        {"[[0, 0], [1, 0], [1, 5], [2, 5]]", 1, 5},
        {"[[0, 0, 0], [2, 4, 4, 9]]", 1, 1},
        {R"({"smooth": [[0, 0], [1, 1], [2, 1]]})", 0.25f, 0.15625f},
        {R"({"smooth": [[0, 0], [1, 1], [2, 1]]})", 1.3f, 1},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]})", 0.5f, 1},
    };
    for (const auto& [json, time, value] : cases) EXPECT_FLOAT_EQ(ReadCurve(json).Evaluate(time), value) << json;
}

TEST(Curve, RefusesMalformedKeys) {
    for (const char* json : {"[[1]]", "[[2, 0], [1, 0]]", R"({"smoth": []})"}) {
        EXPECT_THROW(ReadCurve(json), DataError) << json;
    }
}

}  // namespace
}  // namespace rr
