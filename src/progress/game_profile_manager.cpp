#include "progress/game_profile_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/messages/event_manager.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/host/engine.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "progress/Profile.pb.h"
#include "progress/alert_callback_register.h"
#include "progress/progress_messages.h"
#include "progress/save_files.h"
#include "tables/localization_manager.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using GameProfile::LevelAwardInfo;
using GameProfile::PropItemInfo;
using GameProfile::RoleInfo;
using IdList = google::protobuf::RepeatedField<uint32_t>;

constexpr std::string_view kProfileFile = "GameProfile.dat";
constexpr int kOwnedFromTheStart = 0;  // an unlockType of RoleInitList

// Rows of the Language table. Those for a box may name the save's path as {0} and the reason as {1}; those for a tip
// fit into one.
constexpr int kSaveKeptAsideText = 43140;  // {0} is where the damaged save now is, and a new game begins
constexpr int kSaveUnreadableText = 43141;
constexpr int kSaveStuckText = 43142;  // damaged, and it cannot be moved
constexpr int kSaveUnwritableText = 43143;
constexpr int kSaveFailedTip = 43144;
constexpr int kSaveKeptAsideTip = 43145;
constexpr int kSaveUnreadableTip = 43146;
constexpr int kSaveStuckTip = 43147;
constexpr int kSaveBeforeLoadsText = 43148;  // {0} is where the save that failed now is
constexpr int kSaveBeforeLoadsTip = 43149;
constexpr int kChecksSetAsideText = 43150;  // {0} is where the checksums now are
constexpr int kChecksSetAsideTip = 43151;
constexpr int kNoChecksText = 43152;  // {0} is the save
constexpr int kNoChecksTip = 43153;
constexpr int kLostAtCloseText = 43154;             // the save failed once more as the game closed
constexpr int kSaveBeforeLoadsInPlaceText = 43155;  // damaged, and it cannot be kept aside yet: {1} is why
constexpr int kSaveBeforeLoadsInPlaceTip = 43156;
constexpr int kSaveBeforeLoadsUnsavedText = 43157;  // the save cannot be read at all: {1} is why
constexpr int kSaveBeforeLoadsUnsavedTip = 43158;
constexpr int kSaveBeforeKeptText = 43159;  // {1} is where the save before is kept, as a new game begins
constexpr int kSaveBeforeKeptTip = 43160;
constexpr int kFolderReplacedText = 43161;  // {0} is the save's folder
constexpr int kFolderReplacedTip = 43162;

std::string TextOf(int textID, const std::string& path, const std::string& reason) {
    const auto text = LocalizationManager::TryGetTextInUI(textID);
    return text ? FormatPattern(*text, path, reason) : "";
}

// The generated mutable getters would create a missing part, and so change what the next save writes.
GameProfile::BagInfo* BagOf(GameProfile::Profile* profile) {
    return profile && profile->has_baginfo() ? profile->mutable_baginfo() : nullptr;
}

GameProfile::RolesInfo* RolesOf(GameProfile::Profile* profile) {
    return profile && profile->has_rolesinfo() ? profile->mutable_rolesinfo() : nullptr;
}

GameProfile::LevelInfo* LevelsOf(GameProfile::Profile* profile) {
    return profile && profile->has_levelinfo() ? profile->mutable_levelinfo() : nullptr;
}

template <class Record>
Record* FindRecord(google::protobuf::RepeatedPtrField<Record>& records, uint32_t (Record::*idOf)() const, int id) {
    for (Record& record : records) {
        if (std::cmp_equal((record.*idOf)(), id)) return &record;
    }
    return nullptr;
}

GameProfileManager::Ids SpanOf(const IdList& ids) {
    return ids.empty() ? GameProfileManager::Ids() : GameProfileManager::Ids(ids.data(), ids.size());
}

bool Contains(GameProfileManager::Ids ids, int id) {
    return std::ranges::any_of(ids, [id](uint32_t listed) { return std::cmp_equal(listed, id); });
}

PropItemInfo& AddItem(GameProfile::BagInfo& bag, int itemID) {
    PropItemInfo& item = *bag.add_items();
    item.set_itemid(itemID);
    return item;
}

bool GrantsStartingUnits() {
    return std::ranges::any_of(ExcelRoleInitList::Rows(),
                               [](const ExcelRoleInitList& role) { return role.unlockType == kOwnedFromTheStart; });
}

// A unit that some later table may know, but this one does not, cannot take part.
bool IsPlayable(const RoleInfo& role) { return ExcelLevelSpawnLv::Find(static_cast<int>(role.id())) != nullptr; }

// Every save that this game writes holds the stages, the bag and the units, in that order, even when they are empty.
// A file that lacks any of them, an empty one among them, has lost the player's progress on the way. Units are never
// taken away, so one that owns none that can play, where every new player is given some, is as lost: it could never
// win a stage.
bool IsWhole(const GameProfile::Profile& profile) {
    return profile.has_levelinfo() && profile.has_baginfo() && profile.has_rolesinfo() &&
           (std::ranges::any_of(profile.rolesinfo().infos(), IsPlayable) || !GrantsStartingUnits());
}

std::unique_ptr<GameProfile::Profile> Parse(const std::string& bytes) {
    auto profile = std::make_unique<GameProfile::Profile>();
    return profile->ParseFromString(bytes) && IsWhole(*profile) ? std::move(profile) : nullptr;
}

// Units that a later table may know stay in the save and in its lists, as they are: the log names them.
void Settle(GameProfile::Profile& profile) {
    constexpr size_t kNamed = 10;
    std::vector<uint32_t> unknown;
    for (const RoleInfo& role : profile.rolesinfo().infos()) {
        if (!IsPlayable(role)) unknown.push_back(role.id());
    }
    if (unknown.empty()) return;
    std::string named;
    for (size_t i = 0; i < std::min(unknown.size(), kNamed); ++i)
        named += fmt::format("{}{}", i ? ", " : "", unknown[i]);
    LogWarning("[GameProfileManager.OnEnter] The tables do not know {} units of the save: {}{}.", unknown.size(), named,
               unknown.size() > kNamed ? ", ..." : "");
}

int32_t ClampedSum(int32_t a, int32_t b) {
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, Limits::min(), Limits::max()));
}

}  // namespace

GameProfileManager::GameProfileManager() : ManagerNode("GameProfileManager") {}

GameProfileManager::~GameProfileManager() = default;

const std::string& GameProfileManager::ProfilePath() {
    if (profilePath_.empty()) profilePath_ = (Directories::Current().persistent / kProfileFile).generic_string();
    return profilePath_;
}

void GameProfileManager::OnEnter() {
    entering_ = true;
    std::error_code error;
    if (const auto bytes = ReadSaveFile(ProfilePath(), error)) {
        Load(*bytes);
    } else if (error == std::errc::no_such_file_or_directory) {
        BeginANewGame();
    } else {
        LoadBesideAnUnreadableSave(error);
    }
    entering_ = false;
}

// The player deleted the save. The save before it is progress all the same, which the new game must not replace.
void GameProfileManager::BeginANewGame() {
    const auto last = ReadSaveFile(Files().LastPath());
    if (last && Parse(*last)) {
        const std::string kept = Files().KeepTheSaveBefore();
        LogWarning(
            "[GameProfileManager.OnEnter] There is no {}, and a new game begins. The save before it is kept as {}",
            ProfilePath(), kept);
        Tell(kSaveBeforeKeptText, kSaveBeforeKeptTip, ProfilePath(), kept);
    }
    InitProfile();
}

// Whatever is in the way of the save, such as a pipe or a folder, stays as it is, to be looked at and put right; so
// nothing at all is written. The save before it loads, when it reads.
void GameProfileManager::LoadBesideAnUnreadableSave(const std::error_code& error) {
    const auto lastBytes = ReadSaveFile(Files().LastPath());
    auto last = lastBytes ? Parse(*lastBytes) : nullptr;
    if (!last) {
        LogError("[GameProfileManager.OnEnter] Cannot read {}: {}. Progress will not be kept.", ProfilePath(),
                 error.message());
        return PlayUnsaved(kSaveUnreadableText, kSaveUnreadableTip, error.message());
    }
    LogError("[GameProfileManager.OnEnter] Cannot read {}: {}. The one before it loads, and progress will not be kept.",
             ProfilePath(), error.message());
    keepsProgress_ = false;
    Tell(kSaveBeforeLoadsUnsavedText, kSaveBeforeLoadsUnsavedTip, ProfilePath(), error.message());
    profile_ = std::move(last);
    Settle(*profile_);
}

// The texts can be had once every manager of the start has entered, which is before anything is drawn.
void GameProfileManager::OnUpdate() {
    std::string told;
    for (const Notice& notice : notices_) {
        const std::string text = notice.inABox ? TextOf(notice.boxText, notice.path, notice.reason) : "";
        if (!text.empty()) told += fmt::format("{}{}", told.empty() ? "" : "\n\n", text);
    }
    if (told.empty()) return;
    if (Engine::Current() && Engine::Current()->TellPlayer(told)) {
        std::erase_if(notices_, [](const Notice& notice) { return notice.inABox; });
        return;
    }
    // What no box could show, the next screen tells in short.
    for (Notice& notice : notices_) notice.inABox = false;
}

std::optional<std::string> GameProfileManager::TakePlayerNotice() {
    const auto notice = std::ranges::find(notices_, false, &Notice::inABox);
    if (notice == notices_.end()) return std::nullopt;
    const std::string told = TextOf(notice->tipText, notice->path, notice->reason);
    notices_.erase(notice);
    return told;
}

void GameProfileManager::Tell(int boxText, int tipText, std::string path, std::string reason) {
    notices_.push_back({boxText, tipText, std::move(path), std::move(reason), entering_});
}

// Which copy loads is for the checksums to say, never the times of the files, which any write or copy may change.
void GameProfileManager::Load(const std::string& bytes) {
    const std::optional<SaveChecks> checks = Files().ReadChecks();
    auto save = Parse(bytes);
    if (save && checks && checks->VouchForSave(bytes)) return Accept(std::move(save), bytes, checks->lastGood);

    const auto lastBytes = ReadSaveFile(Files().LastPath());
    auto last = lastBytes ? Parse(*lastBytes) : nullptr;
    if (last && checks && checks->VouchForLast(*lastBytes)) {
        Files().SetLastGood(checks->lastGood);
        return LoadTheSaveBefore(std::move(last), bytes);
    }

    // Checksums that vouch for neither copy are more likely to be damaged than both copies are.
    if (save) return LoadUnchecked(std::move(save), bytes);
    if (last) {
        SetChecksAside();
        return LoadTheSaveBefore(std::move(last), bytes);
    }
    const auto aside = SetSaveAside();
    if (!aside) return;
    LogError("[GameProfileManager.OnEnter] The save is damaged. It is kept as {}, and a new one begins.", *aside);
    Tell(kSaveKeptAsideText, kSaveKeptAsideTip, *aside);
    InitProfile();
}

void GameProfileManager::Accept(std::unique_ptr<GameProfile::Profile> loaded, const std::string& bytes,
                                std::optional<uint32_t> lastGood) {
    profile_ = std::move(loaded);
    Files().Adopt(bytes, lastGood);
    Settle(*profile_);
}

// The damaged save goes aside only as the save before takes its place, so that the folder never holds the save before
// without a save in front of it, which the next start would take for a new game.
void GameProfileManager::LoadTheSaveBefore(std::unique_ptr<GameProfile::Profile> last, const std::string& damaged) {
    profile_ = std::move(last);
    Settle(*profile_);
    Files().KeepTheDamagedSave(damaged);
    if (const auto error = Files().Write(profile_->SerializeAsString())) {
        LogError(
            "[GameProfileManager.OnEnter] The save is damaged, and the one before it loads. It stays where it is until "
            "it can be kept aside: {}",
            error.message());
        return Tell(kSaveBeforeLoadsInPlaceText, kSaveBeforeLoadsInPlaceTip, ProfilePath(), error.message());
    }
    const std::string& aside = *Files().DamagedSaveKeptAs();
    LogError("[GameProfileManager.OnEnter] The save is damaged. It is kept as {}, and the one before it loads.", aside);
    Tell(kSaveBeforeLoadsText, kSaveBeforeLoadsTip, aside);
}

// The save loads as it is, and from now on the checksums are its own.
void GameProfileManager::LoadUnchecked(std::unique_ptr<GameProfile::Profile> save, const std::string& bytes) {
    if (const auto aside = SetChecksAside()) {
        Tell(kChecksSetAsideText, kChecksSetAsideTip, *aside);
    } else {
        LogWarning("[GameProfileManager.OnEnter] {} has no checksums beside it, and loads as it is.", ProfilePath());
        Tell(kNoChecksText, kNoChecksTip, ProfilePath());
    }
    Accept(std::move(save), bytes, std::nullopt);
    Files().VouchForTheSaveAsItIs(bytes);
}

std::optional<std::string> GameProfileManager::SetSaveAside() {
    std::error_code error;
    if (auto aside = Files().SetSaveAside(error)) return aside;
    LogError("[GameProfileManager.OnEnter] {} is damaged and cannot be moved: {}. Progress will not be kept.",
             ProfilePath(), error.message());
    PlayUnsaved(kSaveStuckText, kSaveStuckTip, error.message());
    return std::nullopt;
}

// Nothing when there are none. Checksums that cannot be moved stay where they are.
std::optional<std::string> GameProfileManager::SetChecksAside() {
    std::error_code error;
    const auto aside = Files().SetChecksAside(error);
    if (!aside) return std::nullopt;
    if (*aside == Files().ChecksPath()) {
        LogWarning(
            "[GameProfileManager.OnEnter] The checksums vouch for neither the save nor the one before it, "
            "and cannot be moved aside: {}",
            error.message());
    } else {
        LogWarning(
            "[GameProfileManager.OnEnter] The checksums vouch for neither the save nor the one before it. They are "
            "kept as {}",
            *aside);
    }
    return aside;
}

SaveFiles& GameProfileManager::Files() {
    if (!files_) files_.emplace(ProfilePath());
    return *files_;
}

// A save that failed may go through now, and what it held is lost otherwise.
void GameProfileManager::OnExit() {
    if (!saveFailing_ || !profile_ || !keepsProgress_) return;
    const auto error = Files().Write(profile_->SerializeAsString());
    if (!error) return LogInfo("[GameProfileManager.OnExit] {} is written at last", ProfilePath());
    LogError("[GameProfileManager.OnExit] Still cannot write {}: {}. What was not saved is lost.", ProfilePath(),
             error.message());
    if (Engine::Current()) Engine::Current()->TellPlayer(TextOf(kLostAtCloseText, ProfilePath(), error.message()));
}

// Whatever is in the way of the save stays as it is, to be looked at and put right.
void GameProfileManager::PlayUnsaved(int boxText, int tipText, const std::string& why) {
    keepsProgress_ = false;
    Tell(boxText, tipText, ProfilePath(), why);
    InitProfile();
}

void GameProfileManager::InitProfile() {
    profile_ = std::make_unique<GameProfile::Profile>();
    profile_->mutable_levelinfo();
    for (const int itemID : {ItemID_Gold, ItemID_Diamond, ItemID_Energy}) AddItem(*profile_->mutable_baginfo(), itemID);
    profile_->mutable_rolesinfo();
    GetDailyQuest();
    profile_->mutable_achievement();
    AutoInitRoles();
    Save();
}

void GameProfileManager::AutoInitRoles() {
    for (const ExcelRoleInitList& role : ExcelRoleInitList::Rows()) {
        if (role.unlockType == kOwnedFromTheStart && !GetRoleInfo(role.spawnID)) AddRole(role.spawnID, 1);
    }
}

void GameProfileManager::Save() {
    if (!profile_ || !keepsProgress_) return;
    const auto error = Files().Write(profile_->SerializeAsString());
    if (!error) {
        if (std::exchange(saveFailing_, false)) LogInfo("[GameProfileManager.Save] {} is written again", ProfilePath());
        return;
    }
    // Another copy of the game may be saving into the folder that now has its name.
    if (IsTheFolderReplaced(error)) {
        keepsProgress_ = false;
        const std::string folder = std::filesystem::path(ProfilePath()).parent_path().generic_string();
        LogError("[GameProfileManager.Save] {} was moved away or replaced, and nothing more is saved into it.", folder);
        return Tell(kFolderReplacedText, kFolderReplacedTip, folder);
    }
    if (std::exchange(saveFailing_, true)) {
        return LogInfo("[GameProfileManager.Save] Still cannot write {}: {}", ProfilePath(), error.message());
    }
    LogError("[GameProfileManager.Save] Cannot write {}: {}", ProfilePath(), error.message());
    Tell(kSaveUnwritableText, kSaveFailedTip, ProfilePath(), error.message());
}

int GameProfileManager::GetItemCount(int itemID) const {
    auto* bag = BagOf(Profile());
    const PropItemInfo* item = bag ? FindRecord(*bag->mutable_items(), &PropItemInfo::itemid, itemID) : nullptr;
    return item ? static_cast<int>(item->itemcount()) : 0;
}

void GameProfileManager::SetItemCount(int itemID, int amount) {
    auto* bag = BagOf(Profile());
    if (!bag) return;
    PropItemInfo* item = FindRecord(*bag->mutable_items(), &PropItemInfo::itemid, itemID);
    if (item ? std::cmp_equal(item->itemcount(), amount) : amount < 0) return;
    if (!item) item = &AddItem(*bag, itemID);

    const EventItemCountChanged change{itemID, static_cast<int>(item->itemcount()), amount};
    item->set_itemcount(static_cast<uint32_t>(amount));
    EventManager::Dispatch(EventIDs::EventItemCountChanged, change, true);
}

void GameProfileManager::AddItemCount(int itemID, int delta) {
    SetItemCount(itemID, ClampedSum(GetItemCount(itemID), delta));
}

RoleInfo* GameProfileManager::AddRole(int id, int level) {
    auto* roles = RolesOf(Profile());
    if (!roles) return nullptr;
    if (GetRoleInfo(id)) {
        LogError("[GameProfileManager.AddRole] Role ID {} already exists.", id);
        return nullptr;
    }
    RoleInfo* role = roles->add_infos();
    role->set_id(id);
    role->set_level(level);
    AlertCallbackRegister::InitializeRole(*role);
    return role;
}

std::vector<RoleInfo*> GameProfileManager::GetRoleInfos() const {
    auto* roles = RolesOf(Profile());
    if (!roles) return {};
    std::vector<RoleInfo*> owned;
    for (RoleInfo& role : *roles->mutable_infos()) owned.push_back(&role);
    return owned;
}

RoleInfo* GameProfileManager::GetRoleInfo(int spawnID) const {
    auto* roles = RolesOf(Profile());
    return roles ? FindRecord(*roles->mutable_infos(), &RoleInfo::id, spawnID) : nullptr;
}

std::vector<int> GameProfileManager::GetOwnedSpawnIDs() const {
    std::vector<int> ids;
    for (const RoleInfo* role : GetRoleInfos()) ids.push_back(static_cast<int>(role->id()));
    return ids;
}

std::vector<int> GameProfileManager::GetUnlockedMythSpawnIDs() const {
    std::vector<int> ids = GetOwnedSpawnIDs();
    std::erase_if(ids, [](int id) { return !ExcelLevelSpawnSummon::Find(id); });
    return ids;
}

GameProfileManager::Ids GameProfileManager::GetCollectedSpawnIDs() const {
    const auto* roles = RolesOf(Profile());
    return roles ? SpanOf(roles->collectids()) : Ids();
}

bool GameProfileManager::IsCollected(int id) const { return Contains(GetCollectedSpawnIDs(), id); }

void GameProfileManager::AddCollectSpawnID(int id) {
    auto* roles = RolesOf(Profile());
    if (roles && !IsCollected(id)) roles->add_collectids(id);
}

void GameProfileManager::RemoveCollectSpawnID(int id) {
    if (!IsCollected(id)) return;
    IdList& ids = *RolesOf(Profile())->mutable_collectids();
    ids.erase(std::find(ids.begin(), ids.end(), static_cast<uint32_t>(id)));
}

GameProfileManager::Ids GameProfileManager::GetCompletedLevelIDs() const {
    const auto* levels = LevelsOf(Profile());
    return levels ? SpanOf(levels->completedlevelids()) : Ids();
}

bool GameProfileManager::IsLevelCompleted(int id) const { return Contains(GetCompletedLevelIDs(), id); }

void GameProfileManager::AddCompletedLevelID(int id) {
    auto* levels = LevelsOf(Profile());
    if (levels && !IsLevelCompleted(id)) levels->add_completedlevelids(id);
}

LevelAwardInfo* GameProfileManager::GetLevelAwardInfo(int levelID) const {
    auto* levels = LevelsOf(Profile());
    return levels ? FindRecord(*levels->mutable_awardinfos(), &LevelAwardInfo::levelid, levelID) : nullptr;
}

LevelAwardInfo* GameProfileManager::AddLevelAwardInfo(const LevelAwardInfo& info) {
    auto* levels = LevelsOf(Profile());
    return levels ? &(*levels->add_awardinfos() = info) : nullptr;
}

void GameProfileManager::RemoveLevelAwardInfo(const LevelAwardInfo& info) {
    auto* levels = LevelsOf(Profile());
    if (!levels) return;
    auto& records = *levels->mutable_awardinfos();
    const std::string wanted = info.SerializeAsString();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const LevelAwardInfo& record) { return record.SerializeAsString() == wanted; });
    if (found != records.end()) records.erase(found);
}

GameProfileManager::Ids GameProfileManager::GetOpeningAwardIndices(int levelID) const {
    const LevelAwardInfo* record = GetLevelAwardInfo(levelID);
    return record ? SpanOf(record->openingindices()) : Ids();
}

GameProfileManager::Ids GameProfileManager::GetOpenedAwardIndices(int levelID) const {
    const LevelAwardInfo* record = GetLevelAwardInfo(levelID);
    return record ? SpanOf(record->openedinices()) : Ids();
}

GameProfile::QDailyQuest* GameProfileManager::GetDailyQuest() {
    if (!profile_) return nullptr;
    GameProfile::QDailyQuest& daily = *profile_->mutable_dailyquest();
    const LocalDateTime today = Clock::Current().LocalNow();
    const bool isToday = std::cmp_equal(daily.year(), today.year) && std::cmp_equal(daily.month(), today.month) &&
                         std::cmp_equal(daily.day(), today.day);
    if (!isToday) {
        daily.Clear();
        daily.set_year(today.year);
        daily.set_month(today.month);
        daily.set_day(today.day);
    }
    return &daily;
}

// Into the record as it stands, of whatever day: only the quest tab turns the day over.
void GameProfileManager::AddDailyQuestCount(int questID, int count) {
    if (profile_) (*profile_->mutable_dailyquest()->mutable_questid2value())[questID] += static_cast<uint32_t>(count);
}

GameProfile::QAchievement* GameProfileManager::GetAchievement() const {
    return profile_ && profile_->has_achievement() ? profile_->mutable_achievement() : nullptr;
}

}  // namespace rr
