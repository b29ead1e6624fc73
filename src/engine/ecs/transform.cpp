/*
 * Places entities in the world by combining each local pose with the world matrix of its parent. A
 * link is stored at both ends, as Parent on the child and in the parent's Child buffer. Parent
 * decides: the downward walk drops list entries whose child no longer names that parent. A full
 * update first gives every pose it will write a LocalToWorld, then starts one walk at each root,
 * while SetParent keeps both ends in step and refuses circles, on which the recursion relies to
 * end.
 */
#include "engine/ecs/transform.h"

#include "engine/core/log.h"
#include "engine/ecs/query.h"

namespace rr {
namespace {

// The stretch multiplies the three axis columns and leaves the position alone. A scale of 2 with a
// stretch of (1, 3, 1) gives axes of length 2, 6 and 2.
Mat4 LocalMatrix(const World& world, Entity entity, const LocalTransform& local) {
    Mat4 matrix = local.ToMatrix();
    if (const auto* stretch = world.Find<NonUniformScale>(entity)) {
        for (int axis = 0; axis < 3; ++axis) matrix[axis] *= stretch->value[axis];
    }
    return matrix;
}

Entity ParentOf(const World& world, Entity entity) { return world.ValueOr<Parent>(entity).value; }

void UpdateChildren(World& world, Entity parent, const Mat4& parentMatrix) {
    auto* children = world.FindBuffer<Child>(parent);
    if (!children) return;

    // Drops children that have died or moved to another parent, since neither names this one any
    // more.
    children->RemoveIf([&](Child child) { return ParentOf(world, child.value) != parent; });
    for (const auto [child] : children->Items()) {
        auto* pose = world.Find<LocalToWorld>(child);
        // A child without a LocalToWorld ends the walk here, so nothing below it is updated
        // either.
        if (!pose) continue;
        if (const auto* local = world.Find<LocalTransform>(child)) {
            // The parent's matrix stands on the left, so the local pose applies first: under a
            // parent at x = 10 with scale 2, a child at local x = 3 lands at 16.
            pose->value = parentMatrix * LocalMatrix(world, child, *local);
        }
        UpdateChildren(world, child, pose->value);
    }
}

}  // namespace

Mat4 LocalTransform::ToMatrix() const {
    const glm::mat3 axes = glm::mat3_cast(rotation) * scale;
    return {Vec4(axes[0], 0), Vec4(axes[1], 0), Vec4(axes[2], 0), Vec4(position, 1)};
}

Quat LocalToWorld::Rotation() const {
    const Vec3 scale = Scale();
    // Written as a negated test so that NaN lengths are turned away along with zero ones, before
    // the divisions below.
    if (!(scale.x > 0 && scale.y > 0 && scale.z > 0)) return {};
    return glm::normalize(glm::quat_cast(glm::mat3(Right() / scale.x, Up() / scale.y, Forward() / scale.z)));
}

void AddTransform(World& world, Entity entity, const LocalTransform& pose) {
    world.Add(entity, pose);
    world.Add(entity, LocalToWorld{pose.ToMatrix()});
}

void SetParent(World& world, Entity child, Entity parent) {
    if (!world.Exists(child)) return;
    // The climb starts at the new parent itself, so an entity cannot become its own parent. With A
    // above B above C, putting A under C climbs C, B, A and is refused.
    for (Entity ancestor = parent; ancestor; ancestor = ParentOf(world, ancestor)) {
        if (ancestor == child) return LogError("[SetParent] \"{}\" cannot be put below itself", world.Name(child));
    }

    // Leaving the old list first means that setting the same parent again moves the child to the
    // end instead of listing it twice.
    if (auto* siblings = world.FindBuffer<Child>(ParentOf(world, child))) {
        siblings->RemoveIf([&](Child sibling) { return sibling.value == child; });
    }
    if (!world.Exists(parent)) return world.Remove<Parent>(child);

    world.Add(child, Parent{parent});
    // AddBuffer empties a buffer that is already there, which would lose the siblings.
    if (!world.Has<Buffer<Child>>(parent)) world.AddBuffer<Child>(parent);
    world.Append(parent, Child{child});
}

// The output doubles as the queue: `next` moves through it while children are added behind. A root
// R with children A and B, and C below A, gives R, A, B, C.
void CollectHierarchy(const World& world, Entity root, std::vector<Entity>& entities) {
    entities.clear();
    if (world.Exists(root)) entities.push_back(root);
    for (size_t next = 0; next < entities.size(); ++next) {
        const auto* children = world.FindBuffer<Child>(entities[next]);
        if (!children) continue;
        for (const auto [child] : children->Items()) {
            if (world.Exists(child)) entities.push_back(child);
        }
    }
}

void SetHierarchyEnabled(World& world, Entity root, bool enabled) {
    world.SetEnabled(root, enabled);
    if (const auto* children = world.FindBuffer<Child>(root)) {
        for (const auto [child] : children->Items()) SetHierarchyEnabled(world, child, enabled);
    }
}

LocalToWorld WorldPose(const World& world, Entity entity) {
    const auto* local = world.Find<LocalTransform>(entity);
    // A child whose parent has died still carries Parent until the next full update, and until
    // then answers with its stored pose.
    if (local && !world.Has<Parent>(entity)) return {LocalMatrix(world, entity, *local)};
    return world.ValueOr<LocalToWorld>(entity);
}

Vec3 WorldPosition(const World& world, Entity entity) {
    const auto* local = world.Find<LocalTransform>(entity);
    if (local && !world.Has<Parent>(entity)) return local->position;
    const auto* pose = world.Find<LocalToWorld>(entity);
    return pose ? pose->Position() : Vec3();
}

void UpdateTransforms(World& world) {
    // Must come first: the pass below visits only entities that have a LocalToWorld, and
    // UpdateChildren stops at a child without one.
    world.Each<const LocalTransform>().Without<LocalToWorld>().Run(
        [&](Entity entity, const LocalTransform&) { world.Add<LocalToWorld>(entity); });

    CommandBuffer commands(world);
    world.Each<LocalToWorld>().InBatchesOf(256).Parallel(commands, [&](Job job, LocalToWorld& pose) {
        if (const auto* parent = world.Find<Parent>(job.entity)) {
            if (world.Exists(parent->value)) return;  // the walk from its root reaches it
            // The parent is dead, so the entity goes on as a root in this same pass. Removing a
            // component is not for jobs, so it waits for the playback.
            job.commands.Remove<Parent>(job.entity);
        }
        if (const auto* local = world.Find<LocalTransform>(job.entity))
            pose.value = LocalMatrix(world, job.entity, *local);
        UpdateChildren(world, job.entity, pose.value);
    });
    commands.Playback();
}

void UpdateTransforms(World& world, Entity root) {
    // Add answers null for a dead root, and then nothing is walked.
    if (const LocalToWorld* pose = world.Add(root, WorldPose(world, root))) UpdateChildren(world, root, pose->value);
}

void MendCopiedHierarchy(World& world, Entity copy) {
    if (auto* children = world.FindBuffer<Child>(copy)) {
        // Children copied along were remapped to name the copy. The other entries still point to
        // children of the original, whose Parent names the original.
        children->RemoveIf([&](Child child) { return ParentOf(world, child.value) != copy; });
    }
    if (const Entity parent = ParentOf(world, copy)) SetParent(world, copy, parent);
}

}  // namespace rr
