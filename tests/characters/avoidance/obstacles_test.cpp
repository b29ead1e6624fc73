/*
 * Follows walls from their authored shapes to their effect. Shapes bake to vertices, the obstacle
 * system turns these into whole edges for hard collision and into a tree of cut edges for
 * avoidance, and ObstacleUtility bends a move that would cross an edge. The last two tests run the
 * real game, for its layer table and for the debug view.
 */
#include <gmock/gmock.h>

#include "characters/avoidance/obstacle_utility.h"
#include "characters/avoidance/orca_debug_view.h"
#include "crowd.h"
#include "engine/scene/object_template.h"
#include "support/authored_entities.h"
#include "support/battle.h"

namespace rr {
namespace {

using enum ORCAAgentFlag;

TEST(Obstacles, ShapesBakeToCounterClockwiseOutlinesInTheWorld) {
    struct Case {
        const char* json;
        std::vector<Vec2> outline;
    };
    // The circle starts at its top. The polygon's points are clockwise as listed and are turned
    // round by "revers"; its outline is moved by the position but not rotated, as (0, 0) comes out
    // at (0, 1) and (1, 0) at (1, 1).
    const Case cases[] = {
        {R"({"position": [5, 0], "CircleObstacle": {"radius": 2, "vertexCount": 4}})",
         {{5, 2}, {3, 0}, {5, -2}, {7, 0}}},
        {R"({"rotation": 90, "RectObstacle": {"width": 2, "height": 4}})", {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}},
        {R"({"position": [0, 1], "rotation": 90, "PolygonObstacle": {"points": [[0, 0, 1], [1, 0, 0], [0, 0, 0]], "revers": true}})",
         {{0, 1}, {1, 1}, {0, 2}}},
    };
    for (const Case& test : cases) {
        World world;
        const Buffer<ObstacleVertex>& baked = world.Get<Buffer<ObstacleVertex>>(LoadAuthored(world, test.json));
        ASSERT_EQ(baked.size(), test.outline.size());
        for (size_t i = 0; i < baked.size(); ++i) {
            EXPECT_LT(glm::distance(baked[i].position, test.outline[i]), 1e-5f) << test.json << " vertex " << i;
            EXPECT_EQ(baked[i].flag, Layer3);
        }
    }
}

TEST(Obstacles, TheTreeCutsEdgesButHardCollisionKeepsThemWhole) {
    Crowd crowd;
    crowd.Run(1);  // with no wall yet, the request stays open
    crowd.AddWall({{-2, 0}, {2, 0}}, Layer3);
    crowd.AddWall({{0, -2}, {0, 2}}, Layer5);
    crowd.AddWall({{9, 9}});
    crowd.Run(1);

    const ObstacleCollection& walls = *crowd.world.Singleton<ObstacleCollection>();
    // Each fence gives one edge each way, hence four, and the single point gives none. The tree
    // splits edges where the fences cross, which makes two more.
    EXPECT_EQ(crowd.world.Singleton<NeighborsEdge>()->neighborsEdge.size(), 4u);
    ASSERT_EQ(walls.obstacles.size(), 6u);
    EXPECT_EQ(walls.obstacles.back().flag, Layer5);

    std::vector<ObstacleNeighbor> seen;
    // The range just covers the lower fence, 1.5 away; the upright one is 0.25 away and comes
    // first. Of each pair, the edge that has the point on its right is seen.
    walls.FindNeighbors({0.25f, 1.5f}, 1.51f * 1.51f, seen);
    ASSERT_EQ(seen.size(), 2u) << "only the side of each fence that faces the point";
    EXPECT_EQ(seen[0].obstacle->direction, Vec2(0, 1));
    EXPECT_EQ(seen[1].obstacle->direction, Vec2(-1, 0));
}

TEST(Obstacles, AMoveThroughAWallSlidesAlongIt) {
    ORCAFlagLut layers;
    layers.Add(Layer3, Layer2);
    // A fence, as a wall of two points bakes: one edge each way.
    const std::vector<ObstacleEdge> edges = {{{1, -5, 1, 5}, Layer3}, {{1, 5, 1, -5}, Layer3}, {{-5, 3, 5, 3}, Layer9}};
    // A step is at most 2 * 0.25 = 0.5 long. The height 7 tells the outcomes apart: a free move
    // returns its target untouched, while a slide starts from the old position at height 0.
    const auto collide = [&](Vec2 from, Vec3 to, ORCAAgentFlag layer = Layer2) {
        return ObstacleUtility::CollideObstacles(edges, layer, layers, FromGround(from), to, 2, 0.25f);
    };

    EXPECT_EQ(collide({0, 0}, {2, 7, 1}), Vec3(0, 0, 0.5f));
    EXPECT_EQ(collide({0, 0}, {2, 7, -1}), Vec3(0, 0, -0.5f));
    EXPECT_EQ(collide({0, 0}, {2, 7, 0}), Vec3(0, 0, 0.5f)) << "head on goes the wall's own way";
    EXPECT_EQ(collide({0, 0}, {1, 7, 0}), Vec3(1, 7, 0)) << "ending on the wall is no crossing";
    EXPECT_EQ(collide({0, 0}, {2, 7, 0}, Layer1), Vec3(2, 7, 0));
    // The slide would end at 2.75 + 0.5 = 3.25, beyond the Layer9 fence at 3. That layer is not in
    // the table, yet the walker stays where it is.
    EXPECT_EQ(collide({0, 2.75f}, {2, 7, 2.9f}), Vec3(0, 0, 2.75f)) << "a wall of any layer refuses the slide";

    const auto lookAhead = [&](auto collideToward, float z) {
        return collideToward(edges, Layer2, layers, {0, 0, z}, {2, 0, z}, 2, 0.25f);
    };
    // The fence ends at 5. A path 0.0625 past the end still counts as a hit, one 0.2 past it does
    // not. The number is exact in binary, so the results can be compared for equality.
    constexpr float kJustPastItsEnd = 5.0625f;
    EXPECT_EQ(lookAhead(ObstacleUtility::CollideObstaclesToGreaterZ, kJustPastItsEnd), Vec3(0, 0, 5.5625f));
    EXPECT_EQ(lookAhead(ObstacleUtility::CollideObstaclesToLessZ, kJustPastItsEnd), Vec3(0, 0, 4.5625f));
    EXPECT_FALSE(lookAhead(ObstacleUtility::CollideObstaclesToLessZ, 5.2f));

    const std::vector<ObstacleEdge> outline = {edges[0]};  // the inside lies to the left, at lower x
    for (const auto collideToward :
         {ObstacleUtility::CollideObstaclesToGreaterZ, ObstacleUtility::CollideObstaclesToLessZ}) {
        // A closed outline has only one edge on each side, so it lets a walker out but not in. A
        // fence has an edge each way and stops both.
        EXPECT_FALSE(collideToward(outline, Layer2, layers, {0, 0, 0}, {2, 0, 0}, 2, 0.25f)) << "on the way out";
        EXPECT_TRUE(collideToward(outline, Layer2, layers, {2, 0, 0}, {0, 0, 0}, 2, 0.25f)) << "on the way in";
    }
}

TEST(Obstacles, TheGamesWallsAndWalkersNameEachOther) {
    TestGame game;
    game.RunFrames(3);
    const ORCAFlagLut* layers = World::Default()->Singleton<ORCAFlagLut>();
    ASSERT_TRUE(layers);
    for (const ORCAAgentFlag walker : {Layer1, Layer2}) {
        for (const ORCAAgentFlag wall : {Layer1, Layer3}) {
            // The table has a direction, so each pair is asked both ways round.
            EXPECT_TRUE(layers->IsCollision(walker, wall) && layers->IsCollision(wall, walker));
        }
    }
}

TEST(Obstacles, TheDebugViewKeepsAMarkerOnEachAgentOfARealLevel) {
    Battle battle;
    const Entity slime = battle.Spawn(1001, {7, 2});
    const SceneObject& view =
        ObjectTemplate::Decode(R"({"ORCADebugManager": {}, "/templateObj": {"active": false}})")->Instantiate();
    battle.RunFrames(3);

    const auto* marker = view.GetInChildren<ORCAAgentMarker>();
    ASSERT_TRUE(marker);
    EXPECT_LT(glm::distance(marker->Object().WorldPosition(), battle.Position(slime)), 0.1f);
    // One agent after several frames still has one marker, so markers are kept and moved, not
    // added anew every frame.
    EXPECT_EQ(view.Children().size(), 3u) << "the template, the walls and one marker";
}

}  // namespace
}  // namespace rr
