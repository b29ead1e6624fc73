// Content as it is authored, through the builder and the bundles, into a running engine.
#include <thread>

#include <gmock/gmock.h>

#include "app/boot/world_systems.h"
#include "app/messages/event_ids.h"
#include "app/pools/entity_pool.h"
#include "assets/asset_bundle_node.h"
#include "assets/builtin_resources.h"
#include "assets/entities/asset_load.h"
#include "assets/entities/companion_object_system.h"
#include "assets/scenes/scene_systems.h"
#include "characters/avoidance/obstacle_collection.h"
#include "content/builder.h"
#include "content/importer.h"
#include "engine/core/log.h"
#include "engine/ecs/serialization.h"
#include "engine/host/engine.h"
#include "engine/scene/object_template.h"
#include "level/level_global_data.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Templates and scenes are requested without an extension, while the ring carries one and is
// loaded as an object rather than as entities.
constexpr const char* kMonster = "Assets/Bundles/Prefabs/Character/Monster";
constexpr const char* kField = "Assets/Bundles/Scenes/Field";
constexpr const char* kRing = "Assets/Bundles/Prefabs/Ring.prefab";

// Declared 100 wide, the square is one world unit, which the camera below shows as 10 pixels.
std::string Square(std::string_view color) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1" width="100" height="100">
                          <rect width="1" height="1" fill="{}"/></svg>)",
                       color);
}

// Worlds that the real importer would never make.
void ImportBrokenWorlds(Import& import) {
    // An empty world is well formed but has no root entity. Without its last byte it cannot be
    // read at all, so the two assets fail at different steps of loading.
    const std::string empty = SerializeWorld(World()).bytes;
    import.Emit("Assets/Bundles/Prefabs/Rootless.bytes", "TextAsset", empty);
    import.Emit("Assets/Bundles/Prefabs/Truncated.bytes", "TextAsset", empty.substr(0, empty.size() - 1));
}
// The fixture writes an empty .broken file to set this off; the content of that file is not looked
// at.
RR_REGISTER_IMPORTER({.name = "broken", .folder = "templates/", .suffix = ".broken", .run = ImportBrokenWorlds});

class BuiltWorld : public testing::Test {
protected:
    BuiltWorld() {
        // The camera hangs 50 above the origin and is turned 90 degrees to look straight down. An
        // orthographic size of 5 is half the height, so the picture covers 10 by 10 units.
        source.Write("builtin/Start.prefab.json", R"({"position": [0, 50, 0], "rotation": [90, 0, 0],
                                                       "Camera": {"isMain": true, "orthographicSize": 5}})");
        source.Write("builtin/Host.scene.json", R"({"SubSceneInfoAuthoring": {"subSceneType": "LevelScene"},
                                                     "SceneSettingsAuthoring": {}})");
        source.Write("art/Atlases/all.atlas.json", R"({"folders": [""]})");
        source.Write("art/red.svg", Square("#f00"));
        source.Write("art/green.svg", Square("#0f0"));
        source.Write("templates/_square.json", R"({"/body": {"SpriteRenderer": "$art/red.png"}})");
        source.Write("templates/Character/Monster.json", R"({"extends": "../_square.json"})");
        source.Write("templates/Ring.prefab.json", R"({"CompanionObjectOnActive": {}})");
        source.Write("templates/worlds.broken", "");
        // The bush takes over the shared square and replaces just the sprite of its body, so green
        // marks the scene and red the template.
        source.Write("scenes/Field.json", R"({"/bush": {"extends": "templates/_square.json", "position": [-3, 0],
                                               "/body": {"SpriteRenderer": "$art/green.png"}}})");
    }

    ~BuiltWorld() override {
        // The node goes first, while the engine still exists. The level data is shared by the
        // whole process and is reset last, so that no flag reaches the next test.
        node_.reset();
        LevelGlobalData::Instance() = {};
    }

    // Brings content from source files to a running engine with its bundles ready. The order
    // matters: the settings name the place the bundles come from and are themselves built content,
    // so they must be written before the build, and the build must be done before the server
    // offers the folder and the engine opens it.
    void Start(bool overHttp = false) {
        source.Write("builtin/Settings/AssetBundle/AssetBundleSettings.json",
                     fmt::format(R"({{"$type": "AssetBundleSettings", "bundlePathList": ["", "{}"]}})",
                                 overHttp ? server.Url() : "{StreamingPath}"));
        ASSERT_THAT(BuildContent({.source = source.Path(), .out = out.Path(), .check = nullptr}).errors, IsEmpty());
        server.ServeFolder(out.Path());

        engine.emplace(
            EngineOptions{.size = {100, 100}, .directories = {.streaming = out.Path(), .persistent = out / "data"}});
        CreateWorldSystems(GetWorld());
        LoadBuiltin<ObjectTemplate>("Start")->Instantiate();
        level = GetWorld().Create(LevelSceneEntity{}, ObstacleCollection{});
        node_.emplace("AssetBundleNode");
        LogicNode::LogicNodeProxy(*node_).Enter();
        // The node does nothing by itself; the engine's logic step drives it from here on, once
        // per step.
        tick_ = engine->logicStep.Subscribe([this] { node_->Tick(); });
        RunUntil([&] { return node_->loadSuccess; });
    }

    // Time advances by a fixed sixtieth of a second, so a number of frames means the same on a
    // slow machine as on a fast one.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->RunFrame(1.0 / 60);
    }

    // Also stops at the first logged error, since a failed load would never fulfil the condition.
    // A caller should therefore check the log before relying on the result. Yielding gives the
    // threads that do the loading a chance to run.
    void RunUntil(const std::function<bool()>& done) {
        while (!done() && log.Errors().empty()) Run(1), std::this_thread::yield();
    }

    World& GetWorld() { return engine->GetWorld(); }
    Entity Request(std::string_view path) { return GetWorld().Create(AssetLoadRequest{path}); }
    // Gives the null entity as long as there is no answer, so the result can be used directly as a
    // condition.
    Entity ResultOf(Entity request) { return GetWorld().ValueOr<AssetLoadResult>(request).asset; }
    Entity SceneRoot() { return GetWorld().Get<LevelSceneEntity>(level).sceneEntity; }

    template <class Body>
    void Send(int32_t id, const Body& body) {
        EventDispatcher::DispatchEvent(id, body, GetWorld());
    }

    // Members are destroyed in reverse order. The engine must go before the folders and the server
    // it reads from, and the log comes first so that it still captures what the others report
    // while they shut down.
    LogCapture log;
    HttpServer server;
    TempDir source;
    TempDir out;
    std::optional<Engine> engine;
    Entity level;

private:
    std::optional<AssetBundleNode> node_;
    // Declared last so that it unsubscribes first; its callback uses the node.
    Subscription tick_;
};

class BuiltWorldFrom : public BuiltWorld, public testing::WithParamInterface<bool> {};
// False reads the bundles from the streaming folder, true fetches them from the local server.
INSTANTIATE_TEST_SUITE_P(FilesAndHttp, BuiltWorldFrom, testing::Bool());

TEST_P(BuiltWorldFrom, ATemplateAndASceneAreDrawn) {
    Start(/*overHttp=*/GetParam());
    LoadHostScene(GetWorld(), "Host");
    // The template and the scene are requested together, and the wait ends when both have arrived.
    const Entity request = Request(kMonster);
    Send(EventIDs::EventLoadScene, LoadSceneRequest{kField});
    RunUntil([&] { return ResultOf(request) && SceneRoot(); });
    ASSERT_THAT(log.Errors(), IsEmpty());

    // The copy is moved 3 units to the right, clear of the middle, where the template itself would
    // show if it were drawn.
    GetWorld().Get<LocalTransform>(GetWorld().Instantiate(ResultOf(request))).position = {3, 0, 0};
    Run(1);
    const Bitmap picture = engine->Screenshot();
    // At 10 pixels a unit, -3 and 3 land 30 pixels either side of the middle at 50, so at 20 and
    // 80.
    EXPECT_EQ(picture.At(20, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(picture.At(50, 50), (Pixel{0, 0, 0, 255})) << "the template itself is hidden";
    EXPECT_EQ(picture.At(80, 50), (Pixel{255, 0, 0, 255}));
    // Proves that each variant really used its own route: requests reached the server exactly when
    // it was meant to be used.
    EXPECT_EQ(server.Requests().empty(), !GetParam());
}

TEST_F(BuiltWorld, ATemplateIsDeserialisedOnceAndThenAnsweredFromTheCache) {
    Start();
    World& world = GetWorld();
    const Entity abandoned = Request(kMonster);
    const Entity first = Request(kMonster);
    Run(1);
    // The request has been taken up but not yet answered, so what follows happens while the load
    // is under way.
    EXPECT_FALSE(world.Has<AssetLoadRequest>(first));
    world.Destroy(abandoned);
    const Entity second = Request(kMonster);
    Run(3);
    EXPECT_EQ(world.Name(ResultOf(first)), "Prefab&Monster");
    EXPECT_EQ(ResultOf(second), ResultOf(first));
    // The requester that was destroyed in the meantime is reported once, and its loss does not
    // keep the other two from their answers.
    EXPECT_THAT(log.Errors(), ElementsAre(std::string("Load request entity is null: ") + kMonster));

    const Entity cached = Request(kMonster);
    for (int frame = 0; frame < 2; ++frame) {
        // From the cache one frame is enough. Taking the answer away gets the same entity again,
        // not a second copy.
        world.Remove<AssetLoadResult>(cached);
        Run(1);
        EXPECT_EQ(ResultOf(cached), ResultOf(first));
    }
}

TEST_F(BuiltWorld, AWorldThatCannotBeReadIsLoggedAndNeverAnswered) {
    Start();
    // The repeated name checks that a failed world is not remembered as loaded: the second request
    // must fail and be logged in the same way.
    for (const std::string name : {"Missing", "Truncated", "Rootless", "Rootless"}) {
        const Entity request = Request("Assets/Bundles/Prefabs/" + name);
        Run(3);
        EXPECT_FALSE(GetWorld().Has<AssetLoadResult>(request));
        EXPECT_THAT(log.Take().back().text, testing::StartsWith("Fail to load Assets/Bundles/Prefabs/" + name + "\n"));

        // A requester that was never answered must still be removable.
        DestroyRequester(GetWorld(), request);
        Run(1);
        EXPECT_FALSE(GetWorld().Exists(request));
    }
}

TEST_F(BuiltWorld, ASceneWaitsForItsPlaceholderAndIsUnloadedWithThePooledInstances) {
    Start();
    World& world = GetWorld();
    Send(EventIDs::EventLoadScene, LoadSceneRequest{kField});
    // Ten frames are more than the load takes below, so it is the missing host scene that holds it
    // back.
    Run(10);
    EXPECT_FALSE(SceneRoot());

    LoadHostScene(world, "Host");
    const size_t withoutScene = world.EntityCount() - 1;  // nor its request
    Run(6);
    EXPECT_EQ(world.Name(SceneRoot()), "Scene:Field");
    EXPECT_EQ(LevelGlobalData::Instance().levelLoadFlag, LevelLoadFlag::Scene);
    EXPECT_TRUE(world.Get<ObstacleCollection>(level).updateObstacleKDTree);

    // The pooled entity belongs to no scene. It is counted too, so the final comparison fails
    // unless the unload destroyed it along with emptying the buffer.
    const Entity pool = world.Create(Buffer<EntityPoolingObject>{{world.Create()}});
    Send(EventIDs::EventUnloadScene, UnloadSceneRequest{SceneRoot()});
    Run(3);
    EXPECT_TRUE(world.Get<Buffer<EntityPoolingObject>>(pool).empty());
    world.Destroy(pool);
    EXPECT_EQ(world.EntityCount(), withoutScene);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(BuiltWorld, AnUnloadTakesOnlyTheSceneItNamesAndDropsTheLoadsOfTheLevelItEnds) {
    Start();
    World& world = GetWorld();
    LoadHostScene(world, "Host");
    const size_t withoutScene = world.EntityCount();
    Send(EventIDs::EventLoadScene, LoadSceneRequest{kField});
    Run(1);
    // A request that names no scene still ends the level, so the load begun one frame earlier must
    // be dropped and leave no entity behind.
    Send(EventIDs::EventUnloadScene, UnloadSceneRequest{});
    Run(10);
    EXPECT_FALSE(SceneRoot());
    EXPECT_EQ(world.EntityCount(), withoutScene);

    Send(EventIDs::EventLoadScene, LoadSceneRequest{kField});
    Run(6);
    const Entity arrived = SceneRoot();
    ASSERT_TRUE(arrived);
    // Once the scene has arrived the same empty request must leave it alone; it takes the scene's
    // own entity to unload it.
    Send(EventIDs::EventUnloadScene, UnloadSceneRequest{});
    Run(3);
    EXPECT_TRUE(world.Exists(arrived));
    Send(EventIDs::EventUnloadScene, UnloadSceneRequest{arrived});
    Run(3);
    EXPECT_EQ(world.EntityCount(), withoutScene);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(BuiltWorld, SceneSettingsFindTheHostSceneAndEachLevelStartsWithFreshOnes) {
    Start();
    World& world = GetWorld();
    const Entity host = LoadHostScene(world, "Host");
    world.Systems().Create<SceneSettingsSystem>();
    Run(1);
    EXPECT_TRUE(world.Singleton<SceneSettings>()->valid);
    EXPECT_EQ(world.Singleton<SceneSettings>()->sceneEntity, world.Get<SceneTag>(host).sceneEntity);

    // Recreating the system stands for the start of another level. The old settings must be gone,
    // leaving exactly one entity with settings, and these are not valid although the host scene
    // was never unloaded.
    world.Systems().Destroy<SceneSettingsSystem>();
    world.Systems().Create<SceneSettingsSystem>();
    Run(1);
    ASSERT_EQ(world.Each<SceneSettings>().Count(), 1);
    EXPECT_FALSE(world.Singleton<SceneSettings>()->valid);
}

TEST_F(BuiltWorld, ARequestGivesOneCompanionThatFollowsHidesAndGoesWithItsEntity) {
    Start();
    World& world = GetWorld();
    const Entity entity = world.Create(CompanionObjectLoadRequest{kRing});
    const Entity shortLived = world.Create(CompanionObjectLoadRequest{kRing});
    AddTransform(world, entity, {.position = {1, 2, 3}, .scale = 5});
    Run(1);
    // Its entity disappears after one frame, and no ring may be left over for it, which the count
    // of root objects checks.
    world.Destroy(shortLived);
    Run(5);
    ASSERT_EQ(engine->GetScene().Roots().size(), 2) << "the camera and one ring";
    const Handle<SceneObject> ring = world.Get<CompanionTransform>(entity).object;
    // Having a transform is not enough: the ring stays at the origin until the entity also has a
    // CompanionObject.
    EXPECT_EQ(ring->WorldPosition(), Vec3(0));

    world.Add<CompanionObject>(entity);
    Run(1);
    EXPECT_EQ(ring->WorldPosition(), Vec3(1, 2, 3));
    // The position is followed but the entity's scale of 5 is not.
    EXPECT_EQ(ring->LocalScale(), Vec3(1));

    std::vector<bool> told;
    ring->Get<CompanionObjectOnActive>()->onSetActive = [&](bool active) { told.push_back(active); };
    // The repeated false changes nothing and must not be announced, so four settings give three
    // calls.
    for (const bool enabled : {false, false, true, false}) {
        world.SetEnabled(entity, enabled);
        Run(1);
        EXPECT_EQ(ring->IsActive(), enabled);
    }
    world.Destroy(entity);
    Run(1);
    // The handle turns false once its object has been destroyed, which happens within a frame of
    // the entity's end.
    EXPECT_FALSE(ring);
    EXPECT_THAT(told, ElementsAre(false, true, false));
}

}  // namespace
}  // namespace rr
