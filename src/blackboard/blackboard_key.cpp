/*
 * Hands out the numbers under which blackboards store their variables, and maps them back to
 * names. Construction registers the built-in names first, so that they get the very keys compiled
 * into them; names added later continue from there. FindKey reports an unknown name silently,
 * which lets a BlackboardKey be made before its name is registered, while GetKey warns and falls
 * back to a hash.
 */
#include "blackboard/blackboard_key.h"

#include <algorithm>
#include <array>
#include <string>

#include "blackboard/base_vars.h"
#include "engine/core/log.h"

namespace rr {

namespace {

constexpr std::array kBuiltIns = {
    CharacterStateBaseVar::BaseEntity_Src,
    CharacterStateBaseVar::BaseEntity_Target,
    CharacterStateBaseVar::BaseVector3_SrcPos,
    CharacterStateBaseVar::BaseVector3_TargetPos,
    TriggerBlackboardBaseVar::BaseEntity_Src,
    TriggerBlackboardBaseVar::BaseEntity_Target,
    TriggerBlackboardBaseVar::BaseEntity_Owner,
    TriggerBlackboardBaseVar::BaseFloat_Distance,
    TriggerBlackboardBaseVar::BaseFloat3_PosOfOwner,
    TriggerBlackboardBaseVar::BaseFloat3_PosOfSrc,
    TriggerBlackboardBaseVar::BaseFloat3_PosOfTarget,
    SkillBlackboardBaseVar::BaseFloat_AtkRange,
    SkillBlackboardBaseVar::BaseFloat_CDTime,
    SkillBlackboardBaseVar::BaseEntity_SFXSelf,
    SkillBlackboardBaseVar::BaseInt_SFXIndex,
    FSMBaseVar::BaseEntity_FSMOwner,
    FSMBaseVar::BaseEntity_FSMTarget,
};

// keyIndex_ starts at 1 and Add increments it before use, so the first name gets 2 and these 17
// get 2 to 18. The names must also differ: Add skips a repeat, and the keys after it would slip by
// one.
static_assert(std::ranges::all_of(kBuiltIns,
                                  [next = 2](const BlackboardKey& name) mutable { return name.Key() == next++; }),
              "The built-in names must be registered in the order of their keys");

// Runs from the last byte to the first and wraps at 32 bits. "ab" gives 5381 * 33 + 98 = 177671,
// then 177671 * 33 + 97 = 5863240, which BlackboardKey::Key narrows to 30536.
int32_t NameHash(std::string_view name) {
    uint32_t hash = 5381;
    for (auto byte = name.rbegin(); byte != name.rend(); ++byte) hash = hash * 33 + static_cast<uint8_t>(*byte);
    return static_cast<int32_t>(hash);
}

}  // namespace

BlackboardSharedData& BlackboardSharedData::Instance() {
    static BlackboardSharedData instance;
    return instance;
}

BlackboardSharedData::BlackboardSharedData() {
    for (const BlackboardKey& builtIn : kBuiltIns) Add(builtIn.Name());
}

// A BlackboardKey that already holds a number still returns it afterwards, since Key() asks the
// registry only for unresolved names.
void BlackboardSharedData::Dispose() {
    keyIndex_ = 1;
    blackboardNameToKey_.clear();
    keyToBlackboardName_.clear();
}

void BlackboardSharedData::Add(const FixedText32& name) {
    // Without this check a repeated name would use up a number, because the increment below runs
    // even when emplace inserts nothing.
    if (ContainsKey(name)) return;
    blackboardNameToKey_.emplace(name, ++keyIndex_);
    keyToBlackboardName_.emplace(keyIndex_, name);
}

std::optional<int32_t> BlackboardSharedData::FindKey(const FixedText32& name) const {
    const auto found = blackboardNameToKey_.find(name);
    if (found == blackboardNameToKey_.end()) return std::nullopt;
    return found->second;
}

int32_t BlackboardSharedData::GetKey(const FixedText32& name) const {
    if (const auto key = FindKey(name)) return *key;
    LogWarning("[BlackboardSharedData.GetKey] Key name invalid: {0}", name);
    return NameHash(name);
}

FixedText32 BlackboardSharedData::GetKeyName(int32_t key) const {
    if (const auto found = keyToBlackboardName_.find(key); found != keyToBlackboardName_.end()) return found->second;
    LogWarning("[BlackboardSharedData.GetKeyName] Key invalid: {0}", key);
    return std::to_string(key);
}

}  // namespace rr
