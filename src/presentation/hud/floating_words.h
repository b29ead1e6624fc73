// A floating number is a pooled entity that shows a hit or a heal over a character for a moment.
#pragma once

#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "presentation/hud/floating_word_font.h"

namespace rr {

// The node whose MeshRenderer draws the text.
struct FloatingUpWordRenderEntity {
    Entity entity;
    RR_FIELDS(entity)
};

struct FloatingUpWordFontReference {
    AssetRef<FloatingUpWordFont> font;
    RR_FIELDS(font)
};

struct FloatingUpWordText {
    FixedText32 text;
};

struct FloatingUpWordColor {
    Color color{0};
};

struct FloatingUpWordBelongChaIndex {
    int32_t chaIndex = 0;  // the running index of whom it follows
};

struct FloatingUpWordTime {
    float duration = 0;  // seconds
    float time = 0;
    RR_FIELDS(duration, time)
};

// What it starts from and shrinks back to.
struct FloatingUpWordScale {
    float scale = 1;
};

// Its place beside the character, drawn at random so that numbers do not cover each other.
struct FloatingUpWordOffset {
    Vec3 offset{0};
};

struct FloatingUpWordTemplate {
    Entity prefab;
};

// On an entity of its own beside the AssetLoadRequest for the numbers' template: a number that is yet to be shown. The
// entity goes when its number is made.
struct FloatingUpWordSpawner {
    FloatingUpWordText text;
    FloatingUpWordColor color;
    FloatingUpWordBelongChaIndex chaIndex;
    FloatingUpWordTime duration;
    FloatingUpWordScale scale;
};

// Buffer elements on FloatingUpWordSpawnSystem's entity: the numbers that began and that ended in this frame.
struct FloatingUpWordCreateInfo {
    Entity entity;
};

struct FloatingUpWordDestroyInfo {
    Entity entity;
};

}  // namespace rr
