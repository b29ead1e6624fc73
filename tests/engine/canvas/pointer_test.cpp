/*
 * Plays finger, mouse and keyboard events through a canvas and checks what its widgets make of
 * them. Events are posted to the fixture's input and handled in the frame after, so each Finger
 * call is a complete step and the raw input.Post calls need a Frames. Positions are window pixels
 * with y pointing up, and a widget without an anchor sits around kMiddle. The last test covers the
 * inspection functions, by which other tests find and press widgets.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/core/log.h"

namespace rr {
namespace {

using enum FingerEvent::Kind;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Vec2 kMiddle{960, 540};
constexpr Vec2 kFarAway{10, 10};

// Sits beside a Button on the same object and writes down, in order, which pointer calls arrive.
class PointerLog : public Part, public PointerHandler {
public:
    std::vector<std::string> events;

    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
};

class CanvasPointer : public CanvasFixture {
protected:
    void CountClicks(std::string_view name) {
        // Release lets the subscription outlive the returned object, which would otherwise end it
        // with this statement.
        The<Button>(name).onClick.Subscribe([this] { ++clicks; }).Release();
    }

    void ShowList() {
        Show(R"("/list": {"size": 400, "ScrollView": {},
                "/content": {"anchor": "Top", "fit": "Height", "ColumnLayout": {},
                    "/item": {"height": 400, "Button": {}}}})");
        // Makes five items of 400 in a view of 400, which leaves 1600 units to scroll. The clones
        // are found as "item[1]" to "item[4]".
        for (int i = 0; i < 4; ++i) Named("item").Clone(&Named("content"));
        Frames(1);
    }

    int clicks = 0;
};

TEST_F(CanvasPointer, AClickIsAPressAndReleaseOnOneWidget) {
    Show(R"("/button": {"size": 200, "Button": {}, "/icon": {"size": 50, "Image": {}}})");
    std::vector<std::string>& events = Named("button").Add<PointerLog>().events;
    CountClicks("button");
    int presses = 0;
    const Subscription listening = canvases.onPressBegan.Subscribe([&](const PointerEvent&) { ++presses; });

    // The second finger's press and release on a button that is already held must not reach it.
    // The first finger lifts 99 from the middle, still within the half width of 100, so it clicks.
    Finger(Down, kMiddle);
    Finger(Down, kMiddle, 1);
    Finger(Up, kMiddle, 1);
    Finger(Up, kMiddle + Vec2(99, 0));
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("down", "up", "click"));

    // Three ways not to click: leaving before the release, pressing elsewhere and releasing on the
    // button, and a cancel. The second leaves no event at all, and a cancel still sends "up", so a
    // handler can let go.
    Finger(Down, kMiddle);
    Finger(Move, kFarAway);
    Finger(Up, kFarAway);
    Finger(Down, kFarAway);
    Finger(Up, kMiddle);
    Finger(Down, kMiddle);
    Finger(Cancel, kMiddle);
    EXPECT_THAT(events, ElementsAre("down", "exit", "up", "down", "up"));

    The<Button>("button").interactable = false;
    Tap(kMiddle);
    EXPECT_EQ(clicks, 1);
    // Every finger that goes down counts: two in the first group, three in the second and one on
    // the disabled button.
    EXPECT_EQ(presses, 6);
}

TEST_F(CanvasPointer, AHandlerMayDestroyItsScreenAndThrow) {
    LogCapture log;
    Show(R"("/button": {"size": 200, "Button": {}})");
    const Subscription closing = The<Button>("button").onClick.Subscribe([&] {
        // The button dies inside its own click, and the exception must not leave the frame.
        root->Destroy();
        throw std::runtime_error("broken");
    });
    Tap(kMiddle);
    // With the screen gone the second tap finds no button, so the error appears only once.
    Tap(kMiddle);
    EXPECT_THAT(scene.Roots(), IsEmpty());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(CanvasPointer, TheHitTestFindsTheFrontmostWidgetThatTakesHits) {
    Show(R"("/back": {"size": 600, "Image": {}},
            "/mask": {"size": 200, "Mask": {}, "/masked": {"size": 400, "Image": {}}},
            "/turned": {"position": [600, 0], "size": [400, 20], "rotation": 90, "Image": {}},
            "/ghost": {"CanvasGroup": {"hitTest": false}, "/a": {"Image": {}}},
            "/glass": {"Image": {"hitTest": false}}, "/label": {"Text": "字"})");
    // The masked image is 400 wide, but its mask ends at 100, so 150 goes to the one behind.
    // Turned by 90 degrees, the bar of 400 by 20 reaches 200 upwards. The last three widgets are
    // in front and may not answer: a group and an image with hitTest off, and a text.
    const std::pair<Vec2, const char*> cases[] = {
        {{0, 0}, "masked"}, {{150, 0}, "back"}, {{600, 190}, "turned"}, {{700, 0}, ""}};
    for (const auto& [offset, name] : cases) {
        const SceneObject* hit = canvases.HitTest(kMiddle + offset);
        EXPECT_EQ(hit ? hit->Name() : "", name);
    }

    // Created later, yet behind the first canvas: the sorting order counts before age.
    ObjectTemplate::Decode(R"({"Canvas": {"sortingOrder": -1}, "/under": {"Image": {}}})")->Instantiate();
    EXPECT_EQ(canvases.HitTest(kMiddle)->Name(), "masked");
}

TEST_F(CanvasPointer, DraggingAListScrollsItInsteadOfClickingAndItGlidesOn) {
    ShowList();
    CountClicks("item");
    ScrollView& list = The<ScrollView>("list");
    EXPECT_EQ(list.NormalizedPosition().y, 1);

    Finger(Down, kMiddle);
    for (int step = 1; step <= 8; ++step) Finger(Move, kMiddle + Vec2(0, 20 * step));
    Finger(Up, kMiddle + Vec2(0, 160));
    EXPECT_EQ(clicks, 0);
    const float released = list.NormalizedPosition().y;
    // A drag of 160 out of 1600 takes 0.1 off the position, which is 1 at the top. The tolerance
    // allows for the small movement before a press turns into a drag.
    EXPECT_NEAR(released, 0.9, 0.02);
    Frames(30);
    EXPECT_LT(list.NormalizedPosition().y, released - 0.1f);

    list.SetNormalizedPosition({0, 0});
    Frames(30);
    // Setting the position also ends the glide, or the last item would not be at rest in the view
    // 30 frames later.
    EXPECT_THAT(RectOfNamed("item[4]"), Spans(760, 340, 1160, 740));
}

TEST_F(CanvasPointer, AListSpringsBackAndTakesTheWheel) {
    ShowList();
    CountClicks("item");
    Finger(Down, kMiddle);
    Finger(Move, kMiddle - Vec2(0, 150));
    // Pulled past its end the list resists: the finger goes down 150, the top edge only about 50,
    // from 740 to 690.
    EXPECT_NEAR(RectOfNamed("item")->max.y, 690, 20);
    Finger(Up, kMiddle - Vec2(0, 150));
    Frames(120);
    EXPECT_THAT(RectOfNamed("item"), Spans(760, 340, 1160, 740));

    // The wheel acts on what is under the mouse, so the mouse has to be there first.
    input.Post(MouseMoveEvent{kMiddle});
    input.Post(WheelEvent{-1});
    Frames(30);
    // One notch moves the list up by 120. The item's bottom goes from 340 to 460, while the view
    // clips its top at 740.
    EXPECT_THAT(RectOfNamed("item"), Spans(760, 460, 1160, 740));
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasPointer, ASliderShowsItsValueAndFollowsTheFinger) {
    Show(R"("/bar": {"size": [400, 40], "Slider": {"value": 0.25, "interactable": true}, "/fillRect": {"Image": {}}})");
    // The slider sizes the child with this name: a quarter of 400 is 100 wide.
    EXPECT_THAT(RectOfNamed("fillRect"), Spans(760, 520, 860, 560));
    Finger(Down, kMiddle);
    EXPECT_EQ(The<Slider>("bar").value, 0.5f);
    // Past the right end and far below the bar, the finger still leads the slider, and the value
    // stops at full.
    Finger(Move, {1900, 100});
    EXPECT_THAT(RectOfNamed("fillRect"), Spans(760, 520, 1160, 560));
}

TEST_F(CanvasPointer, AnInputFieldEditsWholeCharactersWhileItHasTheKeyboard) {
    Show(R"("/field": {"size": [400, 60], "InputField": {}, "/label": {"Text": {}}})");
    InputField& field = The<InputField>("field");
    std::string submitted;
    const Subscription listening = field.onSubmit.Subscribe([&](const std::string& text) { submitted = text; });
    const auto type = [&](const char* text) {
        input.Post(TextEvent{text});
        Frames(1);
    };
    const auto press = [&](Key key) {
        input.Post(KeyEvent{key, true});
        input.Post(KeyEvent{key, false});
        Frames(2);
    };

    // No field has the keyboard yet, so this text goes nowhere.
    type("lost");
    Tap(kMiddle);
    type("加金币");
    // The cursor steps over one character of three bytes, and the backspace removes the one before
    // it, so "9" lands between the other two.
    press(Key::LeftArrow);
    press(Key::Backspace);
    type("9");
    press(Key::Return);
    EXPECT_EQ(submitted, "加9币");

    // After Return the field still has the keyboard, and it takes a text set from outside as the
    // new one to edit. The tap elsewhere then ends the editing.
    field.text = "go";
    type("!");
    Tap(kFarAway);
    type("lost");
    EXPECT_EQ(The<Text>("label").text, "go!");
}

TEST_F(CanvasPointer, InspectionTellsWhatCanBeSeenAndPressed) {
    Show(R"("/a": {"active": false, "/buy": {"size": 100, "Button": {}}},
            "/b": {"/buy": {"size": 100, "Button": {}, "/label": {"Text": "<color=red>买</color>"}}},
            "/dim": {"Image": {}},
            "/c": {"/buy": {"position": [300, 0], "size": 100, "Button": {}}})");
    // Widgets that can be seen are numbered first come, first served, so the one in the hidden "a"
    // is neither "buy" nor "buy[2]"; its path still finds it.
    EXPECT_EQ(Named("buy").Parent()->Name(), "b");
    EXPECT_EQ(FindWidget(*root, "buy[2]"), nullptr);
    EXPECT_FALSE(RectOfNamed("a/buy"));
    // The image of "/dim" lies in front of this button, so no point on it can be tapped.
    EXPECT_FALSE(TapPoint(Named("buy")));
    EXPECT_EQ(TapPoint(Named("buy[1]")), Vec2(1260, 540));
    EXPECT_THAT(PressableWidgets(), ElementsAre(Field(&PressableWidget::object, &Named("c/buy"))));
    // A report lists covered widgets too, and "pressable" is true for the covered button; only
    // TapPoint and PressableWidgets consider what lies in front.
    EXPECT_THAT(VisibleWidgets(*root),
                ElementsAre(Field(&WidgetReport::pressable, true), Field(&WidgetReport::text, "买"),
                            Field(&WidgetReport::name, "dim"), Field(&WidgetReport::name, "buy[1]")));
}

}  // namespace
}  // namespace rr
