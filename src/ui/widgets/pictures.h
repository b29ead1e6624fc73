// Where the pictures that table rows name are found, and how a view model takes one in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/view_model.h"

namespace rr {

struct ExcelLevelSpawnLv;
struct Sprite;

using BindableSprite = BindableProperty<std::shared_ptr<Sprite>>;

namespace Pictures {

// Of a unit, a skill or goods: `icon` is the row's cell.
std::string Icon(std::string_view icon);
std::string ItemIcon(std::string_view icon);
// In the colour of the unit's chassis. `piece` names one of its companions: "Title" is the name plate.
std::string ChassisFrame(const ExcelLevelSpawnLv& unit, std::string_view piece = {});

// `property` is a field of `owner`. It stays as it is when the load fails.
void Load(const ViewModelBase& owner, BindableSprite& property, const std::string& path);

}  // namespace Pictures

}  // namespace rr
