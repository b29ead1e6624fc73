/*
 * Turns an entity's z into a height, so that drawing by height puts the nearer one in front.
 * BandOf picks the range for the character's space, HeightOf finds the place within it, and the
 * update writes the result to both transforms. Nothing moves while the level is paused.
 */
#include "characters/view/character_render_sort_system.h"

#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "engine/ecs/transform.h"
#include "engine/math/scalar.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

struct Band {
    float low;
    float high;
};

constexpr Band kZRange{-30, 30};
constexpr Band kYGroundRange{10, 20};
constexpr Band kYSkyRange{40, 50};
constexpr Band kYUnderfoot{10, 10};

Band BandOf(SpaceType space) {
    if (space == SpaceType::Sky) return kYSkyRange;
    return space == SpaceType::Underfoot ? kYUnderfoot : kYGroundRange;
}

// On the ground a z of -30 gives 20, 0 gives 15 and 30 gives 10, before offsetY is added. A z
// outside the range is not clamped and leaves the band.
float HeightOf(const World& world, const Sort2DTag& tag, float z) {
    if (world.IsComponentEnabled<ForceDead>(tag.logicEntity)) return Sort2DTag::kHiddenY;
    const Band band = BandOf(world.ValueOr<SpaceLocation>(tag.logicEntity).spaceType);
    const float nearness = 1 - (z - kZRange.low) / (kZRange.high - kZRange.low);
    return tag.offsetY + band.low + (band.high - band.low) * nearness;
}

}  // namespace

void Character2DRenderSortSystem::OnUpdate(Frame& frame) {
    if (LevelGlobalData::Instance().levelPause) return;
    frame.Each<LocalToWorld, LocalTransform, const Sort2DTag>()
        .InBatchesOf(kLightBatchSize)
        .Parallel([&](LocalToWorld& pose, LocalTransform& local, const Sort2DTag& tag) {
            const Vec3 position = pose.Position();
            const float y = HeightOf(frame.world, tag, position.z);
            const float worldScaleY = glm::length(pose.Up());
            // A world scale of 0 would be a division by zero below.
            if (std::abs(position.y - y) <= kEpsilon || worldScaleY == 0) return;
            pose.value[3].y = y;
            // Dividing by the world scale and multiplying by the entity's own leaves the parent's
            // scale: with y 15, world scale 2 and local scale 0.5 the parent's is 4, and 15 / 4 =
            // 3.75.
            local.position.y = y / worldScaleY * local.scale;
        });
}

}  // namespace rr
