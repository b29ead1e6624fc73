// The nodes that read a fact of the level into a variable. One that cannot find it leaves the variable as it was.
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_view.h"
#include "engine/core/log.h"
#include "engine/math/geometry.h"
#include "level/train/train.h"
#include "skills/auto_skill.h"
#include "skills/hits/skill_hit.h"
#include "skills/nodes/skill_aim.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

// Picks one agent around bindEntity, either the nearest or a random one, and writes it to
// outEntity. If nobody passes the filters, the variable is not touched.
struct EventSetNearbyObjToBB : BaseSkillEvent {
    enum class SearchScope : int32_t { AllEnemy, AllFriend };
    enum class FilterType : int32_t { RandomInScope, NearestInScope };

    SharedFloatData distance = Float(1);
    SharedEntityData bindEntity = RequiredEntity(2);
    SearchScope searchScope = Choice(3, SearchScope::AllFriend);
    FilterType filterType = Choice(4, FilterType::NearestInScope);
    // Shares slot 4 with the filter type, and counts only while isExcluded reads true.
    SharedEntityData excludedEntity = OptionalEntity(4);
    BlackboardKey outEntity = Output(5);
    SharedBoolData isExcluded = Bool(6);

    // Returns a view, not a copy, of the agents to search. A source of any camp but Friend and
    // Enemy gets an empty one, as does an unknown scope, and the search then finds nobody.
    std::span<const SkillAgent> Candidates(const SkillAgent& source) const {
        if (source.camp != CharacterCamp::Friend && source.camp != CharacterCamp::Enemy) return {};
        if (searchScope == SearchScope::AllEnemy) return CandidatesFor(Hit_TargetType::Enemy, source);
        if (searchScope == SearchScope::AllFriend) return CandidatesFor(Hit_TargetType::Friend, source);
        return {};
    }

    void operator()(SkillRun& run) const {
        const Entity centre = run.Read(bindEntity);
        const auto* source = run.world.Find<SkillAgent>(centre);
        // When the centre is the run's SFXSelf and has no agent of its own, the owner's agent
        // stands in. Camp and position are then the owner's, so distances are measured from there.
        if (!source && centre == run.SFXSelf()) source = run.world.Find<SkillAgent>(run.Owner());
        if (!source) return;

        const Entity excluded = run.Read(isExcluded) ? run.Read(excludedEntity) : kNullEntity;
        const TargetLocationType location = run.Read(run.context.targetLocationType);
        const bool wantsNearest = filterType == FilterType::NearestInScope;
        float radius = run.Read(distance);
        std::vector<Entity> found;
        for (const SkillAgent& candidate : Candidates(*source)) {
            const float away = glm::distance(candidate.dynamicData.position, source->dynamicData.position);
            const Entity entity = candidate.dynamicData.entity;
            // Written as a negation so that a distance that is not a number is rejected too. A
            // candidate exactly at the radius is accepted.
            if (!(away <= radius) || entity == centre || entity == excluded || !IsWithinReach(candidate, run.context) ||
                !IsAtLocation(candidate, location) || !IsOpenToCamp(candidate, source->camp) ||
                !run.CanMakeTarget(entity)) {
                continue;
            }
            // Shrinking the radius makes the last entry of found the nearest. With a distance of
            // 10 and candidates at 7, 9 and 4, the 7 is taken, the 9 is refused and the 4 is
            // taken. At equal distances the later one wins. This must stay below the filters, or a
            // refused candidate would shut out valid ones farther away.
            if (wantsNearest) radius = away;
            found.push_back(entity);
        }
        if (found.empty()) return;
        // The draw is below one less than the count, so the last one listed is never picked unless it is alone.
        const auto lastIndex = static_cast<uint32_t>(found.size() - 1);
        // Only the random filter draws a number; the nearest one leaves the generator alone.
        run.blackboard.Set(outEntity, wantsNearest ? found.back() : found[run.random.NextUInt(lastIndex)]);
    }
};

struct EventSetSkillTargetSpecify : BaseSkillEvent {
    SharedEntityData entity1 = OptionalEntity(1);
    BlackboardKey outEntity = Output(2);

    // Writes whatever is read, without a check. A null entity is written as well, so this node can
    // clear a variable.
    void operator()(SkillRun& run) const { run.blackboard.Set(outEntity, run.Read(entity1)); }
};

struct EventSetPlayerToBB : BaseSkillEvent {
    BlackboardKey outEntity = Output(1);

    void operator()(SkillRun& run) const {
        const auto& friends = SkillAgentSharedDatas::Instance().friendAgentArray;
        // The player is the friendly agent whose index is kPlayerIndex, so the search covers the
        // friends only.
        const auto player = std::ranges::find(friends, kPlayerIndex, &SkillAgent::index);
        if (player == friends.end()) return LogError("[EventSetPlayerToBB.EventFunction] Failed to find player");
        run.blackboard.Set(outEntity, player->dynamicData.entity);
    }
};

// Computes a point at a given distance from a slot of the character, towards the aim. The start is
// the slot's world position and not the character's.
struct EventSetPosWithSlotToBB : BaseSkillEvent {
    SharedEntityData entity = RequiredEntity(1);
    // The name of slot 2 is the slot to look for, not a variable; the literal beside it is the aim
    // type.
    FixedText32 slotName = Name(2);
    SkillAim toward = SkillAim::From(*this, 2, 3, Ground(3, 3));
    BlackboardKey outPos = Output(4);
    SharedFloatData distance = Float(5);

    void operator()(SkillRun& run) const {
        constexpr std::string_view kWhere = "[EventSetPosWitchSlotToBB.EventFunction]";
        const Entity character = run.Read(entity);
        if (!character) return LogError("{} Entity {} not found", kWhere, entity.key.Name());
        const auto* slots = run.world.FindBuffer<SlotEntity>(character);
        const SlotEntity* slot = slots ? GetSlotEntity(slots->Items(), slotName) : nullptr;
        if (!slot) return LogError("{} Slot {} not found", kWhere, slotName);
        const auto* pose = run.world.Find<LocalToWorld>(slot->value);
        if (!pose) return;
        // Tested apart from Find, which gives the same empty result for a null entity as for one
        // without a transform, so that the log can name the variable.
        if (toward.type == SkillTurnType::ToEntity && !run.Read(toward.entity)) {
            return LogError("{} Target {} not found, skill event id {}", kWhere, toward.entity.key.Name(), row->id);
        }

        const Vec3 origin = pose->Position();
        // Only the ground direction counts, so the result keeps the slot's height. From a slot at
        // (1, 2, 3) towards (1, 0, 8) the direction is (0, 0, 1), and a distance of 2 gives (1, 2,
        // 5).
        const Vec3 direction = NormalizeSafe(FlattenY(toward.Find(run).value_or(Vec3(0)) - origin), kForward);
        run.blackboard.Set(outPos, origin + direction * run.Read(distance));
    }
};

struct EventSetEntityPosToBB : BaseSkillEvent {
    SharedEntityData bindEntity = RequiredEntity(1);
    BlackboardKey outPos = Output(2);

    void operator()(SkillRun& run) const {
        if (const auto position = run.PositionOf(run.Read(bindEntity))) run.blackboard.Set(outPos, *position);
    }
};

struct EventGetFightTime : BaseSkillEvent {
    enum class FightTimeType : int32_t { FightTime, NonFightTime };

    SharedEntityData entity = RequiredEntity(1);
    FightTimeType fightTimeType = Choice(2, FightTimeType::NonFightTime);
    BlackboardKey outValue = Output(3);

    // An unknown type gives 0, which is written like any other result.
    float SecondsOf(const AutoSkillFightState& state) const {
        if (fightTimeType == FightTimeType::FightTime) return state.fightTime;
        return fightTimeType == FightTimeType::NonFightTime ? state.nonFightTime : 0;
    }

    void operator()(SkillRun& run) const {
        // The times are not on the character but on the entity its AutoSkillRangeEntity refers to,
        // hence the two lookups. If the second finds no state, the variable stays as it was.
        const Entity circle = run.world.ValueOr<AutoSkillRangeEntity>(run.Read(entity)).entity;
        if (const auto* state = run.world.Find<AutoSkillFightState>(circle)) {
            run.blackboard.Set(outValue, SecondsOf(*state));
        }
    }
};

struct EventGetTrainProperty : BaseSkillEvent {
    BlackboardKey output = Output(1);
    TrainProperty trainProperty = Choice(2, TrainProperty::TrainSpeedPct);

    void operator()(SkillRun& run) const {
        // Keeps the index below within the enum's range, because Choice does not check the literal
        // when the row is parsed.
        if (trainProperty < TrainProperty::TrainSpeed || trainProperty > TrainProperty::TrainSpeedPct) return;
        const auto& properties = run.world.Singleton<TrainProperties>()->properties;
        run.blackboard.Set(output, properties[static_cast<size_t>(trainProperty)]);
    }
};

struct EventGetChaAtb : BaseSkillEvent {
    SharedEntityData entity = RequiredEntity(1);
    // Putting the name beside the choice lets a variable override the literal. The range given to
    // Choice applies to the literal alone.
    SharedEnumIntData<AtbType> atbType{Name(2), Choice(2, AtbType::PctAttackRange)};
    BlackboardKey output = Output(3);

    void operator()(SkillRun& run) const {
        if (const auto* attributes = run.world.Find<CharacterAtbTree>(run.Read(entity))) {
            // The cast drops any fraction, so 7.9 is written as 7.
            run.blackboard.Set(output, static_cast<int32_t>(attributes->GetAtb(run.Read(atbType))));
        }
    }
};

struct EventIsBlockStateEffect : BaseSkillEvent {
    SharedEntityData entity = RequiredEntity(1);
    SharedEnumIntData<CharacterStateEffectType> stateEffectType{Name(2),
                                                                Choice(2, CharacterStateEffectType::TrainSpeedPct)};
    BlackboardKey output = Output(3);

    void operator()(SkillRun& run) const {
        const auto* blocks = run.world.FindBuffer<CharacterStateEffectBlock>(run.Read(entity));
        // No buffer and an empty buffer differ: without one the variable keeps its value, with an
        // empty one it becomes false.
        if (!blocks) return;
        // Several blocks of the same type may be present; one is enough for true.
        run.blackboard.Set(output, std::ranges::count(blocks->Items(), run.Read(stateEffectType),
                                                      &CharacterStateEffectBlock::type) > 0);
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventSetNearbyObjToBB>(SkillEventType::SetNearbyObjToBB),
    Node<EventSetSkillTargetSpecify>(SkillEventType::SetSkillTargetSpecify),
    Node<EventSetPlayerToBB>(SkillEventType::SetPlayerToBB),
    Node<EventSetPosWithSlotToBB>(SkillEventType::SetPosWithSlotToBB),
    Node<EventSetEntityPosToBB>(SkillEventType::SetEntityPosToBB),
    Node<EventGetFightTime>(SkillEventType::GetFightTime),
    Node<EventGetTrainProperty>(SkillEventType::GetTrainProperty),
    Node<EventGetChaAtb>(SkillEventType::GetChaAtb),
    Node<EventIsBlockStateEffect>(SkillEventType::IsBlockStateEffect));
// clang-format on

}  // namespace
}  // namespace rr
