#pragma once

#include "engine/ecs/entity.h"

namespace rr {

struct UnloadSceneRequest {
    Entity sceneEntity;  // may be null
};

}  // namespace rr
