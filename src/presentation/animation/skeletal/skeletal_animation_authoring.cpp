/*
 * Bakes the request buffers, layers and clip list of an entity with a SkeletonPlayer, checking the
 * clips against its skeleton. The player and its skeleton must therefore be there before this
 * bakes.
 */
#include <algorithm>

#include "assets/authoring/baker.h"
#include "engine/render/rigs/skeleton_player.h"
#include "presentation/animation/animation_layers.h"
#include "presentation/animation/skeletal/skeletal_animation.h"

namespace rr {

// Beside a SkeletonPlayer. A clip without a length takes the skeleton's.
struct SkeletalAnimationAuthoring {
    std::string defaultAnimationName;
    int32_t defaultAnimationLayer = 0;
    std::vector<SkeletalAnimationClip> animationClips;
    RR_FIELDS(defaultAnimationName, defaultAnimationLayer, animationClips)

    void Bake(Baker& baker) const {
        World& world = baker.Entities();
        const auto* player = world.Find<SkeletonPlayer>(baker.Self());
        if (!player || !player->skeleton) return baker.Error("it needs a SkeletonPlayer with a skeleton");
        CheckDefault(baker);

        // SkeletalRenderSystem writes its colours to a MeshRenderer; one that is already there is
        // kept.
        if (!world.Has<MeshRenderer>(baker.Self())) baker.Add<MeshRenderer>();
        AddAnimationRequests(world, baker.Self(), defaultAnimationName, defaultAnimationLayer);
        baker.AddBuffer<SkeletalAnimationLayer>().Items().resize(kAnimationLayerCount);
        // The loop changes the entity's copy of the list, not the authored one.
        for (SkeletalAnimationClip& clip : baker.Add(Buffer<SkeletalAnimationClip>(animationClips))) {
            const SkeletonClip* played = player->skeleton->FindClip(clip.animName);
            if (!played) baker.Error(fmt::format("the skeleton has no clip \"{}\"", clip.animName));
            // Only a length of 0 is replaced: a clip of 1.2 s on the skeleton gets 1.2, while an
            // authored 0.5 stays.
            if (played && clip.length == 0) clip.length = played->seconds;
        }
    }

    // Playback drops a request for an unlisted clip without a word, so a wrong default is reported
    // here. The layer matters only when there is a default.
    void CheckDefault(Baker& baker) const {
        if (defaultAnimationName.empty()) return;
        if (std::ranges::count(animationClips, FixedText128(defaultAnimationName), &SkeletalAnimationClip::animName) ==
            0) {
            baker.Error(fmt::format("animationClips does not list \"{}\"", defaultAnimationName));
        }
        if (defaultAnimationLayer < 0 || defaultAnimationLayer >= kAnimationLayerCount) {
            baker.Error(fmt::format("the layers are 0 to {}", kAnimationLayerCount - 1));
        }
    }
};

RR_REGISTER_AUTHORING(SkeletalAnimationAuthoring);

}  // namespace rr
