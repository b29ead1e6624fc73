#include "characters/view/character_localmotion_system.h"

#include "characters/character.h"
#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "engine/math/scalar.h"
#include "level/level_global_data.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/skinned/skinned_clip.h"

namespace rr {
namespace {

constexpr int32_t kLocalmotionLayer = 1;

std::string_view MotionOf(CharacterStatusType status) {
    if (status == CharacterStatusType::Dead) return "Die";
    return status == CharacterStatusType::Run ? "Run" : "Idle";
}

FixedText128 AnimationName(CharacterStatusType status, const CharacterBody& body, std::string_view name,
                           std::string_view suffix) {
    const std::string_view motion = MotionOf(status);
    if (body.animMap) return fmt::format("Assets/Bundles/AnimMaps/{0}/{0}&{1}.AnimMap.asset", name, motion);
    if (!body.frameAnim) return SkinnedClipPath(name, motion);
    return status == CharacterStatusType::Dead ? std::string(motion) : std::string(motion).append(suffix);
}

// Writes to the character and to its body, which is nobody else's.
struct LocalmotionJob {
    World& world;

    void operator()(CharacterStatus& status, LocalmotionSpeed& speed, const CharacterBody& body,
                    const CharacterInfo& info, const AnimCurSuffix& suffix, const Character2DMirror& facing) const {
        if (status.status != status.lastStatus || std::abs(speed.value - speed.lastValue) > kEpsilon) {
            if (status.status != CharacterStatusType::None) {
                world.Append(
                    body.body,
                    PlayAnimationRequest{.animationName = AnimationName(status.status, body, info.name, suffix.value),
                                         .layer = kLocalmotionLayer,
                                         .speed = status.status == CharacterStatusType::Run ? speed.value : 1});
            }
            status.lastStatus = status.status;
            speed.lastValue = speed.value;
        }

        // The frames are drawn facing left, so Right shows them mirrored. Without a facing the flag turns over in every
        // update.
        if (FrameMirror* mirror = world.Find<FrameMirror>(body.body)) {
            if (mirror->value ? facing.mirror != Cha2DMirror::Right : facing.mirror != Cha2DMirror::Left) {
                mirror->value = !mirror->value;
            }
        }
    }
};

}  // namespace

void CharacterLocalmotionSystem::OnUpdate(Frame& frame) {
    AnimationTimeData::Instance().SetPause(LevelGlobalData::Instance().levelPause);
    frame
        .Each<CharacterStatus, LocalmotionSpeed, const CharacterBody, const CharacterInfo, const AnimCurSuffix,
              const Character2DMirror>()
        .InBatchesOf(kLightBatchSize)
        .Touching<Buffer<PlayAnimationRequest>, FrameMirror>()
        .Schedule(Name(), LocalmotionJob{frame.world});  // the animation systems wait for it through the world
}

// A level is usually left while it is paused, and the lobby's figures run on the same clock.
void CharacterLocalmotionSystem::OnDestroy(World&) { AnimationTimeData::Instance().SetPause(false); }

}  // namespace rr
