/*
 * Simulates an emitter's particles. Advance moves the living ones, asks AdvanceEmission how many
 * new ones are due and adds them through NewParticle; SizeOf and ColorOf then give the look of a
 * particle at its age. BeginUse restarts the system for a new use and reseeds random_, the source
 * of every draw.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/math/matrix.h"

namespace rr {
namespace {

constexpr float kShortestCycle = 0.01f;

template <class T>
T ValueAt(const std::vector<LifeKey<T>>& keys, float at) {
    // Keys must rise in `at`. Outside them the nearest end's value holds; between a key at 0 with
    // value 1 and a key at 1 with value 0, 0.25 gives 0.75.
    if (keys.empty()) return T{1};
    const auto next = std::ranges::find_if(keys, [&](const LifeKey<T>& key) { return key.at > at; });
    if (next == keys.begin()) return next->value;
    const auto last = next - 1;
    return next == keys.end() ? last->value : Lerp(last->value, next->value, InverseLerp(last->at, next->at, at));
}

// Neighbouring entities must not draw alike, and xorshift carries a small seed into its first draws.
uint32_t Scramble(uint64_t number) {
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    // The added 1 keeps number 0 from staying 0. The bit set at the end keeps the seed from being
    // 0, where xorshift would be stuck.
    number = (number + 1) * kGoldenRatio;
    return static_cast<uint32_t>((number ^ number >> 32) * kGoldenRatio >> 32) | 1;
}

}  // namespace

void ParticleSystem::Pause() {
    if (IsPlaying()) state_ = State::Paused;
}

void ParticleSystem::Play() {
    if (IsFinished()) Restart();
    state_ = State::Playing;
}

void ParticleSystem::BeginUse(uint64_t use) {
    if (IsInUse(use)) return;
    // A pause that came before the first update holds.
    if (use_) state_ = State::Playing;
    // Must come before Restart, which may take the seed from it.
    use_ = use;
    Restart();
}

void ParticleSystem::Restart() {
    particles_.clear();
    time_ = owed_ = 0;
    random_ = Random(Scramble(seed != 0 ? seed : use_.value_or(0)));
}

void ParticleSystem::Advance(float seconds, const Mat4& localToWorld) {
    if (!IsPlaying()) return;
    MoveParticles(seconds);
    const int room = maxParticles - static_cast<int>(particles_.size());
    // Particles beyond the room are lost, not postponed, since AdvanceEmission has already taken
    // them off owed_.
    for (int due = std::min(AdvanceEmission(seconds), room); due > 0; --due) {
        particles_.push_back(NewParticle(localToWorld));
    }
    if (!looping && time_ >= Cycle() && particles_.empty()) state_ = State::Finished;
}

void ParticleSystem::MoveParticles(float seconds) {
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + acceleration * seconds) * kept;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

// The floor lets a duration of 0 still emit, as the loop in AdvanceEmission runs only while time_
// is below the cycle.
float ParticleSystem::Cycle() const { return std::max(duration, kShortestCycle); }

// Returns how many particles fall due.
int ParticleSystem::AdvanceEmission(float seconds) {
    const float cycle = Cycle();
    while (seconds > 0 && time_ < cycle) {
        const float step = std::min(seconds, cycle - time_);
        // Takes `cycle` itself when the step is cut short, as time_ + step may round to just below
        // it and miss the wrap. A looping cycle of 1, at 0.9 and advanced by 0.3, runs to 1 and
        // then on to 0.2.
        const float end = step < seconds ? cycle : time_ + step;
        owed_ += rate * step;
        for (const ParticleBurst& burst : bursts) {
            // Includes the start but not the end, so a burst on the border of two steps fires
            // once.
            if (burst.time >= time_ && burst.time < end) owed_ += burst.count;
        }
        seconds -= step;
        time_ = looping && end >= cycle ? 0 : end;
    }
    const int due = ToInt(owed_);
    // Keeps the fraction: rate 10 over 0.25 seconds owes 2.5, so 2 are due and 0.5 waits.
    owed_ -= due;
    return due;
}

Particle ParticleSystem::NewParticle(const Mat4& localToWorld) {
    const Vec3 direction = Forward(Yaw(Draw(shape == ParticleShape::Cone ? Vec2{-angle, angle} : Vec2{0, 360})));
    Particle particle{.velocity = direction * Draw(speed),
                      .life = Draw(life),
                      .size = Draw(size),
                      .rotation = Draw(rotation),
                      .spin = Draw(spin)};
    // The root spreads particles evenly over the area: a draw of 0.25 lands at half the radius,
    // which encloses a quarter of the circle.
    if (shape == ParticleShape::Circle) particle.position = direction * (radius * std::sqrt(random_.NextFloat()));
    if (shape == ParticleShape::Cone) particle.position.x = Draw({-radius, radius});

    if (space == ParticleSpace::World) {
        particle.position = TransformPoint(localToWorld, particle.position);
        particle.velocity = TransformVector(localToWorld, particle.velocity);
        particle.size *= glm::length(Vec3(localToWorld[0]));
        particle.rotation += YawOf(Vec3(localToWorld[2]));
    }
    return particle;
}

float ParticleSystem::Draw(ParticleRange range) { return random_.NextFloat(range.x, range.y); }

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * ValueAt(sizeOverLife, InverseLerp(0, particle.life, particle.age));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return color * ValueAt(colorOverLife, InverseLerp(0, particle.life, particle.age));
}

}  // namespace rr
