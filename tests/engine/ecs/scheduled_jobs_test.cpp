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

TEST_F(ScheduledJobs, TheMainThreadWaitsForWhatItTouches) {
    Populate(3000);
    struct Case {
        std::string what;
        std::function<void()> touch;
    };
    const std::vector<Case> cases = {
        {"a read by handle", [&] { EXPECT_EQ(world.Get<Amount>(entities[7]).value, 7); }},
        {"a query on this thread", [&] { world.Each<const Amount>().Run([](const Amount&) {}); }},
        {"a parallel query", [&] { world.Each<const Amount>().Parallel([](const Amount&) {}); }},
        {"a new entity", [&] { world.Create(); }},
        {"a new component elsewhere", [&] { world.Add(entities[1], Mark{}); }},
        {"a command buffer", [&] { CommandBuffer(world).Playback(); }},
        {"the world's update", [&] { world.Update(0.1f); }},
    };
    for (const Case& touching : cases) {
        for (Entity entity : entities) world.Get<Amount>(entity).value -= 1;  // back to where it was
        Gate held;
        const JobHandle job = world.Each<Amount>().Schedule("adder", [&](Entity entity, Amount& amount) {
            if (entity == entities[0]) held.Pass();
            ++amount.value;
        });
        std::atomic<bool> touched{false};
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_FALSE(touched) << touching.what << " did not wait";
            held.Open();
        });
        touching.touch();
        touched = true;
        EXPECT_TRUE(job.IsCompleted()) << touching.what;
        opener.join();
        for (Entity entity : entities) world.Get<Amount>(entity).value += 1;
    }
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
