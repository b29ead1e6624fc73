/*
 * Fits the outermost canvas and its camera to the window, and converts between window pixels and
 * canvas units.
 */
#include "engine/canvas/canvas.h"

#include "engine/scene/scene.h"

namespace rr {

RR_REGISTER_PART(Canvas);

// At least one pixel each way, which keeps Scale above 0 for the divisions by it.
Vec2 Canvas::WindowSize() { return glm::max(Scene::Current().Viewport(), Vec2(1)); }

float Canvas::Scale() const {
    const Vec2 ratio = WindowSize() / glm::max(referenceResolution, Vec2(1));
    // A 1280x1024 window has ratios 0.667 and 0.948, so 0.667 wins and Size is 1920x1536.
    return std::min(ratio.x, ratio.y);
}

Vec2 Canvas::Size() const { return WindowSize() / Scale(); }

Vec3 Canvas::WindowToWorld(Vec2 point) const { return {point / Scale() - Size() * 0.5f, 0}; }

bool Canvas::IsOutermost() const { return !Object().Parent() || !Object().Parent()->GetInParents<Canvas>(); }

void Canvas::FitToWindow() {
    if (!IsOutermost()) return;
    RectTransform& rect = Transform();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
    rect.sizeDelta = Size();
    Object().SetWorldPosition(Vec3(0));
    if (!camera) return;
    camera->orthographicSize = Size().y * 0.5f;
    camera->Object().SetWorldPosition(Vec3(0));
}

}  // namespace rr
