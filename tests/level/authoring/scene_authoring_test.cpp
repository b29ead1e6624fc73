/*
 * Bakes small JSON entity templates into a fresh world and checks the components, pictures and
 * error messages that come out. `Baked` does all the work in its constructor, from parsing through
 * expanding to baking, and the tests then read its world and errors. No system is run, so whatever
 * is found there was written by baking alone. The track tests share a builder for their JSON, to
 * which the art for the rails can be added.
 */
#include <gmock/gmock.h>

#include "assets/authoring/baking.h"
#include "engine/ecs/ecs.h"
#include "engine/math/rotation.h"
#include "engine/render/renderers.h"
#include "level/authoring/hex_lattice.h"
#include "level/scene/level_path.h"
#include "level/scene/marker_spawner_node.h"
#include "level/train/track.h"
#include "level/train/train.h"

namespace rr {
namespace {

using namespace testing;

// Every picture is one unit square.
struct Baked {
    explicit Baked(const std::string& json) {
        // Answers any path with a new sprite, so the tests need no picture files and can use
        // single letters as paths.
        const AssetResolver sprites = [](const std::string&) {
            auto sprite = std::make_shared<Sprite>();
            sprite->size = Vec2(100);
            sprite->rect = {Vec2(0), sprite->size};
            return sprite;
        };
        const Json root = ExpandEntityTemplate(Json::Parse(json), {}).root;
        for (const BakeError& error : BakeEntities(root, {"Field", WorldKind::Scene, sprites}, world)) {
            errors.push_back(error.message);
        }
    }

    // Takes only pictures whose flipX equals `mirrored`, so with the default a flipped bend is not
    // counted. The poses come in the order in which the world visits its entities.
    std::vector<LocalToWorld> Pictures(std::string_view path, bool mirrored = false) {
        std::vector<LocalToWorld> poses;
        world.Each<const SpriteRenderer, const LocalToWorld>().Run(
            [&](const SpriteRenderer& picture, const LocalToWorld& pose) {
                if (picture.sprite.Path() == path && picture.flipX == mirrored) poses.push_back(pose);
            });
        return poses;
    }

    World world;
    std::vector<std::string> errors;
};

// `fields` goes inside the TrainTrackAuthoring object and `more` after it, so `more` must begin
// with a comma, as kArt does.
std::string Track(std::string_view fields, std::string_view more = "") {
    return fmt::format(R"({{"TrainTrackAuthoring": {{{}}} {}}})", fields, more);
}

constexpr const char* kArt = R"(, "TrackArtAuthoring": {"cell": "c", "straight": "s", "bend": "b", "lawn": "l"})";

TEST(TrackAuthoring, ListsTheCentresFromTheHeadCellRoundToItAgain) {
    // With six cells these three indices mean the same one: 8 - 6 and -4 + 6 are both 2. The head
    // index therefore wraps in both directions.
    for (const int head : {2, 8, -4}) {
        Baked baked(Track(fmt::format(
            R"("hexLength": 2, "headCellIndex": {}, "hexCells": [[0,1], [1,-1], [1,-2], [0,-1], [-1,0], [-1,1]])",
            head)));
        ASSERT_THAT(baked.errors, IsEmpty());

        const auto& points = *baked.world.Singleton<Buffer<TrainTrackNode>>();
        // Six cells and the head once more, which closes the loop.
        ASSERT_EQ(points.size(), 7u);
        // Cell [1,-2] is entry 2 counted from zero and comes first. Its x is one column step, 1.5
        // * 2 = 3.
        EXPECT_EQ(points[0].position, Vec3(3, 0, -kSqrt3));
        EXPECT_EQ(points[2].position, Vec3(-3, 0, -kSqrt3)) << "a negative column is odd too";
        // t is the share of the loop behind a point: three of six equal steps make 0.5.
        EXPECT_EQ(points[3].t, 0.5f);
        EXPECT_EQ(points[6].position, points[0].position);
        EXPECT_EQ(points[6].t, 1);
        // Neighbouring centres lie 2 * sqrt(3) apart at this hexLength, and there are six steps.
        EXPECT_FLOAT_EQ(baked.world.Singleton<TrainTrackLength>()->length, 12 * kSqrt3);
        EXPECT_FLOAT_EQ(baked.world.Singleton<TrainTrackNodeTDiff>()->tDiff, 1.0f / 6);
    }
}

TEST(TrackAuthoring, RefusesLoopsThatNoTrainCouldRun) {
    // A route goes on from the last of hexCells, and its end must touch the first cell: N N ends
    // two cells away, hence the gap. N SE does close, as a triangle, but turns by 120 degrees at
    // each cell, so that case fails on its rails.
    const std::pair<std::string, std::string> cases[] = {
        {Track(R"("hexCells": [[0,0]], "route": "N SE")"), "hexLength must be above 0"},
        {Track(R"("hexLength": 1, "hexCells": [[0,0]], "route": "N N")"), "gap between [0, 2] and [0, 0]"},
        {Track(R"("hexLength": 1, "hexCells": [[0,0]], "route": "N E")"), "\"E\" is none of"},
        {Track(R"("hexLength": 1, "hexCells": [[0,0]], "route": "N SE")", kArt), "no rail turns as sharply"},
    };
    for (const auto& [json, error] : cases) EXPECT_THAT(Baked(json).errors, Contains(HasSubstr(error)));

    // A refused track must leave no length in the world. Two cells, a way there and straight back,
    // are refused as well.
    EXPECT_FALSE(Baked(cases[0].first).world.Singleton<TrainTrackLength>());
    EXPECT_FALSE(Baked(Track(R"("hexLength": 1, "hexCells": [[0,0], [0,1]])")).world.Singleton<TrainTrackLength>());
}

TEST(TrackAuthoring, LaysRailsThatFollowTheLoopAndALawnInsideIt) {
    // The eight steps lead back to [0,0], which is not listed twice, so there are eight cells. The
    // heading stays the same in two of them, N to N and S to S, and turns in the other six. The
    // loop encloses two cells, one lawn picture for each.
    Baked baked(Track(R"("hexLength": 0.7, "hexCells": [[0,0]], "route": "N N NE SE S S SW NW")", kArt));
    ASSERT_THAT(baked.errors, IsEmpty());
    EXPECT_THAT(baked.Pictures("b"), SizeIs(6));
    EXPECT_THAT(baked.Pictures("l"), SizeIs(2));
    const auto straights = baked.Pictures("s");
    ASSERT_THAT(straights, SizeIs(2));
    // The second straight lies on the way back south, so it must be turned round although the rail
    // looks alike from both ends.
    EXPECT_NEAR(straights[1].Forward().z, -1, 1e-5f);

    // This route stops one cell short of its start and the closing step NE is implied, which makes
    // six cells that all turn left. They use the same bend picture, mirrored.
    Baked anticlockwise(Track(R"("hexLength": 0.7, "hexCells": [[0,0]], "route": "N NW SW S SE")", kArt));
    EXPECT_THAT(anticlockwise.Pictures("b", true), SizeIs(6));
}

TEST(SceneryAuthoring, StrewnPicturesKeepOffTrailsTheClearingAndEachOther) {
    Baked baked(R"({"position": [0, 5],
        "/trail": {"TrailAuthoring": {"points": [[-10, 4], [10, 4]]}},
        "/woods": {"ScatterAuthoring": {"sprites": ["t"], "count": 60, "area": [20, 20], "clearing": [3, 3]}}})");
    const auto trees = baked.Pictures("t");
    // All 60 must find a place, so none may be dropped quietly for want of room.
    ASSERT_THAT(trees, SizeIs(60));
    for (const LocalToWorld& tree : trees) {
        // The root stands at [0, 5]. Taking that off gives the coordinates in which the trail and
        // the clearing were written.
        const Vec2 place = ToGround(tree.Position()) - Vec2(0, 5);
        EXPECT_GE(glm::length(place), 3);
        EXPECT_GT(std::abs(place.y - 4), 1.2f);
        const auto touches = [&](const LocalToWorld& other) {
            return GroundDistance(tree.Position(), other.Position()) < 1;
        };
        // Each tree touches itself at distance 0, so a count of 1 means that no other tree is
        // nearer than one unit.
        EXPECT_EQ(std::ranges::count_if(trees, touches), 1);
    }
}

TEST(MarkerAuthoring, GathersMarkersWithTheirWorldPosesAndPathsInOrder) {
    Baked baked(R"({"/markers": {"position": [1, 2], "MarkerSpawnerManager": {},
        "/bare": {"MarkerSpawner": {"ID": 1}},
        "/group": {}, "/group/ring": {"position": [3, 0], "rotation": 90, "MarkerSpawner": {"ID": 7, "spawnType": "EdgeRandom"},
                        "MarkerShape": {"shapeType": "Ellipse", "vecData": [4, 2]}}},
        "LevelPathPointAuthoring": {"pathID": 3, "levelPathPoints": [{"radius": 1}, {"position": [5, 0, 6]}]}})");
    // The marker without a shape is reported and left out, and the other one is baked all the
    // same.
    EXPECT_THAT(baked.errors, ElementsAre("Fail to get MarkerShape with MakerSpawner bare"));

    const auto& markers = *baked.world.Singleton<Buffer<MarkerSpawnerNode>>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].id, 7);
    // The parent's [1, 2] on the ground plus the child's own [3, 0] gives x 4 and z 2.
    EXPECT_EQ(markers[0].position, Vec3(4, 0, 2));
    EXPECT_NEAR(YawOf(markers[0].rotation), 90, 1e-3f);
    // Two numbers were authored, and the remaining two components are 0.
    EXPECT_EQ(markers[0].vecData, Vec4(4, 2, 0, 0));

    const Entity path = baked.world.SingletonEntity<LevelPathID>();
    EXPECT_EQ(baked.world.Get<Buffer<LevelPathPoint>>(path).back().position, Vec3(5, 0, 6));
}

TEST(ChassisAuthoring, ListsOnlyActiveRenderers) {
    Baked baked(
        R"({"TrainNodeAuthoring": {}, "/empty": {}, "/body": {"SpriteRenderer": "a", "/lamp": {"SpriteRenderer": "b"}},
                    "/spare": {"active": false, "SpriteRenderer": "c"}})");
    // The lamp counts though it hangs below the body, while the inactive spare does not.
    EXPECT_EQ(baked.world.Singleton<Buffer<TrainNodeRenderer>>()->size(), 2u);
}

}  // namespace
}  // namespace rr
