/*
 * Builds the key registry and the store of character start variables on entry and empties both on
 * exit. Both are singletons that outlive the manager, so each entry starts them afresh. The
 * store's keys are made again from their names as the last step, once the registry knows every
 * table name.
 */
#include "blackboard/character_init_blackboard_manager.h"

#include "blackboard/variable_configs.h"
#include "tables/rows/variable_rows.h"

namespace rr {

namespace {

void OnCreateBlackboardKeys() {
    auto& registry = BlackboardSharedData::Instance();
    // A new registry brings the built-in names back with keys 2 to 18, even after Dispose. The
    // first new table name gets 19, so the order of tables and rows decides the keys.
    registry = {};
    for (const auto& row : ExcelCharacterInitBlackboard::Rows()) registry.Add(row.blackboardName);
    for (const auto& row : ExcelSkillBlackboard::Rows()) registry.Add(row.key);
    for (const auto& row : ExcelTriggerBlackboard::Rows()) registry.Add(row.name);
    for (const auto& row : ExcelStateBlackboardVarList::Rows()) registry.Add(row.name);
    for (const auto& row : ExcelEntryBlackboardVarList::Rows()) registry.Add(row.blackboardVarName);
}

void CreateCharacterInitBlackboardSharedData() {
    auto& store = CharacterInitBlackboardSharedData::Instance();
    store = {};
    for (const auto& row : ExcelCharacterInitBlackboard::Rows()) {
        InitBlackboardVar(store.vars, row.id, row.blackboardName, row.type, row.value);
    }
}

// The store is filled before the names have their keys, and each of its variables takes its key now.
void ResolveStoredKeys() {
    auto& store = CharacterInitBlackboardSharedData::Instance();
    VariableConfigs resolved;
    // Building the key from the bare name repeats the look-up; copying variable.key would keep it
    // unresolved, and each access would search by name again.
    for (const auto& [id, variable] : store.vars)
        resolved.TryAdd(id, {BlackboardKey(variable.key.Name()), variable.value});
    store.vars = std::move(resolved);
}

}  // namespace

void CharacterInitBlackboardManager::OnEnter() {
    CreateCharacterInitBlackboardSharedData();
    OnCreateBlackboardKeys();
    ResolveStoredKeys();
}

void CharacterInitBlackboardManager::OnExit() {
    CharacterInitBlackboardSharedData::Instance().Dispose();
    BlackboardSharedData::Instance().Dispose();
}

}  // namespace rr
