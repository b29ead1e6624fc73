/*
 * Finds what lies under a finger by simple shapes: an upright box around each carriage for a
 * camera ray, and flat strips ahead of the head and between neighbours for a ground point. The
 * shared cell radius sizes them all, and without it, or without a train, both searches give
 * nothing.
 */
#include "level/control/train_picking.h"

#include <algorithm>
#include <array>

#include "engine/ecs/ecs.h"
#include "level/scene/geometry_checker.h"
#include "level/train/track_geometry.h"
#include "level/train/train_system_extensions.h"

namespace rr {
namespace {

constexpr float kCarriageHeight = 1;

// On each axis the ray is within the box between two distances, and it hits when the three
// intervals overlap. From height 5 straight down at speed 1, a box from 0 to 1 gives the interval
// 4 to 5.
bool IsRayAABBIntersect(const Ray& ray, Vec3 boxMin, Vec3 boxMax) {
    constexpr float kParallel = 0.0001f;
    float tMin = -kFloatMax, tMax = kFloatMax;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray almost parallel to these faces cannot be divided by its direction; it must already
        // start between them.
        if (std::abs(direction) < kParallel) {
            if (origin < boxMin[axis] || origin > boxMax[axis]) return false;
            continue;
        }
        const float t1 = (boxMin[axis] - origin) / direction;
        const float t2 = (boxMax[axis] - origin) / direction;
        tMin = std::max(tMin, std::min(t1, t2));
        tMax = std::min(tMax, std::max(t1, t2));
    }
    // A negative tMax puts the whole box behind the origin. A negative tMin alone means that the
    // ray starts inside.
    return tMax >= tMin && tMax >= 0;
}

// The rectangle from one point to another that reaches `halfWidth` to each side. Between equal points it is empty.
bool IsInStrip(Vec2 point, Vec2 from, Vec2 to, float halfWidth) {
    const Vec2 along = NormalizeSafe(to - from);
    const Vec2 side = Vec2(along.y, -along.x) * halfWidth;
    // The corners go round the outline in order; swapping two would cross its edges.
    return GeometryChecker::IsPointInPolygon(point, std::array{from + side, from - side, to - side, to + side});
}

// The head of the train and its unit direction; that is zero when nothing tells which way it points.
TrackPoint HeadOf(const World& world, const Buffer<TrainTrackNode>& track, float t, Entity firstCarriage) {
    TrackPoint head = PointOnTrack(track.Items(), t, AtCorner::Arriving).value_or(TrackPoint{});
    const auto* first = world.Find<LocalTransform>(firstCarriage);
    const Vec3 fromFirst = first ? GroundDirection(first->position, head.position) : Vec3(0);
    // Where the track gives no direction, the line from the first carriage to the head stands in.
    head.direction = NormalizeSafe(FlattenY(head.direction), fromFirst);
    return head;
}

}  // namespace

Entity CarriageUnder(World& world, const Ray& ray) {
    const auto* cell = world.Singleton<TrainTrackNodeRadius>();
    if (!cell || !TrainSystemExtensions::TryGetTrainNodes(world)) return kNullEntity;

    const Vec2 reach(cell->radius);
    for (const Entity carriage : world.Each<>().With<TrainPassenger, LocalTransform>().Entities()) {
        const Vec2 center = ToGround(world.Get<LocalTransform>(carriage).position);
        if (IsRayAABBIntersect(ray, FromGround(center - reach), FromGround(center + reach, kCarriageHeight)))
            return carriage;
    }
    return kNullEntity;
}

std::optional<int32_t> TrainPlaceAt(World& world, Vec2 point, Entity dragged) {
    const auto* cell = world.Singleton<TrainTrackNodeRadius>();
    const auto* track = world.Singleton<Buffer<TrainTrackNode>>();
    const auto* headT = world.Singleton<TrainCurT>();
    const auto* carriages = TrainSystemExtensions::TryGetTrainNodes(world);
    if (!cell || !track || !headT || !carriages || carriages->empty()) return std::nullopt;

    const float cellWidth = 2 * cell->radius;
    const TrackPoint head = HeadOf(world, *track, headT->t, carriages->front().entity);
    if (head.direction == Vec3(0)) return std::nullopt;
    // The place in front is one square cell: with a radius of 0.5 it is 1 long and 1 wide.
    if (IsInStrip(point, ToGround(head.position), ToGround(head.position + head.direction * cellWidth), cell->radius))
        return 0;

    for (size_t i = 1; i < carriages->size(); ++i) {
        const Entity ahead = (*carriages)[i - 1].entity;
        const auto* a = world.Find<LocalTransform>(ahead);
        const auto* b = world.Find<LocalTransform>((*carriages)[i].entity);
        // The half-width here is a whole cell, so these strips are twice as wide as the one in
        // front. Where two overlap, the one nearer the head wins.
        if (a && b && IsInStrip(point, ToGround(a->position), ToGround(b->position), cellWidth)) {
            // Between carriages 2 and 3 the place is 3. If carriage 2 is the one held, it is 2, so
            // either neighbour gets its own index back.
            return static_cast<int32_t>(ahead == dragged ? i - 1 : i);
        }
    }
    return std::nullopt;
}

}  // namespace rr
