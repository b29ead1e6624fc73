#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/random.h"
#include "engine/render/renderers.h"

namespace rr {

// A value that each particle draws for itself. In JSON one number, or [min, max].
using ParticleRange = Vec2;

// A point of a value's course over a particle's life. Between keys it changes evenly.
template <class T>
struct LifeKey {
    float at = 0;  // fraction of the life, rising from key to key
    T value{};
    RR_FIELDS(at, value)
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
    RR_FIELDS(time, count)
};

// All lie in the emitter's x-z plane.
enum class ParticleShape {
    Point,   // from the origin, in every direction
    Circle,  // from anywhere within `radius`, outwards
    Cone,    // from up to `radius` to either side of the origin, within `angle` of +z
};
RR_ENUM(ParticleShape, Point, Circle, Cone)

enum class ParticleSpace {
    Local,  // particles move with the emitter
    World,  // they stay where they were left
};
RR_ENUM(ParticleSpace, Local, World)

struct Particle {
    Vec3 position;  // in the system's space
    Vec3 velocity;
    float age = 0;
    float life = 0;
    float size = 0;
    float rotation = 0;  // degrees of yaw
    float spin = 0;
};

// An emitter of flat sprites, and their renderer (one material slot, sorted by the emitter's height). It plays from
// the moment its entity is enabled, and starts afresh each time the entity is enabled again.
struct ParticleSystem : RendererBase {
    float duration = 1;  // seconds of emission, or of one cycle when looping
    bool looping = false;
    float rate = 0;  // particles a second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 256;

    ParticleShape shape = ParticleShape::Point;
    float radius = 0;
    float angle = 25;  // degrees to each side
    ParticleSpace space = ParticleSpace::Local;

    ParticleRange life{1};      // seconds
    ParticleRange speed{1};     // units a second
    ParticleRange size{1};      // the picture's width in units
    ParticleRange rotation{0};  // degrees
    ParticleRange spin{0};      // degrees a second
    float drag = 0;             // how fast speed decays, per second
    Vec3 acceleration;          // in the system's space

    Color color{1};
    std::vector<LifeKey<float>> sizeOverLife;   // multiplies; none is 1
    std::vector<LifeKey<Color>> colorOverLife;  // multiplies; none is white
    AssetRef<Sprite> sprite;                    // none draws squares
    Blend blend = Blend::Alpha;
    uint32_t seed = 0;  // 0 gives each entity, and each of its uses, particles of its own

    RR_FIELDS(enabled, duration, looping, rate, bursts, maxParticles, shape, radius, angle, space, life, speed, size,
              rotation, spin, drag, acceleration, color, sizeOverLife, colorOverLife, sprite, blend, seed)

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsFinished() const { return state_ == State::Finished; }

    // Freezes the particles, which stay drawn. Does nothing to a finished system.
    void Pause();
    // Resumes a paused system and replays a finished one.
    void Play();

    // Clears the system and plays it from the start if `use` is not the use it was last told of. A use is any number
    // that changes when the owner is enabled again; it also seeds the generator when `seed` is 0.
    void BeginUse(uint64_t use);
    bool IsInUse(uint64_t use) const { return use_ == use; }
    void Advance(float seconds, const Mat4& localToWorld);

    std::span<const Particle> Particles() const { return particles_; }
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

private:
    enum class State { Playing, Paused, Finished };

    void Restart();
    void MoveParticles(float seconds);
    float Cycle() const;
    int AdvanceEmission(float seconds);
    Particle NewParticle(const Mat4& localToWorld);
    float Draw(ParticleRange range);

    State state_ = State::Playing;
    std::optional<uint64_t> use_;
    std::vector<Particle> particles_;
    float time_ = 0;  // into the cycle
    float owed_ = 0;  // the fraction of a particle that `rate` has earned
    Random random_{1};
};

}  // namespace rr
