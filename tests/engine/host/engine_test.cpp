/*
 * Runs an Engine without a display. One test has a part, a system, a routine and subscribers write
 * to a shared trace, which then shows the order of a frame and of shutdown; the other compares
 * pixels of screenshots.
 */
#include "engine/host/engine.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ecs/system.h"
#include "engine/render/camera.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Trace = std::vector<std::string>;

struct TracedPart : Part {
    explicit TracedPart(Trace& trace) : trace(trace) {}
    void OnUpdate() override {
        trace.push_back(Input::Current().WasPressed(Key::Space) ? "part, with input" : "part");
        // Takes effect later in the frame: "destruction" is traced after the routine's second
        // entry.
        Object().Destroy();
    }
    void OnDestroy() override { trace.push_back("destruction"); }
    Trace& trace;
};

struct TracedSystem : System {
    explicit TracedSystem(Trace& trace) : trace(trace) {}
    void OnUpdate(Frame&) override { trace.push_back("world"); }
    void OnDestroy(World&) override { trace.push_back("world ends"); }
    Trace& trace;
};

Routine TracedRoutine(Trace& trace) {
    co_await NextFrame();
    trace.push_back("routine");
    co_await WaitEndOfFrame();
    trace.push_back("routine again");
}

TEST(Engine, AFrameKeepsItsOrderEvenWhenAStepThrows) {
    const LogCapture log;
    // Declared outside the block because the engine's own end still writes to it.
    Trace trace;
    {
        Engine engine;
        SceneObject::Create("traced").Add<TracedPart>(trace);
        engine.GetWorld().Systems().Create<TracedSystem>(trace);
        engine.Routines().Start(TracedRoutine(trace));
        // Released, so that the handler stays subscribed until the engine shuts down at the end of
        // the block.
        engine.quitting.Subscribe([&] { trace.push_back("quitting"); }).Release();
        const Subscription logic = engine.logicStep.Subscribe([&] {
            trace.push_back("logic");
            throw std::runtime_error("broken");
        });
        engine.GetInput().Post(KeyEvent{Key::Space, true});
        engine.RunFrame(0.01);
    }
    // The logic step throws after leaving its entry, and the world still updates in the same
    // frame.
    EXPECT_THAT(trace, ElementsAre("routine", "part, with input", "logic", "world", "routine again", "destruction",
                                   "quitting", "world ends"));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken")));
}

TEST(Engine, TakesScreenshotsWithoutADisplayAtAnySize) {
    Engine engine;
    Camera& camera = SceneObject::Create("camera").Add<Camera>();
    camera.isMain = true;
    camera.backgroundColor = {0, 1, 0, 1};
    for (const ScreenSize size : {ScreenSize{64, 36}, ScreenSize{120, 54}}) {
        engine.Resize(size);
        const Bitmap picture = engine.Screenshot();
        ASSERT_EQ((ScreenSize{picture.width, picture.height}), size);
        // Nothing else is in the scene, so the far end of the first row shows the pure background
        // at either size.
        EXPECT_EQ(picture.At(size.width - 1, 0), (Pixel{0, 255, 0, 255}));
    }
}

}  // namespace
}  // namespace rr
