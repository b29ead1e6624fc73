/*
 * Parses variable rows into maps by row id, from which blackboards are later filled. Each row's
 * name is looked up as its BlackboardKey is made.
 */
#include "blackboard/variable_configs.h"

#include "tables/rows/variable_rows.h"

namespace rr {

CharacterInitBlackboardSharedData& CharacterInitBlackboardSharedData::Instance() {
    static CharacterInitBlackboardSharedData instance;
    return instance;
}

VariableConfigs SkillBlackboardManager::InitBlackboardList() {
    VariableConfigs configs;
    for (const auto& row : ExcelSkillBlackboard::Rows())
        InitBlackboardVar(configs, row.id, row.key, row.type, row.value);
    return configs;
}

void InitBlackboardVar(VariableConfigs& configs, int32_t id, const BlackboardKey& key, std::string_view type,
                       std::string_view value) {
    // A row of unknown type gets no entry, so Find returns null for its id and the blackboard
    // fills skip it.
    if (const auto parsed = TextToValue(type, value)) configs.TryAdd(id, {key, *parsed});
}

}  // namespace rr
