// Turns what happens in the game into progress of the daily quests, and saves it. What happens in a level is gathered
// in memory and counted once, when the level ends.
#pragma once

#include <map>

#include "app/messages/event_manager.h"
#include "app/nodes/logic_node.h"
#include "engine/core/fields.h"

namespace rr {

struct EventEndLevel;
struct ExcelQuestTerm;

// The values of QuestTerm's `type`, with what its parameters name.
enum class QuestTermType {
    MinionBornCount = 1,   // qualities; none is all
    MonsterDeadCount = 2,  // CharacterTypes; none is all
    RoleLevelUpCount = 3,
    PassLevelIDCount = 5,  // stages
    PassMainLevelCount = 6,
    SpendDiamondCount = 12,  // counts payments, not diamonds
    Match3Count = 13,

    // Nothing counts these.
    ArtifactLevelUpCount = 4,
    PurchaseInShop = 7,
    RecruitCount = 8,
    DrawArtifactCount = 9,
    PlayAddCount = 10,
    ChargeCount = 11,
};
RR_ENUM(QuestTermType, MinionBornCount, MonsterDeadCount, RoleLevelUpCount, PassLevelIDCount, PassMainLevelCount,
        SpendDiamondCount, Match3Count, ArtifactLevelUpCount, PurchaseInShop, RecruitCount, DrawArtifactCount,
        PlayAddCount, ChargeCount)

class QuestManager : public LogicNode, public IMessageListener {
public:
    QuestManager() : LogicNode("QuestManager") {}

private:
    struct LevelStatInfo {
        std::map<int, int> chaTypeToDeadMonsters;
        std::map<int, int> qualityToBornMinions;
        int match3Count = 0;
    };

    void OnEnter() override;
    void OnExit() override { messages_.Reset(); }
    void OnDispatchMsg(const EventMessage& msg) override;

    void CountBornUnit(const EventMessage& msg);
    void CountDeadCharacter(const EventMessage& msg);
    void EndLevel(const EventEndLevel& end);
    void AddLevelProgress(int questID, const ExcelQuestTerm& term, const EventEndLevel& end) const;

    LevelStatInfo levelStat_;
    MessageSubscription messages_;
};

}  // namespace rr
