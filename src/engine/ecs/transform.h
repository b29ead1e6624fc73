#pragma once

#include "engine/ecs/world.h"
#include "engine/math/vector.h"

namespace rr {

// An entity's pose relative to its parent, or to the world when it has none.
struct LocalTransform {
    Vec3 position;
    float scale = 1;
    Quat rotation;
    RR_FIELDS(position, scale, rotation)

    Vec3 Forward() const { return rotation * Vec3(0, 0, 1); }
    Vec3 Right() const { return rotation * Vec3(1, 0, 0); }
    Vec3 TransformPoint(Vec3 point) const { return position + rotation * (point * scale); }
    Mat4 ToMatrix() const;
    bool operator==(const LocalTransform&) const = default;
};

// A scale that differs by axis, applied before the LocalTransform. Children inherit it.
struct NonUniformScale {
    Vec3 value{1};
    RR_FIELDS(value)
};

// The pose in the world, as of the last transform update. That update overwrites it when the entity has a
// LocalTransform; without one it is the owner's to write.
struct LocalToWorld {
    Mat4 value;
    RR_FIELDS(value)

    Vec3 Position() const { return value[3]; }
    Vec3 Right() const { return value[0]; }
    Vec3 Up() const { return value[1]; }
    Vec3 Forward() const { return value[2]; }
    Vec3 Scale() const { return {glm::length(Right()), glm::length(Up()), glm::length(Forward())}; }
    Quat Rotation() const;
};

// The two ends of a link in the hierarchy. Only SetParent writes them. A child does not die with its parent (that is
// what the linked group is for): it becomes a root.
struct Parent {
    Entity value;
    RR_FIELDS(value)
};

struct Child {
    Entity value;
    RR_FIELDS(value)
};

// Adds or overwrites both transform components.
void AddTransform(World& world, Entity entity, const LocalTransform& pose = {});

// Keeps the child's LocalTransform as it is. A null parent detaches; a link that would close a circle is refused.
void SetParent(World& world, Entity child, Entity parent);

// The root and every entity below it, breadth first, enabled or not.
void CollectHierarchy(const World& world, Entity root, std::vector<Entity>& entities);
void SetHierarchyEnabled(World& world, Entity root, bool enabled);

// The present pose of a parentless entity, even in the update that made it; LocalToWorld for a child.
LocalToWorld WorldPose(const World& world, Entity entity);
Vec3 WorldPosition(const World& world, Entity entity);

// Brings the LocalToWorld of every enabled entity up to date. World::Update does this after the simulation.
void UpdateTransforms(World& world);
// The same for one parentless entity and everything below it, for whoever cannot wait for that.
void UpdateTransforms(World& world, Entity root);

// Lists a fresh copy under the parent it copied, and drops the children that were not copied with it.
void MendCopiedHierarchy(World& world, Entity copy);

}  // namespace rr
