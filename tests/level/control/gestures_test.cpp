/*
 * Feeds input events to an InputManager and compares the gestures it reports, each written down as
 * a word in one string, so that their order and number are checked along with their kind. The
 * first tests drive a manager alone, with an input and a clock that they advance themselves. The
 * later ones run a game as well, because they need a canvas that can take presses. How long a
 * frame lasts decides whether a press and its lift make a click.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object_template.h"
#include "level/control/gestures/input_manager.h"
#include "support/test_game.h"

namespace rr {
namespace {

using enum FingerEvent::Kind;

constexpr auto kTouch = InputManager::Device::Touch;
constexpr auto kMouse = InputManager::Device::Mouse;
constexpr double kFrame = 1 / 60.0;
constexpr double kBlink = 0.003;  // short enough for a click

// Notes every gesture as a word.
class Gestures {
public:
    explicit Gestures(InputManager::Device device) : manager(device) {
        Note(manager.onPointDown, "down");
        Note(manager.onPointUp, "up");
        Note(manager.onStationaryBegin, "rest");
        Note(manager.onStationaryEnd, "stir");
        Note(manager.onDragBegin, "drag");
        Note(manager.onDragMove, "move");
        Note(manager.onDragEnd, "drop");
        Note(manager.onWheelBegin, "wheel");
        Note(manager.onWheelEnd, "still");
        // Release keeps the subscription alive after the handle is gone. The handlers hold `this`,
        // so the object must stay where it was built.
        manager.onWheel.Subscribe([this](float delta) { heard += fmt::format("{:.1f} ", delta); }).Release();
        manager.onClick.Subscribe([this](int, Vec2, int taps) { heard += fmt::format("click{} ", taps); }).Release();
    }
    // The clock is shared by the whole program, so it is put back for the next test.
    ~Gestures() { Time::Reset(); }

    // One frame for each event.
    void Play(const std::vector<InputEvent>& events, double seconds) {
        for (const InputEvent& event : events) {
            input_.Post(event);
            Wait(1, seconds);
        }
    }

    void Wait(int frames, double seconds = kFrame) {
        for (int frame = 0; frame < frames; ++frame) {
            // The order matters: the clock moves first, then the frame takes in the posted events,
            // and only then does the manager look at both.
            Time::Advance(seconds);
            input_.BeginFrame();
            LogicNode::LogicNodeProxy(manager).Tick();
        }
    }

    InputManager manager;
    std::string heard;

private:
    template <class... Args>
    void Note(Signal<Args...>& signal, std::string word) {
        // The word is captured by value, because the parameter is gone by the time a gesture
        // arrives.
        signal.Subscribe([this, word](Args...) { heard += word + " "; }).Release();
    }

    Input input_;
};

// Fingers move along x only, so the distances in the cases are plain differences of x.
InputEvent Finger(FingerEvent::Kind kind, float x, int source = 0) { return FingerEvent{kind, source, {x, 0}}; }
InputEvent RightButton(bool down) { return MouseButtonEvent{MouseButton::Right, down}; }

TEST(Gestures, AreRecognised) {
    struct Case {
        InputManager::Device device;
        double frameSeconds;
        std::vector<InputEvent> events;
        const char* heard;
    };
    // A second tap 15 away joins the first into a double click, while one 16 away makes two single
    // clicks. At the longer frame time the same touch and lift make no click. In the pinch the gap
    // grows from 100 to 150, which is told as -0.5, and the finger that stays down then drags
    // nothing. A mouse starts a drag with a move of just 0.1.
    const Case cases[] = {
        {kTouch, kFrame, {Finger(Down, 0), Finger(Up, 0)}, "down up "},
        {kTouch, kBlink, {Finger(Down, 0), Finger(Up, 0), Finger(Down, 15), Finger(Up, 15)}, "down up down up click2 "},
        {kTouch,
         kBlink,
         {Finger(Down, 0), Finger(Up, 0), Finger(Down, 16), Finger(Up, 16)},
         "down up down up click1 click1 "},
        {kTouch,
         kFrame,
         {Finger(Down, 0), Finger(Move, 20), Finger(Move, 21), Finger(Move, 5), Finger(Up, 5)},
         "down rest stir drag move up drop "},
        {kTouch,
         kFrame,
         {Finger(Down, 0), Finger(Down, 100, 1), Finger(Move, 150, 1), Finger(Up, 150, 1), Finger(Move, 90),
          Finger(Up, 90)},
         "down wheel -0.5 -0.0 still "},
        {kMouse, kBlink, {RightButton(true), RightButton(false)}, "down up click1 "},
        {kMouse,
         kFrame,
         {RightButton(true), MouseMoveEvent{}, MouseMoveEvent{{0.1f, 0}}, RightButton(false)},
         "down rest stir drag move up drop "},
        {kMouse, kFrame, {WheelEvent{1}, WheelEvent{2}}, "wheel 1.0 2.0 still "},
    };
    for (const Case& test : cases) {
        Gestures gestures(test.device);
        gestures.Play(test.events, test.frameSeconds);
        // Some gestures are told late: a single click has to wait for a possible second one, and
        // the wheel ends only after it has been still. Without these frames their words would be
        // missing.
        gestures.Wait(12);
        EXPECT_EQ(gestures.heard, test.heard);
    }
}

TEST(Gestures, ALongPressEndsByItself) {
    Gestures gestures(kTouch);
    gestures.Play({Finger(Down, 0)}, kFrame);
    // After 85 frames, about 1.4 seconds, the press still counts as long. Ten frames later, at
    // nearly 1.6, it has ended though the finger was never lifted.
    gestures.Wait(85);
    EXPECT_TRUE(gestures.manager.IsInLongPressState());
    gestures.Wait(10);
    EXPECT_FALSE(gestures.manager.IsInLongPressState());
}

TEST(Gestures, ABanHoldsUntilItsLastClaimGoesButLetsADueClickThrough) {
    constexpr auto kAll = InputManager::CannotFlag::CannotAllInput;
    Gestures gestures(kTouch);
    // Short enough for a click, which is due but not yet told when the ban below begins.
    gestures.Play({Finger(Down, 0), Finger(Up, 0)}, kBlink);
    gestures.manager.SetCannotFlag(kAll, 1, true);
    gestures.manager.SetCannotFlag(kAll, 2, true);
    // The claim of 2 still stands, so the ban holds and the next tap is not heard.
    gestures.manager.SetCannotFlag(kAll, 1, false);
    gestures.Play({Finger(Down, 0), Finger(Up, 0)}, kFrame);
    EXPECT_EQ(gestures.heard, "down up click1 ");
}

// A solid screen of that side, centred on the window, that takes the presses over it.
void PutAScreenOverTheField(int side) {
    // Doubled braces stand for single ones in the format, and {0} puts the side in twice.
    ObjectTemplate::Decode(
        fmt::format(R"({{"Canvas": {{}}, "/cover": {{"size": [{0}, {0}], "Image": {{"solid": true}}}}}})", side))
        ->Instantiate();
}

// Adds a word to `heard` for each gesture of a signal.
auto NoterOf(std::string& heard) {
    // The string is captured by reference, so it must live as long as the signals can report.
    return [&heard](auto& signal, const char* word) {
        signal.Subscribe([&heard, word](auto...) { heard += word; }).Release();
    };
}

TEST(Gestures, OverAScreenAFingerOnlyPressesUnlessDraggingIsLetThrough) {
    TestGame game;
    PutAScreenOverTheField(9000);
    InputManager manager;
    std::string heard;
    const auto note = NoterOf(heard);
    note(manager.onPointDown, "down ");
    note(manager.onPointUIDown, "press ");
    note(manager.onPointUIUp, "lift ");
    note(manager.onDragBegin, "drag ");

    // The manager is ticked by hand after each step, so that it sees the press, the move and the
    // lift apart. The words are handed over and cleared, which lets the next swipe start empty.
    const auto swipe = [&] {
        game.FingerDown(0, {10, 10});
        LogicNode::LogicNodeProxy(manager).Tick();
        game.FingerMove(0, {60, 10});
        LogicNode::LogicNodeProxy(manager).Tick();
        game.FingerUp(0);
        LogicNode::LogicNodeProxy(manager).Tick();
        return std::exchange(heard, "");
    };
    game.RunFrames();
    EXPECT_EQ(swipe(), "press lift ");
    manager.SetCannotFlag(InputManager::CannotFlag::CannotExecptDrag, 0, true);
    // The flag lets the drag begin, but the press is still reported as one on the screen and not
    // as one on the field.
    EXPECT_EQ(swipe(), "press drag lift ");
}

// A button pressed over a screen and held off it has not pressed the field, so its moves are no drag.
TEST(Gestures, AButtonPressedOverAScreenDragsNothingWhenItLeavesTheScreen) {
    TestGame game({}, TestGame::StartUp::NotBegun);
    // Centred with a side of 200, it reaches 100 from the middle, so the moves to 400 and 450 on
    // the left are well off it.
    PutAScreenOverTheField(200);
    InputManager manager(kMouse);
    std::string heard;
    const auto note = NoterOf(heard);
    note(manager.onPointUIDown, "press ");
    note(manager.onDragBegin, "drag ");
    note(manager.onDragMove, "move ");
    note(manager.onDragEnd, "drop ");

    const Vec2 middle = Canvas::WindowSize() / 2.0f;
    const auto frame = [&](std::initializer_list<InputEvent> events) {
        // All the events of a call are posted before its one frame, so the first move and the
        // press reach the manager together and the press lands on the screen.
        for (const InputEvent& event : events) game.GetGame().GetInput().Post(event);
        game.RunFrames();
        LogicNode::LogicNodeProxy(manager).Tick();
    };
    game.RunFrames();
    frame({MouseMoveEvent{middle}, MouseButtonEvent{MouseButton::Left, true}});
    frame({MouseMoveEvent{middle - Vec2(400, 0)}});
    frame({MouseMoveEvent{middle - Vec2(450, 0)}});
    frame({MouseButtonEvent{MouseButton::Left, false}});
    EXPECT_EQ(heard, "press ");
}

}  // namespace
}  // namespace rr
