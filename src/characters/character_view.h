// How a character is drawn: its body, its slots and its place in the draw order.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// With neither flag set, the body plays animation assets named by path.
struct CharacterBody {
    bool animMap = false;    // it plays baked vertex-animation maps
    bool frameAnim = false;  // it plays frame or 2D skeletal clips of its own
    Entity body;             // carries the animation request buffers
    FixedText64 animationDirectory;
    RR_FIELDS(animMap, frameAnim, body, animationDirectory)
};

// The entity that carries the character's tint and hit flash.
struct CharacterRenderable {
    Entity entity;
    RR_FIELDS(entity)
};

// Buffer element: an entity that draws a part of the character.
struct CharacterRenderer {
    Entity entity;
    RR_FIELDS(entity)
};

struct CharacterShadow {};

// What is appended to a clip's name when the character faces -z, sideways and +z.
struct AnimSuffix {
    FixedText32 front;
    FixedText32 middle;
    FixedText32 back;
    RR_FIELDS(front, middle, back)
};

struct AnimCurSuffix {
    FixedText32 value;
    RR_FIELDS(value)
};

// Buffer element: a named point of attachment, such as a muzzle. Its world pose is refreshed every frame.
struct SlotEntity {
    Entity value;
    FixedText64 name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    RR_FIELDS(value, name, position, rotation)
};

// The first slot of that name, or null.
inline const SlotEntity* GetSlotEntity(std::span<const SlotEntity> slots, std::string_view name) {
    for (const SlotEntity& slot : slots) {
        if (slot.name == name) return &slot;
    }
    return nullptr;
}

// The life bar shows while it is enabled.
struct ShowHUD {
    static constexpr bool kEnableable = true;
};

// On a drawn entity: while enabled, its height, which is its draw order, follows the depth of `logicEntity`.
struct Sort2DTag {
    static constexpr bool kEnableable = true;

    static constexpr float MinionNormalOffset = 5.0f;
    static constexpr float TrainNodeNormalOffset = 4.5f;
    static constexpr float DragMinionOffset = 65.0f;
    static constexpr float DragTrainNodeOffset = 64.5f;
    static constexpr float MinionModelOffset = 110.0f;
    static constexpr float TrainNodeModelOffset = 109.0f;
    static constexpr float kHiddenY = -100.0f;  // a height at which nothing is drawn

    Entity logicEntity;
    float offsetY = 0;
    RR_FIELDS(logicEntity, offsetY)
};

}  // namespace rr
