#include "app/reactive/async_reactive.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/host/engine.h"
#include "engine/scene/scene_object.h"

namespace rr {
namespace {

constexpr const char* kNoScheduler = "AsyncReactive instance is null!";

}  // namespace

class AsyncReactiveApp : public Part {
public:
    AsyncReactive scheduler{*this};

private:
    void OnUpdate() override { scheduler.Update(); }
};

AsyncReactive::AsyncReactive(Part& host) : host_(host) {
    instance_ = this;
    if (Engine* engine = Engine::Current())
        endOfFrame_ = engine->endOfFrame.Subscribe([this] { routines_.EndFrame(); });
}

AsyncReactive::~AsyncReactive() {
    instance_ = nullptr;
    for (const auto& reactive : reactives_) reactive->doing_ = false;
}

AsyncReactive* AsyncReactive::Create() {
    if (instance_) throw std::logic_error("Duplicate to create AsyncReactive!");
    SceneObject& host = SceneObject::Create("AsyncReactiveApp");
    host.KeepAcrossSceneLoads();
    return &host.Add<AsyncReactiveApp>().scheduler;
}

void AsyncReactive::Destroy(AsyncReactive* scheduler) {
    if (!scheduler) throw std::logic_error(kNoScheduler);
    for (const auto& reactive : std::exchange(scheduler->reactives_, {})) {
        if (reactive->doing_) Exit(*reactive);
    }
}

void AsyncReactive::DestroyHost() {
    host_.SetEnabled(false);
    host_.Object().Destroy();
}

AsyncReactive& AsyncReactive::CheckInstance() {
    if (!instance_) throw std::logic_error(kNoScheduler);
    return *instance_;
}

void AsyncReactive::AddReactive(std::shared_ptr<IReactive> reactive) {
    if (!reactive) throw std::logic_error("Adding reactive is null!");
    CheckInstance().reactives_.push_back(reactive);
    reactive->doing_ = true;
    reactive->OnEnter();
}

void AsyncReactive::RemoveReactive(std::shared_ptr<IReactive> reactive) {
    std::erase(CheckInstance().reactives_, reactive);
    if (reactive) Exit(*reactive);
}

bool AsyncReactive::IsReactiveValid(const std::shared_ptr<IReactive>& reactive) {
    return std::ranges::count(CheckInstance().reactives_, reactive) > 0;
}

// The exit step still sees its reactive running.
void AsyncReactive::Exit(IReactive& reactive) {
    Guarded("AsyncReactive", [&] { reactive.OnExit(); });
    reactive.doing_ = false;
}

// Over the live list, so that a reactive started during the pass takes its turn in it. After each turn the walk goes on
// behind the reactive that had it, wherever that now is, so that one leaving does not cost its neighbour a turn. An
// action that throws is logged and ends only its own turn.
void AsyncReactive::RunPass(void (IReactive::*update)()) {
    for (size_t next = 0; next < reactives_.size();) {
        const std::shared_ptr<IReactive> reactive = reactives_[next];
        if (reactive->doing_) Guarded("AsyncReactive", [&] { (*reactive.*update)(); });
        const auto still = std::ranges::find(reactives_, reactive);
        if (still != reactives_.end()) next = static_cast<size_t>(still - reactives_.begin()) + 1;
    }
}

void AsyncReactive::Update() {
    for (int step = 0; step < Time::PhysicsSteps(); ++step) RunPass(&IReactive::PhysicsUpdate);
    RunPass(&IReactive::FrameUpdate);
    routines_.Step();
}

ScopedReactive& ScopedReactive::operator=(std::shared_ptr<IReactive> reactive) {
    if (reactive != reactive_) Stop();
    reactive_ = std::move(reactive);
    return *this;
}

void ScopedReactive::Stop() {
    const auto reactive = std::exchange(reactive_, nullptr);
    if (reactive && reactive->IsDoing() && AsyncReactive::Exists()) AsyncReactive::RemoveReactive(reactive);
}

}  // namespace rr
