/*
 * Checks the script language that drives the game: its presses, its queries, its failures, its
 * pictures and its random player. Most tests lay a small screen with a click counter over the
 * running game, send it a script through Play, and compare the counter, the printed text or the
 * thrown DriveError with what the script should have caused.
 */
#include <gmock/gmock.h>

#include "engine/canvas/inspection.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/text.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/scene/object_template.h"
#include "support/test_game.h"

namespace rr {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The lid comes after btnCovered and is larger, 300 against 200, so a tap meant for that button
// meets the lid instead.
constexpr std::string_view kCounterScreen = R"({
    "Canvas": {"sortingOrder": 100},
    "/UICounterView": {
        "Image": {"solid": true, "color": "#000000"},
        "/btnAdd": {"anchor": "TopLeft", "size": [300, 150], "Image": {"solid": true}, "Button": {}, "/count": {"Text": "0"}},
        "/btnCovered": {"size": 200, "Button": {}},
        "/lid": {"size": 300, "Image": {}},
        "/btnHidden": {"active": false, "Button": {}}
    }
})";

// The game, under a screen whose one reachable button counts its clicks.
struct CounterGame : TestGame {
    explicit CounterGame(DriverOptions options = {}) : TestGame(options) {
        const SceneObject& screen = ObjectTemplate::Decode(kCounterScreen)->Instantiate();
        rr::Text& count = *FindWidget(screen, "count")->Get<rr::Text>();
        const auto add = [this, &count] { count.text = std::to_string(++clicks); };
        // Release keeps the subscription alive once the temporary that Subscribe returns is gone.
        // The callback holds `this` and the text, so the game must stay where it was built.
        FindWidget(screen, "btnAdd")->Get<Button>()->onClick.Subscribe(add).Release();
        RunFrames();
    }

    int clicks = 0;
};

TEST(DriveScript, PressesThroughRealInputAndReportsWhatItSees) {
    CounterGame game;
    // The button spans 200x100 pixels. The first two taps hit it, the tap at 20 700 falls below
    // it, and the drag ends outside it, which leaves 2. Finger 3 adds nothing while it is down,
    // and lifting it makes 3.
    const std::string printed = game.Play(R"(
        # Window pixels count from the top left.
        wait UICounterView
        tap UICounterView/btnAdd
        tap 20 20
        tap 20 700
        drag 20 20 400 400
        wheel 2
        down 3 20 20
        move 3 25 25
        expect UICounterView/btnAdd == 2
        up 3
        until 1 UICounterView/count >= 3
        expect UICounterView/btnHidden hidden
        ui
        state)");

    EXPECT_EQ(game.clicks, 3);
    EXPECT_THAT(
        printed,
        HasSubstr("UICounterView\n  btnAdd at 0,0 size 200x100 pressable\n  count at 0,0 size 200x100 \"3\"\n"));
    // The state is printed last, and searching for the last brace finds its start only while that
    // object holds no nested one.
    EXPECT_EQ(Json::Parse(printed.substr(printed.rfind('{')))["phase"], Json("title"));
}

TEST(DriveScript, FailsOnWhatCannotBeDone) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\njump", "line 2 (jump): there is no command called jump"},
        {"frames", "a word is missing"},
        {"frames -1", "-1 is not a count"},
        {"frames 1 2", "frames takes no \"2\""},
        {"key Warp", "no key called Warp"},
        {"up 1", "finger 1 is not down"},
        {"wait UIAbsentView 3", "UIAbsentView did not open in 3 frames"},
        {"tap UIAbsentView/btnAdd", "UIAbsentView is not open"},
        {"tap UICounterView/btnTypo", "does not exist"},
        {"tap UICounterView/btnHidden", "is hidden"},
        {"tap UICounterView/btnCovered", "UICounterView/lid"},
        {"expect phase == level", "phase shows \"title\""},
        {"expect phase != title", "phase shows \"title\""},
        {"expect gld > 0", "no field called gld"},
        {"expect UICounterView/count contains 7", "shows \"0\""},
        {"expect UICounterView/btnHidden != 7", "is not to be seen"},
        {"until 5 gold > 0", "gold shows \"0\""},
        {"shot /proc/none/shot.png", "cannot write"},
    };
    // One game serves every case, so a failed script must leave it usable and no case may click
    // the counter, which is expected to show 0.
    CounterGame game;
    for (const auto& [script, message] : cases) {
        EXPECT_THAT([&] { game.Play(script); }, ThrowsMessage<DriveError>(HasSubstr(message)));
    }
}

TEST(DriveScript, FailsOnALoggedErrorUnlessItIsAllowed) {
    TestGame game;
    LogError("a known fault");
    // The error was logged before this line allows it and is still forgiven; part of its text is
    // enough to match.
    game.Play("allow known fault \n frames 1");
    LogError("a new fault");
    EXPECT_THAT([&] { game.Play("frames 1"); }, ThrowsMessage<DriveError>(HasSubstr("a new fault")));
}

TEST(DriveScript, SavesThePictureWithItsScreens) {
    const TempDir folder;
    CounterGame({.size = {320, 180}}).Play("shot " + (folder / "shot.png").string());
    const std::optional<Bitmap> picture = DecodePng(ReadFile(folder / "shot.png").value_or(""));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(2, 2), (Pixel{255, 255, 255, 255}));
    // Row 177 of 180 is near the bottom, on the black backdrop, so a picture saved upside down
    // would fail too.
    EXPECT_EQ(picture->At(2, 177), (Pixel{0, 0, 0, 255}));
}

TEST(DriveScript, TheMonkeyFindsButtonsKeepsToItsFramesAndFollowsItsSeed) {
    const auto play = [](uint32_t seed) {
        CounterGame game({.seed = seed});
        const int64_t start = Time::FrameCount();
        game.Play("monkey 500");
        EXPECT_EQ(Time::FrameCount() - start, 500);
        EXPECT_GT(game.clicks, 20);
        return std::pair(game.clicks, Input::Current().MousePosition());
    };
    EXPECT_EQ(play(1), play(1));
    // A difference in either the clicks or the last mouse position is enough here, while equal
    // seeds must agree in both.
    EXPECT_NE(play(1), play(2));
}

}  // namespace
}  // namespace rr
