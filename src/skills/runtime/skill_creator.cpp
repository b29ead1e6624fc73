/*
 * Builds the entities for requested skills and effects. Both paths find the config and owner, set
 * up a blackboard and go through InitSkillEntity, which attaches the context, runs the BeforeSkill
 * events and starts the clock. An effect may also have a snapshot from the run that asked for it:
 * TakeSnapshot removes it from the recorder, CreateEffectRun copies what is inherited and destroys
 * it, and a dropped request goes to DiscardSnapshot. An effect's pose, movement and visuals come
 * last, since they depend on its variables.
 */
#include "skills/runtime/skill_creator.h"

#include "assets/entities/asset_load.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_life.h"
#include "engine/core/log.h"
#include "presentation/effects/sfx.h"
#include "presentation/effects/sfx_system.h"
#include "skills/character_skills.h"
#include "skills/runtime/skill_clock.h"
#include "skills/skill_blackboard.h"

namespace rr {
namespace {

template <class Request>
SkillContextVariables StartingVariables(const World& world, Entity owner, const Request& request) {
    return {owner, request.target, world.ValueOr<LocalTransform>(owner).position, request.targetPos};
}

// Or else its AI would wait for ever for a skill that it will never own.
void ReleaseWaitingCaster(World& world, const RequestSkill& request) {
    world.Each<const CharacterInfo, CharacterRunningSkill>().Run(
        [&](const CharacterInfo& info, CharacterRunningSkill& running) {
            // Only a caster still without a skill entity is reset; one whose cast of the same
            // skill is already running keeps it.
            const bool waits = running.skillID == request.skillID && !running.skillEntity;
            if (info.index == request.characterIndex && waits) running = {};
        });
}

// A unit's is its attribute, whatever the skill says.
std::optional<float> CooldownOf(const World& world, Entity owner, float configured) {
    const auto* type = world.Find<CharacterTypeInfo>(owner);
    // No value means that no SkillCD is added, which is also the result for a Minion without
    // attributes.
    if (!type) return std::nullopt;
    if (type->type != CharacterType::Minion) return configured;
    const auto* attributes = world.Find<CharacterAtbTree>(owner);
    return attributes ? std::optional(attributes->GetScaled(AtbType::CDTime)) : std::nullopt;
}

Random BeforeSkillRandom(Random& seeds) {
    constexpr uint32_t kSeedCount = 10000;
    constexpr uint32_t kFirstSeed = 1000;
    // Seeds lie 10000 apart and start at 1000, so none is 0: a draw of 3 gives 31000.
    return Random(seeds.NextUInt(kSeedCount) * kSeedCount + kFirstSeed);
}

}  // namespace

void DiscardSnapshot(World& world, Entity snapshot) {
    // The start entity is read from the snapshot, so it has to go first. A null snapshot is passed
    // here too, when a dropped request had none.
    world.Destroy(world.ValueOr<SFXLastOne>(snapshot).lastOne);
    world.Destroy(snapshot);
}

// What the references point to must outlive the creator, and the SceneSettings singleton must
// already exist, because it is dereferenced here.
SkillCreator::SkillCreator(SkillEventHandle& handle, const SkillAllData& data, SkillOwners& owners,
                           Random& beforeSkillSeeds, Entity emptySFXPrefab)
    : world_(handle.world),
      handle_(handle),
      data_(data),
      owners_(owners),
      beforeSkillSeeds_(beforeSkillSeeds),
      emptySFXPrefab_(emptySFXPrefab),
      scene_(*world_.Singleton<SceneSettings>()) {}

void SkillCreator::CreateSkillEntity(const RequestSkill& request) {
    const auto found = data_.skillConfigs.find(request.skillID);
    if (found == data_.skillConfigs.end()) return ReleaseWaitingCaster(world_, request);
    const SkillConfig& config = found->second;
    const Entity owner = owners_.GetSkillOwner(world_, request.characterIndex, request.entityType);
    // Without an owner the skill is still created, but no caster will receive it, so the wait ends
    // here.
    if (!owner) ReleaseWaitingCaster(world_, request);
    // Death breaks the skill being cast, but it cannot reach one that was still on its way here.
    const bool isDead = world_.ValueOr<CharacterStatus>(owner).status == CharacterStatusType::Dead;
    if (isDead && request.needsLivingCaster) return ReleaseWaitingCaster(world_, request);

    const Entity skill = world_.Create(SkillTag{}, EntityName{config.entityName}, Buffer<HitTargetEntity>{});
    const Blackboard& blackboard =
        *world_.Add(skill, InitSkillBlackboard(world_, skill, world_.Find<Blackboard>(owner),
                                               StartingVariables(world_, owner, request), true, data_.varConfigs,
                                               config.blackboardVarIDs));
    const SkillContext context{.skillID = config.id,
                               .owner = owner,
                               .skillTraitType = config.traitType,
                               .targetLocationType = config.locationType};
    InitSkillEntity(skill, context, config.events, config.duration);

    if (const auto cooldown = CooldownOf(world_, owner, config.cd.Read(blackboard))) {
        // Appended without looking for an older entry, so a skill can be listed twice;
        // SkillCDSystem then publishes the newest.
        world_.Append(owner, SkillCD{config.id, *cooldown});
    }
    // From here on the caster no longer counts as waiting in ReleaseWaitingCaster.
    if (auto* running = world_.Find<CharacterRunningSkill>(owner)) running->skillEntity = skill;
}

void SkillCreator::CreateSFXEntity(const RequestSFX& request) {
    // Taken before the checks, so that each way out below either uses the snapshot or discards it;
    // otherwise it would stay in the recorder.
    const Entity snapshot = TakeSnapshot(request.varIndex);
    if (request.onCreateResult && !world_.Exists(request.onCreateResult)) return DiscardSnapshot(world_, snapshot);
    const auto found = data_.sfxConfigs.find(request.sfxID);
    if (found == data_.sfxConfigs.end()) {
        LogError("Fail to Create SFX with id {}, as excel not find!", request.sfxID);
        return DiscardSnapshot(world_, snapshot);
    }
    const EffectConfig& config = found->second;
    const Entity owner = owners_.GetSkillOwner(world_, request.characterIndex, request.entityType);
    // A caster can leave the field between asking for an effect and getting it. One that starts at it has no place
    // then, and would only stand at the origin.
    const bool startsAtOwner = config.initPos == SFXInitPosType::Owner || config.initPos == SFXInitPosType::OwnerSlot;
    if (startsAtOwner && !owner && request.characterIndex > 0) {
        LogError("[SFXSystem.InitSFXPose] Owner entity does not exist. ID: {}", config.id);
        return DiscardSnapshot(world_, snapshot);
    }

    // Must be read before CreateEffectRun, which destroys the snapshot. The entity it names lives
    // on and is handed to the effect by AddVisual.
    const Entity lastSFX = world_.ValueOr(snapshot, SFXLastOne{request.lastSFX}).lastOne;
    const Entity effect = CreateEffectRun(request, config, owner, snapshot);

    // CreateEffectRun has already run the BeforeSkill events, so changes they made to the target,
    // position or scale count here. The request's target and position are only fallbacks.
    const Blackboard& blackboard = world_.Get<Blackboard>(effect);
    const Entity target = blackboard.Get(data_.keys.target, request.target);
    const Vec3 targetPos = blackboard.Get(data_.keys.targetPos, request.targetPos);
    const SFXPose pose = SFXSystem::InitSFXPose(world_, config, owner, target, lastSFX, targetPos);
    AddTransform(world_, effect, {pose.position, config.scale.Read(blackboard), pose.rotation});
    SFXSystem::InitMoveComponent(effect, world_, config, owner, target, targetPos, blackboard);

    AddVisual(effect, config, lastSFX);
    world_.Add(request.onCreateResult, SFXCreateResult{effect});
}

Entity SkillCreator::TakeSnapshot(int64_t varIndex) {
    auto& entries = world_.Get<Buffer<SFXBlackboardRecorder>>(handle_.sfxBBRecorder).Items();
    // Index 0 means no snapshot. A found entry is erased, so it serves one effect only.
    const auto entry =
        varIndex == 0 ? entries.end() : std::ranges::find(entries, varIndex, &SFXBlackboardRecorder::index);
    if (entry == entries.end()) return kNullEntity;
    const Entity snapshot = entry->entity;
    entries.erase(entry);
    return snapshot;
}

// The snapshot may be null, and then the hit list, trait and target location take defaults. An
// effect starts from the snapshot's variables, where a skill starts from its owner's. The
// transform stays at its default until CreateSFXEntity has worked out the pose, so BeforeSkill
// events run before the effect is in place.
Entity SkillCreator::CreateEffectRun(const RequestSFX& request, const EffectConfig& config, Entity owner,
                                     Entity snapshot) {
    const Entity effect = world_.Create(LocalTransform{}, EntityName{config.entityName},
                                        world_.ValueOr<Buffer<HitTargetEntity>>(snapshot));
    world_.Add(effect, InitSkillBlackboard(world_, effect, world_.Find<Blackboard>(snapshot),
                                           StartingVariables(world_, owner, request), false, data_.varConfigs,
                                           config.blackboardVarIDs));
    const SkillContext context{
        .skillID = config.id,
        .owner = owner,
        .woldNotHitSameEntity = SFXTrait{config.trait}.IsTrait(ChildObjectTrait::WouldNotHitSameEntity),
        .skillTraitType = world_.ValueOr<SkillTrait>(snapshot).trait,
        .targetLocationType = world_.ValueOr(snapshot, SkillTargetLocation{{data_.keys.unnamed}}).type};
    world_.Destroy(snapshot);
    InitSkillEntity(effect, context, config.events, config.duration);
    return effect;
}

void SkillCreator::AddVisual(Entity effect, const EffectConfig& config, Entity lastSFX) {
    const Blackboard& blackboard = world_.Get<Blackboard>(effect);
    world_.Add<SFX>(effect);
    world_.Add<SFXInstance>(effect);
    world_.Add(effect, SFXTrait{config.trait});
    world_.Add(effect, SFXSize{config.size.Read(blackboard)});
    world_.Add(effect, SFXLastOne{lastSFX});
    world_.Add(effect, SFXRemarkName{config.name});
    world_.Add(effect, SFXInstYOffset{config.yOffset});

    const FixedText128 path = config.path.Read(blackboard);
    if (path.empty()) {
        // With no path there is nothing to load, so the empty prefab is given as a result that is
        // already loaded.
        world_.Add(effect, AssetLoadResult{emptySFXPrefab_});
    } else {
        world_.Add(effect, AssetLoadRequest{fmt::format("Assets/Bundles/Prefabs/SFX/{}", path)});
    }
}

void SkillCreator::InitSkillEntity(Entity entity, SkillContext context, const SkillEventData& events,
                                   const SharedIntData& duration) {
    context.self = entity;
    // Skills and effects draw from the same counter, so they share one sequence of indices.
    context.skillIndex = ++world_.Get<GlobalSkillIndex>(handle_.sfxBBRecorder).skillIndex;
    world_.Add(entity, context);
    world_.Add(entity, events);
    world_.AddBuffer<SkillEvent>(entity);
    world_.AddBuffer<LastHitInfo>(entity);
    world_.Add(entity, SceneTag{scene_.sceneEntity});
    world_.Add(entity, SceneSection{scene_.sceneHashID});

    // Needs the context, events and buffers added above. It comes before the clock starts so that
    // these events can still change a variable that holds the duration.
    ExecuteBeforeSkillEvent(entity, events.triggers->beforeSkill);
    const auto now = static_cast<float>(world_.Time().elapsedTime);
    world_.Add(entity, SkillFrameCounter::Starting(now, duration.Read(world_.Get<Blackboard>(entity))));
}

void SkillCreator::ExecuteBeforeSkillEvent(Entity entity, const std::vector<SkillEventConfig>& events) {
    // Leaves before drawing a seed, so a skill without such events does not shift the seeds of
    // later ones.
    if (events.empty()) return;
    handle_.random = BeforeSkillRandom(beforeSkillSeeds_);
    SkillRun run(handle_, entity, 0);
    for (const SkillEventConfig& event : events) run.ExecuteEvent(event);
    // Played back at once, because the callers go on to read variables and components that these
    // events may have changed.
    handle_.commands.Playback();
}

}  // namespace rr
