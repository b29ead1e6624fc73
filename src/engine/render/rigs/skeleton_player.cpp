/*
 * Moves the clocks of a component's clip tracks and reshapes its mesh to match. In each frame the
 * system calls Advance, which steps the tracks and empties those that have faded out, and then
 * Show, which starts from the set-up pose and applies the tracks that are left from index 0
 * upwards.
 */
#include "engine/render/rigs/skeleton_player.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ecs/serialization.h"
#include "engine/math/scalar.h"

namespace rr {

RR_REGISTER_COMPONENTS(SkeletonPlayer);

void SkeletonPlayer::Play(int track, std::string_view clip, bool loop) {
    const SkeletonClip* found = skeleton ? skeleton->FindClip(clip) : nullptr;
    if (!found) return LogError("[SkeletonPlayer.Play] the skeleton has no clip \"{}\"", clip);
    // Replacing the whole track also resets its time, weight and fade, so a clip played over a
    // fading one starts at full weight.
    tracks_.at(track) = {.clip = found, .loop = loop};
}

void SkeletonPlayer::Release(int track, float mixDuration) {
    if (mixDuration > 0) {
        // A mixDuration of 0.5 gives a rate of 2, so full weight is gone after half a second of
        // scaled time.
        tracks_.at(track).fadeRate = 1 / mixDuration;
    } else {
        tracks_.at(track) = {};
    }
}

void SkeletonPlayer::Advance(float seconds) {
    const float step = seconds * timeScale;
    for (Track& track : tracks_) {
        if (!track.clip) continue;
        const float length = track.clip->seconds;
        track.time = track.loop ? Repeat(track.time + step, length) : Clamp(track.time + step, 0.0f, length);
        track.weight -= track.fadeRate * step;
        if (track.weight <= 0) track = {};
    }
}

void SkeletonPlayer::Show(Entity entity, MeshRenderer& renderer) {
    if (!skeleton) return;
    if (std::exchange(meshOwner_, entity) != entity) skeleton->sheet.Dress(renderer, skeleton->quads);

    pose_.Reset(*skeleton);
    for (const Track& track : tracks_) {
        if (track.clip) pose_.Apply(*track.clip, track.time / track.clip->seconds, track.weight);
    }
    pose_.Shape(*renderer.mesh);
}

void SkeletonPlayerSystem::OnUpdate(Frame& frame) {
    frame.Each<SkeletonPlayer, MeshRenderer>().Parallel(
        [&](Entity entity, SkeletonPlayer& player, MeshRenderer& renderer) {
            player.Advance(frame.deltaTime);
            player.Show(entity, renderer);
        });
}

}  // namespace rr
