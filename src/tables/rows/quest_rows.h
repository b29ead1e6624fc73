// The tables of quests and their rewards.
#pragma once

#include "tables/excel_base.h"

namespace rr {

// What a quest counts.
struct ExcelQuestTerm : ExcelBase<ExcelQuestTerm> {
    RR_TABLE(QuestTerm, "Quest/quest_term.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, type, .range = {1, 13});   // QuestTermType
    RR_COLUMN(std::vector<int>, typeParams);  // the qualities, character types or stage ids that count
    RR_COLUMN(int, descTextID, .idOf = "Language");
};

// QuestTerm's file under a layout that does not match it. Loaded, but read by nothing.
struct ExcelQuestItem : ExcelBase<ExcelQuestItem> {
    RR_TABLE(QuestItem, "Quest/quest_term.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, accType);
    RR_COLUMN(int, descTextID);
};

struct ExcelQDailyQuest : ExcelBase<ExcelQDailyQuest> {
    RR_TABLE(QDailyQuest, "Quest/daily_quest.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, questItemID, .idOf = "QuestTerm", .required = true);
    RR_COLUMN(std::vector<int>, questParams, .required = true);  // the first is the count that completes it
    RR_COLUMN(int, gotoID);
    RR_COLUMN(int, itemCount);  // the points it gives
};

// A chest that the points of daily quests open.
struct ExcelQDailyQuestReward : ExcelBase<ExcelQDailyQuestReward> {
    RR_TABLE(QDailyQuestReward, "Quest/daily_quest_reward.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, itemCount);  // the points it needs
    RR_COLUMN(std::vector<int>, awardItemIDs, .idOf = "ItemList");
    RR_COLUMN(std::vector<int>, awardItemCounts, .sameLengthAs = "awardItemIDs");
};

// Loaded, but read by nothing.
struct ExcelQAchievement : ExcelBase<ExcelQAchievement> {
    RR_TABLE(QAchievement, "Quest/achievement.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, questGroupID);
    RR_COLUMN(int, questStep);
    RR_COLUMN(int, questItemID, .idOf = "QuestTerm");
    RR_COLUMN(std::vector<int>, questParams);
    RR_COLUMN(int, gotoID);
    RR_COLUMN(int, itemID, .idOf = "ItemList");
    RR_COLUMN(int, itemCount);
};

}  // namespace rr
