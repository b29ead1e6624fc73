/*
 * Bakes a frame-animated entity. Bake fills what the author left out from the FrameSheet, checks
 * the result and hands it to AddFrameAnimation, which adds the components and checks nothing
 * itself.
 */
#include "presentation/animation/frame_animation_authoring.h"

#include <algorithm>

#include "assets/authoring/baker.h"
#include "engine/io/asset_types.h"
#include "engine/render/renderers.h"
#include "presentation/animation/animation_layers.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/frame_sheet.h"

namespace rr {

RR_REGISTER_ASSET(FrameSheet);
RR_REGISTER_AUTHORING(FrameAnimationAuthoring, AnimMapAuthoring);

namespace {

void CheckClips(const FrameAnimationAuthoring& authoring, const Flipbook* flipbook, Baker& baker) {
    const auto& clips = authoring.animationClips;
    // The rate divides in the clip's length, so 0 will not do once there are clips. Written this
    // way round, the test also catches NaN.
    if (!clips.empty() && !(authoring.frameRate > 0)) baker.Error("frameRate must be above 0");
    for (const FrameAnimationClip& clip : clips) {
        // `endFrame` is inclusive: with 8 frames the last one allowed is 7. Without a flipbook
        // there is no upper limit to check.
        const bool beyondLast = flipbook && clip.endFrame >= std::ssize(flipbook->frames);
        if (clip.startFrame < 0 || clip.endFrame < clip.startFrame || beyondLast) {
            baker.Error(fmt::format("the clip \"{}\" has frames that do not exist", clip.animationName));
        }
    }
    const FixedText32& name = authoring.defaultAnimationName;
    if (!name.empty() && std::ranges::count(clips, name, &FrameAnimationClip::animationName) == 0) {
        baker.Error(fmt::format("there is no clip \"{}\"", name));
    }
}

}  // namespace

void FrameAnimationAuthoring::Bake(Baker& baker) const {
    const auto* renderer = baker.Entities().Find<SpriteRenderer>(baker.Self());
    const Flipbook* flipbook = renderer ? renderer->flipbook.get() : nullptr;

    // A copy, since Bake is const. The rate and the clips are filled in separately, so an author
    // can override one and keep the sheet's other.
    FrameAnimationAuthoring complete = *this;
    if (const auto* sheet = dynamic_cast<const FrameSheet*>(flipbook)) {
        if (animationClips.empty()) complete.animationClips = sheet->clips;
        if (frameRate == 0) complete.frameRate = sheet->frameRate;
    }
    CheckClips(complete, flipbook, baker);
    AddFrameAnimation(baker.Entities(), baker.Self(), complete);
}

void AddFrameAnimation(World& world, Entity entity, const FrameAnimationAuthoring& authoring) {
    AddAnimationRequests(world, entity, authoring.defaultAnimationName, 0);
    world.Add<AnimMapTimeAndLen>(entity);
    world.Add<FrameMirror>(entity);
    world.Add(entity, FrameAnimationRate{authoring.frameRate});
    world.Add(entity, Buffer<FrameAnimationClip>(authoring.animationClips));
    // FrameAnimationSystem indexes this buffer by layer number without growing it, so all layers
    // must exist from the start, inactive.
    world.AddBuffer<FrameAnimationLayer>(entity)->Items().resize(kAnimationLayerCount);
}

}  // namespace rr
