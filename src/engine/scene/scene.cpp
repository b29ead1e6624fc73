/*
 * Keeps the roots, the running parts and the queue of destroyed objects, which DeleteDestroyed
 * empties at the end of a frame. Scenes nest: each remembers the one it replaced and restores it,
 * so they must end in reverse order.
 */
#include "engine/scene/scene.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace rr {
namespace {

Scene* currentScene = nullptr;

}  // namespace

Scene::Scene() : replaced_(std::exchange(currentScene, this)) {}

Scene::~Scene() {
    Clear();
    currentScene = replaced_;
}

Scene& Scene::Current() {
    if (!currentScene) throw std::logic_error("there is no scene");
    return *currentScene;
}

bool Scene::Exists() { return currentScene != nullptr; }

void Scene::Update() {
    // The count is fixed beforehand, so parts appended by a hook wait; the index survives a
    // reallocation.
    for (size_t i = 0, count = running_.size(); i < count; ++i) {
        if (Part* part = running_[i]) Guarded(part->Type().Name(), [part] { part->OnUpdate(); });
    }
}

void Scene::DeleteDestroyed() {
    // Hooks may destroy more objects, which land in a fresh queue for another round.
    while (!doomed_.empty()) {
        for (const Handle<SceneObject>& object : std::exchange(doomed_, {})) {
            if (object) object->Delete();
        }
    }
    // Slots close up only here, then every index is renumbered to match.
    std::erase(running_, nullptr);
    for (size_t i = 0; i < running_.size(); ++i) running_[i]->runningIndex_ = static_cast<int>(i);
}

void Scene::Unload() {
    for (const auto& root : roots_) {
        if (!root->persistent_) root->Destroy();
    }
}

void Scene::Clear() {
    while (!roots_.empty()) {
        for (const auto& root : roots_) root->Destroy();
        DeleteDestroyed();
    }
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& root : roots_) {
        if (root->Name() != path.substr(0, slash) || root->IsDestroyed()) continue;
        if (SceneObject* found = root->Find(slash == path.npos ? "" : path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace rr
