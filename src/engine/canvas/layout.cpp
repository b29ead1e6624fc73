/*
 * Sizes and places widgets, one axis at a time. RebuildLayout lets each rectangle that fits its
 * content take its preferred size, then has each widget arrange its children. Line and grid
 * layouts answer both calls from the same item list and the same length calculations, so the size
 * they ask for is the size they fill.
 */
#include "engine/canvas/layout.h"

#include <algorithm>

namespace rr {
namespace {

// Keeps a column that fits exactly from being lost to rounding.
constexpr float kFitTolerance = 0.01f;

// Lists parents before children, an order that RebuildLayout relies on. An inactive child is left
// out with its whole subtree.
void CollectWidgets(const SceneObject& object, std::vector<Widget*>& widgets) {
    ForEachEnabled<Widget>(object, [&](Widget& widget) { widgets.push_back(&widget); });
    for (const auto& child : object.Children()) {
        if (child->IsActive()) CollectWidgets(*child, widgets);
    }
}

// The largest wish among the widgets on one object counts; with no wish at all it is 0.
float ContentSize(const SceneObject& object, Axis axis) {
    float size = 0;
    ForEachEnabled<Widget>(object,
                           [&](Widget& widget) { size = std::max(size, widget.PreferredSize(axis).value_or(0)); });
    return size;
}

// The sizeDelta of a stretching item is not its length, so its content is asked instead.
float NeededSize(const RectTransform& item, Axis axis) {
    return item.Stretches(axis) ? ContentSize(item.Object(), axis) : item.sizeDelta[axis];
}

}  // namespace

RR_REGISTER_PART(LayoutGroup);
RR_REGISTER_PART(LineLayout);
RR_REGISTER_PART(RowLayout);
RR_REGISTER_PART(ColumnLayout);
RR_REGISTER_PART(GridLayout);

// Sizes are found from the leaves up and handed out from the root down; a text's height depends on its width.
void RebuildLayout(const SceneObject& root) {
    std::vector<Widget*> widgets;
    CollectWidgets(root, widgets);
    for (const Axis axis : {kHorizontal, kVertical}) {
        // Backwards means children first, so a parent measures children that already have their
        // size. Arranging then runs forwards, so each parent has its final room before it places
        // its children.
        for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
            RectTransform& rect = (*widget)->Transform();
            if (rect.Fits(axis)) rect.SetSize(axis, ContentSize(rect.Object(), axis));
        }
        for (Widget* widget : widgets) widget->Arrange(axis);
    }
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (const auto& child : Object().Children()) {
        RectTransform* rect = RectOf(*child);
        if (rect && !rect->ignoreLayout && child->IsActive() && !child->IsDestroyed()) items.push_back(rect);
    }
    return items;
}

// In a room from 0 to 300, a size of 100 at fraction 0.5 starts at 100. A size of 400 starts at
// -50 and sticks out equally on both sides.
float LayoutGroup::AlignedStart(const Rect& room, Axis axis, float size) const {
    return room.min[axis] + (room.Size()[axis] - size) * FractionOf(align)[axis];
}

float LineLayout::NeededLength(const std::vector<RectTransform*>& items) const {
    // Starts one spacing short, since there is one gap fewer than items: three items of 50 with
    // spacing 10 need -10 + 3 * 60 = 170.
    float length = items.empty() ? 0 : -spacing;
    for (const RectTransform* item : items) length += NeededSize(*item, along_) + spacing;
    return length;
}

std::optional<float> LineLayout::PreferredSize(Axis axis) {
    if (axis == along_) return NeededLength(Items()) + PaddingAlong(axis);
    float largest = 0;
    for (const RectTransform* item : Items()) largest = std::max(largest, NeededSize(*item, axis));
    return largest + PaddingAlong(axis);
}

void LineLayout::Arrange(Axis axis) { axis == along_ ? ArrangeAlong() : ArrangeAcross(axis); }

void LineLayout::ArrangeAlong() {
    std::vector<RectTransform*> items = Items();
    // Positions grow upwards, so the last child is placed first and the first one ends up on top.
    if (along_ == kVertical) std::ranges::reverse(items);

    const Rect room = Room();
    const float needed = NeededLength(items);
    const auto stretching = std::ranges::count_if(items, [&](const auto* item) { return item->Stretches(along_); });
    // What is left is split evenly: a room of 300 with 240 needed gives two stretching items 30
    // more each. With 340 needed the share is -20 and they shrink, though not below 0.
    const float share = stretching > 0 ? (room.Size()[along_] - needed) / static_cast<float>(stretching) : 0;
    float start = stretching > 0 ? room.min[along_] : AlignedStart(room, along_, needed);
    for (RectTransform* item : items) {
        const float size = std::max(0.0f, NeededSize(*item, along_) + (item->Stretches(along_) ? share : 0));
        item->PlaceAlong(along_, start, size);
        start += size + spacing;
    }
}

void LineLayout::ArrangeAcross(Axis axis) {
    const Rect room = Room();
    for (RectTransform* item : Items()) {
        // Each item is aligned by itself, so items of different sizes need not share an edge.
        const float size = item->Stretches(axis) ? room.Size()[axis] : item->sizeDelta[axis];
        item->PlaceAlong(axis, AlignedStart(room, axis, size), size);
    }
}

int GridLayout::ColumnCount(int items) const {
    if (columns > 0) return columns;
    // The width is itself made from the column count here, so it cannot decide it: everything goes
    // in one row. At least 1, because callers divide by the result.
    if (Transform().Fits(kHorizontal)) return std::max(items, 1);
    // n columns have n - 1 gaps, hence the added spacing: a width of 320 with cells of 100 and
    // spacing 10 gives 330.01 / 110, so 3 columns.
    const float fitting = (Room().Width() + spacing.x + kFitTolerance) / std::max(cellSize.x + spacing.x, 1.0f);
    return std::max(static_cast<int>(fitting), 1);
}

float GridLayout::BlockSize(Axis axis, int items) const {
    const int perRow = ColumnCount(items);
    // Rows round up: 7 items at 3 per row make (7 + 2) / 3 = 3. The column count may depend on the
    // width, so the height is right only once the horizontal pass is done.
    const int cells = axis == kHorizontal ? perRow : (items + perRow - 1) / perRow;
    return cells == 0 ? 0 : static_cast<float>(cells) * (cellSize + spacing)[axis] - spacing[axis];
}

std::optional<float> GridLayout::PreferredSize(Axis axis) {
    return BlockSize(axis, static_cast<int>(Items().size())) + PaddingAlong(axis);
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> items = Items();
    const int count = static_cast<int>(items.size());
    const int perRow = ColumnCount(count);
    // The block is as wide as a full row, so a short last row begins at the left edge of the block
    // and is not aligned by itself.
    const float block = BlockSize(axis, count);
    const float start = AlignedStart(Room(), axis, block);
    for (int i = 0; i < count; ++i) {
        const float offset =
            static_cast<float>(axis == kHorizontal ? i % perRow : i / perRow) * (cellSize + spacing)[axis];
        // Rows are counted from the top but positions from the bottom: with two rows of 100 and
        // spacing 10 the block is 210, which puts row 0 at 110 and row 1 at 0.
        items[i]->PlaceAlong(axis, start + (axis == kHorizontal ? offset : block - offset - cellSize.y),
                             cellSize[axis]);
    }
}

}  // namespace rr
