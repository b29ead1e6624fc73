/*
 * Loads scenes written as JSON into an ECS world and examines the entities that come out: their
 * positions, parents, enabled state and references. Keys that begin with a slash are child nodes;
 * the others are components or properties of the node itself. LoadAuthored returns the root
 * entity, and LinkedNamed finds the rest by node name from that root. Two small authoring
 * components defined here show how one node's baker reads other nodes.
 */
#include <gmock/gmock.h>

#include "assets/authoring/baker.h"
#include "assets/entities/serialize_tool.h"
#include "engine/ecs/transform.h"
#include "support/authored_entities.h"

namespace rr {

// Element of the buffer that the survey bakes. Its entity has to follow when the baked group is
// copied.
struct Landmark {
    Entity entity;
    Vec3 position;
    int id = 0;
    RR_FIELDS(entity, position, id)
};

// Carries data only and has no Bake of its own; SurveyAuthoring reads it from the nodes it visits.
struct LandmarkAuthoring {
    int id = 0;
    RR_FIELDS(id)
};

// In the JSON the area is given by node name, and by the time Bake runs it is an entity that
// NodeOf can look up.
struct SurveyAuthoring {
    Entity area;
    RR_FIELDS(area)

    void Bake(Baker& baker) const {
        // The buffer goes on an extra entity, not on the surveyor's. That entity is copied and
        // destroyed together with the root.
        Buffer<Landmark>& landmarks = baker.AddBuffer<Landmark>(baker.CreateEntity());
        for (const AuthoredNode* node : baker.NodeOf(area)->Hierarchy()) {
            const auto* landmark = node->Get<LandmarkAuthoring>();
            // Nodes without the component, such as the field itself, give null and are skipped.
            if (landmark) landmarks.push_back({node->entity, node->WorldPosition(), landmark->id});
        }
    }
};
RR_REGISTER_AUTHORING(LandmarkAuthoring, SurveyAuthoring);

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Rotations leave small rounding errors, so exact equality would be too strict.
bool Near(Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; }

TEST(Authoring, ABakerReadsOtherNodesAndItsEntitiesFollowTheCopy) {
    World world;
    const Entity root = LoadAuthored(world, R"({
        "/surveyor": {"SurveyAuthoring": {"area": "field"}},
        "/field": {"position": [10, 0], "rotation": 90,
                   "/hill": {"position": [0, 2], "LandmarkAuthoring": {"id": 4}}},
        "/elsewhere": {"LandmarkAuthoring": {"id": 5}}})");
    const Entity copy = world.Instantiate(root);
    // With the original gone, a buffer that still pointed at its entities would fail the
    // comparison below.
    world.Destroy(root);

    const Buffer<Landmark>& landmarks = *world.Singleton<Buffer<Landmark>>();
    // Only "hill" lies under "field"; "elsewhere" has a landmark too but is outside the area.
    ASSERT_EQ(landmarks.size(), 1);
    EXPECT_EQ(landmarks[0].id, 4);
    EXPECT_EQ(landmarks[0].entity, LinkedNamed(world, copy, "hill"));
    // A pair of numbers means x and z. The hill's (0, 0, 2), turned by 90 degrees about y, becomes
    // (2, 0, 0), and the field adds 10.
    EXPECT_TRUE(Near(landmarks[0].position, {12, 0, 0}));
}

TEST(Authoring, ChildrenFollowTheRootWhateverTheirScale) {
    World world;
    const Entity root = LoadAuthored(world, R"({
        "scale": 2,
        "/shadow": {"position": [1, 0], "scale": [1, 0.5]},
        "/hidden": {"active": false, "/inner": {}}})");
    world.Get<LocalTransform>(root).position = {0, 0, 5};
    // World matrices are computed here, so the root's new position shows in its children only
    // after this call.
    UpdateTransforms(world);

    const auto& shadow = world.Get<LocalToWorld>(LinkedNamed(world, root, "shadow"));
    EXPECT_TRUE(Near(shadow.Position(), {2, 0, 5}));
    // The pair [1, 0.5] scales x and z, so the root's 2 gives 2, 2 and 1.
    EXPECT_TRUE(Near(shadow.Scale(), {2, 2, 1}));
    // "inner" is not marked inactive itself; it is disabled because its parent is.
    EXPECT_FALSE(world.IsEnabled(LinkedNamed(world, root, "inner")));
}

TEST(Authoring, NodesBesideSkinMatricesAreListedAsChildrenButDoNotFollow) {
    World world;
    const Entity root = LoadAuthored(world, R"({
        "/skin": {"Buffer<BoneMatrix>": [{"Value": [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]]}],
                  "/bone": {}},
        "/plain": {"/leaf": {}}})");
    const Entity skin = LinkedNamed(world, root, "skin"), bone = LinkedNamed(world, root, "bone");
    const Entity plain = LinkedNamed(world, root, "plain");
    const auto children = [&](Entity entity) {
        std::vector<Entity> listed;
        for (const Child child : world.Get<Buffer<Child>>(entity)) listed.push_back(child.value);
        return listed;
    };
    // Without a Parent neither entity takes part in following, yet both still appear in the child
    // lists below.
    EXPECT_FALSE(world.Has<Parent>(skin) || world.Has<Parent>(bone));
    EXPECT_THAT(children(root), testing::UnorderedElementsAre(skin, plain));
    EXPECT_THAT(children(skin), testing::ElementsAre(bone));
    EXPECT_EQ(world.ValueOr<Parent>(LinkedNamed(world, root, "leaf")).value, plain);
}

TEST(Authoring, AWorldWhoseAuthoredParentsGoTooDeepIsRefused) {
    World baked;
    Entity parent;
    for (int i = 0; i < 1000; ++i) {
        const Entity child = baked.Create();
        // The exchange hands over the previous entity as parent and stores the new one for the
        // next round, making a single chain 1000 deep. The first gets a default Entity, so it has
        // no parent.
        baked.Add(child, TransformAuthoring{.authoringParent = std::exchange(parent, child)});
    }
    World world;
    EXPECT_THROW(SerializeTool::Deserialize(SerializeWorld(baked).bytes, nullptr, world), DataError);
    // The refusal must leave nothing half loaded behind.
    EXPECT_EQ(world.EntityCount(), 0);
}

TEST(Authoring, MistakesAreNamedWithTheirPlace) {
    // Each message starts with the path of the node, then the component and the field, as in
    // "/a.LandmarkAuthoring.id". A mistake on the root node has no leading path.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"/a": {"Nonesuch": {}}})", "/a.Nonesuch: there is no such component"},
        {R"({"/a": {"postion": [1, 2]}})", "/a.postion: a node has only"},
        {R"({"/a": {"LandmarkAuthoring": {"id": 1.5}}})", "/a.LandmarkAuthoring.id: expected a whole number"},
        {R"({"SurveyAuthoring": {"area": "b"}})", "SurveyAuthoring.area: there is no node \"b\""},
        {R"({"/a": {"LineRendererAuthoring": {}}})",
         "/a.LineRendererAuthoring: LineRendererAuthoring baker is missing"},
    };
    for (const auto& each : cases) {
        // A new world for each case, so that nothing left by a failed load can affect the next.
        World world;
        EXPECT_THAT([&] { LoadAuthored(world, each.first); }, ThrowsMessage<DataError>(HasSubstr(each.second)));
    }
}

}  // namespace
}  // namespace rr
