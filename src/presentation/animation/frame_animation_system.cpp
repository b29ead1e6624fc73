/*
 * Plays flipbook clips by keeping a time for each layer and writing time, length and frame range
 * to a material property; no frame is picked here. In an update stop requests are handled first,
 * then play requests, and then the active layers advance. Each entity's requests are cleared once
 * they are handled. The rewind system separately resets the times of entities tagged for
 * despawning.
 */
#include "presentation/animation/frame_animation_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/pools/entity_pool.h"
#include "engine/ecs/serialization.h"
#include "presentation/animation/animation_layers.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/frame_animation.h"
#include "presentation/materials/material_property.h"

namespace rr {

RR_REGISTER_COMPONENTS(Buffer<FrameAnimationClip>, Buffer<FrameAnimationLayer>, FrameAnimationRate, FrameMirror,
                       AnimMapTimeAndLen);
RR_MATERIAL_PROPERTY(AnimMapTimeAndLen, "_AnimTimeAndLen", kEveryMaterial);

namespace {

using Layers = Buffer<FrameAnimationLayer>;

// Advancing a layer takes a few nanoseconds.
constexpr size_t kBatchSize = 512;

struct ClipTable {
    // Borrowed from the entity's own buffer, so a table must not be kept beyond the job's call.
    std::span<const FrameAnimationClip> clips;
    float frameRate = 0;
};

void Play(const PlayAnimationRequest& request, const ClipTable& table, Layers& layers) {
    if (request.animationName.empty() || !CheckAnimationLayer(request.layer)) return;
    FrameAnimationLayer& layer = layers[request.layer];
    const bool isPlaying = layer.active && layer.animName == request.animationName;
    // Asking again for the clip that is playing, at the same speed, changes nothing, so a request
    // may be repeated without restarting it.
    if (isPlaying && std::abs(layer.speed - request.speed) <= std::numeric_limits<float>::epsilon()) return;

    const auto clip =
        std::ranges::find(table.clips, request.animationName.View(),
                          [](const FrameAnimationClip& candidate) { return candidate.animationName.View(); });
    // An unknown name is dropped silently and the layer goes on with what it had.
    if (clip == table.clips.end()) return;

    // Frames 4 to 11 are 8 frames; at rate 10 and speed 2 they last 8 / 20 = 0.4 s. When only the
    // speed changes, the seconds already played are kept.
    layer = {.active = true,
             .time = isPlaying ? layer.time : 0,
             .speed = request.speed,
             .length = static_cast<float>(clip->endFrame - clip->startFrame + 1) / (request.speed * table.frameRate),
             .startAndEndFrame = {clip->startFrame, clip->endFrame},
             .wrapType = clip->wrapType,
             .animName = request.animationName};
}

void Advance(FrameAnimationLayer& layer, float seconds) {
    layer.time += seconds;
    // A clip of 0.4 s ends at 0.39 s. Loop then goes back to 0 and drops any overshoot.
    const float end = layer.length - kClipEndMargin;
    if (layer.time < end) return;
    switch (layer.wrapType) {
        case AnimationWrapType::Clamp: layer.time = end; break;
        case AnimationWrapType::Loop: layer.time = 0; break;
        case AnimationWrapType::Once: layer.active = false; break;
    }
}

struct StopAnimationJob {
    void operator()(Layers& layers, Buffer<StopAnimationRequest>& requests) const {
        for (const StopAnimationRequest& request : requests.Items()) {
            // The request's name is not compared: whatever plays on that layer stops.
            if (CheckAnimationLayer(request.layer)) layers[request.layer].active = false;
        }
        requests.clear();
    }
};

struct PlayAnimationJob {
    float deltaTime;
    bool animationPause;

    void operator()(Layers& layers, Buffer<PlayAnimationRequest>& requests, const Buffer<FrameAnimationClip>& clips,
                    const FrameAnimationRate& rate, const FrameMirror& mirror, AnimMapTimeAndLen& shown) const {
        HandleRequests(requests, {clips.Items(), rate.value}, layers);
        // A layer that has just ended still shows in this update.
        for (FrameAnimationLayer& layer : layers.Items()) {
            if (!layer.active) continue;
            Advance(layer, animationPause ? 0 : deltaTime);
            // Layers are visited from low to high and each active one overwrites the last, so the
            // highest wins. With none active the old value stays, and so does the frame it shows.
            shown.value = {layer.time, mirror.value ? layer.length : -layer.length, layer.startAndEndFrame};
        }
    }

    static void HandleRequests(Buffer<PlayAnimationRequest>& requests, const ClipTable& table, Layers& layers) {
        for (const PlayAnimationRequest& request : requests.Items()) Play(request, table, layers);
        requests.clear();
    }
};

}  // namespace

void FrameAnimationSystem::OnUpdate(Frame& frame) {
    // Stops go before plays, so a clip asked for in the same update as a stop on its layer does
    // play.
    frame.Each<Layers, Buffer<StopAnimationRequest>>().InBatchesOf(kBatchSize).Parallel(StopAnimationJob{});
    frame
        .Each<Layers, Buffer<PlayAnimationRequest>, const Buffer<FrameAnimationClip>, const FrameAnimationRate,
              const FrameMirror, AnimMapTimeAndLen>()
        .InBatchesOf(kBatchSize)
        .Parallel(PlayAnimationJob{frame.deltaTime, AnimationTimeData::Instance().animationPause});
}

void FrameAnimationRewindSystem::OnUpdate(Frame& frame) {
    frame.Each<Layers>().With<DespawnTag>().IncludingDisabled().Run([](Layers& layers) {
        // Only the time is reset; a layer that was active stays active and plays its clip from the
        // beginning.
        for (FrameAnimationLayer& layer : layers.Items()) layer.time = 0;
    });
}

}  // namespace rr
