#pragma once

#include <array>
#include <string_view>

#include "engine/ecs/system.h"
#include "engine/render/rigs/skeleton.h"

namespace rr {

// A component that plays a skeleton's clips and shows the result through the entity's MeshRenderer. Its tracks apply in
// order, each overriding only what its clip keys.
class SkeletonPlayer {
public:
    static constexpr int kTrackCount = 4;

    AssetRef<Skeleton> skeleton;  // does not change once it has played
    float timeScale = 1;
    RR_FIELDS(skeleton, timeScale)

    // From its start; unless it loops, it then holds its end. An unknown clip is logged and changes nothing.
    void Play(int track, std::string_view clip, bool loop);
    // Empties the track, so that those below it show through, gradually over `mixDuration` seconds.
    void Release(int track, float mixDuration);

    void Advance(float seconds);
    void Show(Entity entity, MeshRenderer& renderer);

private:
    struct Track {
        const SkeletonClip* clip = nullptr;
        bool loop = false;
        float time = 0;
        float weight = 1;
        float fadeRate = 0;  // weight lost in a second
    };

    std::array<Track, kTrackCount> tracks_;
    SkeletonPose pose_;
    Entity meshOwner_;  // another in a copy, which must not write to the original's mesh
};

class SkeletonPlayerSystem : public System {
public:
    using Group = PresentationSystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
