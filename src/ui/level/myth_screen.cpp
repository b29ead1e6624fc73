/*
 * Lists the unlocked myth units, shows the recipe and skills of the selected one, and summons it
 * from carriages of the train. InitLeftInfos sorts the units and fills the entries; SetSelectID
 * copies the chosen entry to the detail side and rebuilds the components and skill icons. Both
 * read the riders afresh, as does summoning, which hands the matching carriages to a merger.
 * Entries and skill icons pass their clicks back to the screen through Parent.
 */
#include "ui/level/myth_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/math/integer.h"
#include "level/train/train_match_system.h"
#include "progress/game_profile_manager.h"
#include "tables/localization_manager.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/framework/ui_system.h"
#include "ui/level/level_texts.h"
#include "ui/level/running_level.h"
#include "ui/widgets/skill_bubble.h"

namespace rr {
namespace {

using Entry = UIMythLeftInfoViewModel;
using Component = UIMythCompositeItemViewModel;
using SkillIcon = UIMythSkillIconViewModel;

// Sort record for one unit, so that the order is settled before any entry, and with it a sub
// panel, is created.
struct LeftInfo {
    bool isCollected = false;
    float progress = 0;  // in [0, 1]
    int spawnID = 0;
};

// Collected units first, then the further assembled, then the larger spawn id. Progress that differs by no more than
// the smallest float counts as equal.
bool ListedBefore(const LeftInfo& a, const LeftInfo& b) {
    if (a.isCollected != b.isCollected) return a.isCollected;
    if (std::abs(a.progress - b.progress) > std::numeric_limits<float>::denorm_min()) return a.progress > b.progress;
    // Spawn ids decide ties, so that units with equal progress keep a fixed order between
    // openings.
    return a.spawnID > b.spawnID;
}

bool Rides(const std::vector<TrainRider>& train, int spawnID) {
    return std::ranges::count(train, spawnID, &TrainRider::spawnID) > 0;
}

// One unit on the train counts for a component however often that is listed.
float Progress(const ExcelLevelSpawnSummon& recipe, const std::vector<TrainRider>& train) {
    int total = 0, owned = 0;
    for (const int id : recipe.compisiteIDs) {
        const ExcelLevelSpawnLv* component = ExcelLevelSpawnLv::Find(id);
        // A component without a row is left out of both sums, so it neither helps nor hinders.
        if (!component) continue;
        total += component->progressWeight;
        if (Rides(train, id)) owned += component->progressWeight;
    }
    // Weights 30, 30 and 40 with the first two on the train give 60 / 100 = 0.6. A recipe without
    // any weight counts as 0 instead of dividing by zero.
    return total != 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0;
}

// In the train's order, one for each time a component is listed.
std::vector<Entity> CarriagesFor(std::vector<int> needed, const std::vector<TrainRider>& train) {
    // The parameter is a copy, because each match is struck off it: needing 5, 5, 7 with riders 7,
    // 5, 9, 5, 5 yields the carriages of 7, 5 and 5, and the last 5 finds nothing left to match.
    std::vector<Entity> carriages;
    for (const TrainRider& rider : train) {
        const auto component = std::ranges::find(needed, rider.spawnID);
        if (component == needed.end()) continue;
        needed.erase(component);
        carriages.push_back(rider.trainNode);
    }
    return carriages;
}

}  // namespace

void UIMythViewModel::InitLeftInfos() {
    const GameProfileManager* profile = GameProfileManager::Instance();
    if (!profile) return;
    const auto train = RunningLevel::Riders();
    if (!train) return LogError("[UIMythViewModel.InitLeftInfos] train node spawn IDs are not created");

    std::vector<LeftInfo> infos;
    for (const int id : profile->GetUnlockedMythSpawnIDs()) {
        infos.push_back({profile->IsCollected(id), Progress(*ExcelLevelSpawnSummon::Find(id), *train), id});
    }
    // Sorted before the entries are made, because an entry's index is its place in this order and
    // SelectedEntry looks it up by that place.
    std::ranges::sort(infos, ListedBefore);
    ownsAny = !infos.empty();

    for (int index = 0; index < std::ssize(infos); ++index) {
        const auto entry = AddSubViewModel<Entry>(Entry::kTag);
        entry->index = index;
        entry->spawnID = infos[index].spawnID;
        entry->isCollected = infos[index].isCollected;
        entry->isSelected = index == selectedIndex_;
        // Progress runs from 0 to 1 and is shown as a whole per cent: 0.6 becomes 60.
        entry->progressText = FormatText(LevelText::MythProgress, RoundToInt(infos[index].progress * 100));

        const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(entry->spawnID);
        if (!unit) continue;
        LoadPortrait(*entry, *unit);
        // SetSelectID copies the entry's progress text and collected mark, so it may run only
        // after both are set above.
        if (index == 0) SetSelectID(0);
    }
}

void UIMythViewModel::LoadPortrait(Entry& entry, const ExcelLevelSpawnLv& unit) {
    // Holds the entry by reference, so it must be wrapped in that same entry's Weak: a sprite that
    // arrives after the entry has gone is then dropped.
    const auto show = [&entry](std::shared_ptr<Sprite> sprite) { entry.portrait = sprite; };
    UISystem::LoadSpriteFunc(Pictures::Icon(unit.icon), entry.Weak(show));
}

void UIMythViewModel::OnExitGUI() {
    characterName = "";
    progressText = "";
    portrait = nullptr;
    isCollected = false;
    showSummonBtn = false;
    ownsAny = false;
    // InitLeftInfos only appends, so entries left here would be listed twice if it ran again on
    // this view model.
    ClearSubViewModel<Entry>(Entry::kTag);
    ClearDetails();
}

// Empties what belongs to the selected unit and leaves the entries on the left alone.
void UIMythViewModel::ClearDetails() {
    ClearSubViewModel<Component>(Component::kTag);
    ClearSubViewModel<SkillIcon>(SkillIcon::kTag);
}

// Null when selectedIndex_ is outside the list, for instance while there are no entries.
std::shared_ptr<Entry> UIMythViewModel::SelectedEntry() {
    return GetSubViewModelByIndex<Entry>(Entry::kTag, selectedIndex_);
}

void UIMythViewModel::SetSelectID(int index) {
    selectedIndex_ = index;
    // Closes an open bubble while the old icons still exist; ClearDetails removes them further
    // down.
    SetSelectSkill(nullptr);
    for (const auto& entry : SubViewModels<Entry>(Entry::kTag)) entry->isSelected = entry->index == index;
    const auto entry = SelectedEntry();
    if (!entry) return;

    const int id = entry->spawnID;
    const ExcelLevelSpawn* spawn = ExcelLevelSpawn::Find(id);
    if (!spawn) return LogError("[UIMythViewModel.SetSelectID] Can't find level spawn for id {}", id);
    // A missing name row leaves the name as it was.
    characterName = LocalizationManager::TryGetTextInUI(spawn->nameID).value_or(characterName.Value());
    isCollected = entry->isCollected.Value();
    progressText = entry->progressText.Value();
    portrait = entry->portrait.Value();

    const ExcelLevelSpawnSummon* recipe = ExcelLevelSpawnSummon::Find(id);
    if (!recipe) return LogError("[UIMythViewModel.SetSelectID] Can't find level spawn summon for id {}", id);
    const auto train = RunningLevel::Riders();
    if (!train) return LogError("[UIMythViewModel.SetSelectID] train node spawn IDs are not created");

    // Comes after the lookups that can return early and before the first addition, since
    // ShowRecipe and the loop below only append.
    ClearDetails();
    ShowRecipe(recipe->compisiteIDs, *train);
    for (const int skillID : spawn->skillIDs) {
        const ExcelSkill* skill = ExcelSkill::Find(skillID);
        if (!skill) continue;
        const auto icon = AddSubViewModel<SkillIcon>(SkillIcon::kTag);
        icon->skillID = skillID;
        Pictures::Load(*icon, icon->skillIcon, Pictures::Icon(skill->icon));
    }
}

// Adds one component per recipe id and shows the summon button when none of them is missing from
// the train. Only presence is tested here; the carriages themselves are gathered and counted on
// summoning.
void UIMythViewModel::ShowRecipe(const std::vector<int>& compisiteIDs, const std::vector<TrainRider>& train) {
    bool complete = true;
    for (const int id : compisiteIDs) {
        const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(id);
        if (!unit) {
            LogError("[UIMythViewModel.SetSelectID] Can't find level spawn for compositeID {}", id);
            continue;
        }
        const bool rides = Rides(train, id);
        const auto component = AddSubViewModel<Component>(Component::kTag);
        Pictures::Load(*component, component->portrait, Pictures::Icon(unit->icon));
        Pictures::Load(*component, component->qualityTex, Pictures::ChassisFrame(*unit));
        component->alreadyHave = rides;
        // The opposite of alreadyHave, kept as a value of its own so that each can be bound
        // directly.
        component->notHave = !rides;
        complete = complete && rides;
    }
    showSummonBtn = complete;
}

// Shows the bubble of the given icon and hides the others, so at most one is open. Null matches no
// icon and hides them all.
void UIMythViewModel::SetSelectSkill(const SkillIcon* skillIcon) {
    for (const auto& icon : SubViewModels<SkillIcon>(SkillIcon::kTag)) icon->ShowSkillBubble(icon.get() == skillIcon);
}

void UIMythViewModel::OnBtnCollectEvent() {
    GameProfileManager* profile = GameProfileManager::Instance();
    if (!profile) return;
    const auto entry = SelectedEntry();
    if (!entry) return LogError("[UIMythViewModel.OnBtnCollectEvent] subVM is null. Index: {}", selectedIndex_);

    // Flips the mark on display. The profile is changed and saved first, then the detail side and
    // the entry follow, so that selecting the entry again copies the new state. The list is not
    // sorted again here.
    const bool collects = !isCollected.Value();
    collects ? profile->AddCollectSpawnID(entry->spawnID) : profile->RemoveCollectSpawnID(entry->spawnID);
    profile->Save();
    isCollected = collects;
    entry->isCollected = collects;
}

void UIMythViewModel::OnBtnSummonEvent() {
    const auto entry = SelectedEntry();
    if (!entry) return LogError("[UIMythViewModel.OnBtnSummonEvent] subVM is null. Index: {}", selectedIndex_);
    const ExcelLevelSpawnLv* myth = ExcelLevelSpawnLv::Find(entry->spawnID);
    const ExcelLevelSpawnSummon* recipe = ExcelLevelSpawnSummon::Find(entry->spawnID);
    // Read again instead of relying on what was shown, since the merge needs the carriage entities
    // as they are now.
    const auto train = RunningLevel::Riders();
    if (!myth || !recipe || !train) return;

    using Others = decltype(TrainMatchSystem::MatchTrainNodeGroup::others);
    const std::vector<Entity> carriages = CarriagesFor(recipe->compisiteIDs, *train);
    // One carriage is the target and the rest go into the fixed array of others, hence at least 2
    // and at most its capacity plus one. With a capacity of 3, 4 carriages would pass and 5 would
    // be refused.
    if (carriages.size() < 2 || carriages.size() > Others::kCapacity + 1) {
        return LogError("[UIMythViewModel.OnBtnSummonEvent] Count of train node to merge is too {}: {}",
                        carriages.size() < 2 ? "small" : "large", carriages.size());
    }
    TrainMatchSystem* merger = RunningLevel::MergerFor(carriages);
    // Without a merger for these carriages nothing starts, and the screen stays open.
    if (!merger) return;

    // The first matching carriage in the train's order becomes the target; subspan(1) passes on
    // the others without it. The myth's own id serves as both the matched and the next spawn id.
    merger->StartMatch(*World::Default(), {.spawnID = myth->id,
                                           .groupID = myth->groupID,
                                           .chassisLv = myth->itemLevel,
                                           .nextSpawnID = myth->id,
                                           .targetEntity = carriages.front(),
                                           .others = Others::From(std::span(carriages).subspan(1))});
    OnBtnCloseEvent();
}

void UIMythViewModel::OnBtnCloseEvent() { UISystem::uiKit->CloseUI<UIMythView>(); }

void UIMythLeftInfoViewModel::OnBtnSelectEvent() {
    // The index was given when the entry was created and equals its place in the list. Without a
    // parent of this type the click does nothing.
    if (auto* screen = Parent<UIMythViewModel>()) screen->SetSelectID(index);
}

void UIMythSkillIconViewModel::OnBtnSkillIconEvent() {
    // Goes through the screen instead of opening the bubble directly, so that the other icons
    // close theirs.
    if (auto* screen = Parent<UIMythViewModel>()) screen->SetSelectSkill(this);
}

// SetSelectSkill calls this on each icon in the list, with true for the chosen one only.
void UIMythSkillIconViewModel::ShowSkillBubble(bool show) { UISkillBubbleViewModel::ShowOver(*this, skillID, show); }

}  // namespace rr
