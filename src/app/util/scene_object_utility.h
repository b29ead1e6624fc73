#pragma once

#include "engine/scene/scene_object.h"

namespace rr::SceneObjectUtility {

// For screens that restate what is shown in every frame.
inline void FastSetActive(SceneObject& object, bool active) {
    if (object.IsActive() != active) object.SetActive(active);
}

}  // namespace rr::SceneObjectUtility
