/*
 * Holds the layer check and the request buffers that the back ends share. The default clip gets no
 * path of its own: it waits in the play buffer like a later request.
 */
#include "presentation/animation/animation_layers.h"

#include "engine/core/log.h"
#include "engine/ecs/serialization.h"
#include "presentation/animation/animation_requests.h"

namespace rr {

RR_REGISTER_COMPONENTS(Buffer<PlayAnimationRequest>, Buffer<StopAnimationRequest>);

bool CheckAnimationLayer(int32_t layer) {
    const bool exists = layer >= 0 && layer < kAnimationLayerCount;
    if (!exists)
        LogWarning("Skipped an animation request for layer {}: the layers are 0 to {}", layer,
                   kAnimationLayerCount - 1);
    return exists;
}

void AddAnimationRequests(World& world, Entity entity, std::string_view defaultAnimation, int32_t layer) {
    world.AddBuffer<PlayAnimationRequest>(entity);
    world.AddBuffer<StopAnimationRequest>(entity);
    // The buffers are added before this return, so an entity without a default clip can still be
    // sent requests.
    if (defaultAnimation.empty()) return;

    PlayAnimationRequest request;
    request.animationName = defaultAnimation;
    request.layer = layer;
    world.Append(entity, request);
}

}  // namespace rr
