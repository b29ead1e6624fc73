// The screens as a player sees them. A panel is an active object of a canvas, named after its view: "UILobbyView".
// A widget is named from its panel, at any depth: "UIPlayView/card[1]/btnBuy". Points are window pixels from the top
// left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace rr {

// Between window pixels and the engine's screen points, whose y is up; either way.
Vec2 FlipY(Vec2 point);

SceneObject* FindOpenPanel(std::string_view view);
// The names of those that end in "View", back to front.
std::vector<std::string> OpenViews();
// While its own entrance or exit plays.
bool IsAnimating(const SceneObject& panel);

SceneObject* FindVisibleWidget(std::string_view widget);
// Throws DriveError, saying why, when it is not to be seen.
SceneObject& RequireWidget(std::string_view widget);

// What it says: its own text or the first visible one on it, without tags.
std::string TextOf(const SceneObject& widget);

// Throws DriveError when something covers it.
Vec2 PressPoint(const SceneObject& widget);

// Each open panel, back to front, with a line for each of its visible widgets.
std::string DescribeOpenPanels();

}  // namespace rr
