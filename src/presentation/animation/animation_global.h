#pragma once

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/log.h"

namespace rr {

// The only way in which the animation back ends load clips and masks.
struct AnimationGlobal {
    // Answers at once. Set at start-up and cleared at shut-down.
    static inline AssetResolver loadFunction;

    // Null when there is no such asset or it is of another type.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if (loadFunction) return std::dynamic_pointer_cast<T>(loadFunction(path));
        LogError("[AnimationGlobal.Load<T>] loadFunction is null!");
        return nullptr;
    }
};

}  // namespace rr
