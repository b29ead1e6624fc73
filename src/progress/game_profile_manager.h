// The one owner of the player's progress. Entering loads the save file, or creates a fresh profile and writes it.
// After that nothing is written until a caller that has changed something calls Save. Main thread only.
//
// There is always a profile once it has entered. Beside the save lie its checksums and the save before it. A save
// that its checksums do not vouch for, or that has lost what every save holds, is kept aside, and the save before it
// loads if the checksums vouch for that one. When they vouch for neither, they are the more likely to be damaged:
// they are kept aside, and the save loads as it is, or else the one before it, so that a new game begins only when
// neither can be read. A damaged save goes aside only as the copy that takes its place is written, and stays where it
// is until then, so that no start finds the save before without a save in front of it. A save that is no file is left
// alone: the save before it loads if it reads, and nothing is written. A new game, where the player deleted the save,
// first moves the save before aside. Nothing is written into a folder that was moved away or replaced since the game
// started. The player hears of each of these, and of the first of a run of failed saves, once. A save that failed is
// tried again as the game closes, and the player told if it fails then too.
//
// To read or change a record, include "progress/Profile.pb.h" in your .cpp. A record keeps its address until it is
// removed; a span of ids is good until its list next changes. Without a profile every getter answers null, 0 or empty,
// and nothing else has any effect.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/nodes/manager_node.h"
#include "progress/save_files.h"

namespace GameProfile {
class LevelAwardInfo;
class Profile;
class QAchievement;
class QDailyQuest;
class RoleInfo;
}  // namespace GameProfile

namespace rr {

class GameProfileManager : public ManagerNode<GameProfileManager> {
public:
    using Ids = std::span<const uint32_t>;

    static constexpr int ItemID_Gold = 1;
    static constexpr int ItemID_Diamond = 2;
    static constexpr int ItemID_Energy = 3;

    GameProfileManager();
    ~GameProfileManager() override;

    // Says that the manager exists, not that a profile is loaded.
    static bool IsValid() { return Instance() != nullptr; }

    const std::string& ProfilePath();
    GameProfile::Profile* Profile() const { return profile_.get(); }
    // A failed write leaves the earlier file as it was. The first of a run of failures is logged as an error.
    void Save();
    // False when the save could not be read or kept aside: then Save writes nothing, so as not to overwrite it.
    bool KeepsProgress() const { return keepsProgress_; }
    // What the player should be told of the saves since the game started, in the current language, once. The trouble
    // of entering is told in a box by the manager itself, before there are screens; what no box could show, and
    // later trouble, waits for a screen to take it here, as a short tip.
    std::optional<std::string> TakePlayerNotice();

    // Items

    int GetItemCount(int itemID) const;
    // The listeners of EventItemCountChanged run before this returns. A new item cannot start below 0.
    void SetItemCount(int itemID, int amount);
    // Stops at the largest and the smallest count there can be.
    void AddItemCount(int itemID, int delta);

    int Gold() const { return GetItemCount(ItemID_Gold); }
    int Diamond() const { return GetItemCount(ItemID_Diamond); }
    int Energy() const { return GetItemCount(ItemID_Energy); }
    void SetGold(int amount) { SetItemCount(ItemID_Gold, amount); }
    void SetDiamond(int amount) { SetItemCount(ItemID_Diamond, amount); }
    void SetEnergy(int amount) { SetItemCount(ItemID_Energy, amount); }

    // Units, in the order they were gained, those that the tables do not know included: a later table may know them.

    // Gives the unit its badge too. Null, with an error, when it is owned already.
    GameProfile::RoleInfo* AddRole(int id, int level);
    std::vector<GameProfile::RoleInfo*> GetRoleInfos() const;
    GameProfile::RoleInfo* GetRoleInfo(int spawnID) const;
    std::vector<int> GetOwnedSpawnIDs() const;
    // The owned units that have a summoning recipe.
    std::vector<int> GetUnlockedMythSpawnIDs() const;

    Ids GetCollectedSpawnIDs() const;
    bool IsCollected(int id) const;
    void AddCollectSpawnID(int id);
    void RemoveCollectSpawnID(int id);

    // Stages and their chests

    Ids GetCompletedLevelIDs() const;
    bool IsLevelCompleted(int id) const;
    void AddCompletedLevelID(int id);

    GameProfile::LevelAwardInfo* GetLevelAwardInfo(int levelID) const;
    // Stores a copy, whether or not the stage has a record, and returns it.
    GameProfile::LevelAwardInfo* AddLevelAwardInfo(const GameProfile::LevelAwardInfo& info);
    // The first record of equal value.
    void RemoveLevelAwardInfo(const GameProfile::LevelAwardInfo& info);
    Ids GetOpeningAwardIndices(int levelID) const;
    Ids GetOpenedAwardIndices(int levelID) const;

    // Quests. Getting the record turns the day over: one of any other local date is emptied and dated today first.
    // Counts go into the record as it stands, so those made on a new day before the record is next got are lost.

    GameProfile::QDailyQuest* GetDailyQuest();
    void AddDailyQuestCount(int questID, int count);
    GameProfile::QAchievement* GetAchievement() const;

private:
    struct Notice {
        int boxText = 0;  // a row of the Language table, with the save's path and the reason
        int tipText = 0;  // a row short enough for a tip
        std::string path;
        std::string reason;
        bool inABox = false;
    };

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void Load(const std::string& bytes);
    void Accept(std::unique_ptr<GameProfile::Profile> loaded, const std::string& bytes,
                std::optional<uint32_t> lastGood);
    void LoadTheSaveBefore(std::unique_ptr<GameProfile::Profile> last, const std::string& damaged);
    void BeginANewGame();
    void LoadBesideAnUnreadableSave(const std::error_code& error);
    void LoadUnchecked(std::unique_ptr<GameProfile::Profile> save, const std::string& bytes);
    // Where it now is, or nothing when it cannot be moved, and then the game plays on without saving.
    std::optional<std::string> SetSaveAside();
    std::optional<std::string> SetChecksAside();
    SaveFiles& Files();
    void PlayUnsaved(int boxText, int tipText, const std::string& why);
    void Tell(int boxText, int tipText, std::string path = {}, std::string reason = {});
    void InitProfile();
    void AutoInitRoles();

    std::string profilePath_;
    std::optional<SaveFiles> files_;
    std::unique_ptr<GameProfile::Profile> profile_;
    bool keepsProgress_ = true;
    bool entering_ = false;
    bool saveFailing_ = false;
    std::vector<Notice> notices_;
};

}  // namespace rr
