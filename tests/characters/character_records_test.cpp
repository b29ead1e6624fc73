/*
 * Checks small character records by calling them directly, with no systems running, so each rule
 * shows in the record's own fields. The flag tests set and clear bits for several holders, and the
 * mirror test passes its own times. The player test needs a world because the numbers are given
 * while authored data is loaded.
 */
#include <gmock/gmock.h>

#include "characters/character.h"
#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/forbid_flag.h"
#include "support/authored_entities.h"

namespace rr {

namespace {

TEST(ForbidFlag, HoldsUntilTheLastHolderLetsGo) {
    using enum ForbidFlagType;
    ForbidFlag flags;
    flags.SetForbidFlag(ForbidMove, SystemType::SkillSystem, true);
    flags.SetForbidFlag(ForbidMove, SystemType::CharacterSystem, true);
    flags.SetForbidFlag(ForbidMove, SystemType::SkillSystem, false);
    EXPECT_TRUE(flags.IsForbid(ForbidMove));
    EXPECT_FALSE(flags.IsForbid(ForbidAI));
    flags.SetForbidFlag(ForbidMove, SystemType::CharacterSystem, false);
    EXPECT_FALSE(flags.IsForbid(ForbidMove));

    // Both values lie outside the known flag types, so setting one must be ignored and asking for
    // it must answer no.
    for (const auto unknown : {ForbidFlagType{-1}, Count}) {
        flags.SetForbidFlag(unknown, SystemType::SkillSystem, true);
        EXPECT_FALSE(flags.IsForbid(unknown));
    }
}

TEST(ForbidFlag, AHolderClaimsTheBitOfItsNumberTakenModulo32) {
    using enum ForbidFlagType;
    ForbidFlag flags;
    flags.SetForbidFlag(ForbidHurt, SystemType{31}, true);
    EXPECT_EQ(flags.value[static_cast<size_t>(ForbidHurt)], INT32_MIN);
    // 36 modulo 32 is 4 and 63 modulo 32 is 31, so the second call clears the sign bit that holder
    // 31 set, leaving 1 << 4.
    flags.SetForbidFlag(ForbidHurt, SystemType{36}, true);
    flags.SetForbidFlag(ForbidHurt, SystemType{63}, false);
    EXPECT_EQ(flags.value[static_cast<size_t>(ForbidHurt)], 1 << 4);
    flags.SetForbidFlag(ForbidHurt, SystemType::CharacterSystem, false);
    EXPECT_FALSE(flags.IsForbid(ForbidHurt));
}

TEST(PlayerAuthoring, NumbersThePlayersOfAWorldFromOneInTheOrderTheyAreBuilt) {
    World world;
    for (int build = 0; build < 2; ++build) {
        const Entity root = LoadAuthored(world, R"({"PlayerAuthoring": {"id": 4},
                                                     "/second": {"PlayerAuthoring": {"id": 5}}})");
        EXPECT_EQ(world.Get<Player>(root).index, 1);
        EXPECT_EQ(world.Get<Player>(LinkedNamed(world, root, "second")).index, 2);
    }
}

TEST(Character2DMirror, FlipsAtMostTwiceASecond) {
    Character2DMirror facing;
    facing.SetMirror(1.0f, Cha2DMirror::Left);
    facing.SetMirror(1.4f, Cha2DMirror::Right);
    EXPECT_EQ(facing.mirror, Cha2DMirror::Left);
    // Asking for the side already shown must not restart the wait: Right is accepted at 1.5
    // because the last real turn was at 1.0.
    facing.SetMirror(1.5f, Cha2DMirror::Left);
    facing.SetMirror(1.5f, Cha2DMirror::Right);
    EXPECT_EQ(facing.mirror, Cha2DMirror::Right);
}

TEST(CounterShield, SpendsTheFirstChargeThereIs) {
    CounterShield shields[] = {{1, 0}, {2, 1}, {3, 1}};
    EXPECT_TRUE(CounterShield::BreakOneShield(shields));
    EXPECT_EQ(shields[1].shield, 0);
    EXPECT_TRUE(CounterShield::BreakOneShield(shields));
    EXPECT_FALSE(CounterShield::BreakOneShield(shields));
}

}  // namespace

}  // namespace rr
