/*
 * Pays out a row of the award table. A treasure row leads to one weighted draw and a treasure
 * event; any other row gives gold, affects its targets, and may cast a skill and show a text. Gold
 * and attack damage are written at once, while the rest goes out as events, requests or records
 * for other systems to act on.
 */
#include "level/scene/scene_prop_awards.h"

#include <numeric>

#include "app/messages/event_dispatcher.h"
#include "characters/attributes/character_atb_tree.h"
#include "engine/core/log.h"
#include "engine/ecs/transform.h"
#include "level/level_global_data.h"
#include "level/scene/scene_prop.h"
#include "level/scene/scene_prop_messages.h"
#include "level/unit_sfx.h"
#include "skills/skill_agent.h"
#include "skills/skill_hurt.h"
#include "skills/skill_requests.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

constexpr float kTextSeconds = 1;
// Moves the text 2.5 units towards negative z from whoever triggered the award.
constexpr Vec3 kTextOffset{0, 0, -2.5f};

}  // namespace

// An id without a row gives nothing. The trigger may be null: gold and effects that do not need it
// are still given.
void ScenePropAwards::Give(int32_t awardID, Entity trigger) {
    const ExcelScenePropAward* award = ExcelScenePropAward::Find(awardID);
    if (!award) return;
    if (award->treasureRate1 != 0 || award->treasureRate3 != 0 || award->treasureRate5 != 0)
        return OpenTreasure(*award);

    if (auto* resources = world_.Singleton<LevelGameResource>())
        resources->gold = WrapAdd(resources->gold, award->gold);
    AffectTargets(*award, trigger);

    if (award->triggerSkillID != 0) {
        const auto* caster = world_.Find<CharacterInfo>(trigger);
        // The request names its caster by character index, so a trigger without CharacterInfo ends
        // the award here, before the text.
        if (!caster) return;
        const RequestSkill request{.entityType = CastSkillEntityType::Monster,
                                   .characterIndex = caster->index,
                                   .skillID = award->triggerSkillID};
        EventDispatcher::DispatchEvent(EventIDs::EventRequestSkill, request, world_);
    }

    const auto* pose = world_.Find<LocalTransform>(trigger);
    if (award->triggerTextID == 0 || !pose) return;
    const RequestFloatingTextInfo text{award->triggerTextID, kTextSeconds, pose->position + kTextOffset};
    EventDispatcher::DispatchEvent(EventIDs::EventFloatingText, text, world_);
}

void ScenePropAwards::OpenTreasure(const ExcelScenePropAward& award) {
    struct Chance {
        int32_t treasureNum;
        int32_t weight;
    };
    const Chance chances[] = {{1, award.treasureRate1}, {3, award.treasureRate3}, {5, award.treasureRate5}};
    const int32_t draw =
        random_.NextInt(WrapAdd(WrapAdd(award.treasureRate1, award.treasureRate3), award.treasureRate5));

    int64_t sum = 0;
    // The draw falls into the first entry whose running sum exceeds it. With rates 50, 30 and 20
    // the sums are 50, 80 and 100: a draw of 49 grants 1, 50 grants 3, and 80 grants 5.
    for (const Chance& chance : chances) {
        sum += chance.weight;
        if (sum > draw)
            return EventDispatcher::DispatchEvent(EventIDs::EventTreasure, TreasureRequest{chance.treasureNum}, world_);
    }
    // Reached when the draw is not below any of the running sums; no treasure is granted then.
    LogError("Treasure Rate Error! Rate1 is {}. Rate3 is {}, Rate5 is {}, rate is {}", award.treasureRate1,
             award.treasureRate3, award.treasureRate5, draw);
}

// The sound or visual request of sfxID follows the effect for each target, even if the effect type
// is None. A target type of None, or one that matches no case, skips both.
void ScenePropAwards::AffectTargets(const ExcelScenePropAward& award, Entity trigger) {
    const auto affect = [&](Entity target) {
        OnAwardEffect(award, trigger, target);
        if (award.sfxID != 0) RequestUnitSFX(world_, target, award.sfxID);
    };
    switch (static_cast<ScenePropTargetType>(award.targetType)) {
        case ScenePropTargetType::None: return;
        case ScenePropTargetType::CollidedObj: return affect(trigger);
        case ScenePropTargetType::Player: return affect(player_);
        case ScenePropTargetType::AllFriends:
            for (const SkillAgent& agent : SkillAgentSharedDatas::Instance().friendAgentArray)
                affect(agent.dynamicData.entity);
    }
}

// The effect type decides how effectParam is read: as recovery rates, as amounts to add up, or as
// state ids.
void ScenePropAwards::OnAwardEffect(const ExcelScenePropAward& award, Entity trigger, Entity target) {
    switch (static_cast<ScenePropEffectType>(award.effectType)) {
        case ScenePropEffectType::None: return;
        case ScenePropEffectType::RecoveryPct:
            // Each rate becomes a record of its own, so {10, 20} yields two recoveries and not one
            // of 30.
            for (const int32_t percent : award.effectParam) {
                world_.Append(world_.SingletonEntity<SkillEffectManager>(),
                              SkillRecoveryRecord{.target = target, .recoveryRate = percent});
            }
            return;
        case ScenePropEffectType::AddAttackDamage:
            if (auto* attributes = world_.Find<CharacterAtbTree>(target)) {
                // The base value itself is raised, so repeated awards add up: with {5, 10}, 100
                // becomes 115 and then 130. Starting from a 64-bit value keeps the whole sum in 64
                // bits.
                const int64_t attack = attributes->GetAtb(AtbType::BaseAttackDamage);
                attributes->SetAtb(AtbType::BaseAttackDamage,
                                   std::accumulate(award.effectParam.begin(), award.effectParam.end(), attack));
            }
            return;
        case ScenePropEffectType::AddChaState:
            // The request carries the source's index, so without a trigger that has CharacterInfo
            // no state is added.
            if (const auto* source = world_.Find<CharacterInfo>(trigger)) {
                for (const int32_t stateID : award.effectParam) {
                    const ReqeustAddChaState request{
                        .id = stateID, .srcIndex = source->index, .owner = target, .src = trigger};
                    EventDispatcher::DispatchEvent(EventIDs::EventRequestAddChaState, request, world_);
                }
            }
    }
}

}  // namespace rr
