// The nodes that bring effects, characters and props into the level, and those that end a run or a life.
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_life.h"
#include "characters/riding.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/log.h"
#include "engine/math/rotation.h"
#include "level/scene/scene_prop_messages.h"
#include "presentation/effects/sfx.h"
#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_run.h"
#include "skills/sfx_snapshot.h"
#include "skills/skill_requests.h"

namespace rr {
namespace {

// Lets the effect inherit the run's variables, traits and hit list, and start where a running effect is now.
void AttachSnapshot(SkillRun& run, int32_t fanIndex, RequestSFX& request) {
    // This entity marks where the running effect is now. The snapshot refers to it through
    // SFXLastOne, and DiscardSnapshot destroys it if the new effect is never built.
    request.lastSFX = run.commands.Create(run.world.ValueOr<LocalTransform>(run.SFXSelf()),
                                          EntityName{fmt::format("LastSFX_{}", request.sfxID)});

    // A copy, so that the index and position written below reach only the new effect and the run's
    // own variables stay as they are.
    Blackboard variables = run.blackboard;
    variables.Set(SkillBlackboardBaseVar::BaseInt_SFXIndex, fanIndex);
    // CreateSFXEntity prefers this variable to the position in the request, so without it an
    // effect of a fan could aim at the run's own target position.
    variables.Set(run.keys.targetPos, request.targetPos);
    request.blackboardVars =
        run.commands.Create(SFXLastOne{request.lastSFX}, SkillTrait{run.context.skillTraitType},
                            SkillTargetLocation{run.context.targetLocationType}, run.HitTargets(), variables,
                            EntityName{fmt::format("BlackboardVars_{}", request.sfxID)});
    request.varIndex = run.RecordSnapshot(request.blackboardVars);
}

// Posts one request for each effect; within a fan they differ in index and target position.
// Nothing is posted if the owner has no CharacterTypeInfo or CharacterInfo, because the request
// names the caster by its kind and index.
struct EventCreateSfxEvent : BaseSkillEvent {
    SharedIntData sfxID = IdOf("SpecialEffects", 1);
    SharedIntData count = Int(2);
    SharedIntData angle = Int(3);  // degrees between the effects of a fan
    // The centre matters only to a fan, so it is required just when the literal count is at least
    // 2 and the literal angle is not 0.
    SharedEntityData center = Literal(2) >= 2 && Literal(3) != 0 ? RequiredEntity(4) : OptionalEntity(4);
    SharedBoolData onlyRender = Bool(5);

    // The target position, then turned about the centre by one step to either side, then by two, and so on.
    Vec3 FanPosition(const SkillRun& run, int32_t fanIndex) const {
        if (fanIndex == 0) return run.TargetPos();
        // A centre without a position makes the fan turn about the world origin.
        const Vec3 centre = run.PositionOf(run.Read(center)).value_or(Vec3(0));
        // Indices 1, 2, 3 and 4 give -1, 1, -2 and 2 steps, so at an angle of 30 the effects stand
        // at 0, -30, 30, -60 and 60 degrees.
        const int32_t steps = fanIndex % 2 == 0 ? fanIndex / 2 : -(fanIndex + 1) / 2;
        return centre +
               Yaw(static_cast<float>(run.Read(angle)) * static_cast<float>(steps)) * (run.TargetPos() - centre);
    }

    void operator()(SkillRun& run) const {
        const Entity caster = run.Owner();
        const auto* type = run.world.Find<CharacterTypeInfo>(caster);
        const auto* info = run.world.Find<CharacterInfo>(caster);
        if (!type || !info) return;

        const bool isPlayer = type->type == CharacterType::Player;
        // A count of zero or less still gives one effect.
        const int32_t effects = std::max(run.Read(count), 1);
        for (int32_t i = 0; i < effects; ++i) {
            RequestSFX request{.entityType = isPlayer ? CastSkillEntityType::Player : CastSkillEntityType::Monster,
                               .characterIndex = info->index,
                               .sfxID = run.Read(sfxID),
                               .target = run.Target(),
                               .targetPos = FanPosition(run, i)};
            // A render-only effect gets no snapshot, so it starts without the run's variables,
            // trait and hit list.
            if (!run.Read(onlyRender)) AttachSnapshot(run, i, request);
            run.Post(EventIDs::EventRequestSFX, request);
        }
    }
};

// Sends a single SpawnMonsterRequest for the whole group, with the owner's health multiple in it.
// Camp, shape and spawn type are fixed when the node is built, while the Shared fields are read
// from the run when it fires.
struct EventSummon : BaseSkillEvent {
    enum class SummonSpawnShape : int32_t { Circle, Rect };
    static constexpr int kCampBits = 4;

    SharedIntData summonId = IdOf("LevelSpawn", 1);
    SharedVector3Data summonPos = Ground(2, 2);
    SharedFloatData size = Float(4);  // a radius or a width
    MarkerSpawnerType spawnType = Choice(5, MarkerSpawnerType::EdgeRandom);
    SharedIntData summonCount = Count(6);
    // One number holds both camp and shape: the low four bits are the camp and the rest is the
    // shape. For example, 18 is 16 + 2, so the camp is 2 and the shape is 1, a Rect.
    CharacterCamp camp = static_cast<CharacterCamp>(Literal(7) & ((1 << kCampBits) - 1));
    SummonSpawnShape shapeType = static_cast<SummonSpawnShape>(Literal(7) >> kCampBits);
    SharedBoolData isRider = Bool(8);
    SharedFloatData summonHeight = Float(9);

    MarkerSpawnerNode Place(const SkillRun& run) const {
        MarkerSpawnerNode place{
            .shape = MarkerShapeType::CircleArea, .position = run.Read(summonPos), .spawnType = spawnType};
        // A circle fills only x, with the radius; the height is used by the rectangle alone.
        if (shapeType == SummonSpawnShape::Circle) place.vecData.x = run.Read(size);
        if (shapeType == SummonSpawnShape::Rect) {
            place.shape = MarkerShapeType::RectArea;
            place.vecData = {run.Read(size), run.Read(summonHeight), 0, 0};
        }
        return place;
    }

    void operator()(SkillRun& run) const {
        run.Post(EventIDs::EventSpawnEnemy,
                 SpawnMonsterRequest{.id = run.Read(summonId),
                                     .count = run.Read(summonCount),
                                     .camp = camp,
                                     .hpMultiple = run.world.ValueOr<MonsterHpMultiple>(run.Owner()).multiple,
                                     .isRider = run.Read(isRider),
                                     .summonOwner = run.Owner(),
                                     .markerSpawner = Place(run)});
    }
};

struct EventEndSkill : BaseSkillEvent {
    SharedBoolData isEndSkill = Bool(1);

    void operator()(SkillRun& run) const {
        // The run does not stop here. AdvanceSkillClocks sees isBreak on its next pass outside a
        // pause, queues the End events and adds the finish tag. A false value does not undo an
        // earlier break.
        if (run.Read(isEndSkill)) run.context.isBreak = run.context.breakThisFrame = true;
    }
};

// The mount is given by its LevelSpawn id, so finding its entity is left to whoever handles the
// event.
struct EventRideToEntityBySpawnID : BaseSkillEvent {
    SharedEntityData ownerEntity = RequiredEntity(1);
    SharedIntData mountSpawnID = IdOf("LevelSpawn", 2);

    void operator()(SkillRun& run) const {
        run.Post(EventIDs::EventRideToEntityBySpawnID,
                 RideToEntityBySpawnID{run.context.skillID, run.Read(ownerEntity), run.Read(mountSpawnID)});
    }
};

struct EventAddSceneProp : BaseSkillEvent {
    SharedIntData scenePropId = IdOf("ScenePropAward", 1);
    SharedIntData markPointId = Int(2);
    SharedIntData scenePropCount = Count(3);

    void operator()(SkillRun& run) const {
        const MarkerSpawnerSharedData& markers = MarkerSpawnerSharedData::Instance();
        // Without created markers the node does nothing and logs nothing, whereas a marker id that
        // is not found is logged.
        if (!markers.isCreated) return;
        const MarkerSpawnerNode* marker = markers.spawnedNodes.Find(run.Read(markPointId));
        if (!marker) {
            return LogError("[EventAddSceneProp.EventFunction] Fail to get MarkerSpawnerNode with MarkerID {}!",
                            run.Read(markPointId));
        }
        for (int32_t left = run.Read(scenePropCount); left > 0; --left) {
            run.Post(EventIDs::EventSpawnSceneProp,
                     ScenePropSpawnRequest{
                         WrapNegate(row->id), marker->GetSpawnPosition(run.random), {run.Read(scenePropId)}});
        }
    }
};

// Kills by setting Hp to 0 instead of dealing damage, and records the run's owner as the Murderer
// so that the death can still be credited.
struct EventForceKill : BaseSkillEvent {
    SharedEntityData killEntity = RequiredEntity(1);

    void operator()(SkillRun& run) const {
        const Entity victim = run.Read(killEntity);
        // A victim without an attribute tree has no Hp to clear, and gets no Murderer either.
        if (!run.world.Has<CharacterAtbTree>(victim)) return;
        run.commands.Modify<CharacterAtbTree>(victim, [](CharacterAtbTree& tree) { tree.SetAtb(AtbType::Hp, 0); });
        run.commands.Set(victim, Murderer{run.Owner()});
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventCreateSfxEvent>(SkillEventType::CreateSFX),
    Node<EventSummon>(SkillEventType::Summon),
    Node<EventEndSkill>(SkillEventType::EndSkill),
    Node<EventRideToEntityBySpawnID>(SkillEventType::RideToEntityBySpawnID),
    Node<EventAddSceneProp>(SkillEventType::AddSceneProp),
    Node<EventForceKill>(SkillEventType::ForceKill));
// clang-format on

}  // namespace
}  // namespace rr
