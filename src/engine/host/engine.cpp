#include "engine/host/engine.h"

#include <chrono>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/core/huge_pages.h"
#include "engine/core/log.h"
#include "engine/core/processor_time.h"
#include "engine/core/time.h"
#include "engine/host/display_loss.h"
#include "engine/jobs/jobs.h"
#include "engine/math/random.h"
#include "engine/render/particle_update_system.h"
#include "engine/render/renderer.h"

namespace rr {
namespace {

constexpr double kSecondsUntilRest = 3;
constexpr int kChecksOutOfSight = 2;  // a second, for the window coming back into sight

Engine* current = nullptr;

// Sleeps away what is left of each frame. Deadlines follow one another, so that oversleeping does not add up; a late
// frame is not made up for.
class FramePacer {
public:
    // Returns the seconds since it last returned.
    double AwaitNextFrame(int framesPerSecond) {
        std::this_thread::sleep_until(NextDeadline(framesPerSecond));
        return SinceLastFrame();
    }

    // The same, but the frame comes at once when the player does something.
    double AwaitNextFrameOrInput(int framesPerSecond, Window& window) {
        const auto wait = NextDeadline(framesPerSecond) - Steady::now();
        if (window.WaitForInput(std::chrono::duration<double>(wait).count())) deadline_ = Steady::now();
        return SinceLastFrame();
    }

private:
    using Steady = std::chrono::steady_clock;

    Steady::time_point NextDeadline(int framesPerSecond) {
        if (framesPerSecond > 0) deadline_ += std::chrono::nanoseconds(std::chrono::seconds(1)) / framesPerSecond;
        return deadline_ = std::max(deadline_, Steady::now());
    }

    double SinceLastFrame() {
        const Steady::time_point now = Steady::now();
        return std::chrono::duration<double>(now - std::exchange(lastFrame_, now)).count();
    }

    Steady::time_point lastFrame_ = Steady::now();
    Steady::time_point deadline_ = lastFrame_;
};

}  // namespace

struct Engine::Graphics {
    Graphics(Window::Kind kind, const std::string& title, ScreenSize size) : window(kind, title, size) {}

    // Left alone for a while, a menu allocates nothing new: a good moment to give back what the last screen left.
    bool IsMenuAtRest() const { return untouchedSeconds > kSecondsUntilRest && !renderer.Stats().showsWorld; }

    Window window;
    Renderer renderer;
    DrawList overlay;
    double untouchedSeconds = 0;  // since the last input
};

Engine::Engine(const EngineOptions& options)
    : directories_(options.directories),
      graphics_(options.windowTitle
                    ? std::make_unique<Graphics>(Window::Kind::OnScreen, *options.windowTitle, options.size)
                    : nullptr),
      audio_(graphics_ ? Audio::Output::Device : Audio::Output::Silent),
      world_(std::make_unique<World>()),
      onScreen_(graphics_ != nullptr) {
    current = this;
    Time::Reset();
    SetWorkerCount(options.workers);
    if (options.seed) SeedGlobalRandom(*options.seed);
    SetSize(graphics_ ? graphics_->window.Size() : options.size);

    world_->MakeDefault();
    world_->Systems().Create<ParticleUpdateSystem>();
}

Engine::~Engine() {
    Guarded("quitting", [this] { quitting.Emit(); });
    routines_.StopAll();
    world_.reset();
    scene_.Clear();
    DeliverLogLines();
    Time::Reset();
    current = nullptr;
}

Engine* Engine::Current() { return current; }

void Engine::RunFrame(double realSeconds) {
    Time::Advance(realSeconds);
    debugLines_.clear();
    audio_.Update(static_cast<float>(realSeconds));
    input_.BeginFrame();
    canvases_.HandleInput(input_);

    routines_.Step();
    scene_.Update();
    Guarded("the logic step", [this] { logicStep.Emit(); });
    Guarded("the world", [this] { world_->Update(Time::Delta()); });
    UpdateEntityAudio(*world_);

    routines_.EndFrame();
    Guarded("the end of the frame", [this] {
        endOfFrame.Emit();
        DeliverLogLines();
    });
    scene_.DeleteDestroyed();
    Guarded("canvas layout", [this] { canvases_.Layout(); });
    // Nothing shows the frame, so whoever looks at it next sees it as it is now.
    if (!onScreen_) canvases_.Presented(Input::Now());
}

void Engine::Run() {
    Window& window = graphics_->window;
    FramePacer pacer;
    bool wasResting = false;
    bool wasOutOfSight = false;
    while (!std::exchange(quitRequested_, false)) {
        // As on a phone, nothing goes on while the player cannot see it: a battle would be lost unwatched.
        const bool outOfSight = window.IsOutOfSight();
        if (outOfSight != std::exchange(wasOutOfSight, outOfSight)) {
            audio_.SetPaused(outOfSight);
            Guarded("the window going out of sight or coming back", [&] { sightChanged.Emit(outOfSight); });
        }
        const bool resting = outOfSight || graphics_->IsMenuAtRest();
        if (resting && !wasResting) ReleaseFreeMemory();  // what the last screen left
        wasResting = resting;
        const double realSeconds = outOfSight ? pacer.AwaitNextFrameOrInput(kChecksOutOfSight, window)
                                              : pacer.AwaitNextFrame(targetFrameRate_);
        if (!window.PumpEvents(input_)) break;
        if (outOfSight) continue;
        graphics_->untouchedSeconds = input_.HasPendingEvents() ? 0 : graphics_->untouchedSeconds + realSeconds;
        SetSize(window.Size());
        const double started = ThreadProcessorSeconds();
        RunFrame(realSeconds);
        if (DisplayLost()) break;  // noticed in the frame, which the driver would draw with nothing to draw on

        const DisplayInUse drawing;
        Guarded("drawing", [this] { Draw(); });
        const double drawn = ThreadProcessorSeconds();
        window.Present();
        const double submitted = graphics_->renderer.Stats().submitSeconds;
        lastFrameCost_ = {drawn - started - submitted, ThreadProcessorSeconds() - drawn + submitted};
        // Whatever came while the frame was made and shown was aimed at the one before it.
        const bool open = window.PumpEvents(input_);
        canvases_.Presented(Input::Now());
        if (!open) break;
    }
}

bool Engine::TellPlayer(const std::string& text) {
    told.Emit(text);
    return graphics_ && onScreen_ && graphics_->window.ShowMessage(text);
}

void Engine::Resize(ScreenSize size) {
    graphics_.reset();  // an offscreen surface keeps the size it was made with
    SetSize(size);
    canvases_.Layout();
}

int Engine::LiveGlObjects() const { return graphics_ ? graphics_->renderer.LiveGlObjects() : 0; }

void Engine::SetSize(ScreenSize size) {
    size_ = size;
    scene_.SetViewport({size.width, size.height});
}

Bitmap Engine::Screenshot() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>(Window::Kind::Offscreen, "", size_);
    Draw();
    return graphics_->renderer.Screenshot();
}

int Engine::DrawCalls() const { return graphics_ ? graphics_->renderer.Stats().drawCalls : 0; }

void Engine::Draw() {
    for (const auto& [from, to, color] : debugLines_) graphics_->renderer.DrawDebugLine(from, to, color);
    graphics_->overlay.Clear();
    canvases_.Draw(graphics_->overlay);
    graphics_->renderer.Draw(*world_, scene_, graphics_->overlay, size_.width, size_.height);
}

}  // namespace rr
