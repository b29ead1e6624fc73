/*
 * Checks that the level pause ends once both load flags, scene and game mode, are set, and that
 * setting one twice is not enough.
 */
#include "level/level_global_data.h"

#include <gtest/gtest.h>

namespace rr {

namespace {

TEST(LevelGlobalData, TheSecondLoadFlagEndsThePause) {
    LevelGlobalData level{.levelPause = true};
    level.SetLoadFlag(LevelLoadFlag::Scene);
    level.SetLoadFlag(LevelLoadFlag::Scene);
    EXPECT_TRUE(level.levelPause);
    level.SetLoadFlag(LevelLoadFlag::GameMode);
    EXPECT_FALSE(level.levelPause);
}

}  // namespace

}  // namespace rr
