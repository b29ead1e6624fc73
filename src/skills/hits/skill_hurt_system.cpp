/*
 * Turns queued hits and heals into changes of hit points, and into events for numbers, triggers
 * and flashes. An update first adds the number requests sent earlier to the shared list and the
 * skill panel, then rebuilds the anchors. After that it applies the hits, then the heals, and at
 * last passes on the state requests. ShowNumber sends the very event that the system subscribes
 * to, so a number made in one update reaches the panel in a later one.
 */
#include "skills/hits/skill_hurt_system.h"

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_ids.h"
#include "characters/actions/character_action.h"
#include "characters/boss_part.h"
#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/math/random.h"
#include "level/train/train.h"
#include "presentation/hud/floating_words_data.h"
#include "skills/auto_skill.h"
#include "skills/hits/damage.h"
#include "skills/skill_agent.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

constexpr Color kPlayerHurtColor{1, 0, 0, 1};
constexpr Color kPlayerHealColor{0, 1, 0, 1};

void HandleHurt(const SkillHurtRequest& request, CharacterSkillPanelInfos& panel) {
    SharedSkillHurtDatas::Instance().hurtRequests.push_back(request);
    for (CharacterSkillPanelInfo& row : panel.skillInfos) {
        if (row.groupID != request.srcGroupID) continue;
        // Damage arrives negative, so its size is what counts. The sum stops at the largest int64
        // instead of overflowing: a row that is 5 short of it takes 5 from a hit of 20.
        row.damage += std::min(std::abs(request.hurt), std::numeric_limits<int64_t>::max() - row.damage);
    }
}

void PublishNumberAnchors(World& world) {
    auto& anchors = SharedSkillHurtDatas::Instance().entitiesPositions;
    anchors.clear();
    world.Each<const SkillAgent, const LocalToWorld>().With<ForbidFlag>().Run(
        [&](const SkillAgent& agent, const LocalToWorld& pose) {
            // The anchor is half a height above the pose: 1 for an agent of height 2 standing at
            // 0. When two agents share an index, the first keeps its place and the second is
            // logged.
            if (anchors.TryAdd(agent.index, pose.Position() + Vec3(0, agent.height * 0.5f, 0))) return;
            LogError("[SkillHurtSystem.OnUpdate] Duplicate skill agent with index {}", agent.index);
        });
}

// Gives the hit points that are left.
int64_t ChangeHp(CharacterAtbTree& attributes, int64_t change) {
    const int64_t hp = std::min(attributes.GetAtb(AtbType::Hp) + change, attributes.GetAtb(AtbType::MaxHp));
    attributes.SetAtb(AtbType::Hp, std::max<int64_t>(hp, 0));
    // The result is not raised to zero, though the stored value is: 30 points and a change of -50
    // store 0 and give -20.
    return hp;
}

void ShowNumber(World& world, const SkillAgent& over, int32_t srcGroupID, int32_t skillID, int64_t hurt,
                const SkillFloatingWordsSubSetting& look) {
    const SkillHurtRequest request{over.index,     srcGroupID,     skillID,    hurt,
                                   look.textColor, CritType::None, look.scale, look.duration};
    EventDispatcher::DispatchEvent(EventIDs::EventRequestHurtUI, request, world);
}

const SkillFloatingWordsSubSetting& DamageLook(bool isCritical, CharacterCamp victimCamp) {
    const SkillFloatingWordsSetting& looks = SharedFloatingWordsData::Instance().skillFloatingWordsSetting;
    if (isCritical) return looks.criticalDamage;
    return victimCamp == CharacterCamp::Friend ? looks.defaultDamage2 : looks.defaultDamage;
}

// A part that shares its boss's health passes the hit on to the boss; another target pays for
// itself.
Entity HealthOwner(const World& world, Entity target) {
    const auto* part = world.Find<BossPart>(target);
    return part && part->sharedHP ? part->bossEntity : target;
}

void SkillHurt(World& world, const SkillHurtRecord& record, float trainSpeedPct, Random& random) {
    const Entity victim = HealthOwner(world, record.target);
    auto* shields = world.FindBuffer<CounterShield>(victim);
    // This comes before the draw and the damage, so a hit that breaks a shield shows no number,
    // fires no trigger and causes no flash.
    if (shields && CounterShield::BreakOneShield(shields->Items())) return;

    const auto* type = world.Find<CharacterTypeInfo>(victim);
    const auto* fight = world.Find<CharacterFightData>(victim);
    auto* defender = world.Find<CharacterAtbTree>(victim);
    const auto* agent = world.Find<const SkillAgent>(record.target);
    const auto* attacker = world.Find<CharacterAtbTree>(record.src);
    const auto* source = world.Find<CharacterInfo>(record.src);
    if (!type || !fight || !defender || !agent || !attacker || !source) return;

    // Each hit that gets this far takes one draw from the update's shared generator, so the order
    // of the records decides which hit gets which draw.
    HitCircumstances circumstances{
        .critDraw = random.NextInt(kCritDrawLimit),
        .againstElite = type->type == CharacterType::Elite || type->type == CharacterType::Boss};
    if (world.Has<TrainSpeedAtkPct>(record.src)) circumstances.trainSpeedPct = trainSpeedPct;
    const auto [amount, isCritical] = ComputeDamage(record, *attacker, *defender, circumstances);

    // Read before the change, so that only the blow that ends a life names a murderer. With 40
    // points and two hits of 50, the second finds 0 and leaves the first attacker's mark.
    const bool wasAlive = defender->GetAtb(AtbType::Hp) >= 1;
    if (ChangeHp(*defender, -amount) <= 0 && wasAlive) world.Set(record.target, Murderer{record.src});

    if (agent->index == kPlayerIndex) {
        const PlayerHurtRequest request{source->index, -amount, kPlayerHurtColor,
                                        isCritical ? CritType::Crit : CritType::None};
        EventDispatcher::DispatchEvent(EventIDs::EventPlayerHurt, request, world);
    } else {
        ShowNumber(world, *agent, source->groupID, record.skillID, -amount, DamageLook(isCritical, fight->camp));
    }
    EventDispatcher::DispatchEvent(EventIDs::EventTriggerHurt, TriggerParams{record.src, record.target}, world);
    EventDispatcher::DispatchEvent(EventIDs::EventRequestChaAction, ActionRequest{record.target, kHitFlash}, world);
}

void SkillRecovery(World& world, const SkillRecoveryRecord& record) {
    auto* attributes = world.Find<CharacterAtbTree>(record.target);
    const auto* agent = world.Find<const SkillAgent>(record.target);
    if (!attributes || !agent || attributes->GetAtb(AtbType::Hp) >= attributes->GetAtb(AtbType::MaxHp)) return;

    // The number shows what ComputeHeal gives, not what fitted: at 90 of 100, a heal of 30 stores
    // 100 and shows 30.
    const int64_t heal = ComputeHeal(record, *attributes);
    ChangeHp(*attributes, heal);

    // The healer may have gone since, and -1 then stands for it. A hit, in contrast, needs its
    // attacker's attributes and is dropped without them.
    const auto* source = world.Find<CharacterInfo>(record.src);
    if (agent->index == kPlayerIndex) {
        const PlayerHurtRequest request{source ? source->index : -1, heal, kPlayerHealColor};
        EventDispatcher::DispatchEvent(EventIDs::EventPlayerHurt, request, world);
    } else {
        ShowNumber(world, *agent, source ? source->groupID : -1, record.skillID, heal,
                   SharedFloatingWordsData::Instance().skillFloatingWordsSetting.defaultHeal);
    }
}

void SkillAddChaState(World& world, Buffer<AddChaStateRequest>& requests) {
    auto& queue = world.Singleton<AsyncChaStates>()->addChaStates;
    for (const AddChaStateRequest& request : requests) {
        if (const auto* owner = world.Find<CharacterInfo>(request.owner)) queue.emplace(owner->index, request);
    }
    requests.clear();
}

template <class Record, class Apply>
void ApplyInOrder(Buffer<Record>& records, Apply apply) {
    // The index is given when an effect is queued. Records with equal indices keep the order in
    // which they were queued.
    std::ranges::stable_sort(records.Items(), {}, &Record::index);
    for (const Record& record : records) apply(record);
    records.clear();
}

}  // namespace

SkillHurtSystem::SkillHurtSystem() : ListenerSystem({EventIDs::EventRequestHurtUI}) {}

void SkillHurtSystem::OnCreate(World& world) {
    // OnUpdate uses these singletons without a test for null, so it must not run until they exist.
    RequireForUpdate<AsyncChaStates, CharacterSkillPanelInfos, TrainSpeedPct>();
    skillEffectManager_ = world.Create(SkillEffectManager{}, Buffer<SkillHurtRecord>{}, Buffer<SkillRecoveryRecord>{},
                                       Buffer<AddChaStateRequest>{});
    world.SetName(skillEffectManager_, "SkillEffectManager");
}

void SkillHurtSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    auto& panel = *world.Singleton<CharacterSkillPanelInfos>();
    for (const EventMessage& message : TakeMessages()) HandleHurt(message.GetEventBody<SkillHurtRequest>(), panel);
    PublishNumberAnchors(world);

    const float trainSpeedPct = FromThousandths(world.Singleton<TrainSpeedPct>()->speedPct);
    Random random = Random::ForUpdate(frame.elapsedTime);
    // Hits come before heals. At 100 of 100, a hit of 30 and a heal of 20 leave 90; the other way
    // round, the heal would be skipped and 70 would be left.
    ApplyInOrder(world.Get<Buffer<SkillHurtRecord>>(skillEffectManager_),
                 [&](const SkillHurtRecord& record) { SkillHurt(world, record, trainSpeedPct, random); });
    ApplyInOrder(world.Get<Buffer<SkillRecoveryRecord>>(skillEffectManager_),
                 [&](const SkillRecoveryRecord& record) { SkillRecovery(world, record); });
    SkillAddChaState(world, world.Get<Buffer<AddChaStateRequest>>(skillEffectManager_));
}

void SkillHurtSystem::OnDestroy(World& world) {
    world.Destroy(skillEffectManager_);
    SharedSkillHurtDatas::Instance().Dispose();
}

}  // namespace rr
