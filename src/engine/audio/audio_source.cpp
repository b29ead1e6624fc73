/*
 * Starts and stops sounds on the current mixer for scene objects and entities; with no mixer they
 * get a silent voice. A part reacts to its own hooks, whereas entities are polled.
 */
#include "engine/audio/audio_source.h"

#include "engine/ecs/query.h"
#include "engine/ecs/serialization.h"
#include "engine/scene/part_type.h"

namespace rr {
namespace {

Voice StartVoice(const auto& source) {
    Audio* audio = Audio::Current();
    return audio ? audio->Play(source.clip.Shared(), source.loop, source.volume) : Voice();
}

}  // namespace

RR_REGISTER_PART(AudioSource);
RR_REGISTER_COMPONENTS(EntityAudioSource);

void AudioSource::Play() {
    Stop();
    if (IsRunning()) voice_ = StartVoice(*this);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void UpdateEntityAudio(World& world) {
    world.Each<EntityAudioSource>().IncludingDisabled().Run([&](Entity entity, EntityAudioSource& source) {
        if (!world.IsEnabled(entity)) return source.voice.Stop();

        const EntityAudioSource::Awakening now{entity, world.EnableCount(entity)};
        // Comparing the entity as well lets a copied component, whose voice is silent, start a
        // sound of its own.
        if (std::exchange(source.awakening, now) == now) return;
        source.voice = source.playOnEnable ? StartVoice(source) : Voice();
    });
}

}  // namespace rr
