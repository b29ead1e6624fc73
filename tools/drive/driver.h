// The real game with no display, at a fixed step of 1/60 s unless told otherwise, and a hand to play it with. It acts
// only through pointer and key input. Positions are window pixels from the top left, as in a screenshot. What cannot be
// done throws DriveError.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/boot/game.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace rr {

class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;  // empty is the built content
    uint32_t seed = 1;
    int workers = 0;  // 0 is one for each processor
    ScreenSize size;
    UnixTime date = 1750075200;  // 2025-06-16 12:00, in a time zone that is UTC
};

class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr int kDefaultPatience = 600;  // frames

    // Loads the start scene and runs no frame.
    explicit Driver(const DriverOptions& options);

    // Shuts the game down, as closing its window does.
    void Quit();
    Game& GetGame() const;
    World& GetWorld() const { return GetGame().GetWorld(); }
    ManualClock& DeviceClock() { return clock_; }
    uint32_t Seed() const { return seed_; }

    void SetFrameRate(int framesPerSecond);
    void RunFrames(int count = 1);
    // One frame that comes this long after the last.
    void RunFrameAfter(double seconds);
    // Asks before each frame. False when the condition still fails after `maxFrames`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int maxFrames = kDefaultPatience);
    // Until every manager is up.
    void FinishStartUp();
    // Until the panel is open and has stopped moving: "UILobbyView".
    void WaitForPanel(std::string_view view, int maxFrames = kDefaultPatience);

    // Each runs the frames that the game needs to see all of it.
    void Tap(Vec2 position);
    void Tap(std::string_view widget);  // as RequireWidget names it; it must be neither hidden nor covered
    void Drag(Vec2 from, Vec2 to);
    void Wheel(float notches);
    void PressKey(Key key);
    void Type(std::string text);
    void FingerDown(int finger, Vec2 position);
    void FingerMove(int finger, Vec2 position);
    void FingerUp(int finger);

    // Where a point of the world is in the window.
    Vec2 PointOf(Vec3 worldPoint) const;

    void SaveScreenshot(const std::filesystem::path& png);

    // Every line logged so far, in place of standard error. A LogCapture made later takes the lines of its own time.
    const std::vector<LogLine>& Log();
    // Errors that contain `text` are expected, earlier ones included.
    void Allow(std::string text) { allowed_.push_back(std::move(text)); }
    // The errors that were not expected and have not been taken yet.
    std::vector<std::string> TakeErrors();
    int WarningCount();

    Signal<double> frameRan;  // after each frame, with the real seconds that it took

private:
    void Send(std::initializer_list<InputEvent> events);
    Vec2& HeldFinger(int finger);

    LogCapture capture_;
    std::vector<LogLine> log_;
    size_t linesJudged_ = 0;
    std::vector<std::string> allowed_;
    ManualClock clock_;
    uint32_t seed_;
    double frameSeconds_ = kFrameSeconds;
    std::map<int, Vec2> heldFingers_;
    std::unique_ptr<Game> game_;
};

}  // namespace rr
