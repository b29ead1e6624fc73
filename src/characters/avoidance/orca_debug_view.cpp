/*
 * Draws the crowd through scene objects. ORCADebugSystem copies each agent and its transform into
 * a marker that ORCADebugManager keeps by agent id, and the marker draws from those copies in its
 * own update, so it never reads the ECS itself. Walls need no copies: one child object of the
 * manager reads them straight from the NeighborsEdge singleton.
 */
#include "characters/avoidance/orca_debug_view.h"

#include "characters/avoidance/obstacle_edge.h"
#include "engine/canvas/widgets/text.h"
#include "engine/host/engine.h"
#include "engine/math/geometry.h"

namespace rr {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr int kCircleSegments = 16;

void DrawLine(Vec2 from, Vec2 to, Color color) {
    if (Engine* engine = Engine::Current()) engine->DrawDebugLine(FromGround(from), FromGround(to), color);
}

}  // namespace

RR_REGISTER_PART(ORCAAgentMarker);
RR_REGISTER_PART(ORCAObstacleDebug);
RR_REGISTER_PART(ORCADebugManager);

void ORCAAgentMarker::OnUpdate() {
    Object().SetWorldPosition(localTransform.position);
    Object().SetWorldRotation(localTransform.rotation);

    const Vec2 center = ToGround(localTransform.position);
    DrawLine(center, center + agent.velocity, kRed);
    DrawLine(center, center + agent.prefVelocity, kBlue);
    // Sixteen chords make the circle, 22.5 degrees apart; corner 16 is a full turn and closes it
    // onto corner 0.
    const auto rim = [&](int corner) {
        return center + Rotate({agent.radius, 0}, kTwoPi * static_cast<float>(corner) / kCircleSegments);
    };
    for (int corner = 0; corner < kCircleSegments; ++corner) DrawLine(rim(corner), rim(corner + 1), kGreen);
}

void ORCAObstacleDebug::OnUpdate() {
    const auto* walls = World::Default() ? World::Default()->Singleton<NeighborsEdge>() : nullptr;
    if (!walls) return;
    for (const ObstacleEdge& edge : walls->neighborsEdge) DrawLine(edge.Start(), edge.End(), kYellow);
}

ORCAAgentMarker& ORCADebugManager::MarkerOf(int32_t agentID) {
    Handle<ORCAAgentMarker>& marker = markers_[agentID];
    if (marker) return *marker;

    SceneObject& object = templateObj->Clone(&Object());
    // The template itself may be inactive, so the clone is switched on.
    object.SetActive(true);
    if (Text* label = object.GetInChildren<Text>()) label->text = std::to_string(agentID);
    marker = object.GetOrAdd<ORCAAgentMarker>();
    return *marker;
}

void ORCADebugManager::OnUpdate() {
    if (enable && !obstacleDebug_)
        obstacleDebug_ = SceneObject::Create("ObstacleDebug", &Object()).Add<ORCAObstacleDebug>();
}

void ORCADebugManager::OnDestroy() {
    // A manager created later has already put itself in `instance_`, and the end of an older one
    // must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

void ORCADebugSystem::OnUpdate(Frame& frame) {
    ORCADebugManager* manager = ORCADebugManager::Instance();
    if (!manager || !manager->enable) return;

    // MarkerOf may clone scene objects and insert into the map, so this loop must stay on one
    // thread.
    frame.Each<const ORCAAgent, const LocalTransform>().Run(
        [&](const ORCAAgent& agent, const LocalTransform& transform) {
            ORCAAgentMarker& marker = manager->MarkerOf(agent.id);
            marker.agent = agent;
            marker.localTransform = transform;
        });
}

}  // namespace rr
