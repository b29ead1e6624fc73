// Turns what happens in the game into progress of the daily quests, and saves it. What happens in a level is gathered
// in memory and counted once, when the level ends.
#pragma once

#include <map>

#include "app/messages/event_manager.h"
#include "app/nodes/logic_node.h"

namespace rr {

struct EventEndLevel;
struct ExcelQuestTerm;

// The values of QuestTerm's `type` that count something. Its parameters narrow the first two and name the stages of
// WinStage.
enum class QuestTermType {
    CreateUnits = 1,   // by quality
    KillMonsters = 2,  // by CharacterType
    LevelUpUnit = 3,
    WinStage = 5,
    WinAnyStage = 6,
    SpendDiamonds = 12,  // once for each payment
    Merge = 13,
};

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
