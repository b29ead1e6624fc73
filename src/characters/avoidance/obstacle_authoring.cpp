// The shapes that a scene can block. Each becomes an outline in world coordinates when the content is built, so moving
// its entity afterwards does not move the wall, and the node's scale plays no part.
#include <algorithm>

#include "assets/authoring/baker.h"
#include "characters/avoidance/obstacle_edge.h"
#include "engine/math/rotation.h"

namespace rr {
namespace {

// The offsets run counter-clockwise as seen from above.
void BakeOutline(Baker& baker, const std::vector<Vec3>& offsets, ORCAAgentFlag flag) {
    if (offsets.size() < 2) return baker.Error("an obstacle needs at least two points");
    if (baker.Entities().FindBuffer<ObstacleVertex>(baker.Self())) return baker.Error("a node holds only one obstacle");

    Buffer<ObstacleVertex>& outline = baker.AddBuffer<ObstacleVertex>();
    for (const Vec3& offset : offsets) outline.push_back({ToGround(baker.Node().WorldPosition() + offset), flag});
}

}  // namespace

struct CircleObstacle {
    ORCAAgentFlag flag = ORCAAgentFlag::Layer3;
    float radius = 0.5f;
    int32_t vertexCount = 6;
    RR_FIELDS(flag, radius, vertexCount)

    void Bake(Baker& baker) const {
        std::vector<Vec3> offsets;
        for (int32_t i = 0; i < vertexCount; ++i) {
            const Quat turn = Yaw(-360.0f * static_cast<float>(i) / static_cast<float>(vertexCount));
            offsets.push_back(Forward(baker.Node().worldRotation * turn) * radius);
        }
        BakeOutline(baker, offsets, flag);
    }
};

// Two points make a fence that blocks from both sides.
struct PolygonObstacle {
    ORCAAgentFlag flag = ORCAAgentFlag::Layer3;
    std::vector<Vec3> points;  // from the node, whatever its rotation
    bool revers = false;       // they are listed clockwise
    RR_FIELDS(flag, points, revers)

    void Bake(Baker& baker) const {
        std::vector<Vec3> offsets = points;
        if (revers) std::ranges::reverse(offsets);
        BakeOutline(baker, offsets, flag);
    }
};

struct RectObstacle {
    ORCAAgentFlag flag = ORCAAgentFlag::Layer3;
    float width = 0;   // along the node's right
    float height = 0;  // along its forward
    RR_FIELDS(flag, width, height)

    void Bake(Baker& baker) const {
        const Vec3 right = Right(baker.Node().worldRotation) * (width / 2);
        const Vec3 front = Forward(baker.Node().worldRotation) * (height / 2);
        BakeOutline(baker, {right - front, right + front, front - right, -front - right}, flag);
    }
};

RR_REGISTER_AUTHORING(CircleObstacle, PolygonObstacle, RectObstacle);

}  // namespace rr
