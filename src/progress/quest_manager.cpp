/*
 * Matches what happens in the game against the term of each daily quest and adds the result to the
 * profile. Messages arrive in OnDispatchMsg: births, deaths and matches only raise the tallies in
 * levelStat_, while a unit's level-up and a diamond payment go straight to the quests through
 * CountOnce. The end of a level runs the quests' terms over the tallies and the level's result,
 * then clears the tallies. All progress passes through AddProgress to GameProfileManager.
 */
#include "progress/quest_manager.h"

#include "app/util/reach.h"
#include "characters/character.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/ecs/world.h"
#include "level/level_messages.h"
#include "progress/game_profile_manager.h"
#include "progress/progress_messages.h"
#include "tables/rows/quest_rows.h"
#include "tables/rows/unit_rows.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

// Uses the profile manager without testing for it, so it may only be reached through
// CountDailyQuests, which returns early when there is none. A count of 0 is passed on but does not
// mark the type.
void AddProgress(int questID, QuestTermType type, int count) {
    if (count > 0) MarkRan(type);
    GameProfileManager::Instance()->AddDailyQuestCount(questID, count);
}

void Save() {
    if (GameProfileManager* profile = GameProfileManager::Instance()) profile->Save();
}

// Calls count(questID, term) for every daily quest that has a term.
template <class Fn>
void CountDailyQuests(Fn&& count) {
    if (!GameProfileManager::IsValid()) return;
    for (const ExcelQDailyQuest& quest : ExcelQDailyQuest::Rows()) {
        if (const ExcelQuestTerm* term = ExcelQuestTerm::Find(quest.questItemID)) count(quest.id, *term);
    }
}

void CountOnce(QuestTermType type) {
    CountDailyQuests([type](int questID, const ExcelQuestTerm& term) {
        if (QuestTermType{term.type} == type) AddProgress(questID, type, 1);
    });
}

// A term without parameters takes every kind.
void AddTally(int questID, const ExcelQuestTerm& term, const std::map<int, int>& tally) {
    const QuestTermType type{term.type};
    // Without parameters the loop below has nothing to walk, so no kind is added twice. A tally of
    // 3 for kind 1 and 4 for kind 2 adds 7 here; with the single parameter 2 it adds 4.
    if (term.typeParams.empty()) {
        int sum = 0;
        for (const auto& [kind, count] : tally) sum += count;
        AddProgress(questID, type, sum);
    }
    for (const int kind : term.typeParams) {
        if (const auto found = tally.find(kind); found != tally.end()) AddProgress(questID, type, found->second);
    }
}

bool IsDiamondPayment(const EventItemCountChanged& change) {
    // A fall from 50 to 30 is one payment, and so is a fall from 50 to 49; a gain is none.
    return change.itemID == GameProfileManager::ItemID_Diamond && change.newValue < change.oldValue;
}

// Names what is left out, so a type added to CharacterType counts as a kill unless it is listed
// here.
bool CountsAsKill(CharacterType type) {
    using enum CharacterType;
    return type != Player && type != Minion && type != Mechanism && type != HomeBase;
}

}  // namespace

void QuestManager::OnEnter() {
    messages_ =
        MessageSubscription(*this, {EventIDs::EventMinionBorn, EventIDs::EventTriggerChaDead,
                                    EventIDs::EventMonsterMatch3, EventIDs::EventRoleLevelUp, EventIDs::EventBeginLevel,
                                    EventIDs::EventEndLevel, EventIDs::EventItemCountChanged});
}

void QuestManager::OnDispatchMsg(const EventMessage& msg) {
    switch (msg.msgID) {
        // A payment is heard before what it buys is given, and the buyer's own save writes both: a save here
        // would hold the diamonds spent and nothing bought.
        case EventIDs::EventItemCountChanged:
            if (IsDiamondPayment(msg.GetEventBody<EventItemCountChanged>()))
                CountOnce(QuestTermType::SpendDiamondCount);
            break;
        case EventIDs::EventRoleLevelUp:
            CountOnce(QuestTermType::RoleLevelUpCount);
            Save();
            break;
        // Drops what a level that never reported its end may have left behind.
        case EventIDs::EventBeginLevel: levelStat_ = {}; break;
        case EventIDs::EventEndLevel: EndLevel(msg.GetEventBody<EventEndLevel>()); break;
        case EventIDs::EventTriggerChaDead: CountDeadCharacter(msg); break;
        case EventIDs::EventMinionBorn: CountBornUnit(msg); break;
        case EventIDs::EventMonsterMatch3: ++levelStat_.match3Count; break;
    }
}

void QuestManager::CountBornUnit(const EventMessage& msg) {
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(msg.GetEventBody<EventMinionBorn>().minionID);
    if (unit) ++levelStat_.qualityToBornMinions[unit->quality];
}

void QuestManager::CountDeadCharacter(const EventMessage& msg) {
    const World* world = World::Default();
    // The message only points at the target, so its type is read from the world; a character no
    // longer found there is not counted.
    const auto* dead = world ? world->Find<CharacterTypeInfo>(msg.GetEventBody<TriggerParams>().target) : nullptr;
    if (dead && CountsAsKill(dead->type)) ++levelStat_.chaTypeToDeadMonsters[static_cast<int>(dead->type)];
}

void QuestManager::EndLevel(const EventEndLevel& end) {
    // Each quest that has a term is saved with its progress, whatever the term counts.
    CountDailyQuests([&](int questID, const ExcelQuestTerm& term) {
        AddLevelProgress(questID, term, end);
        Save();
    });
    // Leaving between a win and its result screen ends the level a second time.
    levelStat_ = {};
}

void QuestManager::AddLevelProgress(int questID, const ExcelQuestTerm& term, const EventEndLevel& end) const {
    const QuestTermType type{term.type};
    switch (type) {
        case QuestTermType::MinionBornCount: AddTally(questID, term, levelStat_.qualityToBornMinions); break;
        case QuestTermType::MonsterDeadCount: AddTally(questID, term, levelStat_.chaTypeToDeadMonsters); break;
        case QuestTermType::Match3Count: AddProgress(questID, type, levelStat_.match3Count); break;
        case QuestTermType::PassLevelIDCount:
            // With parameters 101 and 102, winning stage 102 adds 1; winning 103, or losing 102,
            // adds nothing.
            for (const int stageID : term.typeParams) {
                if (end.success && stageID == end.levenID) AddProgress(questID, type, 1);
            }
            break;
        case QuestTermType::PassMainLevelCount:
            if (end.success) AddProgress(questID, type, 1);
            break;
        // Level-ups and diamond payments were counted when they were heard; counting them here as
        // well would double them.
        default: break;
    }
}

}  // namespace rr
