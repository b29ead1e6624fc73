// Shader properties of a character's drawn entities. The material sync carries them to the renderers.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

// "_BaseColor" of material 0. Its w is the opacity, except that w = 0 with a colour other than white is an opaque tint.
struct CharacterBaseColor {
    Color color{1};
    RR_FIELDS(color)
};

constexpr float kNoFlash = 1;

// "_LerpColor" of material 0, the hit flash: its w falls from kNoFlash.
struct CharacterColor {
    Color color{1};
    RR_FIELDS(color)
};

// The same two for materials 1 to 4 of a boss, which draw its parts 0 to 3.
struct CharacterBaseColor1 {
    Color color{1};
};
struct CharacterBaseColor2 {
    Color color{1};
};
struct CharacterBaseColor3 {
    Color color{1};
};
struct CharacterBaseColor4 {
    Color color{1};
};
struct CharacterColor1 {
    Color color{1};
};
struct CharacterColor2 {
    Color color{1};
};
struct CharacterColor3 {
    Color color{1};
};
struct CharacterColor4 {
    Color color{1};
};

// "_SrcBlend" of every material.
struct CharacterSrcBlend {
    float srcBlend = 1;
    RR_FIELDS(srcBlend)
};

// "_DstBlend" of every material.
struct CharacterDstBlend {
    float dstBlend = 0;
    RR_FIELDS(dstBlend)
};

// "_BoneIndex" of every material.
struct CharacterBoneIndex {
    int32_t value = 0;
    RR_FIELDS(value)
};

// "_Alpha" of material 0, on the see-through copies of a dragged unit and its carriage.
struct DraggingModelAlpha {
    float alpha = 1;
};

}  // namespace rr
