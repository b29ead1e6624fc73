/*
 * Pairs scene objects with entities through CompanionObjectSystem and checks what one world update
 * carries over: position, visibility and destruction. Listeners record what they are told, so the
 * order and number of notices can be compared.
 */
#include <gmock/gmock.h>

#include "assets/entities/companion_object_system.h"
#include "engine/ecs/ecs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Two display objects, each paired with an entity that stands at (3, 4). Only the rider's entity asks to be followed.
TEST(Companions, FollowHideAndGoWithTheirEntityTellingThemBeforeEachChange) {
    Scene scene;
    World world;
    auto& companions = world.Systems().Create<CompanionObjectSystem>();
    std::vector<std::string> told;
    const auto pair = [&](const std::string& name, bool follows) {
        SceneObject& object = SceneObject::Create(name);
        // The listener is added before the pairing below, because one added later is not called.
        // The name is copied, as the listener outlives this call.
        object.Add<CompanionObjectOnActive>().onSetActive = [&told, &object, name](bool shown) {
            // When the listener runs, the object must still be in its old state.
            EXPECT_NE(object.IsActive(), shown) << "told after the change";
            told.push_back(fmt::format("{} {}", name, shown ? "shown" : "hidden"));
        };
        const Entity entity = world.Create(LocalToWorld{glm::translate(Mat4(1), Vec3(3, 4, 0))});
        if (follows) world.Add<CompanionObject>(entity);
        companions.DynamicAddCompanionObject(object, entity);
        return std::pair{entity, Handle<SceneObject>(object)};
    };
    const auto [rider, riderObject] = pair("rider", true);
    const auto [walker, walkerObject] = pair("walker", false);

    world.Update(0.1f);
    EXPECT_EQ(riderObject->WorldPosition(), Vec3(3, 4, 0));
    // Without CompanionObject on its entity, the walker stays at the origin, though it is still
    // hidden and destroyed along with that entity.
    EXPECT_EQ(walkerObject->WorldPosition(), Vec3(0, 0, 0));
    EXPECT_THAT(told, IsEmpty());

    world.SetEnabled(rider, false);
    world.SetEnabled(walker, false);
    world.Update(0.1f);
    EXPECT_FALSE(riderObject->IsActive() || walkerObject->IsActive());

    // Both changes to the rider and the walker are picked up by the same update.
    world.SetEnabled(rider, true);
    world.Destroy(walker);
    world.Update(0.1f);
    // Deletes what the update destroyed, before the handle is expected to be empty.
    scene.DeleteDestroyed();
    EXPECT_TRUE(riderObject->IsActive());
    EXPECT_FALSE(walkerObject);
    // The walker is told first although it was paired second, and its destruction brings no
    // further notice because it was hidden already.
    EXPECT_THAT(told, ElementsAre("walker hidden", "rider hidden", "rider shown"));
}

// A companion is told of changes by the listener it had when it was paired, not by one it gains later.
TEST(Companions, AreToldOnlyByTheListenerTheyHadWhenTheyWerePaired) {
    Scene scene;
    World world;
    auto& companions = world.Systems().Create<CompanionObjectSystem>();
    SceneObject& object = SceneObject::Create("late");
    const Entity entity = world.Create(LocalToWorld{Mat4(1)});
    companions.DynamicAddCompanionObject(object, entity);
    std::vector<bool> told;
    // Comes after the pairing, so this listener stays silent even though the object is hidden
    // below.
    object.Add<CompanionObjectOnActive>().onSetActive = [&](bool shown) { told.push_back(shown); };

    world.SetEnabled(entity, false);
    world.Update(0.1f);
    EXPECT_FALSE(object.IsActive());
    EXPECT_THAT(told, IsEmpty());
}

}  // namespace
}  // namespace rr
