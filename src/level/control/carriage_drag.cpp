/*
 * Shows a carriage drag as tinted copies while reordering the real train. The constructor makes
 * the copies, opens the range ring and lifts the train; Follow puts the copies under the finger,
 * finds the insertion place and moves the carriage there at once; Drop makes up a move still left,
 * and Dismiss undoes the display. The unit's copy is the switch for all of it: without it the
 * other steps return early. An insertion place that Follow has not set stands for the end of the
 * train.
 */
#include "level/control/carriage_drag.h"

#include <algorithm>

#include "app/messages/event_manager.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_colors.h"
#include "characters/character_view.h"
#include "engine/core/log.h"
#include "engine/math/geometry.h"
#include "level/control/train_picking.h"
#include "level/control/unit_mirror.h"
#include "level/train/train_system_extensions.h"
#include "level/unit_sfx.h"
#include "skills/auto_skill.h"

namespace rr {
namespace {

using TrainSystemExtensions::TryGetTrainNodes;

constexpr Color kMirrorTint{0.2f, 0.4f, 1, 0};
constexpr Color kDraggedTint{1, 0.4f, 0.2f, 0};
constexpr Color kNoTint{1};
constexpr float kMirrorAlpha = 0.5f;

std::span<const TrainNodeRenderer> RenderersOf(const World& world, Entity chassis) {
    const auto* renderers = world.FindBuffer<TrainNodeRenderer>(chassis);
    return renderers ? std::span(renderers->Items()) : std::span<const TrainNodeRenderer>();
}

void PaintAsMirror(World& world, Entity renderer) {
    world.Add(renderer, CharacterBaseColor{kMirrorTint});
    world.Add(renderer, DraggingModelAlpha{kMirrorAlpha});
}

void Lift(World& world, Entity drawn, float height) {
    // The caller has divided the height by the world scale, and the local scale is multiplied back
    // in: an offset of 6 with both scales at 2 gives 6 / 2 * 2 = 6.
    if (auto* local = world.Find<LocalTransform>(drawn)) local->position.y += height * local->scale;
}

// Body and chassis both by the world scale of the body, so that a carriage rises as one. A carriage without a seated
// unit stays down, and so does one whose body has no scale in the world yet to divide by.
void LiftTrain(World& world) {
    const auto* carriages = TryGetTrainNodes(world);
    if (!carriages) return;
    for (const auto [carriage] : *carriages) {
        if (!world.Has<TrainPassenger>(carriage) || !world.Has<TrainNodeChassis>(carriage)) continue;
        const auto* body = world.Find<CharacterBody>(world.Get<TrainPassenger>(carriage).passenger);
        const auto* pose = body ? world.Find<LocalToWorld>(body->body) : nullptr;
        // A missing pose and a zero scale both end up as 0 here, which the next check skips before
        // the divisions.
        const float s = pose ? pose->Scale().y : 0;
        if (s == 0) continue;
        Lift(world, body->body, Sort2DTag::DragMinionOffset / s);
        for (const auto [renderer] : RenderersOf(world, world.Get<TrainNodeChassis>(carriage).chassis)) {
            Lift(world, renderer, Sort2DTag::DragTrainNodeOffset / s);
        }
    }
}

}  // namespace

CarriageDrag::CarriageDrag(World& world, Entity carriage)
    : world_(world),
      draggedTrainNode_(carriage),
      draggedEntity_(world.ValueOr<TrainPassenger>(carriage).passenger),
      chassis_(world.ValueOr<TrainNodeChassis>(carriage).chassis) {
    const auto* attributes = world.Find<CharacterAtbTree>(draggedEntity_);
    // Without attributes no copy is made, and the constructor stops before the ring, which needs
    // both the attack range and the copy.
    if (attributes) CreateMirrors();
    if (!HasMirror()) return;

    const CreateAutoSkillRangeRequest ring{attributes->GetScaled(AtbType::AttackRange), kDraggedUnitSkillID,
                                           draggingMinionModel_};
    EventManager::Dispatch(EventIDs::EventCreateAutoSkillRange, ring, false);
    LiftTrain(world);
}

void CarriageDrag::CreateMirrors() {
    draggingMinionModel_ = CreateUnitMirror(world_, draggedEntity_);
    if (!HasMirror()) return;
    world_.SetName(draggingMinionModel_, "MinionMirror");
    world_.Set(draggingMinionModel_, world_.ValueOr<LocalTransform>(draggedEntity_));
    PaintAsMirror(world_, world_.ValueOr<CharacterRenderable>(draggingMinionModel_).entity);

    const Entity chassisPrefab = world_.ValueOr<TrainNodeChassisPrefab>(draggedTrainNode_).prefab;
    // The unit's copy is enough for a drag, so a missing chassis prefab only leaves the chassis
    // copy out.
    if (!world_.Exists(chassisPrefab)) return;
    draggingTrainModel_ = world_.Instantiate(chassisPrefab);
    world_.SetName(draggingTrainModel_, "TrainMirror");
    world_.Set(draggingTrainModel_, world_.ValueOr<LocalTransform>(draggedTrainNode_));
    for (const auto [renderer] : RenderersOf(world_, draggingTrainModel_)) PaintAsMirror(world_, renderer);
}

void CarriageDrag::Follow(const Camera& camera, Vec2 screenPoint) {
    auto* unitMirror = world_.Find<LocalTransform>(draggingMinionModel_);
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    // A ray parallel to the ground never meets it, and the division below would be by zero.
    if (!unitMirror || ray.direction.y == 0) return;

    // From a height of 10 with a vertical direction of -0.5, the ray reaches height 0 at 10 / 0.5
    // = 20 along it.
    const Vec3 onGround = ray.PointAt(-ray.origin.y / ray.direction.y);
    unitMirror->position = FlattenY(onGround, Sort2DTag::MinionModelOffset);
    if (auto* chassisMirror = world_.Find<LocalTransform>(draggingTrainModel_)) {
        chassisMirror->position = FlattenY(onGround, Sort2DTag::TrainNodeModelOffset);
        chassisMirror->rotation = unitMirror->rotation;
    }
    TintDragged(kDraggedTint);

    insertIndex_ = TrainPlaceAt(world_, ToGround(camera.ScreenToWorldPoint(Vec3(screenPoint, 0))), draggedTrainNode_);
    if (const std::optional<int32_t> from = DraggedIndex()) MoveCarriage(*from, insertIndex_);
}

// Following has normally done this already. It is left to do when the train has changed since.
void CarriageDrag::Drop() {
    // Without a mirror Follow has moved nothing, so there is nothing to settle. A carriage that
    // has left the train gives no index and ends here too.
    const std::optional<int32_t> from = HasMirror() ? DraggedIndex() : std::nullopt;
    if (!from) return;

    std::optional<int32_t> to = insertIndex_;
    if (to && *from < *to) --*to;
    if (!MoveCarriage(*from, to)) return;
    RequestUnitSFX(world_, draggedEntity_, kUnitPlacedSfxID, draggedEntity_, WorldPosition(world_, draggedTrainNode_));
}

void CarriageDrag::Dismiss() {
    // A second call ends here, because the first one clears the handle below.
    if (!HasMirror()) return;
    EventManager::Dispatch(EventIDs::EventDestroyAutoSkillRange, DestroyAutoSkillRangeRequest{kDraggedUnitSkillID},
                           false);
    TintDragged(kNoTint);
    world_.Destroy(std::exchange(draggingMinionModel_, {}));
    world_.Destroy(std::exchange(draggingTrainModel_, {}));
}

void CarriageDrag::TintDragged(Color color) {
    // Read anew on each call, which Follow makes every time it moves the copies, so a chassis
    // seated during the drag is tinted too.
    if (HasCarriage()) chassis_ = world_.ValueOr<TrainNodeChassis>(draggedTrainNode_).chassis;
    world_.Add(world_.ValueOr<CharacterRenderable>(draggedEntity_).entity, CharacterBaseColor{color});
    for (const auto [renderer] : RenderersOf(world_, chassis_)) world_.Add(renderer, CharacterBaseColor{color});
}

std::optional<int32_t> CarriageDrag::DraggedIndex() const {
    const auto* carriages = TryGetTrainNodes(world_);
    if (!carriages) return std::nullopt;
    for (size_t i = 0; i < carriages->size(); ++i) {
        if ((*carriages)[i].entity == draggedTrainNode_) return static_cast<int32_t>(i);
    }
    LogError("[NormalLevelController.DestroyDragMinion] Fail to find draggedIndex: draggedTrainNode({}:{}).",
             draggedTrainNode_.index, draggedTrainNode_.version);
    return std::nullopt;
}

// The carriages in between close up. False when nothing has moved.
bool CarriageDrag::MoveCarriage(int32_t from, std::optional<int32_t> to) const {
    // Callers take `from` from DraggedIndex first, which gives an index only when this buffer
    // exists, so the pointer is not checked here.
    Buffer<TrainNode>& carriages = *TryGetTrainNodes(world_);
    const auto length = static_cast<int32_t>(carriages.size());
    const int32_t place = to.value_or(length - 1);
    if (place >= length) {
        LogError("[NormalLevelController.DestroyDragMinion] index out of range {} / {}.", place, length);
        return false;
    }

    auto* pose = world_.Find<LocalTransform>(draggedTrainNode_);
    // Looked up before the list changes, since `place` names the carriage that stands there now.
    const auto* displaced = world_.Find<LocalTransform>(carriages[place].entity);
    if (place == from || !pose || !displaced) return false;

    pose->position = displaced->position;
    pose->rotation = displaced->rotation;
    // Removing first makes `place` the final index: A in [A, B, C, D] moved from 0 to 2 leaves [B,
    // C, D] and then gives [B, C, A, D]. For the last place, the insertion lands exactly at the
    // end of the shortened list.
    carriages.RemoveAt(from);
    carriages.Insert(place, {draggedTrainNode_});
    TrainSystemExtensions::RenumberTrainNodes(world_);
    return true;
}

}  // namespace rr
