/*
 * Builds the asset paths of icons and chassis frames, and loads a sprite into a view model's
 * property.
 */
#include "ui/widgets/pictures.h"

#include <fmt/core.h>

#include "level/train/train_system_extensions.h"
#include "ui/framework/ui_system.h"

namespace rr {

std::string Pictures::Icon(std::string_view icon) { return fmt::format("Assets/Bundles/Textures/Icons/{}.png", icon); }

std::string Pictures::ItemIcon(std::string_view icon) { return Icon(fmt::format("ItemIcons/{}", icon)); }

// At chassis level 3, no piece gives Frame_Chassis_Quality03.png, and "Title" gives
// Frame_Title_Chassis_Quality03.png.
std::string Pictures::ChassisFrame(const ExcelLevelSpawnLv& unit, std::string_view piece) {
    return fmt::format("Assets/Bundles/Textures/UITextures/Chassis/Frame_{}{}Chassis_Quality{:02}.png", piece,
                       piece.empty() ? "" : "_", TrainSystemExtensions::ChassisLevel(unit));
}

// The callback keeps a reference to the property, which is valid just as long as the owner; hence
// the tie to the owner's life.
void Pictures::Load(const ViewModelBase& owner, BindableSprite& property, const std::string& path) {
    UISystem::LoadSpriteFunc(path, owner.Weak([&property](std::shared_ptr<Sprite> sprite) { property = sprite; }));
}

}  // namespace rr
