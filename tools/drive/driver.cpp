/*
 * Steps the game one frame at a time and turns each gesture into input events. The gestures go
 * through Send, which posts events and runs frames until the input queue is empty, so the game has
 * moved on by the time a gesture returns. Time enters through RunFrameAfter, which moves the
 * device clock and the game by the same amount. The waits rest on RunUntil and throw DriveError
 * when their patience ends. Quit destroys the game but not the log, so Log and TakeErrors still
 * work after it, while whatever needs GetGame throws.
 */
#include "drive/driver.h"

#include <algorithm>
#include <chrono>

#include "ai/fsm_manager.h"
#include "drive/state.h"
#include "drive/widgets.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/render/camera.h"
#include "ui/framework/panel.h"

namespace rr {
namespace {

// A drag from x 0 to x 120 visits 10, 20 and so on up to 120.
constexpr int kDragSteps = 12;
constexpr int kWheelPinchFrames = 2;  // after the one in which its fingers appear

constexpr MouseButtonEvent kPress{MouseButton::Left, true};
constexpr MouseButtonEvent kRelease{MouseButton::Left, false};

}  // namespace

// Members are built in the order the header declares them, so `capture_` and `clock_` exist before
// the game does and outlast it.
Driver::Driver(const DriverOptions& options)
    : clock_(options.date),
      seed_(options.seed),
      game_(std::make_unique<Game>(EngineOptions{
          .size = options.size,
          .directories = {.streaming = options.contentDir, .persistent = options.dataDir},
          .seed = options.seed,
          .workers = options.workers,
      })) {}

void Driver::Quit() { game_.reset(); }

Game& Driver::GetGame() const {
    if (!game_) throw DriveError("the game has quit");
    return *game_;
}

// Waits count frames, not seconds: the default patience of 600 is 10 seconds of play at 60 frames
// a second but 20 at 30.
void Driver::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1) throw DriveError("the frame rate must be at least 1");
    frameSeconds_ = 1.0 / framesPerSecond;
}

void Driver::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) RunFrameAfter(frameSeconds_);
}

void Driver::RunFrameAfter(double seconds) {
    // The clock moves first, so code that reads it during the frame sees the time at which the
    // frame comes.
    clock_.Advance(seconds);
    // Real time is measured only for `frameRan`. The game steps by `seconds` however long the
    // frame takes.
    const auto start = std::chrono::steady_clock::now();
    GetGame().RunFrame(seconds);
    frameRan.Emit(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// With `maxFrames` 2 the order is ask, run, ask, run, ask, so the effect of the last frame still
// counts. With 0 it asks once and runs nothing.
bool Driver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame >= maxFrames) return false;
        RunFrames();
    }
    return true;
}

void Driver::FinishStartUp() {
    // A script can enter a level sooner than any player, and the state machines load behind the title screen.
    if (RunUntil([] { return CurrentPhase() != GamePhase::Starting && FSMManager::Instance()->loadSuccess; })) return;
    // This marks the errors as taken, so a later TakeErrors does not return them. Only the first
    // reaches the message.
    const std::vector<std::string> errors = TakeErrors();
    throw DriveError("start-up never ended" + (errors.empty() ? "" : ": " + errors.front()));
}

void Driver::WaitForPanel(std::string_view view, int maxFrames) {
    // Drawn, too: a player taps what is on the display.
    const auto isReady = [&] {
        // Looked up afresh before each frame, so no pointer to a panel is kept while the game
        // runs. A panel without a UIBasePanel has only its animation to wait for.
        const SceneObject* panel = FindOpenPanel(view);
        const UIBasePanel* gate = panel ? panel->Get<UIBasePanel>() : nullptr;
        return panel && !IsAnimating(*panel) && (!gate || gate->TakesPressMadeAt(Input::Now()));
    };
    if (!RunUntil(isReady, maxFrames)) throw DriveError(fmt::format("{} did not open in {} frames", view, maxFrames));
}

// All the events of one call are queued before a frame runs. Callers that want frames between two
// events must send them separately.
void Driver::Send(std::initializer_list<InputEvent> events) {
    Input& input = GetGame().GetInput();
    for (const InputEvent& event : events) input.Post(event);
    while (input.HasPendingEvents()) RunFrames();
}

// Callers count y from the top of the window and the game's input counts it from the bottom, hence
// the flip here and in the finger methods.
void Driver::Tap(Vec2 position) { Send({MouseMoveEvent{FlipY(position)}, kPress, kRelease}); }

void Driver::Tap(std::string_view widget) { Tap(PressPoint(RequireWidget(widget))); }

void Driver::Drag(Vec2 from, Vec2 to) {
    Send({MouseMoveEvent{FlipY(from)}, kPress});
    for (int step = 1; step <= kDragSteps; ++step) {
        // One Send for each step lets the game see the pointer travel instead of jump. The last
        // step is 12/12, so the pointer is at `to` before the button is released.
        Send({MouseMoveEvent{FlipY(glm::mix(from, to, static_cast<float>(step) / kDragSteps))}});
    }
    Send({kRelease});
}

void Driver::Wheel(float notches) {
    Send({WheelEvent{notches}});
    // The wheel event has been taken by now, but the pinch it becomes lasts longer. Without these
    // frames the next command would land in the middle of it.
    RunFrames(kWheelPinchFrames);
}

void Driver::PressKey(Key key) { Send({KeyEvent{key, true}, KeyEvent{key, false}}); }

void Driver::Type(std::string text) { Send({TextEvent{std::move(text)}}); }

Vec2 Driver::PointOf(Vec3 worldPoint) const {
    const Camera* camera = Camera::Main();
    if (!camera) throw DriveError("there is no main camera");
    return FlipY(camera->WorldToScreenPoint(worldPoint));
}

// Returns a reference into the map, through which FingerMove stores the new position.
Vec2& Driver::HeldFinger(int finger) {
    const auto held = heldFingers_.find(finger);
    if (held == heldFingers_.end()) throw DriveError(fmt::format("finger {} is not down", finger));
    return held->second;
}

void Driver::FingerDown(int finger, Vec2 position) {
    // `emplace` changes nothing when the finger is already held, so the error leaves its position
    // as it was and sends no event.
    if (!heldFingers_.emplace(finger, position).second) throw DriveError(fmt::format("finger {} is down", finger));
    Send({FingerEvent{FingerEvent::Kind::Down, finger, FlipY(position)}});
}

void Driver::FingerMove(int finger, Vec2 position) {
    // Remembered because FingerUp takes no position: the finger lifts where it last was.
    HeldFinger(finger) = position;
    Send({FingerEvent{FingerEvent::Kind::Move, finger, FlipY(position)}});
}

void Driver::FingerUp(int finger) {
    Send({FingerEvent{FingerEvent::Kind::Up, finger, FlipY(HeldFinger(finger))}});
    // Erased only after the event is sent, since the event needs the stored position.
    heldFingers_.erase(finger);
}

void Driver::SaveScreenshot(const std::filesystem::path& png) {
    if (const auto error = ReplaceFile(std::filesystem::absolute(png), EncodePng(GetGame().Screenshot()))) {
        throw DriveError(fmt::format("cannot write {}: {}", png.string(), error.message()));
    }
}

// Moves the lines captured since the last call to the end of `log_`. That can reallocate it, so
// iterators from an earlier call must not be used after another.
const std::vector<LogLine>& Driver::Log() {
    std::ranges::move(capture_.Take(), std::back_inserter(log_));
    return log_;
}

std::vector<std::string> Driver::TakeErrors() {
    std::vector<std::string> errors;
    // With 10 lines logged and 7 judged, only the last 3 are looked at. An allowed error counts as
    // judged too.
    for (const LogLine& line : std::span(Log()).subspan(linesJudged_)) {
        const auto names = [&](const std::string& text) { return line.text.find(text) != std::string::npos; };
        if (line.level == LogLevel::Error && std::ranges::none_of(allowed_, names)) errors.push_back(line.text);
    }
    linesJudged_ = log_.size();
    return errors;
}

// Counts over the whole log, so unlike TakeErrors it gives the same warnings again on the next
// call.
int Driver::WarningCount() { return static_cast<int>(std::ranges::count(Log(), LogLevel::Warning, &LogLine::level)); }

}  // namespace rr
