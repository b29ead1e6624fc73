// A part gives a scene object a look or a behaviour:
//
//     class Spinner : public Part {
//     public:
//         float degreesPerSecond = 90;
//         Handle<SceneObject> wheel;
//         RR_FIELDS(degreesPerSecond, wheel)
//
//     private:
//         void OnUpdate() override;
//     };
//
// and, in its .cpp, RR_REGISTER_PART(Spinner) (engine/scene/part_type.h). The listed fields are what a template
// authors and what a clone copies; all else starts afresh. A part need not repeat the fields of a registered base.
#pragma once

#include "engine/core/fields.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"

namespace rr {

class PartType;
class SceneObject;

class Part : public SceneItem {
public:
    SceneObject& Object() const { return *object_; }
    const PartType& Type() const { return *type_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy: between OnEnable and OnDisable.
    bool IsRunning() const { return runningIndex_ != kNotRunning; }

    // Shows or hides the whole object.
    void SetActive(bool active) const;

protected:
    // An exception that escapes a hook is logged.

    // Once, when the object is first active in the hierarchy, and before any OnEnable of the tree that woke with it.
    virtual void OnCreate() {}
    // At once, inside the call that activates the object or enables the part.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Every frame while running, in the order the parts were enabled.
    virtual void OnUpdate() {}
    // At the end of the frame, after OnDisable, if OnCreate has run. The whole tree still exists.
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    static constexpr int kNotRunning = -1;

    void CreateIfDue();
    void StartOrStop();

    SceneObject* object_ = nullptr;
    const PartType* type_ = nullptr;
    int runningIndex_ = kNotRunning;  // in the scene's list
    bool enabled_ = true;
    bool created_ = false;
    bool awaitsDestroy_ = false;
};

// A part that moves the point from which its object's position is measured, as a layout rectangle's anchors do.
class Anchoring : public Part {
public:
    // In the parent's space.
    virtual Vec3 Origin() const = 0;
};

}  // namespace rr
