/*
 * Runs particle systems read from JSON in a small world and checks what they emit and how they
 * react to being paused, disabled, copied or loaded. Emitter creates an entity with the system and
 * a transform, and Run steps the world, whose ParticleUpdateSystem advances the particles. The
 * fixture remembers the entity created last, for tests that disable or copy it. Emitters made
 * earlier in a test stay in the world and run along.
 */
#include "engine/render/particle_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ecs/ecs.h"
#include "engine/ecs/serialization.h"
#include "engine/ecs/transform.h"
#include "engine/math/rotation.h"
#include "engine/render/particle_update_system.h"

namespace rr {
namespace {

class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystemTest() { world_.Systems().Create<ParticleUpdateSystem>(); }

    // Tests keep the returned reference while they create more emitters, as with the cone and the
    // circle, so the world must not move its components when it grows.
    ParticleSystem& Emitter(std::string_view json) {
        entity_ = world_.Create(JsonReader().Read<ParticleSystem>(Json::Parse(json)));
        AddTransform(world_, entity_);
        return world_.Get<ParticleSystem>(entity_);
    }

    void Run(float seconds, float step = 0.125f) {
        // The steps used here are exact binary fractions, so counting down leaves no remainder
        // that would add a step.
        for (; seconds > 0; seconds -= step) world_.Update(step);
    }

    World world_;
    Entity entity_;
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsAtAnyFrameRate) {
    // With a life of 9 nothing dies within the 3 seconds, so the living are all that were emitted.
    // A system emits for 1 second unless told otherwise: 12 particles, or 36 when looping. A
    // duration of 0.25 loops 12 times and gives 60; the burst due at exactly 3 seconds is not yet
    // out.
    const std::pair<const char*, size_t> kCases[] = {
        {R"({"life": 9, "rate": 12})", 12},
        {R"({"life": 9, "rate": 12, "looping": true})", 36},
        {R"({"life": 9, "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 2}]})", 7},
        {R"({"life": 9, "bursts": [{"time": 0, "count": 5}], "duration": 0.25, "looping": true})", 60},
        {R"({"life": 9, "bursts": [{"time": 0, "count": 5}], "duration": 0})", 5},
        {R"({"life": 9, "rate": 1000, "maxParticles": 20})", 20},
    };
    for (const auto& [json, count] : kCases) {
        for (const float step : {1 / 64.0f, 1.5f}) {
            const ParticleSystem& system = Emitter(json);
            Run(3, step);
            EXPECT_EQ(system.Particles().size(), count) << json << " in steps of " << step;
        }
    }
}

TEST_F(ParticleSystemTest, ShapesAndRangesBoundWhatIsEmitted) {
    const auto& cone = Emitter(R"({"bursts": [{"count": 50}], "shape": "Cone", "angle": 20, "speed": [2, 3]})");
    const auto& circle = Emitter(R"({"bursts": [{"count": 50}], "shape": "Circle", "radius": 2})");
    Run(0.125f);
    for (const Particle& particle : cone.Particles()) {
        EXPECT_LE(AngleBetween(particle.velocity, kForward), 20.01f);
        // Half a unit either side of 2.5 is the speed range of 2 to 3, with a little slack for
        // rounding.
        EXPECT_NEAR(glm::length(particle.velocity), 2.5f, 0.501f);
    }
    const auto distance = [](const Particle& particle) { return glm::length(particle.position); };
    // The farthest particle must lie between 1.6 and 2 from the centre, so neither a spill over
    // the rim nor a heap in the middle passes.
    EXPECT_NEAR(distance(std::ranges::max(circle.Particles(), {}, distance)), 1.8f, 0.2f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirKeys) {
    const auto& system = Emitter(R"({"bursts": [{"count": 1}], "size": 2,
        "sizeOverLife": [{"at": 0, "value": 0}, {"at": 1, "value": 3}],
        "colorOverLife": [{"at": 0, "value": "#ffffff"}, {"at": 0.25, "value": "#ff0000"}]})");
    Run(0.625f);
    // The keys multiply the base size: halfway to the last key the factor is 1.5, and 2 * 1.5 is
    // 3. The colour stays red after its last key.
    EXPECT_FLOAT_EQ(system.SizeOf(system.Particles()[0]), 3);
    EXPECT_EQ(system.ColorOf(system.Particles()[0]), Color(1, 0, 0, 1));
}

TEST_F(ParticleSystemTest, PausingFreezesPlayingResumesAndAFinishedSystemCannotBePaused) {
    ParticleSystem& system = Emitter(R"({"bursts": [{"count": 1}]})");
    Run(0.5f);
    const float age = system.Particles()[0].age;
    system.Pause();
    Run(5);
    system.Play();
    Run(0.125f);
    EXPECT_EQ(system.Particles()[0].age, age + 0.125f);

    Run(1);
    system.Pause();
    EXPECT_TRUE(system.IsFinished());
}

TEST_F(ParticleSystemTest, EnablingAgainStartsAfreshAtTheNewPose) {
    ParticleSystem& system = Emitter(R"({"bursts": [{"count": 3}], "space": "World"})");
    Run(0.5f);
    system.Pause();
    // Disabling must drop the old particles and the pause: 3 are found afterwards, not 6. In world
    // space old ones would also still be near the origin.
    world_.SetEnabled(entity_, false);
    world_.Get<LocalTransform>(entity_).position = {7, 30, 0};
    world_.SetEnabled(entity_, true);
    Run(0.125f);
    ASSERT_EQ(system.Particles().size(), 3);
    EXPECT_EQ(system.Particles()[0].position, Vec3(7, 30, 0));
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, CopiesDifferUnlessTheyAreSeeded) {
    for (const bool seeded : {false, true}) {
        ParticleSystem& first = Emitter(R"({"bursts": [{"count": 1}]})");
        // False becomes seed 0, which stands for no fixed seed. It is set before the copy is made,
        // so that both systems have it.
        first.seed = seeded;
        const auto& second = world_.Get<ParticleSystem>(world_.Instantiate(entity_));
        Run(0.125f);
        EXPECT_EQ(first.Particles()[0].velocity == second.Particles()[0].velocity, seeded);
    }
}

TEST_F(ParticleSystemTest, PlaysInAWorldThatWasLoaded) {
    World authored;
    // The emitter serves as a pattern here: its copy goes through a second world and its bytes,
    // and comes back into the world that Run updates.
    authored.Create(Emitter(R"({"bursts": [{"count": 4}]})"));
    const Entity loaded = DeserializeWorld(SerializeWorld(authored).bytes, {}, world_).front();
    Run(0.125f);
    EXPECT_EQ(world_.Get<ParticleSystem>(loaded).Particles().size(), 4);
}

}  // namespace
}  // namespace rr
