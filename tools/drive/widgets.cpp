/*
 * Resolves names such as "UIPlayView/btnBuy" to live scene objects, and reads text, press points
 * and reports from them. Each lookup walks the current canvases afresh and keeps no cache, so the
 * pointers handed out are borrowed from the scene. The part before the first slash picks the panel
 * and the rest is searched inside it. Visibility is tested only after that, which lets
 * RequireWidget tell a closed panel, a missing widget and a hidden one apart.
 */
#include "drive/widgets.h"

#include "drive/driver.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/widget_animation.h"
#include "engine/canvas/widgets/text.h"

namespace rr {
namespace {

using NameTest = std::function<bool(std::string_view)>;

// A match ends the descent, so a view nested inside another is not listed separately. An inactive
// or destroyed object hides its whole subtree.
void CollectOutermost(SceneObject& object, const NameTest& matches, std::vector<SceneObject*>& found) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyed()) return;
    if (matches(object.Name())) return found.push_back(&object);
    for (const auto& child : object.Children()) CollectOutermost(*child, matches, found);
}

// Without a current canvas system the list is empty, which callers take as no open panels.
std::vector<SceneObject*> OpenPanels(const NameTest& matches) {
    std::vector<SceneObject*> panels;
    if (const CanvasSystem* system = CanvasSystem::Current()) {
        for (const Canvas* canvas : system->Canvases()) CollectOutermost(canvas->Object(), matches, panels);
    }
    return panels;
}

bool IsView(std::string_view name) { return name.ends_with("View"); }

std::string_view PanelOf(std::string_view widget) { return widget.substr(0, widget.find('/')); }

// Visible or not, in an open panel.
SceneObject* FindInPanel(std::string_view widget) {
    SceneObject* panel = FindOpenPanel(PanelOf(widget));
    const size_t slash = widget.find('/');
    // A name without a slash stands for the panel itself.
    return panel && slash != widget.npos ? FindWidget(*panel, widget.substr(slash + 1)) : panel;
}

std::string Describe(const WidgetReport& widget) {
    // With y up, the top left corner is min x and max y: in a window 720 high, a max y of 700
    // prints as 20.
    const Vec2 corner = FlipY({widget.rect.min.x, widget.rect.max.y});
    return fmt::format("  {} at {:.0f},{:.0f} size {:.0f}x{:.0f}{}{}\n", widget.name, corner.x, corner.y,
                       widget.rect.Width(), widget.rect.Height(), widget.pressable ? " pressable" : "",
                       widget.text ? " " + Json(*widget.text).Dump() : "");
}

}  // namespace

Vec2 FlipY(Vec2 point) { return {point.x, Canvas::WindowSize().y - point.y}; }

SceneObject* FindOpenPanel(std::string_view view) {
    // The match is exact, so this also finds panels that OpenViews leaves out. Of several with the
    // same name, the first one wins.
    const std::vector<SceneObject*> panels = OpenPanels([&](std::string_view name) { return name == view; });
    return panels.empty() ? nullptr : panels.front();
}

std::vector<std::string> OpenViews() {
    std::vector<std::string> names;
    for (const SceneObject* panel : OpenPanels(IsView)) names.push_back(panel->Name());
    return names;
}

bool IsAnimating(const SceneObject& panel) {
    const WidgetAnimation* animation = panel.Get<WidgetAnimation>();
    // A looping animation has no end to wait for, so it does not count.
    return animation && animation->IsPlaying() && !animation->IsLooping();
}

SceneObject* FindVisibleWidget(std::string_view widget) {
    SceneObject* object = FindInPanel(widget);
    return object && VisibleRect(*object) ? object : nullptr;
}

SceneObject& RequireWidget(std::string_view widget) {
    if (SceneObject* object = FindVisibleWidget(widget)) return *object;
    // Asked first, because FindInPanel returns null for a closed panel as well as for a missing
    // widget.
    if (!FindOpenPanel(PanelOf(widget))) throw DriveError(fmt::format("{} is not open", PanelOf(widget)));
    throw DriveError(fmt::format("{} {}", widget, FindInPanel(widget) ? "is hidden" : "does not exist"));
}

std::string TextOf(const SceneObject& widget) {
    if (const Text* text = widget.Get<Text>()) return text->PlainText();
    for (const WidgetReport& inner : VisibleWidgets(widget)) {
        if (inner.text) return *inner.text;
    }
    return "";
}

Vec2 PressPoint(const SceneObject& widget) {
    if (const std::optional<Vec2> point = TapPoint(widget)) return FlipY(*point);
    // The centre goes to HitTest unflipped; only the point handed to the caller becomes window
    // pixels.
    const SceneObject* cover = CanvasSystem::Current()->HitTest(VisibleRect(widget).value_or(Rect{}).Center());
    throw DriveError(widget.Name() + (cover ? " is covered by " + cover->Path() : " takes no presses"));
}

std::string DescribeOpenPanels() {
    std::string description;
    for (const SceneObject* panel : OpenPanels(IsView)) {
        description += panel->Name() + '\n';
        for (const WidgetReport& widget : VisibleWidgets(*panel)) description += Describe(widget);
    }
    return description;
}

}  // namespace rr
