/*
 * Moves the train once per update and brings along what rides on it. The order carries the data:
 * the speed gives the head's step, the head gives each carriage its slot, carriages slide or chase
 * along t, their t becomes a pose, and the pose is copied to units and chassis. TrainMatchSystem
 * enables the slides and waits for the time that runs down here. Chassis whose load has ended are
 * seated through a command buffer, and only after its playback can they be given their draw order.
 */
#include "level/train/train_system.h"

#include "app/constants/global_constant.h"
#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "engine/core/log.h"
#include "engine/math/integer.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"
#include "level/train/track_geometry.h"
#include "level/train/train_system_extensions.h"

namespace rr {
namespace {

constexpr float kCatchUpLag = 0.3f;  // cell radii: from this far out of its place, a carriage hurries
constexpr float kCatchUpFactor = 5;
// Under every sorted part, so that a chassis seated during a pause lies under its new unit.
constexpr float kUnsortedHeight = -0.1f;

struct Track {
    std::span<const TrainTrackNode> points;
    float length;
    float tDiff;
    float cellRadius;
};

// All four parts or nothing. The length must not be 0, as OnUpdate and ChaseSlot divide by it.
std::optional<Track> FindTrack(const World& world) {
    const auto* points = world.Singleton<Buffer<TrainTrackNode>>();
    const auto* length = world.Singleton<TrainTrackLength>();
    const auto* spacing = world.Singleton<TrainTrackNodeTDiff>();
    const auto* cell = world.Singleton<TrainTrackNodeRadius>();
    if (!points || !length || !spacing || !cell) return std::nullopt;
    return Track{points->Items(), length->length, spacing->tDiff, cell->radius};
}

// Mends one lap, so a step must be shorter than the loop: 0.98 plus 0.05 becomes 0.03. The upper
// test comes second because a tiny negative t plus 1 can round to 1.
void AdvanceHead(TrainCurT& head, float tStep) {
    head.t += tStep;
    if (head.t < 0) head.t += 1;
    if (head.t >= 1) head.t -= 1;
}

// Each frame a sliding carriage keeps the share of its distance that it has left of its time.
void SlideOntoTargets(Frame& frame) {
    frame.Each<TrainNodeMatchTarget>().Run([&](TrainNodeMatchTarget& slide) {
        // A target that is gone leaves the last targetT in force.
        if (const auto* target = frame.world.Find<TrainNodeTargetT>(slide.matchTarget)) slide.targetT = target->t;
    });
    frame.Each<TrainNodeCurT, TrainNodeTargetT, TrainNodeMatchTime, const TrainNodeMatchTarget>().Run(
        [&](TrainNodeCurT& now, TrainNodeTargetT& goal, TrainNodeMatchTime& left, const TrainNodeMatchTarget& slide) {
            // Taken before the time is cut, so the first frame does not move the carriage. With a
            // 0.5 s slide, 0.1 s frames and a target at rest, the shares are 1, 0.8 and 0.6, and a
            // gap of 0.1 becomes 0.1, 0.08 and 0.048.
            const float share = slide.matchTime > 0 ? left.time / slide.matchTime : 0;
            left.time = std::max(0.0f, left.time - frame.deltaTime);
            now.t = goal.t = WrapT(Lerp(AcrossSeam(now.t, slide.targetT), now.t, share));
        });
}

// Moves a carriage that is not sliding toward its slot. It works from the train's step rather than
// from what the head really moved, so gaps also close while a pause holds the head.
struct ChaseSlot {
    const Track& track;
    float headT;
    float tStep;

    void operator()(TrainNodeCurT& now, TrainNodeTargetT& goal, const TrainNodeIndex& place) const {
        goal.t = SlotT(headT, track.tDiff, place.index);
        if (std::abs(goal.t - now.t) < kEpsilon) return;

        const float nearGoal = AcrossSeam(now.t, goal.t);
        const float lag = std::abs(nearGoal - now.t);
        // Both sides are fractions of the loop: a radius of 1 on a length of 20 gives a limit of
        // 0.015. From 0.98 to a goal of 0.01 the lag is 0.03, so a tStep of 0.002 becomes a step
        // of 0.01 and the carriage lands on 0.99.
        const bool hurries = lag >= kCatchUpLag * track.cellRadius / track.length;
        const float step = std::abs(tStep) * (hurries ? kCatchUpFactor : 1);
        if (lag <= step) {
            now.t = goal.t;
            return;
        }
        now.t += nearGoal > now.t ? step : -step;
        if (now.t > 1) now.t -= 1;
        if (now.t < 0) now.t += 1;
    }
};

struct PoseOnTrack {
    const Track& track;

    void operator()(LocalTransform& pose, const TrainNodeCurT& now) const {
        const std::optional<TrackPoint> point = PointOnTrack(track.points, now.t, AtCorner::Arriving);
        if (!point) return;

        // A segment with no extent on the ground gives no heading, so the way from the old place
        // to the new one stands in. With neither, the whole pose stays as it was, since
        // LookRotation needs a direction.
        const bool hasHeading = ToGround(point->direction) != Vec2(0);
        const Vec3 heading = hasHeading ? point->direction : FlattenY(point->position - pose.position);
        if (heading == Vec3(0)) return;
        pose.position = point->position;
        pose.rotation = LookRotation(heading);
    }
};

// A chassis from the pool still stands where its last carriage left it, and would be drawn there until a unit rides
// the new carriage.
void SeatChassis(World& world, CommandBuffer& commands, Entity self, Entity carriage, Entity prefab) {
    const Entity chassis = EntityPool(world).Spawn(prefab, commands);
    commands.Set(carriage, TrainNodeChassis{chassis});
    commands.Set(carriage, TrainNodeChassisPrefab{prefab});
    commands.Append(self, TrainChassisCreateInfo{carriage, chassis});

    // PoseOnTrack has already run for this update. The seat is captured by value because the
    // change is applied at playback.
    const LocalTransform& seat = world.ValueOr<LocalTransform>(carriage);
    commands.Modify<LocalTransform>(chassis, [seat](LocalTransform& pose) {
        pose.position = seat.position;
        pose.rotation = seat.rotation;
    });
}

void SeatLoadedChassis(World& world, CommandBuffer& commands, Entity self) {
    world.Each<const ChassisSpawner, const AssetLoadResult>().Run(
        [&](Entity request, const ChassisSpawner& spawner, const AssetLoadResult& loaded) {
            if (world.Exists(spawner.trainNode)) SeatChassis(world, commands, self, spawner.trainNode, loaded.asset);
            commands.Destroy(request);
        });
}

void SortSeatedChassis(World& world, Entity self) {
    auto* seated = world.FindBuffer<TrainChassisCreateInfo>(self);
    if (!seated || seated->empty()) return;
    // Copied and emptied first, so that each entry is handled once and no Add runs while the list
    // is being walked.
    const std::vector<TrainChassisCreateInfo> entries = seated->Items();
    seated->clear();
    for (const auto& [carriage, chassis] : entries) {
        if (const auto* renderers = world.FindBuffer<TrainNodeRenderer>(chassis)) {
            for (const TrainNodeRenderer& part : *renderers) {
                world.Add(part.renderer, Sort2DTag{carriage, Sort2DTag::TrainNodeNormalOffset});
                // Nothing is sorted during a pause, and a chassis from the pool keeps the height of its last place.
                if (auto* pose = world.Find<LocalTransform>(part.renderer)) pose->position.y = kUnsortedHeight;
            }
        }
    }
}

// Height is left out, because the chassis is kept at ground height whatever the carriage's own is.
bool StandsApart(const LocalTransform& a, const LocalTransform& b) {
    return std::abs(a.position.x - b.position.x) >= kEpsilon || std::abs(a.position.z - b.position.z) >= kEpsilon;
}

void CarryPassengers(World& world) {
    world.Each<const LocalTransform, const TrainPassenger, const TrainNodeChassis>().Run(
        [&](const LocalTransform& carriage, const TrainPassenger& seat, const TrainNodeChassis& model) {
            auto* passenger = world.Find<LocalTransform>(seat.passenger);
            const auto* turnsItself = world.Find<EnableSelfRot>(seat.passenger);
            auto* chassis = world.Find<LocalTransform>(model.chassis);
            if (!passenger || !turnsItself || !chassis) return;

            if (StandsApart(*passenger, carriage)) {
                passenger->position = carriage.position;
                if (!turnsItself->value) passenger->rotation = carriage.rotation;
            }
            if (StandsApart(*chassis, carriage)) {
                chassis->position = FlattenY(carriage.position);
                chassis->rotation = carriage.rotation;
            }
        });
}

}  // namespace

void TrainSystem::OnCreate(World& world) {
    // TrainProperties comes with the train made below, so that OnUpdate does not run on a null
    // train_ when the base speed is missing.
    RequireForUpdate<TrainProperties>();

    const std::optional<int> baseSpeed = GlobalConstant::GetInt("TrainBaseSpeed");
    if (!baseSpeed) return LogError("GlobalConstant TrainBaseSpeed is not set");
    if (const auto minSpeed = GlobalConstant::GetInt("TrainMinSpeed")) trainMinSpeed_ = FromThousandths(*minSpeed);

    train_ =
        world.Create(Buffer<TrainNode>{}, TrainBaseSpeed{*baseSpeed}, TrainSpeedPct{}, TrainCurT{}, TrainProperties{});
    world.SetName(train_, "Train");
    world.AddBuffer<TrainChassisCreateInfo>(Self());
}

void TrainSystem::OnUpdate(Frame& frame) {
    const std::optional<Track> track = FindTrack(frame.world);
    if (!track) return;  // the scene is still loading

    UpdateSpeed(frame.world);
    const float tStep = speedValue / track->length * frame.deltaTime;
    TrainCurT& head = frame.world.Get<TrainCurT>(train_);
    if (!LevelGlobalData::Instance().levelPause) AdvanceHead(head, tStep);

    // A pause holds only the head: carriages still merge and close their gaps.
    SlideOntoTargets(frame);
    frame.Each<TrainNodeCurT, TrainNodeTargetT, const TrainNodeIndex>().Without<TrainNodeMatchTarget>().Run(
        ChaseSlot{*track, head.t, tStep});
    frame.Each<LocalTransform, const TrainNodeCurT>().Run(PoseOnTrack{*track});
    CommandBuffer commands(frame.world);
    SeatLoadedChassis(frame.world, commands, Self());
    CarryPassengers(frame.world);
    // SortSeatedChassis reads the entries that SeatChassis appended, and they reach the buffer
    // only with the playback.
    commands.Playback();
    SortSeatedChassis(frame.world, Self());
}

void TrainSystem::UpdateSpeed(World& world) {
    const int32_t baseSpeed = world.Get<TrainBaseSpeed>(train_).baseSpeed;
    const int32_t speedPct = world.Get<TrainSpeedPct>(train_).speedPct;
    // A base of 2000 and a bonus of 250 give 1.25 times 2, so 2.5 units per second, unless the
    // minimum is higher. With no TrainMinSpeed there is no floor, and a bonus below -1000 turns
    // the speed negative.
    speedValue = std::max(trainMinSpeed_, (1 + FromThousandths(speedPct)) * FromThousandths(baseSpeed));
    world.Get<TrainProperties>(train_).properties = {RoundToThousandths(speedValue), baseSpeed, speedPct};
}

void TrainSystem::OnDestroy(World& world) {
    if (const auto* carriages = world.FindBuffer<TrainNode>(train_)) {
        // A chassis that is still loading goes back through the pool as any other, which says that it has none; its
        // request goes below.
        for (const TrainNode& carriage : *carriages) {
            if (world.Has<TrainNodeChassis>(carriage.entity) && world.Has<TrainNodeChassisPrefab>(carriage.entity)) {
                TrainSystemExtensions::DestroyTrainChassis(world, carriage.entity);
            }
            world.Destroy(carriage.entity);
        }
    }
    // Requests are found by their component, as the train keeps no list of them.
    world.Each<>().With<ChassisSpawner>().Run([&](Entity request) { DestroyRequester(world, request); });
    world.Destroy(train_);
}

}  // namespace rr
