// Parts that go with lists.
#pragma once

#include "engine/canvas/widgets/scroll_view.h"
#include "engine/math/scalar.h"

namespace rr {

// Brings a child of a scroll view's content into view.
class UIScrollToElement final : public Part {
public:
    Required<ScrollView> scrollRect;
    RR_FIELDS(scrollRect)

    void ScrollToTarget(const RectTransform& target);
};

// Takes the size of another rectangle, up to a limit, and stays on its anchors.
class UISyncContentSize final : public Part {
public:
    using Needs = RectTransform;

    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = false;
    float maxVerticalSize = kFloatMax;
    float maxHorizontalSize = kFloatMax;
    RR_FIELDS(content, horizontal, vertical, maxVerticalSize, maxHorizontalSize)

private:
    void OnUpdate() override;

    bool hasRun_ = false;
};

}  // namespace rr
