/*
 * Loads the debug screens from their prefabs into a test game and drives them as a player would,
 * with scripted keys, typing and taps. Each test calls Show first, since the scripts and
 * Console::Instance() need the screen in the scene. Results are read back from the callbacks'
 * parameters, the console's widgets and the text on screen.
 */
#include "app/console/console.h"

#include <gmock/gmock.h>

#include "assets/asset_adapter.h"
#include "engine/canvas/widgets/image.h"
#include "engine/scene/object_template.h"
#include "support/test_game.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class DebugScreens : public testing::Test {
protected:
    // The name picks the prefab and then becomes the object's own, so that script paths such as
    // Console/submitButton begin with it.
    void Show(const std::string& name) {
        game.RunFrames();
        const auto screen = AssetAdapter::Load<ObjectTemplate>("Assets/Bundles/Prefabs/GUI/Debug/" + name + ".prefab");
        ASSERT_TRUE(screen);
        screen->Instantiate().SetName(name);
        game.RunFrames();
    }

    TestGame game;
};

TEST_F(DebugScreens, TheConsoleRunsTypedCommandsAndRecallsThemInACircle) {
    Show("Console");
    std::vector<std::vector<std::string>> calls;
    Console::Instance()->Register(
        "Give", [&](const auto& parameters) { calls.push_back(parameters); }, "");
    // A command may have no callback: idle adds nothing to calls, yet is recalled below.
    Console::Instance()->Register("idle", nullptr, "");
    EXPECT_THROW(Console::Instance()->Register("GIVE", nullptr, ""), std::invalid_argument);

    game.Play(R"(
        key Return
        type "  give   gold  5 "
        key Return
        type idle
        key Return
        type give
        tap Console/submitButton)");
    EXPECT_THAT(calls, ElementsAre(ElementsAre("gold", "5"), ElementsAre()));

    // Recall gives lines with their spacing tidied. The third Up reaches the oldest; the Down
    // after it gives the newest, not idle, and the next goes round to the oldest.
    std::vector<std::string> recalled;
    for (const Key key : {Key::UpArrow, Key::UpArrow, Key::UpArrow, Key::DownArrow, Key::DownArrow}) {
        game.PressKey(key);
        recalled.push_back(Console::Instance()->commandInputField->text);
    }
    EXPECT_THAT(recalled, ElementsAre("give", "idle", "give gold 5", "give", "give gold 5"));

    game.Play("key Escape \n expect Console/consoleRoot hidden");
}

TEST_F(DebugScreens, TheConsoleShowsUnknownCommandsWarningsAndErrors) {
    Show("Console");
    game.Play(R"(
        allow Command index is out of range
        tap Console/activeButton
        type dance now
        key Return
        expect Console/commandInputField == dance now)");
    // A reference, so the checks further down see what is logged later.
    const std::string& shown = Console::Instance()->consoleDisplay->text;
    EXPECT_THAT(shown, EndsWith("Command not found: dance!\r\n"));

    // Taking off the seconds already run lands the clock on 7509 however long the frames before
    // took. The stamps use a twelve-hour clock: 14 shows as 02.
    game.DeviceClock().Advance(2 * 3600 + 5 * 60 + 9 - game.DeviceClock().SteadySeconds());  // to 14:05:09
    LogInfo("chatter");
    LogWarning("careful");
    // The unknown command was not kept for recall, so Up finds 0 lines and logs the error allowed
    // above.
    game.PressKey(Key::UpArrow);
    EXPECT_THAT(shown, EndsWith("<color=yellow>[Warning][02:05:09] careful</color>\n\r\n"
                                "<color=red>[Error][02:05:09] Command index is out of range: 0 / 0</color>\n\r\n"));
    EXPECT_THAT(shown, Not(HasSubstr("chatter")));
}

TEST_F(DebugScreens, TheConsolesTabsSwapItsPanels) {
    Show("Console");
    game.Play(R"(
        key Return
        expect Console/fastModePanel hidden
        tap Console/fastModeBtn
        expect Console/fastModePanel visible
        expect Console/cmdModePanel hidden)");
    EXPECT_EQ(Console::Instance()->fastModeBtn->Object().Get<Image>()->color, Console::kTabColorActive);
    EXPECT_EQ(Console::Instance()->cmdModeBtn->Object().Get<Image>()->color, Console::kTabColorInactive);
}

TEST_F(DebugScreens, TheFrameCounterLeavesOutTheFrameThatRefreshesIt) {
    Show("FPSConsole");
    // At 16 frames a second, leaving one out gives 15.
    for (int frame = 0; frame < 50; ++frame) game.GetGame().RunFrame(1.0 / 16);
    EXPECT_EQ(game.Text("FPSConsole/fpsText"), "FPS 15");
}

}  // namespace
}  // namespace rr
