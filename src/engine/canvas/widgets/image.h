// Pictures on the canvas.
#pragma once

#include "engine/canvas/widgets/graphic.h"

namespace rr {

// The way a partly filled image grows. The round ones start at twelve o'clock.
enum class FillDirection { Right, Left, Up, Down, Clockwise, Anticlockwise };
RR_ENUM(FillDirection, Right, Left, Up, Down, Clockwise, Anticlockwise)

// A sprite stretched over the rectangle. One with a border is drawn as a nine-slice, and keeps its ends when it is
// partly filled.
class Image : public Graphic {
public:
    static constexpr std::string_view kMainField = "sprite";

    AssetRef<Sprite> sprite;
    bool solid = false;  // without a sprite it draws plain colour, instead of nothing
    bool preserveAspect = false;
    float borderScale = 1;
    float fillAmount = 1;
    FillDirection fill = FillDirection::Right;
    RR_FIELDS(sprite, solid, preserveAspect, borderScale, fillAmount, fill)

    void Paint(const Placement& placement, DrawList& list) override;
};

// A part of a texture, or of a sprite's kept pixels. When the material has "_AnimSize" (columns, rows) the picture is a
// sheet of frames, read by rows from the top left, and "_AnimTimeAndLen" picks the one that is shown.
class RawImage final : public Graphic {
public:
    static constexpr std::string_view kMainField = "texture";

    AssetRef<Texture> texture;
    AssetRef<Sprite> sprite;
    Rect uvRect{{0, 0}, {1, 1}};  // fractions of the picture, from its bottom left
    RR_FIELDS(texture, sprite, uvRect)

    void Paint(const Placement& placement, DrawList& list) override;

private:
    Rect ShownPart() const;
};

inline constexpr PropertyId kAnimSizeProperty{"_AnimSize"};

}  // namespace rr
