/*
 * Turns an effect type into the matching struct and passes each stage of the effect's life on to
 * it. Awake builds the element and has to come first; the other methods visit the member it chose,
 * which keeps its own state between calls.
 */
#include "triggers/effects/character_state_effect.h"

#include "app/util/reach.h"

namespace rr {
namespace {

template <size_t... Types>
AnyStateEffect MemberOf(CharacterStateEffectType type, std::index_sequence<Types...>) {
    // Starts as UnknownStateEffect and stays so if no index matches. The fold compares the type
    // with each index of the variant, so a type of 2 yields StateEffectModifyHp.
    AnyStateEffect member;
    ((static_cast<size_t>(type) == Types ? void(member.emplace<Types>()) : void()), ...);
    return member;
}

}  // namespace

CharacterStateEffect CharacterStateEffect::Awake(CharacterStateEffectType type,
                                                 const CharacterStateEffectCreateInfo& info) {
    CharacterStateEffect effect{type, info.stateEffectIndex, info.group.srcEntity,
                                MemberOf(type, std::make_index_sequence<std::variant_size_v<AnyStateEffect>>())};
    std::visit(
        [&](auto& member) {
            member.Awake(info);
            // Asked after the member's Awake, since Ticks may depend on a timer interval read
            // there. The flag is the sign bit: index 5 becomes -2147483643, which SkipUpdate sees
            // as negative.
            if (!member.Ticks()) effect.index |= kSkipUpdate;
        },
        effect.member);
    return effect;
}

void CharacterStateEffect::Enter(const CharacterStateEffectCreateInfo& info,
                                 CharacterStateEffectParameters& parameters) {
    MarkRan(effectType);
    std::visit([&](auto& effect) { effect.Enter(info, parameters); }, member);
}

void CharacterStateEffect::OnOverlay(Entity owner, CharacterStateEffectParameters& parameters) const {
    std::visit([&](const auto& effect) { effect.OnOverlay(owner, parameters); }, member);
}

void CharacterStateEffect::Update(Entity owner, CharacterStateEffectParameters& parameters) {
    std::visit([&](auto& effect) { effect.Update(owner, parameters); }, member);
}

void CharacterStateEffect::Exit(Entity owner, CharacterStateEffectParameters& parameters,
                                const Blackboard& blackboard) const {
    std::visit(
        [&](const auto& effect) {
            // Chosen at compile time: an effect whose Exit takes the blackboard, such as
            // StateEffectAddSkillBlackboard, gets it.
            if constexpr (requires { effect.Exit(owner, parameters, blackboard); }) {
                effect.Exit(owner, parameters, blackboard);
            } else {
                effect.Exit(owner, parameters);
            }
        },
        member);
}

}  // namespace rr
