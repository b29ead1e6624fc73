// One drag of a carriage. See-through copies of its unit and its chassis follow the finger, while the carriage itself
// moves to the place in the train that the finger points at. Whoever starts one pauses the level, and calls Dismiss.
#pragma once

#include <optional>

#include "engine/ecs/world.h"
#include "engine/render/camera.h"

namespace rr {

class CarriageDrag {
public:
    // Lifts the whole train above the drag mask. The draw order puts it down again once the level runs.
    CarriageDrag(World& world, Entity carriage);

    // False for a carriage whose unit has not arrived yet. Such a drag shows nothing and moves nothing.
    bool HasMirror() const { return static_cast<bool>(draggingMinionModel_); }
    // False once a merge has taken the carriage away.
    bool HasCarriage() const { return world_.Exists(draggedTrainNode_); }

    void Follow(const Camera& camera, Vec2 screenPoint);
    // Settles the carriage where the finger last pointed.
    void Drop();
    // Takes away the mirrors, the range ring and the tints.
    void Dismiss();

private:
    void CreateMirrors();
    void TintDragged(Color color);
    std::optional<int32_t> DraggedIndex() const;
    bool MoveCarriage(int32_t from, std::optional<int32_t> to) const;

    World& world_;
    Entity draggedTrainNode_;
    Entity draggedEntity_;  // its unit
    Entity chassis_;        // the carriage's, also when seated in the drag; kept when a merge takes the carriage
    Entity draggingMinionModel_;
    Entity draggingTrainModel_;
    std::optional<int32_t> insertIndex_;  // nothing is the end of the train
};

}  // namespace rr
