#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ecs/ecs.h"

namespace rr {
namespace {

using namespace testing;

struct Amount {
    int value = 0;
};

struct Copy {
    int value = 0;
};

struct Other {
    int value = 0;
};

struct Mark {};

// Holds a job until the test opens it, so that what waits for it and what does not can be told apart.
class Gate {
public:
    void Open() {
        open_ = true;
        open_.notify_all();
    }
    void Pass() const { open_.wait(false); }

private:
    std::atomic<bool> open_{false};
};

class ScheduledJobs : public Test {
protected:
    ScheduledJobs() { SetWorkerCount(4); }
    ~ScheduledJobs() override { SetWorkerCount(0); }

    void Populate(int count) {
        for (int i = 0; i < count; ++i) entities.push_back(world.Create(Amount{i}, Copy{}, Other{i}));
        // Room for as many again, so that new entities never wait for the jobs while the world grows.
        std::vector<Entity> room(count);
        for (Entity& entity : room) entity = world.Create();
        for (Entity entity : room) world.Destroy(entity);
    }

    World world;
    std::vector<Entity> entities;
    Gate gate;
};

TEST_F(ScheduledJobs, AReaderWaitsForTheWriterAndAJobOnOtherComponentsDoesNot) {
    Populate(3000);
    // Three threads: the writer holds one, so the jobs that are free to run take the other in the order they came.
    SetWorkerCount(3);
    const std::array writes{ComponentAccess::Of<Amount>()};
    const JobHandle writer = world.ScheduleJob(writes, "writer", [&] {
        gate.Pass();
        for (Entity entity : entities) world.Get<Amount>(entity).value *= 2;
    });
    const std::array reads{ComponentAccess::Of<const Amount>(), ComponentAccess::Of<Copy>()};
    const JobHandle reader = world.ScheduleJob(reads, "reader", [&] {
        for (Entity entity : entities) world.Get<Copy>(entity).value = world.Get<const Amount>(entity).value;
    });
    const std::array others{ComponentAccess::Of<Other>()};
    JobHandle other = world.ScheduleJob(others, "other", [&] {
        for (Entity entity : entities) ++world.Get<Other>(entity).value;
    });

    // Came after the reader: had the reader not waited, the free thread would have run it first.
    other.Complete();  // would never return if it waited behind the gate
    EXPECT_FALSE(writer.IsCompleted());
    EXPECT_FALSE(reader.IsCompleted());

    gate.Open();
    // The main thread's read of a copy waits for the reader, which waited for the writer.
    for (int i : {0, 1, 2999}) EXPECT_EQ(world.Get<Copy>(entities[i]).value, 2 * i);
    EXPECT_EQ(world.Get<Other>(entities[5]).value, 6);
}

TEST_F(ScheduledJobs, TheMainThreadWaitsForWhatItTouchesAndGoesOnBesideTheRest) {
    Populate(3000);
    const Entity bare = world.Create(Other{});
    const Entity unrelated = world.Create(Other{}, Mark{});
    // The job visits what carries Amount and Copy: these are visited, or passed over though they carry Amount.
    const std::array visited{world.Create(Amount{}, Copy{}), world.Create(Amount{}, Copy{})};
    const std::array passedOver{world.Create(Amount{}), world.Create(Amount{}), world.Create(Amount{})};
    struct Case {
        std::string what;
        bool waits;
        std::function<void()> touch;
    };
    const auto played = [&](auto record) {
        return [&, record] {
            CommandBuffer commands(world);
            record(commands);
            commands.Playback();
        };
    };
    const std::vector<Case> cases = {
        {"a read by handle", true, [&] { EXPECT_EQ(world.Get<Amount>(entities[7]).value, 7); }},
        {"a query on this thread", true, [&] { world.Each<const Amount>().Run([](const Amount&) {}); }},
        {"a parallel query", true, [&] { world.Each<const Amount>().Parallel([](const Amount&) {}); }},
        {"the type added", true,
         [&] {
             world.Add(bare, Amount{});
             world.Remove<Amount>(bare);
         }},
        {"the type removed", true,
         [&] {
             world.Remove<Amount>(entities[2999]);
             world.Add(entities[2999], Amount{2998});
         }},
        {"a visited one destroyed", true, [&] { world.Destroy(visited[0]); }},
        {"a visited one switched off", true,
         [&] { world.SetEnabled(entities[5], false), world.SetEnabled(entities[5], true); }},
        {"a visited one destroyed at playback", true,
         played([&](CommandBuffer& commands) { commands.Destroy(visited[1]); })},
        {"the type set at playback", true,
         played([&](CommandBuffer& commands) { commands.Set(entities[9], Amount{8}); })},
        {"the world's update", true, [&] { world.Update(0.1f); }},
        // What work on the workers reaches by handle is not declared.
        {"work handed to the workers", true, [&] { ParallelFor(8, [](size_t) {}); }},
        {"a little work that stays on this thread", true, [&] { ParallelBatches(2, 1, [](size_t, size_t) {}); }},
        {"a query of another type", false, [&] { world.Each<Other>().Run([](Other&) {}); }},
        {"new entities", false,
         [&] {
             for (int i = 0; i < 100; ++i) world.Create(Other{});
         }},
        {"one passed over destroyed, switched off, stripped of the type", false,
         [&] {
             world.Destroy(passedOver[0]);
             world.SetEnabled(passedOver[1], false);
             world.Remove<Amount>(passedOver[2]);
         }},
        {"another type on a visited one", false,
         [&] {
             world.Add(entities[1], Mark{});
             world.Remove<Mark>(entities[1]);
         }},
        {"an entity without the type destroyed, switched off, copied", false,
         [&] {
             world.SetEnabled(unrelated, false);
             world.Destroy(world.Instantiate(unrelated));
             world.SetEnabled(unrelated, true);
         }},
        {"a playback of other things", false, played([&](CommandBuffer& commands) {
             const Entity made = commands.Create(Other{});
             commands.Add(made, Mark{});
             commands.Destroy(commands.Instantiate(unrelated));
         })},
    };
    for (const Case& touching : cases) {
        for (Entity entity : entities) world.Get<Amount>(entity).value -= 1;  // back to where it was
        Gate held;
        const JobHandle job = world.Each<Amount>().With<Copy>().Schedule("adder", [&](Entity entity, Amount& amount) {
            if (entity == entities[0]) held.Pass();
            ++amount.value;
        });
        std::atomic<bool> touched{false};
        std::thread opener([&] {
            if (touching.waits) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                EXPECT_FALSE(touched) << touching.what << " did not wait";
            } else {
                // Opened at last all the same, so that a touch that waits by mistake fails rather than hangs.
                for (int ms = 0; ms < 2000 && !touched; ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            held.Open();
        });
        touching.touch();
        const bool completed = job.IsCompleted();
        touched = true;
        EXPECT_EQ(completed, touching.waits) << touching.what;
        opener.join();
        world.CompleteJobs();
        for (Entity entity : entities) world.Get<Amount>(entity).value += 1;
    }
    EXPECT_EQ(world.Get<Amount>(entities[10]).value, 10 + static_cast<int>(cases.size()));
}

// Proved under the thread sanitizer: a job walks its query and reads by handle while the main thread plays back
// creations, copies, new components and destructions of entities that the job does not touch, enough of them to
// make room for more indices.
TEST_F(ScheduledJobs, APlaybackGoesOnBesideAJobOnAnotherComponent) {
    Populate(500);
    const Entity unrelated = world.Create(Other{}, Mark{});
    std::atomic<bool> played{false};
    std::atomic<int> walks{0};
    const JobHandle job =
        world.ScheduleJob(std::array{ComponentAccess::Of<Amount>(), ComponentAccess::Of<const Copy>()}, "walker", [&] {
            while (!played && walks < 20000) {  // ends by itself should the playback wait for it
                world.Each<Amount>().With<Copy>().Parallel([&](Entity entity, Amount& amount) {
                    amount.value += world.Exists(entity) ? 1 : 1000;
                    amount.value += world.Find<const Copy>(entity)->value;
                });
                ++walks;
            }
        });
    CommandBuffer commands(world);
    std::vector<Entity> made;
    for (int i = 0; i < 300; ++i) {
        made.push_back(commands.Create(Other{i}));
        commands.Add(made.back(), Mark{});
        if (i % 3 == 0) commands.Destroy(commands.Instantiate(unrelated));
        if (i % 2 == 1) commands.Destroy(made[i - 1]);
    }
    commands.Playback();
    world.Each<Other>().Without<Mark>().Run([](Other&) {});
    EXPECT_FALSE(job.IsCompleted()) << "the playback waited for the job";
    played = true;

    world.CompleteJobs();
    EXPECT_EQ(world.Get<Amount>(entities[10]).value, 10 + walks);
    EXPECT_EQ(world.Each<Other>().With<Mark>().Count(), 151u);
}

TEST_F(ScheduledJobs, RunAtOnceOnOneWorkerAndLogWhatTheyThrow) {
    Populate(10);
    SetWorkerCount(1);
    const JobHandle job = world.Each<Amount>().Schedule("adder", [](Amount& amount) { amount.value += 100; });
    EXPECT_TRUE(job.IsCompleted());
    EXPECT_EQ(world.Get<Amount>(entities[3]).value, 103);

    SetWorkerCount(4);
    const LogCapture log;
    world.Each<Amount>().Schedule("thrower", [](Amount&) { throw std::runtime_error("broken"); });
    world.CompleteJobs();
    DeliverLogLines();
    EXPECT_THAT(log.Errors(), Contains(AllOf(HasSubstr("thrower"), HasSubstr("broken"))));
    EXPECT_EQ(world.Get<Amount>(entities[3]).value, 103);
}

}  // namespace
}  // namespace rr
