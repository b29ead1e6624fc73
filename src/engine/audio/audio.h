// The mixer. Voices start, run and end the same way with and without a device, so the game never asks whether it can
// be heard, and a test can ask what is playing. Sounds have no position: the whole field is on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rr {

// One playing of a clip. The sound stops when its voice goes; a copy is a silent voice of its own, so that whatever
// holds one can be cloned.
class Voice {
public:
    Voice() = default;
    Voice(const Voice&) {}
    Voice(Voice&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Voice& operator=(Voice other) noexcept {
        std::swap(id_, other.id_);
        return *this;
    }
    ~Voice() { Stop(); }

    bool IsPlaying() const;
    void Stop();

private:
    friend class Audio;
    explicit Voice(std::uint64_t id) : id_(id) {}

    std::uint64_t id_ = 0;  // 0 is silent
};

class Audio {
public:
    static constexpr int kMaxVoices = 64;

    // A device that cannot be opened gives a warning and a silent mixer.
    enum class Output { Silent, Device };
    explicit Audio(Output output);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    static Audio* Current();  // null while no mixer exists

    // With every voice busy, the sound nearest to its end gives way; loops never do. `volume` is in [0, 1].
    [[nodiscard]] Voice Play(std::shared_ptr<const AudioClip> clip, bool loop = false, float volume = 1);

    void Update(float realSeconds);
    // Holds every voice where it is, and lets them go on.
    void SetPaused(bool paused);

    int PlayingCount() const;

private:
    friend class Voice;
    struct Channel;

    Channel* Find(std::uint64_t voice);
    void Halt(Channel& channel);
    void OpenDevice();

    std::vector<Channel> channels_;
    bool hasDevice_ = false;
};

}  // namespace rr
