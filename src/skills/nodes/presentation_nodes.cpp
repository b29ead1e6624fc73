// The nodes that the player sees and hears, and those that set prohibitions and areas.
#include "characters/actions/character_action.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "level/control/vibrate_camera_request.h"
#include "level/scene/polygon_area_messages.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/skinned/skinned_clip.h"
#include "presentation/effects/skill_warning.h"
#include "presentation/sound/play_sound_request.h"
#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_run.h"

namespace rr {
namespace {

// The kind of body decides the form of the result, and animMap is tested before frameAnim. For
// character "Wolf" and animation "Run", an animMap body gives
// "Assets/Bundles/AnimMaps/Wolf/Wolf&Run.AnimMap.asset", while a frameAnim body gives just "Run"
// followed by the facing suffix.
FixedText128 ClipPath(const CharacterBody& body, const FixedText128& character, const FixedText128& animation,
                      const AnimCurSuffix& facing) {
    if (body.animMap) return fmt::format("Assets/Bundles/AnimMaps/{0}/{0}&{1}.AnimMap.asset", character, animation);
    if (body.frameAnim) return fmt::format("{}{}", animation, facing.value);
    return SkinnedClipPath(character, animation);
}

// Looks up the name, body and facing on the character, but appends the request to the separate
// entity in body->body.
struct EventPlayAnimation : BaseSkillEvent {
    enum class PlayAnimationMaskType : int32_t { Default, UpperBody, LowerBody };

    SharedEntityData bindCha = RequiredEntity(1);
    SharedStringData animationName = String();
    // The name and the literal come from different slots: a variable is named in slot 2, the
    // literal stands in slot 1. The name of slot 1 is taken by the character and the literal of
    // slot 2 by the mask.
    SharedIntData animationlayer = Value<int32_t>(2, 1);
    PlayAnimationMaskType maskType = Choice(2, PlayAnimationMaskType::LowerBody);
    SharedFloatData speed = Float(3);

    FixedText128 MaskPath(const FixedText128& character) const {
        const bool isUpper = maskType == PlayAnimationMaskType::UpperBody;
        // Default and unknown values both give an empty path; only the two named halves lead to a
        // mask.
        if (!isUpper && maskType != PlayAnimationMaskType::LowerBody) return {};
        return BoneMaskPath(character, isUpper ? "UpperBody" : "LowerBody");
    }

    void operator()(SkillRun& run) const {
        const Entity character = run.Read(bindCha);
        const auto* info = run.world.Find<CharacterInfo>(character);
        const auto* body = run.world.Find<CharacterBody>(character);
        const auto* facing = run.world.Find<AnimCurSuffix>(character);
        // All three components are required for every kind of body, although only the frameAnim
        // branch of ClipPath uses the facing.
        if (!info || !body || !facing) return;
        run.commands.Append(body->body, PlayAnimationRequest{.animationName = ClipPath(
                                                                 *body, info->name, run.Read(animationName), *facing),
                                                             .layer = run.Read(animationlayer),
                                                             .speed = run.Read(speed),
                                                             .maskPath = MaskPath(info->name)});
    }
};

// Addresses the body entity as EventPlayAnimation does, but asks for no AnimCurSuffix, since the
// facing is no part of this path.
struct EventStopAnimation : BaseSkillEvent {
    SharedIntData animationlayer = Int(1);
    SharedEntityData bindEntity = RequiredEntity(2);
    SharedStringData animationName = String();

    void operator()(SkillRun& run) const {
        const Entity character = run.Read(bindEntity);
        const auto* info = run.world.Find<CharacterInfo>(character);
        const auto* body = run.world.Find<CharacterBody>(character);
        if (!info || !body) return;
        const auto path = fmt::format("Assets/Bundles/AnimationAssets/{}/{}", info->name, run.Read(animationName));
        run.commands.Append(body->body, StopAnimationRequest{path, run.Read(animationlayer)});
    }
};

struct EventSetAlpha : BaseSkillEvent {
    static constexpr float kOpaque = 255;

    SharedFloatData fadeTime = Float(1);
    SharedIntData fromAplah = Int(2);
    SharedIntData toAlpha = Int(3);
    SharedEntityData bindEntity = RequiredEntity(4);

    void operator()(SkillRun& run) const {
        const Entity character = run.Read(bindEntity);
        if (!character) return;
        // The columns count alpha up to 255 and the action takes fractions of that: 255 becomes 1
        // and 51 becomes 0.2. Nothing is clamped, so 510 would be sent as 2.
        const SetAlphaAction fade{.fadeTime = run.Read(fadeTime),
                                  .fromAlpha = static_cast<float>(run.Read(fromAplah)) / kOpaque,
                                  .toAlpha = static_cast<float>(run.Read(toAlpha)) / kOpaque};
        run.Post(EventIDs::EventRequestChaAction, ActionRequest{character, fade});
    }
};

// All skills share one claim, so any of them can release what another has set. The whole component, as it stood when
// the node ran, is written back: of two such nodes on one character in one update only the later write counts.
struct EventSetForbidFlag : BaseSkillEvent {
    SharedEntityData bindEntity = RequiredEntity(1);
    ForbidFlagType forbidFlag = Choice(1, ForbidFlagType::ForbidBeAITarget);
    SharedBoolData isForbid = Bool(2);

    void operator()(SkillRun& run) const {
        const Entity character = run.Read(bindEntity);
        const ForbidFlag* present = run.world.Find<ForbidFlag>(character);
        // The node changes flags but never adds the component, so an entity without ForbidFlag is
        // left alone.
        if (!present) return;
        // Find gives read access only, so the change is made on a copy and written back through
        // the commands.
        ForbidFlag flags = *present;
        flags.SetForbidFlag(forbidFlag, SystemType::SkillSystem, run.Read(isForbid));
        run.commands.Set(character, flags);
    }
};

struct EventVibrateCamera : BaseSkillEvent {
    VibrationType vibrationType = Choice(1, VibrationType::VibrateZ);
    SharedFloatData vibrationAmp = Float(2);
    SharedFloatData vibrationSpeed = Float(3);
    SharedFloatData vibrationDuration = Float(4);

    void operator()(SkillRun& run) const {
        // The request takes the duration first, although its column comes last. The fields are
        // filled by position and the three values are all floats, so a swapped pair would still
        // compile.
        run.Post(EventIDs::EventVibrateCamera, VibrateCameraRequest{vibrationType, run.Read(vibrationDuration),
                                                                    run.Read(vibrationAmp), run.Read(vibrationSpeed)});
    }
};

struct EventPlaySoundOneShot : BaseSkillEvent {
    SharedIntData soundID = IdOf("SoundList", 1);
    PlayOneShotMode playOneShotMode = Choice(2, PlayOneShotMode::Position);
    // Must be declared after playOneShotMode, because members are initialised in order of
    // declaration and this one reads it. The name in slot 3 is demanded only when the sound
    // belongs to an entity.
    SharedEntityData target = playOneShotMode == PlayOneShotMode::Entity ? RequiredEntity(3) : SharedEntityData{};
    // Shares the name of slot 3 with the entity; the literal x and z are in slots 3 and 4, which
    // is why the loop flag sits in slot 5.
    SharedVector3Data position = Ground(3, 3);
    SharedBoolData isLoop = Bool(5);

    void operator()(SkillRun& run) const {
        PlaySoundOneShotRequest request{
            .playOneShotMode = playOneShotMode, .soundID = run.Read(soundID), .loop = run.Read(isLoop)};
        // The request carries only what its mode needs; in a mode other than these two, both
        // source and position keep their defaults.
        if (playOneShotMode == PlayOneShotMode::Entity) request.source = run.Read(target);
        if (playOneShotMode == PlayOneShotMode::Position) request.position = run.Read(position);
        run.Post(EventIDs::EventPlaySoundOneShot, request);
    }
};

// Slots 1 and 2 each hold two things: their literals are the shape and the pose type, their names
// the followed entity and the bound one. The pose type has to be declared before followTarget,
// whose initialiser depends on it.
struct EventCreateBaseSkillWarning : BaseSkillEvent {
    SkillWarningType type = Choice(1, SkillWarningType::Rect);
    SkillWarningPoseType poseType = Choice(2, SkillWarningPoseType::FollowTargetAndLookAt);
    // Only a warning that follows names what it follows; one that also turns is sent with neither entity.
    SharedEntityData followTarget =
        poseType == SkillWarningPoseType::FollowTarget ? RequiredEntity(1) : SharedEntityData{};
    SharedEntityData bindEntity = RequiredEntity(2);  // there is no warning while it is null
    SharedFloatData size = Float(3);                  // a radius or a width
    // Slot 4 is read both as a whole number and as a float. Shape uses the angle for a fan and the
    // length for a rectangle, so the two never meet in one request.
    SharedIntData angle = Int(4);
    SharedFloatData rectLength = Float(4);
    SharedFloatData headBodyRatio = Float(5);
    SharedVector3Data inPlacePos = Ground(6, 6);
    // The literal position takes slots 6 and 7, so this one takes 8 and 9, the last two there are.
    // Only its variable name is in slot 7.
    SharedVector2Data inPlaceDir = Value<Vec2>(7, 8);

    // Packs the measures from the front of the vector and leaves the rest 0: a circle uses one, a
    // fan two, a rectangle three. The order is part of what the request carries, so it must not
    // change on this side alone. The names are string literals, so the returned view stays valid.
    std::pair<std::string_view, Vec4> Shape(const SkillRun& run) const {
        switch (type) {
            case SkillWarningType::Circle: return {"pfbSkillWarningCircle", {run.Read(size), 0, 0, 0}};
            case SkillWarningType::Fan: return {"pfbSkillWarningFan", {run.Read(size), run.Read(angle), 0, 0}};
            case SkillWarningType::Rect:
                return {"pfbSkillWarningRect", {run.Read(size), run.Read(rectLength), run.Read(headBodyRatio), 0}};
        }
        return {"", Vec4(0)};
    }

    void operator()(SkillRun& run) const {
        // bindEntity only decides whether there is a warning; it is not passed on in the request.
        if (!run.Read(bindEntity)) return;
        const auto [fileName, param] = Shape(run);
        // The skillID is what EventDestroyBaseSkillWarning later sends to remove the warning.
        SkillWarningCreateRequest request{run.context.skillID, fileName, type, param, poseType};
        if (poseType == SkillWarningPoseType::InPlace) {
            request.position = run.Read(inPlacePos);
            request.direction = run.Read(inPlaceDir);
        } else if (poseType == SkillWarningPoseType::FollowTarget) {
            request.target = run.Read(followTarget);
        }
        run.Post(EventIDs::EventCreateSkillWarning, request);
    }
};

// Removes the warnings of every run of the same row.
struct EventDestroyBaseSkillWarning : BaseSkillEvent {
    void operator()(SkillRun& run) const {
        run.Post(EventIDs::EventDestroySkillWarning, SkillWarningDestroyRequest{run.context.skillID});
    }
};

struct EventCreateArea : BaseSkillEvent {
    // The name of the slot is itself the file name and not the key of a variable, so a row's area
    // is fixed. Called while the members are initialised, it also records the asset: "Ring"
    // demands "Prefabs/Areas/Ring.bytes".
    FixedText32 AreaFile(int slot) const {
        Demand({SkillNodeDemand::Kind::Asset, slot, fmt::format("Prefabs/Areas/{}.bytes", Name(slot))});
        return Name(slot);
    }

    SharedFloatData duration = Float(1);
    FixedText32 areaFileName = AreaFile(2);
    // The literal x and z are in slots 2 and 3, since slot 2 otherwise uses only its name, for the
    // file.
    SharedVector3Data initPos = Ground(3, 2);
    SharedBoolData followEntity = Bool(4);
    // Looks at the literal of followEntity, as no run exists yet to read a variable from. If only
    // a variable turns following on, the target's name is not demanded.
    SharedEntityData followTarget = followEntity.value ? RequiredEntity(5) : OptionalEntity(5);

    void operator()(SkillRun& run) const {
        run.Post(EventIDs::EventCreateArea,
                 PolygonAreaCreateRequest{areaFileName, run.Read(duration), run.Read(initPos),
                                          run.Read(followEntity) ? run.Read(followTarget) : kNullEntity});
    }
};

struct EventDestroyArea : BaseSkillEvent {
    // Unlike the file name in EventCreateArea, the id can come from a variable.
    SharedIntData areaID = Int(1);

    void operator()(SkillRun& run) const {
        run.Post(EventIDs::EventDestroyArea, PolygonAreaDestroyRequest{run.Read(areaID)});
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventPlayAnimation>(SkillEventType::PlayAnimation),
    Node<EventStopAnimation>(SkillEventType::StopAnimation),
    Node<EventSetAlpha>(SkillEventType::SetAlpha),
    Node<EventSetForbidFlag>(SkillEventType::SetForbidFlag),
    Node<EventVibrateCamera>(SkillEventType::VibrateCamera),
    Node<EventPlaySoundOneShot>(SkillEventType::PlaySoundOneShot),
    Node<EventCreateBaseSkillWarning>(SkillEventType::CreateSkillWarning),
    Node<EventDestroyBaseSkillWarning>(SkillEventType::DestroySkillWarning),
    Node<EventCreateArea>(SkillEventType::CreateArea),
    Node<EventDestroyArea>(SkillEventType::DestroyArea));
// clang-format on

}  // namespace
}  // namespace rr
