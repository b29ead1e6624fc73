/*
 * Checks where widgets end up and how text is broken into lines, without drawing anything. Most
 * tests show a canvas through the fixture, change the window, a widget or the time, and compare
 * rectangles in window pixels. A new window size takes effect with the next frame, while a changed
 * offset or a changed text can be read back at once.
 */
#include "engine/canvas/layout.h"

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/widget_animation.h"
#include "engine/canvas/widgets/text.h"
#include "engine/render/draw_list.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using CanvasLayout = CanvasFixture;

TEST_F(CanvasLayout, AnchorsFollowTheWindow) {
    Show(R"("/bar": {"anchor": "Top", "height": 90, "margin": [30, 0, 60, 0]},
            "/group": {"/corner": {"anchor": "BottomRight", "position": [-30, 30], "size": [300, 150]}},
            "/middle": {"size": 300})");
    // With no width given, the bar stretches: 30 from the left and 60 from the right leave 30 to
    // 1860.
    EXPECT_THAT(RectOfNamed("bar"), Spans(30, 990, 1860, 1080));

    scene.SetViewport({1280, 720});
    Frames(1);
    // A window of 1280 by 720 is two thirds of the reference size, so 300 by 150 becomes 200 by
    // 100 and the distance of 30 becomes 20.
    EXPECT_THAT(RectOfNamed("corner"), Spans(1060, 20, 1260, 120));

    scene.SetViewport({2400, 1080});
    Frames(1);
    // The window is wider but no higher, so the scale stays 1 and only the space grows: the bar
    // keeps its margins and the middle moves to x 1200.
    EXPECT_THAT(RectOfNamed("bar"), Spans(30, 990, 2340, 1080));
    EXPECT_THAT(RectOfNamed("middle"), Spans(1050, 390, 1350, 690));

    RectTransform& bar = The<RectTransform>("bar");
    // Moves only the left and bottom edges: the left one to 0, the bottom one 200 below the top of
    // the window. The right edge keeps its distance of 60.
    bar.SetOffsetMin({0, -200});
    EXPECT_THAT(RectOfNamed("bar"), Spans(0, 880, 2340, 1080));
}

TEST_F(CanvasLayout, AWorldPositionFromTheCanvasCameraPutsAWidgetOnThatPixel) {
    scene.SetViewport({1600, 720});
    Show(R"("/eye": {"Camera": {}}, "/panel": {"anchor": "Right", "size": 500, "scale": 2,
            "/pin": {"anchor": "TopLeft", "pivot": 0.5, "size": 15}})");
    root->Get<Canvas>()->camera = The<Camera>("eye");
    // The canvas has to be laid out for its new camera before a world position can be matched with
    // a pixel.
    Frames(1);
    Named("pin").SetWorldPosition(The<Camera>("eye").ScreenToWorldPoint({200, 100, 5}));
    // The scale follows the tighter side, 720 / 1080. The pin is 15 * 2 * 2/3 = 20 pixels wide, so
    // it reaches 10 to each side of (200, 100).
    EXPECT_THAT(RectOfNamed("pin"), Spans(190, 90, 210, 110));
}

TEST_F(CanvasLayout, ARowSharesWhatIsLeftAndSkipsHiddenChildren) {
    Show(
        R"("/row": {"anchor": "BottomLeft", "size": [1000, 120], "RowLayout": {"spacing": 20, "padding": 10, "align": "Top"},
            "/a": {"size": [100, 40]}, "/hidden": {"size": 100, "active": false}, "/b": {"margin": 0},
            "/free": {"size": 10, "ignoreLayout": true}, "/c": {"width": 200}})");
    Frames(2);
    EXPECT_THAT(RectOfNamed("a"), Spans(10, 70, 110, 110));
    // Padding leaves 980 of the 1000 units. The fixed widths take 300 and two gaps 40, so "b" gets
    // 640, from 130 to 770. The hidden child costs neither width nor a gap.
    EXPECT_THAT(RectOfNamed("b"), Spans(130, 10, 770, 110));
    EXPECT_THAT(RectOfNamed("c"), Spans(790, 10, 990, 110));
    // Outside the row's order it stays where its own anchor puts it, in the middle of the row.
    EXPECT_THAT(RectOfNamed("free"), Spans(495, 55, 505, 65));
}

TEST_F(CanvasLayout, AColumnFitsWrappedTextAndAGridInOnePass) {
    Show(R"("/column": {"anchor": "TopLeft", "width": 220, "fit": "Height", "ColumnLayout": 10,
            "/note": {"Text": {"text": "一二三四五六七", "fontSize": 40, "lineSpacing": 1.5}},
            "/grid": {"GridLayout": {"cellSize": [100, 50], "spacing": 20},
                      "/a": {"size": 0}, "/b": {"size": 0}, "/c": {"size": 0}}})");
    // Five characters of 40 fit into 220, so seven need two lines: 40 for one and 40 * 1.5 = 60
    // for the next make 100. The column needs this height to place the grid below it.
    EXPECT_THAT(RectOfNamed("note"), Spans(0, 980, 220, 1080));
    EXPECT_THAT(RectOfNamed("b"), Spans(120, 920, 220, 970));
    // Two cells and a gap fill the 220, so "c" opens a second row 70 below the first.
    EXPECT_THAT(RectOfNamed("c"), Spans(0, 850, 100, 900));
    EXPECT_THAT(RectOfNamed("column"), Spans(0, 850, 220, 1080));

    Named("c").Destroy();
    // Lays out the column without a frame. The destroyed child is already left out, although the
    // scene hasn't deleted it yet.
    RebuildLayout(Named("column"));
    EXPECT_THAT(RectOfNamed("column"), Spans(0, 920, 220, 1080));
}

TEST_F(CanvasLayout, LinesBreakWhereAReaderExpects) {
    Show(R"("/label": {"size": [160, 400], "Text": {"fontSize": 40}})");
    // Four characters of 40 fit into 160. One closing mark may stand beyond the edge, but not two:
    // then the character before them moves down too, so that no mark starts a line. An opening
    // bracket doesn't end one. A number stays with its percent sign, and a word or nobr run moves
    // down whole unless it is wider than a line by itself. Tags that are understood don't appear
    // in the lines.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"消灭全部敌人", {"消灭全部", "敌人"}},
        {"防线满血，胜利", {"防线满血，", "胜利"}},
        {"灼烧三次。", {"灼烧三次。"}},
        {"灼烧三次。」", {"灼烧三", "次。」"}},
        {"全部的<nobr>敌人</nobr>来", {"全部的", "敌人来"}},
        {"<nobr>一二三四五六</nobr>", {"一二三四", "五六"}},
        {"升级到（精英）", {"升级到", "（精英）"}},
        {"造成150%伤害", {"造成150%", "伤害"}},
        {"one two three", {"one two ", "three"}},
        {"WWWWWW", {"WWWW", "WW"}},
        {"上\n\n下", {"上", "", "下"}},
        {"<color=red>消灭<color=#00ff00>全</color>部</color>", {"消灭全部"}},
        {"1<2", {"1<2"}},
    };
    Text& label = The<Text>("label");
    for (const auto& [text, lines] : cases) {
        label.text = text;
        EXPECT_THAT(label.Lines(), ElementsAreArray(lines));
    }
}

TEST_F(CanvasLayout, TextShrinksToFitButNoFurtherThanAllowed) {
    Show(R"("/label": {"size": [200, 40], "Text": {"text": "消灭全部敌人部队", "fontSize": 40, "minFontSize": 20}})");
    Text& label = The<Text>("label");
    EXPECT_THAT(label.Lines(), ElementsAre("消灭全部敌人部队"));
    // Eight characters share 200 units, 25 each.
    EXPECT_NEAR(label.ShownFontSize(), 25, 1);

    label.text += label.text;
    // Twice the text would need a smaller size still, but it stops at the minimum and reports the
    // overflow instead.
    EXPECT_EQ(label.ShownFontSize(), 20);
    EXPECT_TRUE(label.Overflows());
}

TEST_F(CanvasLayout, AClipMovesWidgetsFromWhereTheyRestAndLeavesNoTrace) {
    Show(R"("/panel": {"WidgetAnimation": [
                {"name": "Exit", "alpha": [[0, 1], [0.5, 0]], "/box": {"x": [[0, 0], [0.5, 100]]}},
                {"name": "Bob", "loop": true, "/box": {"y": [[0, 0], [0.2, 60]]}}],
            "/box": {"anchor": "BottomLeft", "position": [10, 10], "size": 100}})");
    WidgetAnimation& animation = The<WidgetAnimation>("panel");
    animation.Play("Exit");
    Frames(15);
    // After 15 frames, 0.25 s, the box is half way to 100. The keys are offsets from its resting
    // place at 10, so it stands at 60.
    EXPECT_THAT(RectOfNamed("box"), Spans(60, 10, 160, 110));
    Frames(20);
    EXPECT_FALSE(animation.IsPlaying());
    // The clip has ended at alpha 0, and what can't be seen has no rectangle.
    EXPECT_FALSE(RectOfNamed("box"));

    animation.Play("Bob");
    Frames(18);
    // 18 frames are 0.3 s, one loop of 0.2 s and half of the next, so y is 10 + 30. X is back at
    // 10 and the panel can be seen again, so nothing of "Exit" is left.
    EXPECT_THAT(RectOfNamed("box"), Spans(10, 40, 110, 140));
    Named("panel").SetActive(false);
    Named("panel").SetActive(true);
    // Switching the panel off drops the clip's offset at once, without waiting for a frame.
    EXPECT_THAT(RectOfNamed("box"), Spans(10, 10, 110, 110));
}

}  // namespace
}  // namespace rr
