#include "ui/widgets/image_ex.h"

#include <stdexcept>

#include "app/util/reach.h"
#include "ui/framework/ui_settings.h"

namespace rr {
namespace {

constexpr const char* kGrayMaterialPath = "Assets/Bundles/Materials/GUI/UIGray.mat";

}  // namespace

RR_REGISTER_PART(ImageEx);

void ImageEx::SetSpritePath(const std::string& path) {
    const auto& load = UISettings::Instance().loadSpriteFunc;
    if (!load) throw std::logic_error("UISetting has not LoadSpriteFunc");

    static bool hasRun = false;
    if (!std::exchange(hasRun, true)) MarkRan("widget", "ImageEx");
    const bool changed = std::exchange(spritePath_, path) != path;
    if (path.empty()) {
        sprite = {};
    } else if (changed) {
        load(path, Weak([this, path](std::shared_ptr<Sprite> loaded) {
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
             if (grayMaterial && isGray_) material = grayMaterial;
         }));
}

}  // namespace rr
