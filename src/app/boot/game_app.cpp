/*
 * Drives the manager tree from the engine's signals. Creation loads the configuration, makes the
 * root node and subscribes to the step and quit signals. The first step starts the bus and enters
 * the root, and every step polls the bus and then ticks the tree. Quitting undoes this, with the
 * tree going down before the bus and the configuration that it may still use.
 */
#include "app/boot/game_app.h"

#include "app/boot/game_root_logic_node.h"
#include "app/messages/event_manager.h"
#include "app/util/application_singleton.h"
#include "app/util/game_config.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/host/engine.h"
#include "engine/jobs/jobs.h"

namespace rr {
namespace {

constexpr int kTargetFrameRate = 60;
// The world's fixed-rate group is given this step, although no system of the game runs in it.
constexpr float kFixedStep = 1.0f / 15;

void LogDeviceFacts() {
    const DeviceFacts& device = Device();
    LogInfo("------------ memory size: {}", device.memoryMegabytes);
    LogInfo("------------ core cont: {}", device.processorCount);
    LogInfo("------------ max worker: {}", WorkerCount());
    LogInfo("------------ cache line size: {}", device.cacheLineBytes);
    LogInfo("------------ maxComputeBufferInputsVertex: {}", device.maxComputeBufferInputsVertex);
    LogInfo("------------ supportsHalfFloatTextures: {}", device.supportsHalfFloatTextures ? "True" : "False");
}

}  // namespace

RR_REGISTER_PART(GameApp);

void GameApp::OnCreate() {
    instance_ = this;
    Object().KeepAcrossSceneLoads();
    GameConfig::Load();
    Engine* engine = Engine::Current();
    if (engine) engine->SetTargetFrameRate(kTargetFrameRate);
    SingletonRoot::root = Object();
    // Without a frame loop to drive it, the tree is not made at all.
    if (engine) GameRootLogicNode::Initialize();
    // Returning here leaves the proxy empty and nothing subscribed, so no step ever runs without a
    // root.
    if (!engine || !GameRootLogicNode::Instance())
        return LogError("[GameApp.Boot] GameRootLogicNode fail to Initialize!");
    rootNodeProxy_.emplace(*GameRootLogicNode::Instance());
    LogDeviceFacts();

    step_ = engine->logicStep.Subscribe([this] { Step(); });
    quit_ = engine->quitting.Subscribe([this] { Quit(); });
}

void GameApp::Start() {
    // Comes before the root's entry, which subscribes to messages.
    EventManager::Initialize();
    rootNodeProxy_->Enter();
    if (World* world = World::Default()) {
        if (auto* fixed = world->Systems().Find<FixedStepSimulationSystemGroup>()) fixed->SetFixedStep(kFixedStep);
    }
    LogInfo("start game 1231231");
    StartPlatform(vexo_);
}

void GameApp::Step() {
    // The flag is set before Start runs, so Start is never run a second time.
    if (!std::exchange(started_, true)) Start();
    if (EventManager* bus = EventManager::Instance()) bus->Poll();
    rootNodeProxy_->Tick();
}

void GameApp::Quit() {
    // Both the quit signal and the object's destruction lead here. Whichever comes second finds
    // the proxy empty and does nothing.
    if (!rootNodeProxy_) return;
    step_.Reset();
    // Empties the member before the shutdown begins, so a call that comes back here meanwhile
    // stops at the check above.
    std::exchange(rootNodeProxy_, std::nullopt)->Shutdown();
    GameRootLogicNode::Uninitialize();
    EventManager::Uninitialize();
    GameConfig::Unload();
}

}  // namespace rr
