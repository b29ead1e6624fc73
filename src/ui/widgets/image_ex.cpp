/*
 * Loads an image's sprite and its grey material, both of which arrive by callback. Each setter
 * records the wish before it starts a load, and the callback compares the record with what it was
 * asked for, so a late answer cannot undo a newer wish.
 */
#include "ui/widgets/image_ex.h"

#include <stdexcept>

#include "app/util/reach.h"
#include "engine/canvas/widgets/groups.h"
#include "ui/framework/ui_settings.h"

namespace rr {
namespace {

constexpr const char* kGrayMaterialPath = "Assets/Bundles/Materials/GUI/UIGray.mat";

// Inside a mask an image draws where the mask drew; elsewhere it always draws.
void SetStencil(Material& material, bool inMask) {
    material.properties.Set(kStencilCompProperty, inMask ? 3.0f : 8.0f);
    material.properties.Set(kStencilProperty, inMask ? 1.0f : 0.0f);
    material.properties.Set(kStencilOpProperty, 0.0f);
}

}  // namespace

RR_REGISTER_PART(ImageEx);

void ImageEx::SetSpritePath(const std::string& path) {
    const auto& load = UISettings::Instance().loadSpriteFunc;
    if (!load) throw std::logic_error("UISetting has not LoadSpriteFunc");

    // Shared by all images, so the mark is made once in a run, not once for each image.
    static bool hasRun = false;
    if (!std::exchange(hasRun, true)) MarkRan("widget", "ImageEx");
    // The same path again starts no second load, even if the first one brought nothing.
    const bool changed = std::exchange(spritePath_, path) != path;
    if (path.empty()) {
        sprite = {};
    } else if (changed) {
        load(path, Weak([this, path](std::shared_ptr<Sprite> loaded) {
                 // If A and then B are asked for and A arrives last, A no longer equals
                 // spritePath_ and is dropped. The same happens to a load still under way when the
                 // path is emptied.
                 if (path == spritePath_) sprite = std::move(loaded);
             }));
    }
}

void ImageEx::SetGray(bool gray) {
    const auto& load = UISettings::Complete().loadObjectFunc;
    if (std::exchange(isGray_, gray) == gray) return;
    if (!gray) {
        material = {};
        return;
    }
    load(kGrayMaterialPath, Weak([this](const std::shared_ptr<Asset>& asset) {
             const auto grayMaterial = std::dynamic_pointer_cast<Material>(asset);
             // The grey may have been taken back during the load, or the asset may not be a
             // material.
             if (!grayMaterial || !isGray_) return;
             SharedGrayMaterial = grayMaterial;
             // A masked image gets a copy, so that its stencil is not every grey image's.
             const bool inMask = Object().GetInParents<Mask>() != nullptr;
             // The mask is looked for when the material arrives, so an image moved into or out of
             // a mask later keeps the stencil it got here.
             material = inMask ? std::make_shared<Material>(*grayMaterial) : grayMaterial;
             SetStencil(*material, inMask);
         }));
}

}  // namespace rr
