/*
 * Finds widgets by name and works out what is visible and what a finger can reach. Names are
 * resolved and reported by the same walk of the tree, so a name from VisibleWidgets leads
 * FindWidget back to the same object while the tree stays as it is. Reaching is decided by the
 * canvas system's own hit test, not by geometry alone.
 */
#include "engine/canvas/inspection.h"

#include <map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/widgets/text.h"
#include "engine/core/number_reader.h"

namespace rr {
namespace {

// Fractions of a side at which a widget is tried, the middle first.
constexpr float kProbes[] = {0.5f, 0.2f, 0.8f};

// Parents come before their children. A destroyed child is skipped with everything below it.
template <class Fn>
void ForEachBelow(const SceneObject& object, Fn&& fn) {
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        fn(*child);
        ForEachBelow(*child, fn);
    }
}

SceneObject* FindNamed(const SceneObject& root, std::string_view name) {
    std::optional<int> index;
    // "btnBuy[2]" splits into "btnBuy" and 2. An index that is negative or not a number finds
    // nothing; without a closing bracket at the end the whole text is the name.
    if (const size_t bracket = name.rfind('['); bracket != name.npos && name.ends_with(']')) {
        index = ReadInt(name.substr(bracket + 1, name.size() - bracket - 2));
        if (!index || *index < 0) return nullptr;
        name = name.substr(0, bracket);
    }

    std::vector<SceneObject*> active, hidden;
    ForEachBelow(root, [&](SceneObject& object) {
        if (object.Name() == name) (object.IsActiveInHierarchy() ? active : hidden).push_back(&object);
    });
    // An index counts active objects only, and one past the last finds nothing instead of falling
    // back on a hidden object.
    if (index.value_or(0) < std::ssize(active)) return active[index.value_or(0)];
    return index || hidden.empty() ? nullptr : hidden.front();
}

bool IsPressable(const SceneObject& object) {
    bool pressable = false;
    ForEachEnabled<PointerHandler>(object, [&](const PointerHandler& handler) { pressable |= handler.IsPressable(); });
    return pressable;
}

// A label is reached through the button it lies on; a button only by a press that it gets itself.
bool Reaches(Vec2 point, const SceneObject& object) {
    const CanvasSystem& system = *CanvasSystem::Current();
    // TapPoint has made sure that there is a current system. An object with a handler must be the
    // press target itself, so a button does not count as reached where another one lies on it.
    if (object.Get<PointerHandler>()) return system.PressTargetAt(point) == &object;
    const SceneObject* hit = system.HitTest(point);
    // A point where nothing takes hits counts as reached: nothing covers the object there.
    return !hit || hit->IsWithin(object) || object.IsWithin(*hit);
}

}  // namespace

// Takes the first match for each step and does not go back: if the first "card" has no "btnBuy",
// "card/btnBuy" finds nothing, even if a later card has one.
SceneObject* FindWidget(const SceneObject& panel, std::string_view path) {
    const size_t slash = path.find('/');
    SceneObject* found = FindNamed(panel, path.substr(0, slash));
    return found && slash != path.npos ? FindWidget(*found, path.substr(slash + 1)) : found;
}

std::optional<Rect> VisibleRect(const SceneObject& object) {
    const std::optional<Placement> placement = PlacementOf(object);
    if (!placement || placement->tint.w <= 0) return std::nullopt;
    Rect rect = placement->WindowBounds().Intersection({Vec2(0), Canvas::WindowSize()});
    if (placement->clip) rect = rect.Intersection(*placement->clip);
    return rect.IsEmpty() ? std::nullopt : std::optional(rect);
}

std::optional<Vec2> TapPoint(const SceneObject& object) {
    const std::optional<Rect> rect = VisibleRect(object);
    if (!rect || !CanvasSystem::Current()) return std::nullopt;
    // Tries nine points of the visible part, the middle row first: for x from 100 to 200 these are
    // 150, 120 and 180. An object that is uncovered only between them gives nothing.
    for (const float y : kProbes) {
        for (const float x : kProbes) {
            if (const Vec2 point = rect->PointAt({x, y}); Reaches(point, object)) return point;
        }
    }
    return std::nullopt;
}

std::vector<WidgetReport> VisibleWidgets(const SceneObject& panel) {
    std::vector<WidgetReport> reports;
    std::map<std::string, int> seen;
    ForEachBelow(panel, [&](SceneObject& object) {
        if (!object.IsActiveInHierarchy()) return;
        // Counted before the visibility test, as FindNamed counts: if the second of three active
        // buttons is masked away, the third is still "[2]".
        const int index = seen[object.Name()]++;
        const std::optional<Rect> rect = object.Get<Widget>() ? VisibleRect(object) : std::nullopt;
        if (!rect) return;

        const Text* text = object.Get<Text>();
        reports.push_back({.object = &object,
                           .name = index == 0 ? object.Name() : object.Name() + '[' + std::to_string(index) + ']',
                           .rect = *rect,
                           .text = text && text->IsEnabled() ? std::optional(text->PlainText()) : std::nullopt,
                           .pressable = IsPressable(object)});
    });
    return reports;
}

std::vector<PressableWidget> PressableWidgets() {
    std::vector<PressableWidget> widgets;
    if (!CanvasSystem::Current()) return widgets;
    for (const Canvas* canvas : CanvasSystem::Current()->Canvases()) {
        ForEachBelow(canvas->Object(), [&](SceneObject& object) {
            if (!object.IsActiveInHierarchy() || !IsPressable(object)) return;
            if (const std::optional<Vec2> point = TapPoint(object)) widgets.push_back({&object, *point});
        });
    }
    return widgets;
}

}  // namespace rr
