// Props, areas and bunkers as a designer writes them on a node.
#include <algorithm>

#include "assets/authoring/baker.h"
#include "engine/math/geometry.h"
#include "level/scene/bunker_system.h"
#include "level/scene/polygon_area.h"
#include "level/scene/scene_prop.h"
#include "presentation/tweens/tween_system.h"

namespace rr {

// Decides whether a prop's Bake adds ScenePropWaitToHitPlayer; for Static the hit fields and the
// acceleration are read from JSON but not baked.
enum class ScenePropMoveType : int32_t { Static, WaitToHitPlayer };
RR_ENUM(ScenePropMoveType, Static, WaitToHitPlayer)

// On the root of a template in Props/.
struct ScenePropAuthoring {
    int32_t id = 0;
    float delayTime = 0;
    bool autoDuration = true;  // it lasts as long as its tweens, whatever `duration` says
    // Reaches the game as written only when autoDuration is off; otherwise BakePropDurations
    // replaces it.
    float duration = -1;
    ScenePropAwardTriggerTime awardTriggerTime = ScenePropAwardTriggerTime::OnRequest;
    ScenePropMoveType moveType = ScenePropMoveType::Static;
    float hitRange = 0;
    float hitRadius = 0;
    float hitSpeed = 0;
    float acceleration = 0;
    RR_FIELDS(id, delayTime, autoDuration, duration, awardTriggerTime, moveType, hitRange, hitRadius, hitSpeed,
              acceleration)

    void Bake(Baker& baker) const {
        baker.Add(ScenePropInfo{id, duration, awardTriggerTime});
        baker.Add(ScenePropDelay{delayTime});
        if (moveType != ScenePropMoveType::WaitToHitPlayer) return;
        // The radius goes before the range here, the reverse of the fields above; both are floats,
        // so a swap would still compile.
        baker.Add(ScenePropWaitToHitPlayer{hitRadius, hitRange, hitSpeed, acceleration});
    }
};

struct PolygonAreaAuthoring {
    int32_t id = 0;
    std::vector<Vec3> points;  // from the node, whatever its rotation and scale
    CharacterCamp flag = CharacterCamp::Friend;
    RR_FIELDS(id, points, flag)

    void Bake(Baker& baker) const {
        Buffer<PolygonAreaPoint>& vertices = baker.AddBuffer<PolygonAreaPoint>();
        // The bounds start inside out so that the first point sets all four sides; without points
        // they stay that way.
        Vec2 min(kFloatMax), max(-kFloatMax);
        for (const Vec3& point : points) {
            vertices.push_back({ToGround(point)});
            min = glm::min(min, ToGround(point));
            max = glm::max(max, ToGround(point));
        }
        // Packed by axis, not by corner: ground points (0, 0), (4, 1) and (2, 3) give {0, 4, 0,
        // 3}.
        baker.Add(PolygonAreaBounds{{min.x, max.x, min.y, max.y}});
        baker.Add(PolygonAreaID{id});
        baker.Add(PolygonAreaFlag{flag});
        baker.Add<PolygonAreaVisitFlag>();
        baker.AddBuffer<PolygonAreaCharacter>();
    }
};

struct BunkerAuthoring {
    float radius = 0;
    RR_FIELDS(radius)

    void Bake(Baker& baker) const {
        baker.Add(BunkerRadius{radius});
        // Only the radius is authored; the occupied state starts at its default.
        baker.Add<BunkerOccupied>();
    }
};

namespace {

template <class... Tweens>
float LatestEnd(const World& world, Entity entity) {
    // A missing tween counts as ending at 0. A position tween with delay 0.5 and duration 1 beside
    // an alpha tween with delay 0 and duration 2 gives 2.
    const auto endOf = [](const TweenTiming* tween) { return tween ? tween->delayTime + tween->duration : 0; };
    return std::max({endOf(world.Find<Tweens>(entity))...});
}

// A step of its own, because the tweens below a prop are baked after it.
void BakePropDurations(Baker& root) {
    World& world = root.Entities();
    for (const AuthoredNode* node : root.Node().Hierarchy()) {
        const auto* prop = node->Get<ScenePropAuthoring>();
        if (!prop || !prop->autoDuration) continue;

        // A prop without tweens thus lasts 0, not the -1 that `duration` defaults to. The prop's
        // own delayTime is not counted in.
        float duration = 0;
        for (const AuthoredNode* part : node->Hierarchy()) {
            duration = std::max(
                duration,
                LatestEnd<PositionTweenComponent, RotationTweenComponent, AlphaTweenComponent>(world, part->entity));
        }
        // Overwrites what ScenePropAuthoring::Bake stored, so that Bake must have added
        // ScenePropInfo to this entity first.
        world.Get<ScenePropInfo>(node->entity).duration = duration;
    }
}

}  // namespace

RR_REGISTER_AUTHORING(ScenePropAuthoring, PolygonAreaAuthoring, BunkerAuthoring);
RR_REGISTER_BAKING_STEP("prop durations", BakePropDurations);

}  // namespace rr
