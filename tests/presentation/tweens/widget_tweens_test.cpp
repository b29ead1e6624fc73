/*
 * Plays tweens on the widgets of a test canvas and compares a position or colour after a counted
 * number of frames. Slide() leaves its tween disabled, so that a test chooses the moment and the
 * way it starts.
 */
#include "presentation/tweens/widget_tweens.h"

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/widgets/image.h"

namespace rr {
namespace {

class WidgetTweenTest : public CanvasFixture {
protected:
    // From x = 0 to 60 in a second, so that x counts frames.
    TweenPosition& Slide(const std::string& fields) {
        // `fields` is pasted in after a comma and just before the closing braces, so it must hold
        // at least one key and end without a comma.
        Show(R"("/w": {"size": 9, "TweenPosition": {"enabled": false, "transferType": "Anchor", "to": [60, 0, 0], )" +
             fields + "}}");
        return The<TweenPosition>("w");
    }
    float X() const { return Named("w").AnchoredPosition().x; }
};

TEST_F(WidgetTweenTest, EachStyleEndsInItsOwnWay) {
    for (const auto& [style, x] : {std::pair{"Once", 60}, {"Loop", 9}, {"PingPong", 51}}) {
        Slide(fmt::format(R"("style": "{}")", style)).SetEnabled(true);
        // Nine frames more than one run: Once stays at 60, Loop is at 9 of its next run, and
        // PingPong has come back to 60 - 9 = 51.
        Frames(69);
        EXPECT_NEAR(X(), x, 1.1) << style;
    }
}

TEST_F(WidgetTweenTest, PlayingStepsAtOnceThenWaitsForItsDelayAndFinishesEveryFrame) {
    TweenPosition& tween = Slide(R"("stateDelay": 0.2)");
    int finishes = 0;
    const Subscription finished = tween.onFinished.Subscribe([&] { ++finishes; });
    tween.PlayForward();
    Frames(11);
    // Without the delay, x would be about 11 here.
    EXPECT_NEAR(X(), 2, 0.01);

    Frames(70);
    const int sofar = finishes;
    Frames(3);
    EXPECT_EQ(finishes, sofar + 3);

    tween.PlayReverse();
    // No frame has run since PlayReverse(), so the step from 60 to 59 is taken inside the call.
    EXPECT_NEAR(X(), 59, 0.01);
    Frames(90);
    EXPECT_EQ(X(), 0);
    // Arriving back at the start raises no onFinished, unlike resting at the end.
    EXPECT_EQ(finishes, sofar + 3);
}

TEST_F(WidgetTweenTest, WithoutADurationNothingMoves) {
    TweenPosition& tween = Slide(R"("duration": 0, "from": [5, 0, 0])");
    tween.PlayForward();
    tween.PlayReverse();
    Frames(2);
    // Not even `from` is applied: x stays at 0, not 5.
    EXPECT_EQ(X(), 0);
}

TEST_F(WidgetTweenTest, FadingKeepsTheColour) {
    Show(R"("/w": {"Image": {"color": [1, 0, 0, 0.3]}, "TweenUIAlpha": {"to": 0}})");
    Frames(28);
    // The tween sets the alpha outright, whatever was authored, and leaves the red as it was.
    EXPECT_LT(glm::distance(The<Image>("w").color, Color(1, 0, 0, 0.5f)), 0.001f);
}

}  // namespace
}  // namespace rr
