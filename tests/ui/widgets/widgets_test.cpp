/*
 * Checks single widgets on a bare canvas, without booting the game. Show builds the objects from a
 * line of JSON, The finds a component by object name, and Frames lets time pass at 60 frames a
 * second. Loads either wait in the fixture's lists, to be answered late or out of order, or are
 * served by a function passed to Show.
 */
#include "ui/ui_fixture.h"
#include "ui/widgets/image_ex.h"
#include "ui/widgets/pointer_parts.h"
#include "ui/widgets/raw_image_frame_animation.h"
#include "ui/widgets/scroll_parts.h"

namespace rr {
namespace {

using WidgetsTest = UIFixture;

TEST_F(WidgetsTest, AnImageShowsOnlyWhatWasLastAskedFor) {
    Show(R"("/w": {"ImageEx": {}})");
    ImageEx& image = The<ImageEx>("w");
    // Asking again for the path already wanted starts no second load, hence two loads for three
    // calls.
    for (const char* path : {"slow", "quick", "quick"}) image.SetSpritePath(path);
    ASSERT_EQ(spriteLoads.size(), 2u);
    const auto quick = std::make_shared<Sprite>();
    spriteLoads[1].answer(quick);
    // The answer to the first path arrives last and must not replace the sprite that was asked for
    // after it.
    spriteLoads[0].answer(std::make_shared<Sprite>());
    EXPECT_EQ(image.sprite.get(), quick.get());
    image.SetSpritePath("");
    EXPECT_FALSE(image.sprite);

    image.SetGray(true);
    image.SetGray(false);
    // The image is no longer grey when the material arrives, so the answer is dropped. Greying it
    // again asks anew, which is the load at index 1.
    objectLoads.at(0).answer(std::make_shared<Material>());
    EXPECT_FALSE(image.material);
    image.SetGray(true);
    objectLoads.at(1).answer(std::make_shared<Material>());
    EXPECT_TRUE(image.material);
}

TEST_F(WidgetsTest, ASheetOfFramesWrapsOnItsOwnCopyOfTheMaterial) {
    const auto shared = std::make_shared<Material>();
    const auto clockAfter70Frames = [&](std::string_view wrap) {
        Show(fmt::format(
                 R"("/w": {{"RawImage": {{}}, "RawImageFrameAnimation": {{"sharedMaterial": "m", "wrapType": "{}"}}}})",
                 wrap),
             [&](const std::string&) { return shared; });
        // Together with the frame spent in Show these make the 70 of the name.
        Frames(69);
        const auto& material = The<RawImage>("w").material;
        // An image without a material reports -1, a value that a running clock does not reach.
        return material ? material->properties.Get(kAnimTimeAndLenProperty)->x : -1;
    };
    // The sheet lasts one second here, so 70 / 60 wraps round to 10 / 60.
    EXPECT_NEAR(clockAfter70Frames("Loop"), 10 / 60.0, 0.001);
    EXPECT_NEAR(clockAfter70Frames("Clamp"), 70 / 60.0 - 0.11, 0.001);
    // After its single run the image has given its material up.
    EXPECT_EQ(clockAfter70Frames("Once"), -1);
    // The clock was written to each image's own copy, so the loaded material has no properties
    // set.
    EXPECT_TRUE(shared->properties.Entries().empty());
}

TEST_F(WidgetsTest, GreyImagesShareOneMaterialAndAMaskedOneStencilsACopy) {
    Show(R"("/plain": {"ImageEx": {}}, "/other": {"ImageEx": {}}, "/mask": {"Mask": {}, "/inside": {"ImageEx": {}}})");
    for (const char* name : {"plain", "other", "inside"}) The<ImageEx>(name).SetGray(true);
    const auto grey = std::make_shared<Material>();
    for (auto& load : objectLoads) load.answer(grey);

    EXPECT_EQ(ImageEx::SharedGrayMaterial, grey);
    EXPECT_EQ(The<ImageEx>("plain").material.get(), grey.get());
    EXPECT_EQ(The<ImageEx>("other").material.get(), grey.get());
    // The shared material keeps its own stencil setting; the values for the mask, 3 and 1, are
    // found only on the copy. Writing them to the shared one would change the unmasked images too.
    EXPECT_EQ(grey->properties.Get(kStencilCompProperty)->x, 8);
    const auto& masked = The<ImageEx>("inside").material;
    ASSERT_TRUE(masked);
    EXPECT_NE(masked.get(), grey.get());
    EXPECT_EQ(masked->properties.Get(kStencilCompProperty)->x, 3);
    EXPECT_EQ(masked->properties.Get(kStencilProperty)->x, 1);
}

// A paused clock still moves by the least delta, which two seconds in is below what a float can tell apart.
TEST_F(WidgetsTest, ASheetOfFramesTellsItsMaterialOnlyAMovedClock) {
    const auto shared = std::make_shared<Material>();
    // A duration of 100 seconds keeps the clock from wrapping within the test.
    Show(R"("/w": {"RawImage": {}, "RawImageFrameAnimation": {"sharedMaterial": "m", "duration": 100}})",
         [&](const std::string&) { return shared; });
    Frames(120);
    Time::SetScale(0);
    Frames(1);
    auto& properties = The<RawImage>("w").material->properties;
    // A running clock does not reach -5, so a write during the paused frames would replace the
    // mark and be noticed.
    const Vec4 marked(-5, 0, 0, 0);
    properties.Set(kAnimTimeAndLenProperty, marked);
    Frames(3);
    EXPECT_EQ(*properties.Get(kAnimTimeAndLenProperty), marked);
    Time::SetScale(1);
    Frames(2);
    EXPECT_GT(properties.Get(kAnimTimeAndLenProperty)->x, 2);
}

TEST_F(WidgetsTest, APressTurnsLongAfterASecondAndHidesBubbles) {
    Show(R"("/w": {"Image": {}, "UILongPressHandle": {}}, "/bubble": {"UIPointerActive": {}})");
    const UILongPressHandle& handle = The<UILongPressHandle>("w");
    EXPECT_TRUE(Named("bubble").IsActive());
    Finger(FingerEvent::Kind::Down, {5, 5});
    EXPECT_FALSE(Named("bubble").IsActive());
    // Fifty frames are about 0.83 seconds, still short of a long press; the twenty after them
    // bring it to about 1.17.
    Frames(50);
    EXPECT_FALSE(handle.IsLongPress());
    Frames(20);
    EXPECT_TRUE(handle.IsLongPress());
    Finger(FingerEvent::Kind::Up, {5, 5});
    EXPECT_FALSE(handle.IsLongPress());
}

TEST_F(WidgetsTest, AListScrollsToItsElementAndIsFollowedUpToALimit) {
    Show(R"("/list": {
              "size": 100, "ScrollView": {"horizontal": true, "vertical": false}, "UIScrollToElement": {"scrollRect": "."},
              "/content": {"anchor": "Left", "fit": "Width", "RowLayout": 0,
                           "/a": {"size": 100}, "/b": {"size": 100}, "/c": {"size": 100}}},
            "/frame": {"size": 10, "UISyncContentSize": {"content": "content", "horizontal": true, "maxHorizontalSize": 250}})");
    // The content is 300 wide in a list of 100, so c lies outside the view until the list has
    // scrolled to it.
    The<UIScrollToElement>("list").ScrollToTarget(The<RectTransform>("c"));
    Frames(1);
    EXPECT_TRUE(RectOfNamed("c"));
    // The frame follows the content's width of 300 but stops at its limit of 250. Its height stays
    // 10, as only the horizontal direction is followed.
    EXPECT_EQ(The<RectTransform>("frame").Size(), Vec2(250, 10));
}

}  // namespace
}  // namespace rr
