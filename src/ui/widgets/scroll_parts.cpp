/*
 * Scrolls a list to one of its elements, and fits a rectangle to the size of another. The first
 * works on demand, from freshly built layouts; the second repeats its work in every update, so it
 * follows content that grows or shrinks.
 */
#include "ui/widgets/scroll_parts.h"

#include "app/util/reach.h"
#include "engine/canvas/layout.h"

namespace rr {
namespace {

// Content exactly as wide as the view leaves nothing to scroll, and yields 0 instead of a division
// by zero.
float Fraction(float part, float whole) { return whole != 0 ? part / whole : 0; }

}  // namespace

RR_REGISTER_PART(UIScrollToElement);
RR_REGISTER_PART(UISyncContentSize);

void UIScrollToElement::ScrollToTarget(const RectTransform& target) {
    MarkRan("widget", "UIScrollToElement");
    const RectTransform& content = *scrollRect->content;
    // The sizes and positions read below are those of the last layout, which may predate newly
    // added children.
    RebuildLayout(content.Object());
    RebuildLayout(target.Object());

    const Vec2 place = content.Object().WorldToLocal(target.Object().WorldPosition());
    const Vec2 whole = content.Size();
    const Vec2 view = scrollRect->Viewport().Size();
    const Vec2 element = target.Size();
    // Centres the element in the view: with content 1000 wide, a view of 200 and an element 100
    // wide at 450, this is (450 + 50 - 100) / 800 = 0.5. At 0 it is negative, and Clamp01 stops at
    // the edge.
    const float x = Fraction(place.x + element.x / 2 - view.x / 2, whole.x - view.x);
    const float y = 1 - Fraction(place.y - element.y / 2 + view.y / 2, whole.y);
    scrollRect->SetNormalizedPosition({scrollRect->horizontal ? Clamp01(x) : 0, scrollRect->vertical ? Clamp01(y) : 0});
}

void UISyncContentSize::OnUpdate() {
    if (!content) return;
    if (!std::exchange(hasRun_, true)) MarkRan("widget", "UISyncContentSize");
    RectTransform& self = *RectOf(Object());
    // Content 500 wide under a limit of 300 gives 300. An axis that is not switched on keeps its
    // size.
    if (horizontal) self.SetSize(kHorizontal, std::min(content->Size().x, maxHorizontalSize));
    if (vertical) self.SetSize(kVertical, std::min(content->Size().y, maxVerticalSize));
    self.SetAnchoredPosition(Vec2(0));
}

}  // namespace rr
