// Areas on the ground that fire triggers as characters enter and leave them.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

struct PolygonAreaID {
    int32_t id = 0;
    RR_FIELDS(id)
};

struct PolygonAreaCreateRequest {
    FixedText32 fileName;  // a template in "Assets/Bundles/Prefabs/Areas/"
    float lifeTime = -1;   // seconds; negative for ever
    Vec3 initPos{0};
    Entity followEntity;  // null to stay in place
};
static_assert(MessageBody<PolygonAreaCreateRequest>);

struct PolygonAreaDestroyRequest {
    int32_t id = 0;
};
static_assert(MessageBody<PolygonAreaDestroyRequest>);

}  // namespace rr
