/*
 * Finds the characters whose hit points are gone or whose ForceDead is enabled, and carries out
 * their deaths. Each update collects the dying first, then takes them one by one through marking,
 * triggers, awards and the closing action, and breaks the skills they were casting in a single
 * pass at the end. Death and revival share one routine for status, prohibitions and the roster of
 * the dead, so the two stay mirror images. Revive messages come last, so one that waits in the
 * frame of a death finds the character already marked dead.
 */
#include "characters/character_dead_system.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "characters/actions/character_action.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/boss_part.h"
#include "characters/character_colors.h"
#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "characters/view/character_tint.h"
#include "engine/ecs/transform.h"
#include "engine/math/random.h"
#include "skills/character_skills.h"
#include "skills/skill_context.h"
#include "skills/skill_requests.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

void SetDead(World& world, Entity character, bool dead) {
    world.Get<CharacterStatus>(character).status = dead ? CharacterStatusType::Dead : CharacterStatusType::Idle;

    using enum ForbidFlagType;
    // Only this system's own claim changes. If a state also forbids moving, the entry holds 2 | 4
    // = 6 while the character is dead, and revival leaves 2, so it still may not move.
    for (const auto flag : {ForbidMove, ForbidSelected, ForbidSkill}) {
        world.Get<ForbidFlag>(character).SetForbidFlag(flag, SystemType::CharacterDeadSystem, dead);
    }

    auto& deadIndices = world.Singleton<DeadEntityIndices>()->deadEntityIndices;
    // The running index is stored because the entity is pooled and may later be someone else.
    const int32_t index = world.Get<CharacterInfo>(character).index;
    if (dead) {
        deadIndices.insert(index);
    } else {
        deadIndices.erase(index);
    }
}

void ClearColors(World& world, Entity character) {
    const Entity renderable = world.ValueOr<CharacterRenderable>(character).entity;
    ResetTint(world, renderable);
    // Only a boss whose parts have arrived has this buffer, and with it tints for the parts.
    if (world.Has<Buffer<BossPartElement>>(character)) RemovePartTints(world, renderable);
}

// The states go after this frame, so that the triggers of the death still see them.
void AnnounceDeath(World& world, Entity character) {
    // The killer goes first and the dead second; handlers of the trigger rely on that order.
    const TriggerParams death{world.Get<Murderer>(character).entity, character};
    EventDispatcher::DispatchEvent(EventIDs::EventTriggerChaDead, death, world);
    for (const CharacterStateGroup& state : world.Get<Buffer<CharacterStateGroup>>(character)) {
        EventDispatcher::DispatchEvent(EventIDs::EventRequestDelChaState,
                                       RequestDelChaState{state.id, character, state.srcEntity}, world.EndCommands());
    }
}

FixedList32<int32_t> RollAwards(const Buffer<KillAward>& awards, Random& random) {
    FixedList32<int32_t> awardIDs;
    for (const KillAward& award : awards) {
        if (award.awardPct >= random.NextInt(100)) awardIDs.push_back(award.awardID);
    }
    return awardIDs;
}

void RequestAction(World& world, Entity character, const ActionPayload& action) {
    EventDispatcher::DispatchEvent(EventIDs::EventRequestChaAction, ActionRequest{character, action}, world);
}

// Takes out one entry, the last with that id, and does nothing when there is none. From the ids 7,
// 9, 7, removing 7 leaves 7, 9, so a skill that the boss holds more than once loses just one entry
// for each entry of the part.
void RemoveLastSkill(Buffer<CharacterSkillInfo>& skills, int32_t skillID) {
    const auto backwards = skills.Items() | std::views::reverse;
    const auto last = std::ranges::find(backwards, skillID, &CharacterSkillInfo::skillID);
    // The base of a reverse iterator lies one past the element it denotes, hence the step back.
    // For a match at place 2, base is 3 and the erased place is 2.
    if (last != backwards.end()) skills.Items().erase(std::prev(last.base()));
}

// The part stays on the field until its boss dies.
void OnBossPartDead(World& world, Entity part) {
    const auto* partSkills = world.FindBuffer<CharacterSkillInfo>(part);
    // A copy, because the component is removed below while the link is still needed.
    const BossPart link = world.Get<BossPart>(part);
    auto* bossSkills = world.FindBuffer<CharacterSkillInfo>(link.bossEntity);
    // Without the link, a flash in progress could not end by itself.
    SetPartFlash(world, world.ValueOr<CharacterRenderable>(link.bossEntity).entity, link.partID, kNoFlash);
    world.Remove<BossPart>(part);
    if (!partSkills || !bossSkills) return;
    for (const CharacterSkillInfo& skill : *partSkills) RemoveLastSkill(*bossSkills, skill.skillID);
    world.SetComponentEnabled<ShowHUD>(part, false);
}

// The parts get the boss's own duration, so that they leave the field along with it, but each
// names its own template to return to. Parts that died earlier are still in the buffer and are
// taken off here too.
void OnBossDead(World& world, Entity boss, float duration) {
    for (const auto [part] : world.Get<Buffer<BossPartElement>>(boss)) {
        const auto* origin = world.Find<CharacterPrefab>(part);
        if (!origin) break;
        RequestAction(world, part, DeadAction{.duration = duration, .prefab = origin->prefab});
    }
    world.Remove<Buffer<BossPartElement>>(boss);
}

void ShowFallenUnit(World& world, Entity unit) {
    const RequestSFX effect{.entityType = CastSkillEntityType::Monster,
                            .characterIndex = world.Get<CharacterInfo>(unit).index,
                            .sfxID = CharacterDeadSystem::kDeadSfxID,
                            .targetPos = world.Get<LocalTransform>(unit).position};
    EventDispatcher::DispatchEvent(EventIDs::EventRequestSFX, effect, world);
}

// Expects every component that the query in FindDying demands, since most are read without a
// check. The status is set before the triggers go out, so their handlers already see a dead
// character.
void Die(World& world, Entity character, Random& random, std::vector<int32_t>& brokenSkills) {
    const CharacterType type = world.Get<CharacterTypeInfo>(character).type;
    SetDead(world, character, true);
    world.Set(character, AnimCurSuffix{});
    if (type != CharacterType::Player) ClearColors(world, character);
    AnnounceDeath(world, character);
    const FixedList32<int32_t> awardIDs = RollAwards(world.Get<Buffer<KillAward>>(character), random);
    // Only the id is noted here. The skills are broken after all deaths of the update, in one pass
    // over the running skills.
    if (const auto& running = world.Get<CharacterRunningSkill>(character); running.skillEntity) {
        brokenSkills.push_back(running.skillID);
    }

    // A part ends here without an action of its own; OnBossDead asks for it later.
    if (world.Has<BossPart>(character)) return OnBossPartDead(world, character);
    // A value of 1500 gives 1.5 seconds.
    const float duration = FromThousandths(world.Get<CharacterDeadTime>(character).value);
    if (world.Has<Buffer<BossPartElement>>(character)) OnBossDead(world, character, duration);
    // The player's action carries no template, unlike the others, whose entities go back to a
    // pool.
    if (type == CharacterType::Player) return RequestAction(world, character, PlayerDeadAction{duration});

    // A unit removed through ForceDead goes without the effect, even if its hit points are gone as
    // well.
    if (type == CharacterType::Minion && !world.IsComponentEnabled<ForceDead>(character)) {
        ShowFallenUnit(world, character);
    }
    if (const auto* origin = world.Find<CharacterPrefab>(character)) {
        RequestAction(world, character, DeadAction{duration, awardIDs, origin->prefab});
    }
}

// In query order, which is the order of their indices. They are found on the workers.
std::vector<Entity> FindDying(World& world) {
    std::vector<Entity> dying;
    // The required components are those that Die reads or writes unconditionally. A character that
    // lacks one is never found, so a new unchecked access in Die needs its component listed here.
    world.Each<const CharacterStatus, const CharacterAtbTree>()
        .With<ForbidFlag, Buffer<KillAward>, CharacterInfo, CharacterDeadTime, CharacterRunningSkill, CharacterTypeInfo,
              LocalTransform, Murderer, Buffer<CharacterStateGroup>, AnimCurSuffix>()
        .InBatchesOf(kLightBatchSize)
        .ParallelCollect(dying,
                         [&](Entity character, const CharacterStatus& status,
                             const CharacterAtbTree& tree) -> std::optional<Entity> {
                             // This makes a death happen once, although the hit points stay at 0
                             // afterwards.
                             if (status.status == CharacterStatusType::Dead) return std::nullopt;
                             const bool isDying =
                                 tree.GetAtb(AtbType::Hp) <= 0 || world.IsComponentEnabled<ForceDead>(character);
                             return isDying ? std::optional(character) : std::nullopt;
                         });
    return dying;
}

// The break goes by skill id: every running instance of a skill that one of the dead was casting ends, whoever
// cast it.
void BreakSkills(World& world, std::vector<int32_t> skillIDs) {
    if (skillIDs.empty()) return;
    // Sorted for the binary search below. An id that occurs twice does no harm, and the workers
    // only read the list.
    std::ranges::sort(skillIDs);
    world.Each<SkillContext>().InBatchesOf(kLightBatchSize).Parallel([&](SkillContext& skill) {
        if (std::ranges::binary_search(skillIDs, skill.skillID)) skill.isBreak = true;
    });
}

void Revive(World& world, const PlayerReviveMessage& message) {
    world.Each<const CharacterInfo, CharacterAtbTree>().With<CharacterStatus, ForbidFlag>().Run(
        [&](Entity character, const CharacterInfo& info, CharacterAtbTree& tree) {
            if (info.index != message.index) return;
            SetDead(world, character, false);
            // A share of 0.5 with a MaxHp of 300 gives 150 hit points.
            tree.SetAtb(AtbType::Hp, ToInt<int64_t>(message.lifePct * static_cast<float>(tree.GetAtb(AtbType::MaxHp))));
            // Forgets the old killer, so that a later death is not credited to it.
            world.Set(character, Murderer{});
        });
}

}  // namespace

// SetDead uses this singleton without a check, so there must be no update before it exists.
void CharacterDeadSystem::OnCreate(World&) { RequireForUpdate<DeadEntityIndices>(); }

void CharacterDeadSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    if (const std::vector<Entity> dying = FindDying(world); !dying.empty()) {
        // One generator serves all deaths of the update, so each roll continues the sequence
        // instead of repeating the last character's.
        Random random = Random::ForUpdate(static_cast<float>(frame.elapsedTime));
        std::vector<int32_t> brokenSkills;
        for (const Entity character : dying) Die(world, character, random, brokenSkills);
        BreakSkills(world, std::move(brokenSkills));
    }
    for (const EventMessage& message : TakeMessages()) Revive(world, message.GetEventBody<PlayerReviveMessage>());
}

}  // namespace rr
