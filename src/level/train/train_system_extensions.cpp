/*
 * Puts new carriages into the train's list and onto its track. AddTrainNode makes the carriage,
 * inserts it, renumbers the list, then asks for a chassis and sets the first pose. The order of
 * the list is what counts, and TrainNodeIndex is a copy of it that goes stale when the list
 * changes. Chassis and passenger are only asked for here, by a load request and a spawn event.
 */
#include "level/train/train_system_extensions.h"

#include "app/constants/global_constant.h"
#include "app/messages/event_dispatcher.h"
#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/log.h"
#include "engine/math/rotation.h"
#include "level/train/track_geometry.h"
#include "tables/rows/unit_rows.h"

namespace rr::TrainSystemExtensions {
namespace {

// A track with fewer points counts as none: TryUpdateTrainNodePosition answers false, and
// AddTrainNode then adds no speed.
constexpr size_t kMinTrackPoints = 3;

// It starts with the place it was asked for; a carriage that finds its train is then numbered by its real place.
Entity CreateCarriage(World& world, int32_t index) {
    const Entity carriage = world.Create(TrainNodeIndex{index}, TrainNodeCurT{}, TrainNodeTargetT{}, TrainPassenger{},
                                         TrainNodeChassis{}, TrainNodeChassisPrefab{}, TrainNodeMatchTarget{},
                                         TrainNodeMatchTime{}, TrainNodeSpeedPct{}, SpaceLocation{}, ForceDead{});
    AddTransform(world, carriage);
    world.SetComponentEnabled<TrainNodeMatchTarget>(carriage, false);
    world.SetComponentEnabled<ForceDead>(carriage, false);
    world.SetName(carriage, "TrainNode");
    return carriage;
}

bool RequestChassis(World& world, Entity carriage, int32_t quality) {
    // Level 2 gives the key TrainChassis02, whose value is the prefab's name.
    const std::string key = fmt::format("TrainChassis0{}", quality);
    const std::optional<FixedText64> name = GlobalConstant::GetString(key);
    if (!name) {
        LogError("[TrainSystem.AddTrainNode] The key is invalid: {}", key);
        return false;
    }
    const std::string path = fmt::format("Assets/Bundles/Prefabs/Character/{}", std::string_view(*name));
    // The request is an entity of its own that names the carriage it is for. True therefore means
    // that a chassis was asked for, not that it is seated.
    world.Create(AssetLoadRequest{FixedText128(path)}, ChassisSpawner{carriage});
    return true;
}

}  // namespace

int32_t ChassisLevel(const ExcelLevelSpawnLv& unit) { return unit.quality; }

Entity AddTrainNode(World& world, int32_t quality, int32_t speedPct, int32_t index) {
    // Made before the train is looked for, and left behind when there is none.
    const Entity carriage = CreateCarriage(world, index);
    Buffer<TrainNode>* carriages = TryGetTrainNodes(world);
    if (!carriages) return {};

    const auto count = static_cast<int32_t>(carriages->size());
    // With 4 carriages, -1 and 9 both give place 4, the end. Place 1 pushes the old 1 to 3 back to
    // 2 to 4, which is why the whole list is renumbered.
    const int32_t place = index < 0 ? count : std::min(index, count);
    carriages->Insert(place, {carriage});
    RenumberTrainNodes(world);

    // The order matters: without a chassis key the carriage is not placed, and unless both steps
    // succeed it brings no speed. It stays in the list and is returned all the same.
    if (RequestChassis(world, carriage, quality) &&
        TryUpdateTrainNodePosition(world, carriage, place, world.Get<LocalTransform>(carriage))) {
        world.Singleton<TrainSpeedPct>()->speedPct += speedPct;
        world.Set(carriage, TrainNodeSpeedPct{speedPct});
    }
    return carriage;
}

void RequestPassenger(World& world, const ExcelLevelSpawnLv& unit, Entity trainNode, Entity callback) {
    const auto* pose = world.Find<LocalTransform>(trainNode);
    if (!pose) return;

    // The pose is read now, so the marker holds the place the carriage has at the time of the
    // request.
    const SpawnMonsterRequest request{.id = unit.id,
                                      .count = 1,
                                      .camp = CharacterCamp::Friend,
                                      .trainNode = trainNode,
                                      .rotFollowTrainNode = unit.followTrainNode > 0,
                                      .callback = callback,
                                      .markerSpawner = {.position = pose->position, .rotation = pose->rotation}};
    EventDispatcher::DispatchEvent(EventIDs::EventSpawnEnemy, request, world);
}

bool TryUpdateTrainNodePosition(World& world, Entity trainNode, int32_t index, LocalTransform& refTransform) {
    const auto* track = world.Singleton<Buffer<TrainTrackNode>>();
    const auto* spacing = world.Singleton<TrainTrackNodeTDiff>();
    const auto* head = world.Singleton<TrainCurT>();
    if (!track || !spacing || !head || track->size() < kMinTrackPoints) return false;

    const float t = SlotT(head->t, spacing->tDiff, index);
    // Written even if no pose can be found below, so true promises a new TrainNodeCurT but not a
    // changed `refTransform`.
    world.Set(trainNode, TrainNodeCurT{t});

    const std::optional<TrackPoint> point = PointOnTrack(track->Items(), t, AtCorner::Leaving);
    // A direction without a horizontal part gives no heading to look along, so the old pose is
    // kept whole.
    if (point && ToGround(point->direction) != Vec2(0)) {
        refTransform.position = point->position;
        refTransform.rotation = LookRotation(FlattenY(point->direction));
    }
    return true;
}

void DestroyTrainChassis(World& world, Entity trainNode) {
    // Read both while the carriage still has its components: the pool is told the prefab as well
    // as the chassis.
    const Entity chassis = world.ValueOr<TrainNodeChassis>(trainNode).chassis;
    const Entity prefab = world.ValueOr<TrainNodeChassisPrefab>(trainNode).prefab;

    // A carriage that goes before its chassis was seated has no pool to give it back to, and the pool says so.
    EntityPool(world).Despawn(prefab, chassis);
}

Buffer<TrainNode>* TryGetTrainNodes(World& world) { return world.Singleton<Buffer<TrainNode>>(); }

void RenumberTrainNodes(World& world) {
    const Buffer<TrainNode>* carriages = TryGetTrainNodes(world);
    if (!carriages) return;

    int32_t place = 0;
    for (const TrainNode& carriage : *carriages) world.Set(carriage.entity, TrainNodeIndex{place++});
}

}  // namespace rr::TrainSystemExtensions
