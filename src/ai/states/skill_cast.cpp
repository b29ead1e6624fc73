/*
 * Decides whether a caster can cast now and, if so, requests the first skill that is ready.
 * Attempt asks Readiness about the caster, then tests the skills in order, and finally records
 * both the request and the running skill in the agent's command buffer, so neither is visible in
 * the world until playback.
 */
#include "ai/states/skill_cast.h"

#include <algorithm>

#include "app/messages/event_dispatcher.h"
#include "skills/character_skills.h"
#include "skills/skill_requests.h"

namespace rr {
namespace {

bool IsSkillConditionMet(const CharacterSkillInfo& skill) { return skill.skillCastType == SkillCastType::AutoCast; }

// Asking is what starts the countdown.
bool IsPreCD(int32_t skillID, Buffer<FSMSkillPreCD>& preCDs) {
    FSMSkillPreCD* entry = preCDs.FindIf([&](const FSMSkillPreCD& preCD) { return preCD.skillID == skillID; });
    if (!entry) return false;
    entry->enabled = true;
    return entry->preCD > 0;
}

}  // namespace

SkillCast::Outcome SkillCast::Readiness(const FSMAgent& agent) const {
    const auto* forbid = agent.world.Find<ForbidFlag>(caster);
    if (!forbid) return Outcome::NotReady;
    if (forbid->IsForbid(ForbidFlagType::ForbidSkill)) return Outcome::Forbidden;

    const auto* running = agent.world.Find<CharacterRunningSkill>(caster);
    const bool hasRecords =
        agent.world.Has<Buffer<CharacterSkillInfo>>(caster) && running && agent.world.Has<CharacterInfo>(caster);
    // The caster is busy only while the record has both a skill ID and a skill entity.
    return hasRecords && !(running->skillID != 0 && running->skillEntity) ? Outcome::Ready : Outcome::NotReady;
}

SkillCast::Outcome SkillCast::Attempt(FSMAgent& agent) const {
    if (const Outcome readiness = Readiness(agent); readiness != Outcome::Ready) return readiness;
    // These three lookups are unchecked, since Ready is returned only when the caster has all
    // three components.
    const auto& loadout = agent.world.Get<Buffer<CharacterSkillInfo>>(caster);
    const auto& running = agent.world.Get<CharacterRunningSkill>(caster);
    const auto& info = agent.world.Get<CharacterInfo>(caster);

    const CharacterSkillInfo specified{.skillID = specifiedSkill.value_or(0)};
    const auto skills = specifiedSkill ? std::span(&specified, 1) : std::span(loadout.Items());
    // IsPreCD must stay last because it starts a countdown: a skill still on cooldown is not
    // asked, nor is one listed after the first ready skill.
    const auto ready = std::ranges::find_if(skills, [&](const CharacterSkillInfo& skill) {
        return IsSkillConditionMet(skill) &&
               SkillCDSharedDatas::Instance().GetCoolDownTime(info.index, skill.skillID) <= 0 &&
               !IsPreCD(skill.skillID, agent.preCDs);
    });
    if (ready == skills.end()) return Outcome::NotReady;

    const RequestSkill request{
        .entityType = info.index == kPlayerIndex ? CastSkillEntityType::Player : CastSkillEntityType::Monster,
        .characterIndex = info.index,
        .skillID = ready->skillID,
        .targetPos = targetPos,
        .target = target,
        .needsLivingCaster = true};
    EventDispatcher::DispatchEvent(EventIDs::EventRequestSkill, request, agent.commands);
    // CastSkillState lets its owner leave once this ID is 0 again, so setting it makes that state
    // wait for the skill to end.
    agent.commands.Set(caster, CharacterRunningSkill{ready->skillID, running.skillEntity});
    return Outcome::Requested;
}

}  // namespace rr
