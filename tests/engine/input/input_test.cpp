/*
 * Checks how events posted in one go are spread over frames, so that quick input can still be
 * seen. A test queues events on an Input, steps it with BeginFrame and looks at that frame's
 * touches or keys. Frames does both and writes each frame's touches as a short text. The queue and
 * the fingers outlive a call, so later calls in a test carry on from earlier ones.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

namespace rr {
namespace {

using enum FingerEvent::Kind;
using testing::ElementsAre;

// Posts the events and tells what the next frames show: "0B 1M" is finger 0 Began and finger 1 Moved.
std::vector<std::string> Frames(Input& input, std::initializer_list<InputEvent> events, int count) {
    // The events are all queued before the first BeginFrame; a count of 0 queues them and runs no
    // frame.
    for (const InputEvent& event : events) input.Post(event);
    std::vector<std::string> frames(count);
    for (std::string& frame : frames) {
        input.BeginFrame();
        for (const Touch& touch : input.Touches()) {
            frame +=
                (frame.empty() ? "" : " ") + std::to_string(touch.fingerId) + "BMSEC"[static_cast<int>(touch.phase)];
        }
    }
    return frames;
}

const MouseButtonEvent kPress{MouseButton::Left, true};
const MouseButtonEvent kRelease{MouseButton::Left, false};

TEST(Input, NoClickIsTooQuickToBeSeen) {
    Input input;
    EXPECT_THAT(
        Frames(input, {MouseMoveEvent{{10, 20}}, kPress, MouseMoveEvent{{15, 20}}, kRelease, kPress, kRelease}, 1),
        ElementsAre("0B"));
    // The frame stops at the press, so the move to x = 15 behind it does not show yet.
    EXPECT_EQ(input.Touches()[0].position, Vec2(10, 20));
    EXPECT_TRUE(input.WasPressed(MouseButton::Left));
    EXPECT_THAT(Frames(input, {}, 4), ElementsAre("0E", "0B", "0E", ""));
}

TEST(Input, FingersGetTheSmallestFreeIdAndKeepTheirOrder) {
    Input input;
    EXPECT_THAT(Frames(input, {FingerEvent{Down, 70}, FingerEvent{Down, 71}, FingerEvent{Cancel, 70}}, 3),
                ElementsAre("0B 1B", "0C 1S", "1S"));
    // Finger 72 takes id 0, free since the cancel, but is listed after the older finger 1. Finger
    // 99 was never down, so its Up changes nothing.
    EXPECT_THAT(Frames(input, {FingerEvent{Down, 72}, FingerEvent{Move, 71, {3, 4}}, FingerEvent{Up, 99}}, 1),
                ElementsAre("1M 0B"));
    EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(3, 4));
}

TEST(Input, TheWheelPinchesWithFingersThatPressNothing) {
    for (const float notches : {2.0f, -2.0f}) {
        Input input;
        const auto gap = [&] { return glm::distance(input.Touches()[0].position, input.Touches()[1].position); };
        ASSERT_THAT(Frames(input, {WheelEvent{notches}}, 1), ElementsAre("0S 1S"));
        const float before = gap();
        ASSERT_THAT(Frames(input, {}, 1), ElementsAre("0S 1M"));
        // Gap and notches must change with the same sign: wider for 2, narrower for -2.
        EXPECT_GT((gap() - before) * notches, 0);
        EXPECT_THAT(Frames(input, {}, 1), ElementsAre(""));
    }
}

TEST(Input, APressEndsTheWheelsPinchAndSilencesTheWheel) {
    Input input;
    Frames(input, {WheelEvent{1}}, 1);
    EXPECT_THAT(Frames(input, {kPress, WheelEvent{1}}, 4), ElementsAre("", "0B", "0S", "0S"));
    EXPECT_THAT(Frames(input, {kRelease}, 2), ElementsAre("0E", ""));
}

TEST(Input, KeysAndTextKeepTheirOrder) {
    Input input;
    const KeyEvent down{Key::Backspace, true};
    const KeyEvent up{Key::Backspace, false};
    Frames(input, {TextEvent{"a"}, TextEvent{"车"}, down, down, up, TextEvent{"b"}}, 0);

    std::string seen;
    while (input.HasPendingEvents()) {
        input.BeginFrame();
        seen += input.TypedText() + (input.WasPressed(Key::Backspace) ? "<" : "") + "|";
    }
    // The second down of a held key adds no "<", and the release shares the last frame with "b".
    EXPECT_EQ(seen, "a车|<|b|");
    EXPECT_TRUE(input.WasReleased(Key::Backspace));
}

}  // namespace
}  // namespace rr
