/*
 * Wraps the driver for use in tests: it supplies a data folder, runs scripts from strings, reads
 * widgets, and turns leftover logged errors into test failures when the game ends.
 */
#include "support/test_game.h"

#include <sstream>

#include <gtest/gtest.h>

#include "drive/script.h"
#include "drive/staging.h"
#include "drive/widgets.h"

namespace rr {
namespace {

DriverOptions WithDataDir(DriverOptions options, const TempDir& fallback) {
    // A folder named by the caller is kept, which lets two sessions share their saved data.
    if (options.dataDir.empty()) options.dataDir = fallback.Path();
    return options;
}

}  // namespace

TestGame::TestGame(DriverOptions options, StartUp startUp) : Driver(WithDataDir(std::move(options), ownDataDir)) {
    if (startUp == StartUp::Finished) FinishStartUp();
}

TestGame::~TestGame() {
    // Quitting comes first, so that errors logged while the game stops are reported as well.
    Quit();
    const std::vector<std::string> errors = TakeErrors();
    // The set folds repeats: an error logged in each of 100 frames gives one failure.
    for (const std::string& error : std::set(errors.begin(), errors.end()))
        ADD_FAILURE() << "The game logged: " << error;
}

std::string TestGame::Play(const std::string& script) {
    std::istringstream lines(script);
    std::ostringstream printed;
    RunScript(*this, lines, printed);
    return printed.str();
}

bool TestGame::IsVisible(std::string_view widget) const { return FindVisibleWidget(widget) != nullptr; }

std::string TestGame::Text(std::string_view widget) const { return TextOf(RequireWidget(widget)); }

void TestGame::EnterLobby() { SwitchToLobby(); }

void TestGame::EnterLevel(int stageID, std::string_view levelConfig) { SwitchToLevel(stageID, levelConfig); }

}  // namespace rr
