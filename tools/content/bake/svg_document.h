// A drawing whose named groups can be moved, faded, recoloured and hidden before it is rendered.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

// What is done to one named group. It turns and scales about its `data-pivot`, or else the drawing's.
struct GroupPose {
    float x = 0;     // per cent of the drawing's height, so that one pose suits drawings of any size
    float y = 0;     // likewise, downward
    float turn = 0;  // degrees, clockwise
    float scale = 1;
    float scaleX = 1;
    float scaleY = 1;
    float opacity = 1;
    std::string fill;  // replaces the group's own; empty keeps it
    bool hide = false;
    RR_FIELDS(x, y, turn, scale, scaleX, scaleY, opacity, fill, hide)
};

using Pose = std::map<std::string, GroupPose>;  // by group id

// What the root element says about a drawing. All but `size` is in viewBox units.
struct SvgLayout {
    Vec2 origin{0};
    Vec2 extent{0};
    Vec2 size{0};               // `width` and `height`: how large it is in the game
    Vec2 pivot{0};              // `data-pivot`, or the centre
    std::optional<Vec4> slice;  // `data-slice`: left, top, right, bottom
};

class SvgDocument {
public:
    // Throws DataError, saying what is wrong and on which line, when the text is not a usable drawing.
    explicit SvgDocument(std::string_view text);

    const SvgLayout& Layout() const { return layout_; }
    bool HasGroup(std::string_view id) const;

    // The drawing with nothing showing but the group `id`, less those of `pieces` that are inside it.
    SvgDocument Piece(const std::string& id, const std::vector<std::string>& pieces) const;

    // The drawing's text in that pose. Groups that it does not have are passed over. The viewBox is widened on every
    // side by `margin` times its extent, to make room for parts that swing out of it.
    std::string Posed(const Pose& pose, float margin = 0) const;

private:
    struct Node {
        enum class Kind { Open, Close, Text };

        Kind kind;
        std::string text;  // an element's name, or escaped text
        std::map<std::string, std::string, std::less<>> attributes;
        std::optional<Vec2> pivot;
    };
    struct Parser;

    void ApplyPose(Node& group, const GroupPose& pose) const;

    std::vector<Node> nodes_;  // in document order; the first is the root
    SvgLayout layout_;
};

}  // namespace rr
