/*
 * Passes animation requests on to a SkeletonPlayer and keeps a record of each track beside it. The
 * player does the animating; the layer's time here serves to notice when a Once clip is over.
 * Requests are handled and cleared during a pause too, but time then stands still for player and
 * record alike. A second system copies the character's colours to the renderer.
 */
#include "presentation/animation/skeletal/skeletal_systems.h"

#include "characters/character_colors.h"
#include "engine/math/scalar.h"
#include "engine/render/rigs/skeleton_player.h"
#include "presentation/animation/animation_layers.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/skeletal/skeletal_animation.h"

namespace rr {
namespace {

// A layer's number is used directly as the player's track number, so the two counts must agree.
static_assert(kAnimationLayerCount == SkeletonPlayer::kTrackCount);

using Layers = Buffer<SkeletalAnimationLayer>;
using Clips = Buffer<SkeletalAnimationClip>;

void Play(const PlayAnimationRequest& request, const Clips& clips, Layers& layers, SkeletonPlayer& player) {
    if (request.animationName.empty() || !CheckAnimationLayer(request.layer)) return;
    SkeletalAnimationLayer& layer = layers[request.layer];
    const bool isPlaying = layer.active && layer.animName == request.animationName;
    if (isPlaying && std::abs(layer.speed - request.speed) <= kEpsilon) return;

    const auto* clip = clips.FindIf(
        [&](const SkeletalAnimationClip& candidate) { return candidate.animName == request.animationName; });
    if (!clip) return;

    layer = {true, isPlaying ? layer.time : 0, request.speed, clip->length, clip->wrapType, clip->animName};
    // The player learns only whether to loop. Clamp and Once start alike, and Advance makes the
    // difference by releasing a Once track at its end.
    player.Play(request.layer, clip->animName, clip->wrapType == AnimationWrapType::Loop);
}

void Stop(int32_t index, Layers& layers, SkeletonPlayer& player) {
    // Only an active layer releases its track, so stopping one twice does nothing more.
    if (std::exchange(layers[index].active, false)) player.Release(index, 0);
}

void Advance(float seconds, Layers& layers, SkeletonPlayer& player) {
    for (int32_t index = 0; index < kAnimationLayerCount; ++index) {
        SkeletalAnimationLayer& layer = layers[index];
        if (!layer.active) continue;
        layer.time += seconds;
        // A clip of 1.5 s counts as ended from 1.49 s. For Clamp and Loop the recorded time simply
        // runs on past the length.
        const bool hasEnded = layer.time >= layer.length - kClipEndMargin;
        if (hasEnded && layer.wrapType == AnimationWrapType::Once) Stop(index, layers, player);
    }
}

}  // namespace

void SkeletalAnimationSystem::OnUpdate(Frame& frame) {
    const float timeScale = AnimationTimeData::Instance().animationPause ? 0 : 1;
    frame.Each<SkeletonPlayer, Layers, const Clips, Buffer<PlayAnimationRequest>, Buffer<StopAnimationRequest>>().Run(
        [&](SkeletonPlayer& player, Layers& layers, const Clips& clips, Buffer<PlayAnimationRequest>& plays,
            Buffer<StopAnimationRequest>& stops) {
            for (const PlayAnimationRequest& request : plays) Play(request, clips, layers, player);
            // Stops come after plays here, so a stop wins over a play on the same layer in the
            // same update, the reverse of FrameAnimationSystem.
            for (const StopAnimationRequest& request : stops) {
                if (CheckAnimationLayer(request.layer)) Stop(request.layer, layers, player);
            }
            plays.clear();
            stops.clear();

            // The pause has to reach both: the player through its time scale, the layers through a
            // step of 0 seconds.
            player.timeScale = timeScale;
            Advance(frame.deltaTime * timeScale, layers, player);
        });
}

void SkeletalRenderSystem::OnUpdate(Frame& frame) {
    // Only entities with a SkeletonPlayer and both colours are touched; their properties are
    // written again in each update.
    frame.Each<MeshRenderer, const CharacterBaseColor, const CharacterColor>().With<SkeletonPlayer>().Run(
        [](MeshRenderer& renderer, const CharacterBaseColor& tint, const CharacterColor& flash) {
            renderer.properties.Set(kBaseColorProperty, tint.color);
            renderer.properties.Set(kLerpColorProperty, flash.color);
        });
}

}  // namespace rr
