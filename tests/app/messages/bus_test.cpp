/*
 * Sends numbered messages through the event manager and compares what listener systems and
 * directly called listeners have heard. Queued messages wait for a poll, which RunFrame does
 * before it updates the world; immediate ones call the listeners inside Dispatch. The manager is
 * reached through static calls, so the fixture initializes it for each test and takes it down
 * afterwards.
 */
#include <gmock/gmock.h>

#include "app/messages/event_manager.h"
#include "app/messages/system_groups.h"

namespace rr {
namespace {

using namespace testing;

constexpr int32_t kPing = 1;
constexpr int32_t kOther = 2;

template <class InGroup>
struct Receiver : ListenerSystem {
    using Group = InGroup;
    Receiver() : ListenerSystem({kPing}) {}
    void OnUpdate(Frame&) override {
        for (const EventMessage& message : TakeMessages()) heard.push_back(message.GetEventBody<int>());
    }
    std::vector<int> heard;
};

struct Listener : IMessageListener {
    void OnDispatchMsg(const EventMessage& message) override {
        // Noted before the callback runs, because a callback may read heard.back() to learn the
        // current message.
        heard.push_back(message.GetEventBody<int>());
        if (then) then();
    }
    std::vector<int> heard;
    std::function<void()> then;
};

struct Bus : Test {
    Bus() {
        world.MakeDefault();
        CreateSystemGroups(world);
        EventManager::Initialize();
    }
    ~Bus() override { EventManager::Uninitialize(); }

    void RunFrame() {
        EventManager::Instance()->Poll();
        world.Update(1 / 60.0f);
    }

    World world;
};

TEST_F(Bus, EveryEndGetsEachOfItsMessagesOnceAndInOrder) {
    auto& early = world.Systems().Create<Receiver<TriggerSystemGroup>>();
    auto& late = world.Systems().Create<Receiver<SceneAreaSystemGroup>>();
    Listener managed;
    const MessageSubscription subscription(managed, {kPing});

    std::vector<int> sent;
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < frame % 7; ++i) {
            // The -1 is not added to sent, so a message of this other type that reaches a receiver
            // breaks the comparison.
            EventManager::Dispatch(kOther, -1, false);
            // The argument is the size before the insertion, so the payloads run 0, 1, 2 and so
            // on.
            EventManager::Dispatch(kPing, sent.emplace_back(sent.size()), false);
        }
        EventDispatcher::DispatchEvent(kPing, sent.emplace_back(sent.size()), world.EndCommands());
        RunFrame();
    }
    RunFrame();
    RunFrame();
    EXPECT_EQ(early.heard, sent);
    EXPECT_EQ(late.heard, sent);
    EXPECT_EQ(managed.heard, sent);
}

TEST_F(Bus, AnImmediateMessageSkipsTheSimulationAndOneQueuedInAPollWaits) {
    auto& system = world.Systems().Create<Receiver<SkillSystemGroup>>();
    Listener listener;
    const MessageSubscription subscription(listener, {kPing});
    listener.then = [&] { EventManager::Dispatch(kPing, listener.heard.back() + 1, false); };

    EventManager::Dispatch(kPing, 1, true);
    EXPECT_THAT(listener.heard, ElementsAre(1));
    // The poll delivers 2, whose callback queues 3; that one waits for the next poll, so the
    // listener has just 1 and 2 here.
    RunFrame();
    EXPECT_THAT(listener.heard, ElementsAre(1, 2));
    RunFrame();
    EXPECT_THAT(system.heard, ElementsAre(2, 3));
}

TEST_F(Bus, AListenerMayDetachItselfWhileItIsCalled) {
    Listener first, second;
    MessageSubscription firstSubscription(first, {kPing});
    MessageSubscription secondSubscription(second, {kPing});
    first.then = [&] { firstSubscription.Reset(); };
    second.then = [&] { secondSubscription.Reset(); };

    // Message 1 removes first, message 2 removes second, and message 3 finds nobody.
    for (int n = 1; n <= 3; ++n) EventManager::Dispatch(kPing, n, true);
    EXPECT_THAT(first.heard, ElementsAre(1));
    EXPECT_THAT(second.heard, ElementsAre(2));  // it moved up into the place that message 1 had just passed
}

}  // namespace
}  // namespace rr
