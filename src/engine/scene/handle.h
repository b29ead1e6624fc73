// Weak references to scene objects and their parts. Keep a handle, never a pointer, across frames.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/io/json.h"

namespace rr {

class JsonReader;

// What a handle can point at: a scene object or a part.
class SceneItem {
public:
    SceneItem() = default;
    SceneItem(const SceneItem&) = delete;
    SceneItem& operator=(const SceneItem&) = delete;
    virtual ~SceneItem();

    // Wraps a callback so that it does nothing once this item has gone: load(path, Weak([this](auto sprite) {...})).
    template <class Fn>
    auto Weak(Fn fn) const {
        return [link = SharedLink(), fn = std::move(fn)](auto&&... args) mutable {
            if (link->item) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    friend class HandleBase;
    friend class SceneObject;

    struct Link {
        SceneItem* item = nullptr;
        std::string authoredPath;  // only while a template is being read
    };
    const std::shared_ptr<Link>& SharedLink() const;

    mutable std::shared_ptr<Link> link_;
    mutable SceneItem* twin_ = nullptr;  // only while a tree is being cloned
};

// What every Handle has, whatever it points at.
class HandleBase {
public:
    explicit operator bool() const { return Item() != nullptr; }
    bool operator==(const HandleBase& other) const { return Item() == other.Item(); }
    void Reset() { link_.reset(); }

    // In a template a handle is the name or path of an object; see SceneObject::FindNearest.
    void ReadJson(const Json& json, JsonReader&);

protected:
    SceneItem* Item() const { return link_ ? link_->item : nullptr; }
    SceneItem& LiveItem() const;
    void PointAt(const SceneItem* item) { link_ = item ? item->SharedLink() : nullptr; }

private:
    friend class PartType;

    void FollowClone();

    std::shared_ptr<SceneItem::Link> link_;
};

// Turns null when its target is deleted, at the end of the frame that destroyed it. Using a null handle throws, which
// the frame loop logs.
template <class T>
class Handle : public HandleBase {
public:
    using Target = T;

    Handle() = default;
    Handle(T* target) { PointAt(target); }
    Handle(T& target) { PointAt(&target); }

    T* get() const { return static_cast<T*>(Item()); }
    T* operator->() const { return &**this; }
    T& operator*() const { return static_cast<T&>(LiveItem()); }
};

// A field that a template must fill. Unless the template names another, it takes the nearest object below the part's
// own that is called like the field, so `Required<Button> btnBattle` needs no authoring beyond a button of that name.
template <class T>
class Required : public Handle<T> {
public:
    using Handle<T>::Handle;
};

}  // namespace rr
