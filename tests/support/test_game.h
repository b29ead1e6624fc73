// The real game on the built content, headless at 1/60 s, as a new player finds it:
//
//     TestGame game;  // every manager is up, and the title phase has begun
//     game.Play("wait UITitleView \n tap UITitleView/btnStart \n tap UITitleView/btnGuest \n wait UILobbyView");
//     game.RunFrames(30);
//     EXPECT_EQ(game.Text("UILobbyView/txtGold"), "0");
//
// An error that the game logs fails the test, unless Allow names it or TakeErrors takes it. To change the tables, make
// a TestTables first. One game at a time; for a second session, give both the same `dataDir`.
#pragma once

#include "drive/driver.h"
#include "support/temp_dir.h"

namespace rr {

namespace detail {
// A base, because the folder must exist before the game and outlast it.
struct OwnDataDir {
    TempDir ownDataDir;
};
}  // namespace detail

class TestGame : private detail::OwnDataDir, public Driver {
public:
    enum class StartUp { Finished, NotBegun };

    explicit TestGame(DriverOptions options = {}, StartUp startUp = StartUp::Finished);
    ~TestGame();

    // Runs script lines (tools/drive/README.md) and returns what they print. A line that fails throws.
    std::string Play(const std::string& script);

    // Of a widget such as "UILobbyView/txtGold". Text throws when it is not to be seen.
    bool IsVisible(std::string_view widget) const;
    std::string Text(std::string_view widget) const;

    // Switch the phase as the screens do, but without them. Neither runs a frame.
    void EnterLobby();
    void EnterLevel(int stageID, std::string_view levelConfig);
};

}  // namespace rr
