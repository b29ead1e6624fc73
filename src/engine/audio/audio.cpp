#include "engine/audio/audio.h"

#include <algorithm>
#include <limits>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace rr {
namespace {

constexpr int kBufferFrames = 1024;  // 23 ms
constexpr float kForever = std::numeric_limits<float>::infinity();

Audio* current = nullptr;
std::uint64_t lastVoice = 0;  // never reset, so a voice cannot stop a sound of a later mixer

}  // namespace

struct Audio::Channel {
    std::uint64_t voice = 0;
    // Seconds. It goes on falling below 0, which makes the channel that has been quiet for longest the next one used.
    float remaining = 0;
    std::shared_ptr<const AudioClip> clip;  // owns the samples that the chunk points to
    Mix_Chunk chunk{};

    bool IsPlaying() const { return remaining > 0; }
};

bool Voice::IsPlaying() const {
    const Audio::Channel* channel = current ? current->Find(id_) : nullptr;
    return channel && channel->IsPlaying();
}

void Voice::Stop() {
    const std::uint64_t id = std::exchange(id_, 0);
    Audio::Channel* channel = current ? current->Find(id) : nullptr;
    // A sound that has run its length is left alone: the device is a buffer behind and still plays its tail.
    if (channel && channel->IsPlaying()) current->Halt(*channel);
}

Audio::Audio(Output output) : channels_(kMaxVoices) {
    current = this;
    if (output == Output::Device) OpenDevice();
}

Audio::~Audio() {
    if (current == this) current = nullptr;
    if (!hasDevice_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio* Audio::Current() { return current; }

void Audio::OpenDevice() {
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    hasDevice_ = hasDriver && Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels,
                                                  kBufferFrames, nullptr, /*allowed_changes=*/0) == 0;
    if (hasDevice_) {
        Mix_AllocateChannels(kMaxVoices);
        return;
    }
    LogWarning("No audio device, so the game is silent: {}", SDL_GetError());
    if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Voice Audio::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    const auto channel = std::ranges::min_element(channels_, {}, &Channel::remaining);
    if (!clip || clip->Samples().empty() || channel->remaining == kForever) return {};

    Halt(*channel);
    channel->voice = ++lastVoice;
    channel->remaining = loop ? kForever : clip->Length();
    channel->clip = std::move(clip);
    if (hasDevice_) {
        const auto samples = channel->clip->Samples();
        channel->chunk = {.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                          .alen = static_cast<Uint32>(samples.size_bytes()),
                          .volume = static_cast<Uint8>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)};
        Mix_PlayChannel(static_cast<int>(channel - channels_.begin()), &channel->chunk, loop ? -1 : 0);
    }
    return Voice(channel->voice);
}

void Audio::Update(float realSeconds) {
    for (Channel& channel : channels_) channel.remaining -= realSeconds;
}

void Audio::SetPaused(bool paused) {
    if (!hasDevice_) return;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

int Audio::PlayingCount() const { return static_cast<int>(std::ranges::count_if(channels_, &Channel::IsPlaying)); }

Audio::Channel* Audio::Find(std::uint64_t voice) {
    if (voice == 0) return nullptr;
    const auto channel = std::ranges::find(channels_, voice, &Channel::voice);
    return channel == channels_.end() ? nullptr : &*channel;
}

void Audio::Halt(Channel& channel) {
    if (hasDevice_) Mix_HaltChannel(static_cast<int>(&channel - channels_.data()));
    channel = {};
}

}  // namespace rr
