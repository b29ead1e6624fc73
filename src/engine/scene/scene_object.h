// A named node of the scene, with a transform, ordered children and parts. Main thread only.
//
// Nothing is deleted before the end of the frame, so a reference obtained in a frame is good for the rest of it,
// whatever is destroyed meanwhile. Across frames keep a Handle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/part_type.h"

namespace rr {

class Scene;

enum class KeepPlacement { Local, World };

class SceneObject final : public SceneItem {
public:
    using List = std::vector<std::unique_ptr<SceneObject>>;

    // An empty, active object in the current scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // A deep copy in the current scene, with the same local placement. Handles that point inside the copied tree point
    // at the copies.
    SceneObject& Clone(SceneObject* parent = nullptr) const;

    // With its children, at the end of the frame. Searches miss it from now on.
    void Destroy();
    bool IsDestroyed() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const;  // "UICore/Normal/UILobbyView"

    bool IsActive() const { return active_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Spares a root from Scene::Unload.
    void KeepAcrossSceneLoads() { persistent_ = true; }

    SceneObject* Parent() const { return parent_; }
    // Back to front. Walk it by index if hooks or listeners may run meanwhile.
    const List& Children() const { return children_; }
    // Makes it the last child, or a root. A parent inside its own tree is refused with an error.
    void SetParent(SceneObject* parent, KeepPlacement keep = KeepPlacement::Local);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);                   // clamped
    bool IsWithin(const SceneObject& ancestor) const;  // true of itself

    // By a path of children, "Fill/PlayerHP". ".." is the parent; "" and "." are this object.
    SceneObject* Find(std::string_view path) const;
    // As Find, but the path may start at any depth below this object; the shallowest match wins.
    SceneObject* FindBelow(std::string_view path) const;
    // As FindBelow, then the same from each ancestor in turn.
    SceneObject* FindNearest(std::string_view path) const;

    template <class T>
    T* Find(std::string_view path) const {
        const SceneObject* object = Find(path);
        return object ? object->Get<T>() : nullptr;
    }

    template <std::derived_from<Part> T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), PartType::Of<T>()));
    }

    template <std::derived_from<Part> T>
    T& GetOrAdd() {
        T* part = Get<T>();
        return part ? *part : Add<T>();
    }

    // The first part that is a T, which may be any base or interface.
    template <class T>
    T* Get() const {
        for (const auto& part : parts_) {
            if (T* found = dynamic_cast<T*>(part.get())) return found;
        }
        return nullptr;
    }

    // On this object or the nearest ancestor.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent_ ? found : parent_->GetInParents<T>();
    }

    // On this object or, depth first, a descendant, active or not.
    template <class T>
    T* GetInChildren() const {
        T* found = Get<T>();
        for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetInChildren<T>();
        return found;
    }

    Part* Get(const PartType& type) const;
    Part& GetOrAdd(const PartType& type);
    const std::vector<std::unique_ptr<Part>>& Parts() const { return parts_; }
    Anchoring* GetAnchoring() const { return anchoring_; }

    Vec3 LocalPosition() const { return anchoring_ ? anchoring_->Origin() + offset_ : offset_; }
    void SetLocalPosition(Vec3 position) { offset_ = anchoring_ ? position - anchoring_->Origin() : position; }
    // The position from the anchors of a widget; for any other object its local position.
    Vec3 AnchoredPosition() const { return offset_; }
    void SetAnchoredPosition(Vec3 position) { offset_ = position; }
    Quat LocalRotation() const { return rotation_; }
    void SetLocalRotation(Quat rotation) { rotation_ = rotation; }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 scale) { scale_ = scale; }

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Quat WorldRotation() const;
    void SetWorldRotation(Quat rotation);
    Vec3 WorldScale() const;  // exact unless a rotation lies under an uneven scale

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 LocalToWorld(Vec3 point) const;
    Vec3 WorldToLocal(Vec3 point) const;  // 0 along an axis that is scaled to nothing

private:
    friend class ObjectTemplate;
    friend class Part;
    friend class Scene;

    struct Key {};

public:
    // Dormant: it belongs to no scene, and so is never active in the hierarchy, until it is handed to one.
    SceneObject(Key, std::string name) : name_(std::move(name)) {}

private:
    static std::unique_ptr<SceneObject> MakeDormant(std::string name);
    static SceneObject& Wake(std::unique_ptr<SceneObject> object, SceneObject* parent);
    SceneObject& AddDormantChild(std::string name);
    Part& Attach(std::unique_ptr<Part> part, const PartType& type);
    List& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    void JoinScene(Scene& scene);

    void CopyTree(const SceneObject& source);
    void PointHandlesAtClones();
    void ForgetClones() const;

    void RefreshActivity();
    void InheritActivity(std::vector<Part*>& affected);
    void CollectParts(std::vector<Part*>& parts) const;
    void Delete();

    std::string name_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    List children_;
    std::vector<std::unique_ptr<Part>> parts_;
    Anchoring* anchoring_ = nullptr;
    Vec3 offset_{0};
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1};
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
};

}  // namespace rr
