/*
 * Prepares the default world for one level and clears it again. Initialize places the camera and
 * the walls, fills LevelGlobalData, creates the system that carries the singletons and then the
 * per-level systems, and only after that dispatches the scene request and the begin message.
 * Uninitialize ends with the singleton system, whose OnDestroy disposes the global data.
 */
#include "level/level_system.h"

#include "app/constants/global_constant.h"
#include "app/messages/event_dispatcher.h"
#include "assets/scenes/scene_components.h"
#include "characters/avoidance/obstacle_edge.h"
#include "engine/ecs/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "level/events/level_config.h"
#include "level/level_global_data.h"
#include "level/level_messages.h"
#include "level/per_level_systems.h"

namespace rr {
namespace {

constexpr float kWallThickness = 2;

void InitLevelCamera() {
    Camera* camera = Camera::Main();
    const std::optional<float> size = GlobalConstant::GetFloat("MinCameraSize");
    const std::optional<Vec3> position = GlobalConstant::GetFloat3("InitialCameraPos");
    // If the camera or either constant is missing, the camera keeps all its settings; nothing is
    // applied in part.
    if (!camera || !size || !position) return;

    camera->orthographicSize = *size;
    // An orthographic near plane may lie behind the camera, so things up to 200 units behind it
    // are still drawn.
    camera->nearClipPlane = -200;
    camera->farClipPlane = 300;
    camera->Object().SetWorldRotation(Euler({90, 0, 0}));
    camera->Object().SetWorldPosition(*position);
}

// The corners run round the rectangle in order: (0, 0) to (4, 2) gives (0, 0), (4, 0), (4, 2), (0,
// 2).
Entity CreateWall(World& world, Vec2 min, Vec2 max) {
    return world.Create(Buffer<ObstacleVertex>{{min}, {Vec2(max.x, min.y)}, {max}, {Vec2(min.x, max.y)}});
}

void InitBounds(World& world, const LevelConfig& config) {
    // levelExtends is the full size, not half of it: centre (0, 0) with (20, 30) spans (-10, -15)
    // to (10, 15), and the upper wall then fills y 15 to 17, just outside the level.
    const Vec2 min = config.levelCenter - config.levelExtends / 2.0f;
    const Vec2 max = config.levelCenter + config.levelExtends / 2.0f;
    const BoundsEntities bounds{.self = world.Create(),
                                .upBounds = CreateWall(world, {min.x, max.y}, {max.x, max.y + kWallThickness}),
                                .downBounds = CreateWall(world, {min.x, min.y - kWallThickness}, {max.x, min.y}),
                                .leftBounds = CreateWall(world, {min.x - kWallThickness, min.y}, {min.x, max.y}),
                                .rightBounds = CreateWall(world, {max.x, min.y}, {max.x + kWallThickness, max.y}),
                                .boundsMesh = world.Create()};
    AddTransform(world, bounds.boundsMesh);
    world.SetName(bounds.boundsMesh, "SceneBounds");
    world.Add(bounds.self, bounds);
    world.SetName(bounds.self, "BoundsManager");
}

void DestroyBounds(World& world) {
    // Taken as a copy, because the component sits on self, which is destroyed with the others.
    const auto bounds = world.ValueOr<BoundsEntities>(world.SingletonEntity<BoundsEntities>());
    for (const Entity entity :
         {bounds.boundsMesh, bounds.upBounds, bounds.downBounds, bounds.leftBounds, bounds.rightBounds, bounds.self}) {
        world.Destroy(entity);
    }
}

}  // namespace

void LevelSystem::Initialize(const LevelConfig& config, int32_t levelStageID) {
    World* world = World::Default();
    if (!world) return;

    InitLevelCamera();
    InitBounds(*world, config);
    // Assigning a whole new value also resets the fields not named here. It must come before
    // LevelSystem is created, since OnCreate copies levelBounds from it.
    LevelGlobalData::Instance() = {.levelPause = true, .levelBounds = Vec4(config.levelCenter, config.levelExtends)};
    world->Systems().Create<LevelSystem>();
    CreatePerLevelSystems(*world);

    EventDispatcher::DispatchEvent(EventIDs::EventLoadScene, LoadSceneRequest{config.sceneBytesPath}, *world);
    EventDispatcher::DispatchEvent(EventIDs::EventBeginLevel, EventBeginLevel{levelStageID}, *world);
    LevelGlobalData::Instance().SetLoadFlag(LevelLoadFlag::GameMode);
}

void LevelSystem::Uninitialize() {
    World* world = World::Default();
    if (!world) return;

    DestroyBounds(*world);
    DestroyPerLevelSystems(*world);
    // Last, so that the singletons and the global data outlive the systems destroyed above.
    world->Systems().Destroy<LevelSystem>();
}

void LevelSystem::OnCreate(World& world) {
    world.Add<LevelGlobalDataTag>(Self());
    world.Add(Self(), LevelGameResource{.gold = GlobalConstant::GetInt("InitialGold").value_or(0)});
    world.Add<LevelExps>(Self());
    world.Add<LevelPlayerLv>(Self());
    world.Add(Self(), LevelBounds{LevelGlobalData::Instance().levelBounds});
    world.Add<LevelSceneEntity>(Self());
}

void LevelSystem::OnDestroy(World&) { LevelGlobalData::Instance().Dispose(); }

}  // namespace rr
