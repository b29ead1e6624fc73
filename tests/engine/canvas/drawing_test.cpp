/*
 * Draws small canvases with a real Engine and checks the colours of single pixels in its
 * screenshots. Draw builds a canvas from JSON, with TestPicture resolving its sprites, and Redraw
 * runs a frame and takes a new shot; At and Count read that shot only, so a change to a widget
 * needs a Redraw before it can be seen. The pictures are made of flat colours, which lets one
 * pixel tell which part of a sprite landed there.
 */
#include <gmock/gmock.h>

#include "engine/canvas/inspection.h"
#include "engine/canvas/widgets/image.h"
#include "engine/host/engine.h"
#include "engine/scene/object_template.h"

namespace rr {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Adds up the differences of red, green and blue, which leaves room for rounding in blending;
// alpha isn't compared.
MATCHER_P(Shows, wanted, "") {
    return std::abs(arg.r - wanted.r) + std::abs(arg.g - wanted.g) + std::abs(arg.b - wanted.b) <= 6;
}

Bitmap Painted(int side, const std::function<Pixel(int x, int y)>& colorAt) {
    Bitmap bitmap(side, side);
    // Pixels are stored row by row from the top: with a side of 64, index 130 is x 2, y 2.
    for (int i = 0; i < side * side; ++i) bitmap.pixels[i] = colorAt(i % side, i / side);
    return bitmap;
}

std::shared_ptr<Asset> TestPicture(const std::string& name) {
    // Red and green are the top quarters, blue and white the bottom ones. The frame is green
    // inside a red rim 16 pixels wide.
    const auto quarters = [](int x, int y) { return y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite); };
    const auto frame = [](int x, int y) { return std::min({x, y, 63 - x, 63 - y}) < 16 ? kRed : kGreen; };
    const auto sprite =
        Sprite::Whole(std::make_shared<Texture>(name == "frame" ? Painted(64, frame) : Painted(64, quarters)));
    // The border is wider than the red rim, so the whole rim lies in the part that a nine-slice
    // doesn't stretch.
    if (name == "frame") sprite->border = {20, 20, 20, 20};
    if (name != "trimmed") return sprite;
    // Makes the 64-pixel picture the top right quarter of a sprite 128 wide and high: the trim
    // leaves 64 empty on the left and none at the top.
    sprite->size = {128, 128};
    sprite->trim = {64, 0};
    return sprite;
}

// Half the reference size, and measured from the middle in canvas units.
class CanvasDrawing : public testing::Test {
protected:
    void Draw(const std::string& members) {
        root = &ObjectTemplate::Decode(R"({"Canvas": {}, )" + members + "}", TestPicture)->Instantiate();
        Redraw();
    }

    void Redraw() {
        engine.RunFrame(0.1);
        shot = engine.Screenshot();
    }

    // A pixel covers two canvas units each way, and rows count downwards while y points up. At(0,
    // 0) is column 480, row 269, the pixel just above and to the right of the middle; At(-690, 0)
    // is column 135.
    Pixel At(int x, int y) const { return shot.At(480 + x / 2, 269 - y / 2); }

    int Count(Pixel wanted, const Rect& area) const {
        int count = 0;
        // Steps of two units visit each pixel once, so an area of 80 by 80 units gives at most
        // 1600.
        for (float y = area.min.y; y < area.max.y; y += 2) {
            for (float x = area.min.x; x < area.max.x; x += 2) count += testing::Value(At(x, y), Shows(wanted));
        }
        return count;
    }

    Engine engine{{.size = {960, 540}}};
    SceneObject* root = nullptr;
    Bitmap shot;
};

TEST_F(CanvasDrawing, LaterWidgetsCoverEarlierOnesWithinTheirMasksAndGroups) {
    Draw(R"("/back": {"size": 600, "Image": {"solid": true, "color": "#ff0000"}},
            "/mask": {"size": 200, "Mask": {}, "/inner": {"position": [100, 0], "size": 200, "Mask": {},
                      "/masked": {"size": 900, "Image": {"solid": true, "color": "#00ff00"}}}},
            "/group": {"CanvasGroup": 0.5, "/faint": {"position": [0, 200], "size": 50, "Image": {"solid": true}}},
            "/spriteless": {"Image": {}})");
    // The outer mask spans -100 to 100 and the inner one 0 to 200, so green shows only where both
    // let it through, from 0 to 100. At -50 the inner mask cuts it, at 150 the outer one.
    EXPECT_THAT(At(50, 0), Shows(kGreen));
    EXPECT_THAT(At(-50, 0), Shows(kRed));
    EXPECT_THAT(At(150, 0), Shows(kRed));
    // White at half strength over red leaves red at 255 and lifts the other two to 128.
    EXPECT_THAT(At(0, 200), Shows(Pixel{255, 128, 128}));
    EXPECT_THAT(At(400, 0), Shows(kBlack));
}

TEST_F(CanvasDrawing, ANineSliceKeepsItsBorderAndATrimmedSpriteItsPlace) {
    Draw(R"("/frame": {"position": [-400, 0], "size": [600, 300], "Image": "frame"},
            "/trimmed": {"position": [400, 0], "size": 400, "Image": "trimmed"})");
    // The frame starts at x -700 and its rim stays 16 units wide, so it ends at -684, between the
    // two samples. Stretched with the picture it would be 150 wide and -676 would be red. The top
    // edge at 150 works the same way.
    EXPECT_THAT(At(-690, 0), Shows(kRed));
    EXPECT_THAT(At(-676, 0), Shows(kGreen));
    EXPECT_THAT(At(-400, 140), Shows(kRed));
    EXPECT_THAT(At(-400, 126), Shows(kGreen));
    // The sprite spans 200 to 600, and its picture only the quarter from 400 to 600 above the
    // middle. At 350 is the trimmed part, which stays empty.
    EXPECT_THAT(At(450, 150), Shows(kRed));
    EXPECT_THAT(At(550, 50), Shows(kWhite));
    EXPECT_THAT(At(350, 150), Shows(kBlack));
}

TEST_F(CanvasDrawing, AFillUncoversThePictureWithoutStretchingIt) {
    Draw(R"("/image": {"size": 400, "Image": {"sprite": "quarters", "fillAmount": 0.3}})");
    // The colours are those of the top left, top right, bottom left and bottom right. Filling 0.3
    // of 400 units to the right ends at x -80, which shows the samples at -110 and hides those at
    // 110. The turning fills start at the top and cover 108 degrees, enough for the one corner at
    // 45 but not for the next at 135.
    const std::pair<FillDirection, std::array<Pixel, 4>> cases[] = {
        {FillDirection::Right, {kRed, kBlack, kBlue, kBlack}},
        {FillDirection::Up, {kBlack, kBlack, kBlue, kWhite}},
        {FillDirection::Clockwise, {kBlack, kGreen, kBlack, kBlack}},
        {FillDirection::Anticlockwise, {kRed, kBlack, kBlack, kBlack}},
    };
    Image& image = *root->Find<Image>("image");
    for (const auto& [direction, corners] : cases) {
        image.fill = direction;
        Redraw();
        EXPECT_THAT((std::array{At(-110, 110), At(110, 110), At(-110, -110), At(110, -110)}),
                    testing::ElementsAre(Shows(corners[0]), Shows(corners[1]), Shows(corners[2]), Shows(corners[3])))
            << EnumName(direction);
    }

    // The last direction of the loop still holds, so the top left is the corner to look at. Green
    // above zero rules out black, for which equal channels would prove nothing.
    image.grey = true;
    Redraw();
    EXPECT_GT(At(-110, 110).g, 0);
    EXPECT_EQ(At(-110, 110).r, At(-110, 110).g);
}

TEST_F(CanvasDrawing, ARawImageShowsTheFrameOfItsSheetThatTheClockPicks) {
    Draw(R"("/sheet": {"size": 400, "RawImage": {"sprite": "quarters"}})");
    const auto material = std::make_shared<Material>();
    material->properties.Set(kAnimSizeProperty, Vec4(2, 2, 0, 0));
    material->properties.Set(kAnimTimeAndLenProperty, Vec4(0, 1, 2, 3));
    root->Find<RawImage>("sheet")->material = material;
    Redraw();
    // The whole sheet would be green here. Blue means that its bottom left quarter alone is
    // stretched over the widget.
    EXPECT_THAT(At(110, 110), Shows(kBlue));
}

TEST_F(CanvasDrawing, AChineseLineWrapsInsideItsRectangleWithItsColoursAndOutline) {
    Draw(R"("/label": {"size": [320, 200], "Text": {"text": "消灭全部<color=red>敌人</color>", "fontSize": 80,
            "lineSpacing": 1.5, "align": "TopLeft", "outline": 0.1, "outlineColor": "#0000ff"}})");
    // At size 80 four characters fill the 320 units, so the fourth takes x 80 to 160. Lines are 80
    // * 1.5 = 120 apart, which puts the second one from -100 to -20.
    const Rect lastOfFirstLine{{80, 20}, {160, 100}};
    const Rect secondLine{{-160, -100}, {0, -20}};
    EXPECT_GT(Count(kWhite, lastOfFirstLine), 300);
    EXPECT_GT(Count(kBlue, lastOfFirstLine), 300);
    EXPECT_GT(Count(kRed, secondLine), 500);
    EXPECT_EQ(Count(kWhite, secondLine), 0);
    // Right of the two wrapped characters nothing may be drawn, not even beyond the label's edge
    // at 160. The area is 200 by 100 units, hence 100 by 50 pixels.
    EXPECT_EQ(Count(kBlack, {{20, -100}, {220, 0}}), 100 * 50);
}

TEST_F(CanvasDrawing, AButtonSinksUnderTheFinger) {
    Draw(R"("/button": {"anchor": "Top", "size": [1000, 1080], "Button": {}, "Image": {"solid": true}})");
    EXPECT_THAT(At(490, 0), Shows(kWhite));
    // Only a press is posted and no release, so the button is still held down in the next frame.
    // TapPoint needs the button to be on screen, which Draw has seen to.
    engine.GetInput().Post(FingerEvent{.position = *TapPoint(*root->Find("button"))});
    Redraw();
    // The button reaches x 500 and y 540 at rest. Losing both 490 and 520 means that it shrinks
    // towards its own middle, although it is anchored at the top.
    EXPECT_THAT(At(490, 0), Shows(kBlack));
    EXPECT_THAT(At(0, 520), Shows(kBlack));
    EXPECT_LT(At(0, 0).r, 240);
}

}  // namespace
}  // namespace rr
