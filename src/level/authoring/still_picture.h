#pragma once

#include "assets/authoring/baker.h"
#include "engine/ecs/transform.h"
#include "engine/math/matrix.h"
#include "engine/math/rotation.h"
#include "engine/render/renderers.h"

namespace rr {

// A sprite that never moves. It has no local transform, so it costs a frame nothing but its drawing.
struct StillPicture {
    AssetRef<Sprite> sprite;
    Vec3 position{0};
    float scale = 1;
    float yaw = 0;  // degrees
    bool mirrored = false;
    Color color{1};

    void AddTo(Baker& baker) const {
        const Entity entity = baker.CreateEntity();
        baker.Add(entity, LocalToWorld{Trs(position, Yaw(yaw), scale)});
        SpriteRenderer& renderer = baker.Add<SpriteRenderer>(entity);
        renderer.sprite = sprite;
        renderer.flipX = mirrored;
        renderer.color = color;
    }
};

}  // namespace rr
