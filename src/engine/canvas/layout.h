// Rows, columns and grids place the active children of their object, every frame. They own those children's positions.
#pragma once

#include <vector>

#include "engine/canvas/widget.h"

namespace rr {

// Lays the tree out now, for code that cannot wait for the end of the frame.
void RebuildLayout(const SceneObject& root);

class LayoutGroup : public Widget {
public:
    Insets padding;
    Alignment align = Alignment::Center;  // of the children within the room they leave
    RR_FIELDS(padding, align)

protected:
    std::vector<RectTransform*> Items() const;
    float PaddingAlong(Axis axis) const { return padding.low[axis] + padding.high[axis]; }
    Rect Room() const { return padding.Inside(Transform().LocalRect()); }
    // Where something `size` long starts when it is aligned in the room.
    float AlignedStart(const Rect& room, Axis axis, float size) const;
};

// A child keeps its own size, except where it stretches: across the line it then takes the whole room, and along it
// what its content needs and an equal share of what is left.
class LineLayout : public LayoutGroup {
public:
    static constexpr std::string_view kMainField = "spacing";

    float spacing = 0;
    RR_FIELDS(spacing)

    std::optional<float> PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LineLayout(Axis along) : along_(along) {}

private:
    float NeededLength(const std::vector<RectTransform*>& items) const;
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis along_;
};

// Left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(kHorizontal) {}
};

// Top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(kVertical) {}
};

// Gives every child one cell, filling rows from the top left.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 0;  // 0 takes as many as fit
    RR_FIELDS(cellSize, spacing, columns)

    std::optional<float> PreferredSize(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    int ColumnCount(int items) const;
    float BlockSize(Axis axis, int items) const;
};

}  // namespace rr
