// The two things that can carry a sound: a scene object and an entity. It stops when its carrier is switched off or
// goes, and with `playOnEnable` it starts whenever its carrier is switched on.
#pragma once

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/ecs/entity.h"
#include "engine/scene/part.h"

namespace rr {

class World;

class AudioSource : public Part {
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1;  // in [0, 1]
    RR_FIELDS(clip, loop, playOnEnable, volume)

    // From the beginning. Does nothing while the part is not running.
    void Play();
    void Stop() { voice_.Stop(); }
    bool IsPlaying() const { return voice_.IsPlaying(); }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Voice voice_;
};

// The component. No code addresses it, so it plays by itself unless told otherwise.
struct EntityAudioSource {
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnEnable = true;
    float volume = 1;  // in [0, 1]
    RR_FIELDS(clip, loop, playOnEnable, volume)

    // Which entity, and which spell of its being enabled, the voice was started for.
    struct Awakening {
        Entity entity;
        uint32_t enableCount = 0;
        bool operator==(const Awakening&) const = default;
    };
    Awakening awakening;
    Voice voice;
};

// Once a frame, after the world's update.
void UpdateEntityAudio(World& world);

}  // namespace rr
