/*
 * Checks that a game whose start-up has not begun already has a main camera, a start background
 * and a level-type SubSceneInfo singleton.
 */
#include <gmock/gmock.h>

#include "app/util/start_background.h"
#include "assets/scenes/scene_components.h"
#include "engine/ecs/world.h"
#include "engine/render/camera.h"
#include "support/test_game.h"

namespace rr {
namespace {

TEST(StartScene, HasWhatLevelsAndTheTitleCountOnBeforeAnyBundleIsOpen) {
    const TestGame game({}, TestGame::StartUp::NotBegun);
    EXPECT_TRUE(Camera::Main());
    EXPECT_TRUE(StartBackground::Instance());
    const SubSceneInfo* placeholder = World::Default()->Singleton<SubSceneInfo>();
    // Stops the test on null, as the next line dereferences it.
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->sceneType, SubSceneType::LevelScene);
}

}  // namespace
}  // namespace rr
