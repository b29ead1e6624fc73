// What a player could see and press, for the test driver and for tests. Rectangles and points are window pixels from
// the bottom left corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace rr {

// A name at any depth below `panel`. "btnBuy[2]" is the third active one in drawing order, and "card[1]/btnBuy" looks
// inside the second card. Without an index it is the first active one or, failing that, a hidden one.
SceneObject* FindWidget(const SceneObject& panel, std::string_view path);

// The part of its rectangle that the window and its masks let through. Nothing when that is empty, or the object is
// inactive or wholly transparent.
std::optional<Rect> VisibleRect(const SceneObject& object);

// Where a finger reaches it, in the middle if possible. Nothing when it is hidden or covered.
std::optional<Vec2> TapPoint(const SceneObject& object);

struct WidgetReport {
    SceneObject* object = nullptr;
    std::string name;  // as FindWidget takes it
    Rect rect;
    std::optional<std::string> text;  // without its tags
    bool pressable = false;           // a press would do something, were it not covered
};

// The visible widgets below `panel`, in drawing order.
std::vector<WidgetReport> VisibleWidgets(const SceneObject& panel);

struct PressableWidget {
    SceneObject* object = nullptr;
    Vec2 point{0};
};

// On every canvas, those that a finger can reach now.
std::vector<PressableWidget> PressableWidgets();

}  // namespace rr
