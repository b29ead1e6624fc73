/*
 * Checks when a singleton is created, adopted from the scene or refused. Instance returns an
 * active one that the scene already holds or else makes one under SingletonRoot; once that one is
 * destroyed, the type stays unavailable even with a new root.
 */
#include <gmock/gmock.h>

#include "app/util/application_singleton.h"
#include "app/util/scene_object_utility.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Jukebox : public ApplicationSingleton<Jukebox> {};
class Lantern : public ApplicationSingleton<Lantern> {};

// A singleton once destroyed stays gone for the life of the process, so each test runs in a process of its own: run
// again in the same one, it would meet what its first run destroyed.
void InAProcessOfItsOwn(const std::function<void()>& test) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child process are not counted by the parent, so they are passed
    // on as exit code 1.
    EXPECT_EXIT((test(), std::exit(testing::Test::HasFailure() ? 1 : 0)), testing::ExitedWithCode(0), "");
}

TEST(ApplicationSingleton, IsCreatedUnderTheRootAndNeverAgainOnceDestroyed) {
    InAProcessOfItsOwn([] {
        const LogCapture log;
        Scene scene;
        EXPECT_EQ(Jukebox::Instance(), nullptr);
        // A call without a root fails but does not use up the singleton, as the later call shows.
        EXPECT_THAT(log.Errors(), ElementsAre("Singleton root is null!"));

        SingletonRoot::root = SceneObject::Create("App");
        Jukebox* jukebox = Jukebox::Instance();
        ASSERT_NE(jukebox, nullptr);
        EXPECT_EQ(jukebox->Object().Parent(), SingletonRoot::root.get());
        EXPECT_EQ(Jukebox::Instance(), jukebox);
        EXPECT_TRUE(Jukebox::Valid());

        jukebox->Object().Destroy();
        scene.DeleteDestroyed();
        EXPECT_FALSE(Jukebox::Valid());
        EXPECT_EQ(Jukebox::Instance(), nullptr);
        EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("Jukebox after it already destory!")));

        scene.Clear();
        SingletonRoot::root = SceneObject::Create("App");
        EXPECT_EQ(Jukebox::Instance(), nullptr);
    });
}

TEST(ApplicationSingleton, AdoptsAnActiveOneFromTheScene) {
    InAProcessOfItsOwn([] {
        Scene scene;
        SceneObject& hidden = SceneObject::Create("Hidden");
        hidden.Add<Lantern>();
        SceneObjectUtility::FastSetActive(hidden, false);
        Lantern& shown = SceneObject::Create("Shown").Add<Lantern>();
        // No root is set, so the result has to come from the scene; the inactive one, though
        // older, is passed over.
        EXPECT_EQ(Lantern::Instance(), &shown);

        hidden.Destroy();
        scene.DeleteDestroyed();
        // Losing a Lantern that was not the adopted one does not end the singleton.
        EXPECT_TRUE(Lantern::Valid());
    });
}

}  // namespace
}  // namespace rr
