// A tree of scene objects read from JSON once and instantiated many times. content/screens/README.md has the format.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_source.h"

namespace rr {

class ObjectTemplate : public Asset {
public:
    // Throws DataError naming the object, part and field. A template whose base or import is answered with null is
    // left empty.
    static std::shared_ptr<ObjectTemplate> Decode(std::string_view text, const AssetResolver& assets = {});
    static std::shared_ptr<ObjectTemplate> FromJson(const Json& json, const AssetResolver& assets = {});

    // A copy in the current scene, with the authored local placement. Its hooks have run when this returns.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const { return root_->Clone(parent); }

    // The original, which belongs to no scene and whose hooks never run.
    const SceneObject& Root() const { return *root_; }
    void SetName(std::string name) { root_->SetName(std::move(name)); }
    const TemplateSource& Source() const { return source_; }

private:
    static void Build(const Json& json, JsonReader& reader, SceneObject& object);

    TemplateSource source_;
    std::unique_ptr<SceneObject> root_ = SceneObject::MakeDormant("");
};

}  // namespace rr
