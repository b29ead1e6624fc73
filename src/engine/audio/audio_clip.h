// A sound, decoded and ready to be mixed. Needs no audio device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/asset.h"

namespace rr {

class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // As an asset, a clip is a WAV file of any rate and sample format. Throws DataError for anything else.
    static std::shared_ptr<AudioClip> Decode(std::string_view wav, const AssetResolver& assets = {});

    // Left and right interleaved, at kSampleRate.
    explicit AudioClip(std::vector<std::int16_t> samples = {}) : samples_(std::move(samples)) {}

    float Length() const { return static_cast<float>(samples_.size() / kChannels) / kSampleRate; }  // seconds
    std::span<const std::int16_t> Samples() const { return samples_; }

private:
    std::vector<std::int16_t> samples_;
};

}  // namespace rr
