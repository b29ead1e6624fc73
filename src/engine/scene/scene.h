// Owns every scene object and runs their hooks. The host has one; a test may simply declare one.
#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace rr {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys what is left, with the usual hooks.
    ~Scene();

    // The scene that was created last. Throws while there is none.
    static Scene& Current();
    static bool Exists();

    // Once a frame. A part that starts running meanwhile has its first update in the next.
    void Update();
    // At the end of the frame: deletes what has been destroyed.
    void DeleteDestroyed();

    // Before another scene is loaded: destroys every root that is not kept across scene loads.
    void Unload();
    // Destroys and deletes everything now. Not from inside a hook or listener.
    void Clear();

    // The size in pixels of the surface that the scene is shown on. The host keeps it up to date.
    Vec2 Viewport() const { return viewport_; }
    void SetViewport(Vec2 pixels) { viewport_ = pixels; }

    const SceneObject::List& Roots() const { return roots_; }
    // By its whole path, starting with the name of a root.
    SceneObject* Find(std::string_view path) const;

    // Calls fn(T&) for every running part that is a T, in the order they were enabled.
    template <class T, class Fn>
    void ForEachRunning(Fn&& fn) const {
        for (size_t i = 0, count = running_.size(); i < count; ++i) {
            if (T* part = dynamic_cast<T*>(running_[i])) fn(*part);
        }
    }

    template <class T>
    T* FindRunning() const {
        for (Part* part : running_) {
            if (T* found = dynamic_cast<T*>(part)) return found;
        }
        return nullptr;
    }

private:
    friend class Part;
    friend class SceneObject;

    Scene* replaced_;
    Vec2 viewport_{1280, 720};
    SceneObject::List roots_;
    std::vector<Part*> running_;  // null where a part has stopped in this frame
    std::vector<Handle<SceneObject>> doomed_;
};

}  // namespace rr
