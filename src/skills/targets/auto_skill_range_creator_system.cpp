/*
 * Builds a flat disc mesh and a ring mesh for a requested range and shows them at the target unit.
 * OnCreate makes both scene objects once and pairs the disc with the display_ entity; after that,
 * showing and hiding only swap meshes and enable or disable that entity. OnUpdate takes the queued
 * messages in order and turns them into Show and Hide calls. curDisplaySkillID_ ties these
 * together: while it is not 0, requests that carry another skill's id are ignored.
 */
#include "skills/targets/auto_skill_range_creator_system.h"

#include "app/messages/event_ids.h"
#include "assets/asset_adapter.h"
#include "assets/entities/companion_object_system.h"
#include "engine/ecs/ecs.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

constexpr uint32_t kAutoSkillRangeCircleSeg = 64;
constexpr float kAutoSkillRangeCircleWidth = 0.2f;
constexpr float kHeight = 0.1f;  // just over the ground

// Segment 0 lies on the x axis and segment 64 comes back to it after a full turn.
Vec3 RimPoint(uint32_t segment, float radius) {
    const float angle = static_cast<float>(segment) * (kTwoPi / kAutoSkillRangeCircleSeg);
    return {radius * std::cos(angle), kHeight, radius * std::sin(angle)};
}

// Straddles the range: for a radius of 5 the ring runs from 4.9 to 5.1. The u coordinate is the
// length along the circle, not a fraction of it, so the dashes keep their size at any radius. At
// radius 5, segment 16 gets 5 * 2π * 16 / 64, about 7.85.
std::shared_ptr<Mesh> RingMesh(float radius) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "AutoSkillRangeDisplay";
    auto& triangles = mesh->submeshes.emplace_back();
    // It ends on vertices of its own, or the last segment would run through all the dashes backwards.
    for (uint32_t segment = 0; segment <= kAutoSkillRangeCircleSeg; ++segment) {
        mesh->positions.push_back(RimPoint(segment, radius + kAutoSkillRangeCircleWidth / 2));
        mesh->positions.push_back(RimPoint(segment, radius - kAutoSkillRangeCircleWidth / 2));
        const float arcLength = radius * kTwoPi * static_cast<float>(segment) / kAutoSkillRangeCircleSeg;
        mesh->uvs.insert(mesh->uvs.end(), {Vec2(arcLength, 1), Vec2(arcLength, 0)});
    }
    // Outer vertices have even indices and inner ones odd, hence the steps of two. The last quad
    // starts at 126 and uses vertices up to 129, the end of the 65 pairs.
    for (uint32_t outer = 0; outer < 2 * kAutoSkillRangeCircleSeg; outer += 2) {
        const uint32_t next = outer + 2;
        triangles.insert(triangles.end(), {next, outer, outer + 1, outer + 1, next + 1, next});
    }
    return mesh;
}

// A fan around vertex 0, with the rim in vertices 1 to 64. It reaches the ring's outer edge, so no
// gap shows between them.
std::shared_ptr<Mesh> DiscMesh(float radius) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "AutoSkillRangeFill";
    mesh->positions.emplace_back(0);
    auto& triangles = mesh->submeshes.emplace_back();
    for (uint32_t segment = 0; segment < kAutoSkillRangeCircleSeg; ++segment) {
        mesh->positions.push_back(RimPoint(segment, radius + kAutoSkillRangeCircleWidth / 2));
        // The remainder closes the fan: segment 63 joins vertex 64 to vertex 1.
        triangles.insert(triangles.end(), {segment + 1, 0, (segment + 1) % kAutoSkillRangeCircleSeg + 1});
    }
    mesh->uvs.assign(mesh->positions.size(), Vec2(0.5f));
    return mesh;
}

Handle<MeshPart> AddPaintedMesh(SceneObject& object, std::string_view materialPath) {
    const Handle<MeshPart> part = object.Add<MeshPart>();
    // The material may arrive after the part is gone, so the callback holds a handle and tests it
    // instead of keeping a reference.
    AssetAdapter::LoadAsync<Material>(materialPath, [part](std::shared_ptr<Material> material) {
        if (part && material) part->materials = {std::move(material)};
    });
    return part;
}

}  // namespace

AutoSkillRangeCreatorSystem::AutoSkillRangeCreatorSystem()
    : ListenerSystem({EventIDs::EventCreateAutoSkillRange, EventIDs::EventDestroyAutoSkillRange}) {}

void AutoSkillRangeCreatorSystem::OnCreate(World& world) {
    SceneObject& disc = SceneObject::Create("AutoSkillRangeObject");
    disc.KeepAcrossSceneLoads();
    disc.SetActive(false);
    disc_ = AddPaintedMesh(disc, "Assets/Bundles/Materials/GUI/AutoSkillRangeFill.mat");
    ring_ = AddPaintedMesh(SceneObject::Create("AutoSkillRangeFill", &disc),
                           "Assets/Bundles/Materials/GUI/AutoSkillRange.mat");

    display_ = world.Create(AutoSkillRangeOwner{}, CompanionObject{});
    AddTransform(world, display_);
    world.SetName(display_, "AutoSkillRangeObject");
    world.SetEnabled(display_, false);
    if (auto* companions = world.Systems().Find<CompanionObjectSystem>()) {
        companions->DynamicAddCompanionObject(disc, display_);
    }
}

void AutoSkillRangeCreatorSystem::OnUpdate(Frame& frame) {
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventCreateAutoSkillRange) {
            Show(frame.world, message.GetEventBody<CreateAutoSkillRangeRequest>());
        } else if (!IsShownForAnother(message.GetEventBody<DestroyAutoSkillRangeRequest>().skillID)) {
            Hide(frame.world);
        }
    }
    // Runs after the messages, so a range requested during a pause is hidden again in the same
    // update.
    if (LevelGlobalData::Instance().levelPause && curDisplaySkillID_ != kDraggedUnitSkillID) Hide(frame.world);
}

void AutoSkillRangeCreatorSystem::OnDestroy(World& world) {
    world.Destroy(display_);
    if (disc_) disc_->Object().Destroy();
}

// A repeated request for the skill on show passes the test and rebuilds both meshes, which is how
// a new range or target takes effect.
void AutoSkillRangeCreatorSystem::Show(World& world, const CreateAutoSkillRangeRequest& request) {
    if (IsShownForAnother(request.skillID) || !world.Exists(request.target)) return;

    curDisplaySkillID_ = request.skillID;
    disc_->mesh = DiscMesh(request.range);
    ring_->mesh = RingMesh(request.range);
    world.SetEnabled(display_, true);
    AddTransform(world, display_, {WorldPosition(world, request.target)});
    world.Set(display_, AutoSkillRangeOwner{request.target});
}

void AutoSkillRangeCreatorSystem::Hide(World& world) {
    // A destroy message can come when nothing is shown; it then ends here.
    if (!world.IsEnabled(display_)) return;
    world.SetEnabled(display_, false);
    // Back to 0, or requests from other skills would stay blocked.
    curDisplaySkillID_ = 0;
    disc_->mesh = ring_->mesh = {};
}

}  // namespace rr
