/*
 * Plays the game with random gestures for a given number of frames. PlayLikeAMonkey draws one
 * weighted antic after another until too few frames are left for the longest, then lets the game
 * run out the rest. Antics act through the Driver, which runs the frames, so progress is read from
 * Time::FrameCount. All choices come from one Random in sequence, so an added or reordered draw
 * changes everything that follows it.
 */
#include "drive/monkey.h"

#include "drive/driver.h"
#include "drive/widgets.h"
#include "engine/canvas/inspection.h"
#include "engine/core/time.h"

namespace rr {
namespace {

constexpr int kLongestGesture = 24;  // frames; no antic below takes more
constexpr int kFirstFinger = 100;    // clear of those that a script may be holding down

// As one button among a few, the exit would end every level within seconds.
constexpr int kOddsAgainstLeaving = 40;
bool LeavesTheLevel(const PressableWidget& widget) { return widget.object->Name() == "btnExit"; }

struct Monkey {
    Driver& driver;
    Random random;

    Vec2 Anywhere() {
        const ScreenSize size = driver.GetGame().Size();
        const float x = random.NextFloat(0, size.width);
        return {x, random.NextFloat(0, size.height)};
    }

    Vec2 OnAWidget() {
        std::vector<PressableWidget> targets = PressableWidgets();
        // The exit stays among the targets in about one draw of 40, and even then it is one choice
        // among the others.
        if (random.NextInt(kOddsAgainstLeaving) != 0) std::erase_if(targets, LeavesTheLevel);
        return targets.empty() ? Anywhere() : FlipY(targets[random.NextUInt(targets.size())].point);
    }

    void TapWidget() { driver.Tap(OnAWidget()); }
    void TapAnywhere() { driver.Tap(Anywhere()); }
    void TurnWheel() { driver.Wheel(random.NextInt(-3, 4)); }
    void PressKey() { driver.PressKey(static_cast<Key>(random.NextInt(kKeyCount))); }
    void Rest() { driver.RunFrames(random.NextInt(1, kLongestGesture)); }

    void DoubleTap() {
        // Drawn once, so both taps land on the same point even if the first one moves or closes
        // the widget.
        const Vec2 target = OnAWidget();
        driver.Tap(target);
        driver.Tap(target);
    }

    void Drag() {
        const Vec2 from = random.NextInt(3) == 0 ? OnAWidget() : Anywhere();
        driver.Drag(from, Anywhere());
    }

    // Two buttons at once, or a pinch in the middle of a drag.
    void UseTwoFingers() {
        for (const int finger : {0, 1})
            driver.FingerDown(kFirstFinger + finger, random.NextInt(2) ? OnAWidget() : Anywhere());
        if (random.NextInt(2)) driver.FingerMove(kFirstFinger, Anywhere());
        // `first` is 0 or 1 and `1 - first` is the other, so both fingers lift, in either order.
        // One left down would make the next FingerDown with its number throw.
        const int first = random.NextInt(2);
        for (const int finger : {first, 1 - first}) driver.FingerUp(kFirstFinger + finger);
    }
};

struct Antic {
    int percent;
    void (Monkey::*perform)();
};

// The percentages add up to 100. Keep it so when changing one, or the last entry silently takes up
// the difference.
constexpr Antic kAntics[] = {{42, &Monkey::TapWidget}, {8, &Monkey::DoubleTap},     {10, &Monkey::TapAnywhere},
                             {12, &Monkey::Drag},      {6, &Monkey::UseTwoFingers}, {3, &Monkey::TurnWheel},
                             {4, &Monkey::PressKey},   {15, &Monkey::Rest}};

// Takes each share off the roll until it falls below zero. A roll of 45 leaves 3 after TapWidget's
// 42, then -5 after DoubleTap's 8, so DoubleTap is picked. The loop cannot pass the last entry.
const Antic& PickAntic(Random& random) {
    int roll = random.NextInt(100);
    const Antic* antic = kAntics;
    while (antic != std::end(kAntics) - 1 && (roll -= antic->percent) >= 0) ++antic;
    return *antic;
}

// Spreads neighbouring seeds apart, and never gives the 0 that the generator cannot leave.
uint32_t Scramble(uint32_t seed) { return seed * 2654435761u | 1; }

}  // namespace

// The seed is scrambled before the frame is added. Otherwise seed 1 in frame 5 and seed 2 in frame
// 4 would both give 6 and play alike.
Random WhimsOf(const Driver& driver) {
    return Random(Scramble(Scramble(driver.Seed()) + static_cast<uint32_t>(Time::FrameCount())));
}

void PlayLikeAMonkey(Driver& driver, int frames) {
    // Fixed in advance, since antics take differing numbers of frames.
    const int64_t end = Time::FrameCount() + frames;
    Monkey monkey{driver, WhimsOf(driver)};
    while (end - Time::FrameCount() >= kLongestGesture) (monkey.*PickAntic(monkey.random).perform)();
    // Between 0 and 23 frames remain here. A request for fewer than 24 is therefore all rest, with
    // no antic.
    driver.RunFrames(static_cast<int>(end - Time::FrameCount()));
}

}  // namespace rr
