/*
 * Measures how many frames a message takes from its posting to a listening system and to a
 * listening manager. For each route a new game is started, a receiver of either kind is set up,
 * and a sender posts one probe in its first update. The receivers write down the frame number of
 * each probe they hear, so a lost or doubled message would show as well as a late one.
 */
#include <gmock/gmock.h>

#include "app/boot/game_root_logic_node.h"
#include "app/messages/system_groups.h"
#include "engine/core/time.h"
#include "support/test_game.h"

namespace rr {
namespace {

using testing::ElementsAre;

constexpr int32_t kProbe = 9999;  // an id that nothing in the game listens to

using Post = void (*)(World&);

void AtOnce(World& world) { EventDispatcher::DispatchEvent(kProbe, 0, world); }
void AtEndOfFrame(World& world) { EventDispatcher::DispatchEvent(kProbe, 0, world.EndCommands()); }
void AtStartOfNextFrame(World& world) { EventDispatcher::DispatchEvent(kProbe, 0, world.StartCommands()); }
void Queued(World&) { EventManager::Dispatch(kProbe, 0, false); }

// The buffer is played back on the spot, so the message lands as early as one dispatched straight
// into the world, and the expected delays are the same.
void ThroughOwnCommands(World& world) {
    CommandBuffer commands(world);
    EventDispatcher::DispatchEvent(kProbe, 0, commands);
    commands.Playback();
}

// Senders post in their first update.
template <class SenderGroup>
struct SendingSystem : System {
    using Group = SenderGroup;
    explicit SendingSystem(Post post) : post(post) {}
    void OnUpdate(Frame& frame) override {
        // Exchanging the pointer for null before the call keeps later updates from posting again.
        if (post) std::exchange(post, nullptr)(frame.world);
    }
    Post post;
};

struct SendingNode : LogicNode {
    explicit SendingNode(Post post) : LogicNode("sender"), post(post) {}
    void OnUpdate() override {
        if (post) std::exchange(post, nullptr)(*World::Default());
    }
    Post post;
};

template <class Group>
void FromSystemIn(Post post) {
    World::Default()->Systems().Create<SendingSystem<Group>>(post);
}

void FromManager(Post post) { GameRootLogicNode::Instance()->AttachNode(std::make_shared<SendingNode>(post)); }

// Receivers note the frames in which they hear the probe.
struct ReceivingSystem : ListenerSystem {
    using Group = CharacterSystemGroup;
    ReceivingSystem() : ListenerSystem({kProbe}) {}
    void OnUpdate(Frame&) override { frames.insert(frames.end(), TakeMessages().size(), Time::FrameCount()); }
    std::vector<int64_t> frames;
};

struct ReceivingManager final : IMessageListener {
    void OnDispatchMsg(const EventMessage&) override { frames.push_back(Time::FrameCount()); }
    std::vector<int64_t> frames;
    // Declared after the frames it leads to, so it is made after them and destroyed before them.
    MessageSubscription subscription{*this, {kProbe}};
};

TEST(MessageLatency, DependsOnWhereInTheFrameAMessageLands) {
    // The receiving system is in the character group. What a later group posts comes after that
    // system's turn in the next frame is already being counted from, so it takes 2 frames instead
    // of 1. Managers hear everything after 1 frame except what goes through the start commands.
    const struct {
        const char* name;
        void (*send)(Post);
        Post post;
        int framesToSystem;
        int framesToManager;
    } cases[] = {
        {"a manager", FromManager, Queued, 1, 1},
        {"an earlier group", FromSystemIn<TriggerSystemGroup>, AtOnce, 1, 1},
        {"the same group", FromSystemIn<CharacterSystemGroup>, AtOnce, 1, 1},
        {"a later group", FromSystemIn<SkillSystemGroup>, AtOnce, 2, 1},
        {"an earlier group's own commands", FromSystemIn<TriggerSystemGroup>, ThroughOwnCommands, 1, 1},
        {"a later group's own commands", FromSystemIn<SkillSystemGroup>, ThroughOwnCommands, 2, 1},
        {"the end commands", FromSystemIn<TriggerSystemGroup>, AtEndOfFrame, 2, 1},
        {"the start commands", FromSystemIn<TriggerSystemGroup>, AtStartOfNextFrame, 2, 2},
    };
    for (const auto& route : cases) {
        SCOPED_TRACE(route.name);
        TestGame game({}, TestGame::StartUp::NotBegun);
        game.RunFrames();
        const ReceivingSystem& system = game.GetWorld().Systems().Create<ReceivingSystem>();
        ReceivingManager manager;

        route.send(route.post);
        // The sender first updates in the coming frame. If the count is 10 now, the probe is
        // posted in 11, and a delay of 2 means that it is heard in 13.
        const int64_t posted = Time::FrameCount() + 1;
        game.RunFrames(5);
        EXPECT_THAT(system.frames, ElementsAre(posted + route.framesToSystem));
        EXPECT_THAT(manager.frames, ElementsAre(posted + route.framesToManager));
    }
}

}  // namespace
}  // namespace rr
