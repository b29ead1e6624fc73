#pragma once

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace rr {

struct SingletonRoot {
    // The parent of the singletons that are created on demand. The entry object sets it to itself.
    static inline Handle<SceneObject> root;
};

// A part of which the application has one, found or created on first use: `class Music : public
// ApplicationSingleton<Music>`. Once it is destroyed it stays gone for the life of the process, so that code running
// during shut-down cannot bring it back.
template <class T>
class ApplicationSingleton : public Part {
public:
    // Null, with a logged line, when it has been destroyed or there is no root to create it under.
    static T* Instance() {
        if (instance_) return static_cast<T*>(instance_);
        if (isDestroyed_) {
            LogWarning("You should not use the {} after it already destory!", TypeName<T>());
            return nullptr;
        }
        instance_ = FindOrCreate();
        return static_cast<T*>(instance_);
    }

    // Whether there is a kept instance. Creates none.
    static bool Valid() { return instance_ != nullptr; }

    ~ApplicationSingleton() override {
        if (instance_ != this) return;
        instance_ = nullptr;
        isDestroyed_ = true;
    }

private:
    static T* FindOrCreate() {
        if (T* existing = Scene::Exists() ? Scene::Current().FindRunning<T>() : nullptr) return existing;
        if (!SingletonRoot::root) {
            LogError("Singleton root is null!");
            return nullptr;
        }
        return &SceneObject::Create(TypeName<T>(), SingletonRoot::root.get()).template Add<T>();
    }

    static inline ApplicationSingleton* instance_ = nullptr;
    static inline bool isDestroyed_ = false;
};

}  // namespace rr
