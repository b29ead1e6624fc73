/*
 * Fills the train panel with the units aboard, shows the selected one's attributes and skills, and
 * carries out merges and sales. RefreshTrainNodes rebuilds the whole list from the riders, and
 * OnUpdate calls it whenever the number of carriages differs from the number of items. Selection
 * runs from an item up to the panel, which then fills the details and picks the first skill. Items
 * keep copies of carriage entities from the last rebuild, so their actions check the train again
 * before changing it.
 */
#include "ui/level/play/train_panel.h"

#include <algorithm>

#include "app/constants/global_constant.h"
#include "characters/attributes/character_atb_tree.h"
#include "engine/core/log.h"
#include "engine/math/integer.h"
#include "level/train/train_match_system.h"
#include "level/train/train_system_extensions.h"
#include "skills/character_skills.h"
#include "tables/localization_manager.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/level/play/play_screen.h"
#include "ui/widgets/pictures.h"

namespace rr {
namespace {

// Units and empty places together: with 4 carriages 23 empty places are added, with 27 or more
// none.
constexpr int kSlotCount = 27;

// A rider paired with its table row; SortedUnits leaves out riders without one, so the row is set
// in its results.
struct TrainNodeInfo {
    const ExcelLevelSpawnLv* row = nullptr;
    TrainRider unit;
};

// From the start of its merge until the unit it becomes is there, a carriage's unit is on its way out: selling it would
// pay for a unit that the merge still takes.
bool UnderAMerge(Entity carriage) {
    const TrainMatchSystem* merger = World::Default() ? World::Default()->Systems().Find<TrainMatchSystem>() : nullptr;
    // The carriage that receives the new unit counts as well as those that give theirs up.
    return merger && std::ranges::any_of(merger->matchTrainNodes, [carriage](const auto& group) {
               return group.targetEntity == carriage || group.others.contains(carriage);
           });
}

// Each with the unit that it carries now, carriages on their way to a merge too.
std::vector<TrainNodeInfo> SortedUnits(const std::vector<TrainRider>& riders) {
    std::vector<TrainNodeInfo> infos;
    for (const TrainRider& rider : riders) {
        // A carriage whose rider has no row is left out. The list is then shorter than the train,
        // and OnUpdate goes on rebuilding it until the numbers agree.
        if (const ExcelLevelSpawnLv* row = ExcelLevelSpawnLv::Find(rider.spawnID)) infos.push_back({row, rider});
    }
    // Higher quality comes first through the negated key, then the lower id. Equal units therefore
    // lie next to one another, which the search for merges in RefreshTrainNodes relies on.
    std::ranges::stable_sort(infos, {}, [](const auto& info) { return std::pair(-info.row->quality, info.row->id); });
    return infos;
}

template <class T>
void ShowAttribute(UIPlayTrainPanelViewModel::Attribute<T>& shown, AtbType type, T base, T present) {
    // The file name contains the enumerator's name, so renaming an AtbType value changes which
    // icon is asked for.
    shown.iconPath = fmt::format("Assets/Bundles/Textures/Icons/AtbIcons/Icon_Atb_{}.Png", EnumName(type));
    shown.baseValue = base;
    // The bonus is shown apart from the base: a base of 100 and a present value of 130 give 30,
    // and a reduction gives a negative number.
    shown.addValue.ChangeValue(present - base);
}

void Refund(int spawnID) {
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(spawnID);
    if (!unit) return;
    // The quality chooses the list and the item level the entry in it: quality 2 reads
    // "Quality02Return".
    const std::string constant = fmt::format("Quality{:02}Return", unit->quality);
    const auto byLevel = GlobalConstant::GetIntArray(constant);
    auto* resources = RunningLevel::Singleton<LevelGameResource>();
    if (!byLevel || !resources) return;

    // Level 1 is the first entry. A level of 0 would wrap the unsigned index below.
    if (unit->itemLevel < 1) return LogError("[UIPlayTrainNodeViewModel.OnBtnDeleteBtnEvent] index is less than zero");
    if (byLevel->empty()) return LogError("[UIPlayTrainNodeViewModel.OnBtnDeleteBtnEvent] {} is empty", constant);
    // Levels beyond the list get its last entry: with three entries, level 5 pays the third.
    resources->gold += (*byLevel)[std::min<size_t>(unit->itemLevel, byLevel->size()) - 1];
}

}  // namespace

// A merge or a sale changes the count, and so does a carriage whose unit is still on its way.
void UIPlayTrainPanelViewModel::OnUpdate() {
    const auto carriages = RunningLevel::CarriageCount();
    if (carriages && *carriages != GetSubViewModelCount<UIPlayTrainNodeViewModel>(TagUIPlayTrainNode)) {
        RefreshTrainNodes();
    }
}

void UIPlayTrainPanelViewModel::OnBtnCloseEvent() {
    // Goes through the screen so that its showTrainPanel flag and the panel itself change
    // together.
    if (auto* screen = Parent<UIPlayViewModel>()) screen->CloseTrainPanel();
}

void UIPlayTrainPanelViewModel::ClearTrainNodes() {
    // The selection is dropped while the items still exist, which also closes the unit details.
    SetSelectTrainNode(nullptr);
    ClearSubViewModel<UIPlayTrainNodeViewModel>(TagUIPlayTrainNode);
    ClearSubViewModel<UIPlayTrainNodeEmptyViewModel>(TagUIPlayTrainNodeEmpty);
}

void UIPlayTrainPanelViewModel::RefreshTrainNodes() {
    ClearTrainNodes();
    const auto riders = RunningLevel::Riders();
    const auto maxQuality = GlobalConstant::GetInt("MaxQuality");
    // The old items are gone by now, so missing data leaves the panel empty rather than outdated.
    if (!riders || !maxQuality) return;

    const std::vector<TrainNodeInfo> infos = SortedUnits(*riders);
    // Marks the end of the last group found, so that no unit is offered in two merges. Of seven
    // equal units, those at 0 and 3 get the button and the one at 6 is left over.
    size_t firstUnmatched = 0;
    for (size_t i = 0; i < infos.size(); ++i) {
        const ExcelLevelSpawnLv* row = infos[i].row;
        const TrainRider& unit = infos[i].unit;
        const auto item = AddSubViewModel<UIPlayTrainNodeViewModel>(TagUIPlayTrainNode);
        item->unit = unit;
        item->portraitPath = Pictures::Icon(row->icon);
        item->qualityPath = Pictures::ChassisFrame(*row);

        const size_t end = i + kUnitsInAMerge;
        // The size is tested before the last member is read. As the list is sorted, an equal row
        // at the far end means that those between are equal too. Units of the highest quality have
        // nothing to become.
        if (i < firstUnmatched || end > infos.size() || row->quality >= *maxQuality || infos[end - 1].row != row) {
            continue;
        }
        item->canMerge = true;
        // The item with the button remembers its two neighbours, so the merge needs no new search.
        item->other1 = infos[i + 1].unit.trainNode;
        item->other2 = infos[i + 2].unit.trainNode;
        firstUnmatched = end;
    }
    for (int slot = *RunningLevel::CarriageCount(); slot < kSlotCount; ++slot) {
        AddSubViewModel<UIPlayTrainNodeEmptyViewModel>(TagUIPlayTrainNodeEmpty);
    }
}

void UIPlayTrainPanelViewModel::SetSelectTrainNode(UIPlayTrainNodeViewModel* trainNodeVM) {
    // All marks are cleared first, which leaves at most one item selected; null leaves none and
    // hides the details.
    for (const auto& item : SubViewModels<UIPlayTrainNodeViewModel>(TagUIPlayTrainNode)) item->isSelected = false;
    showTrainNodeInfo = trainNodeVM != nullptr;
    // The skills are tried only if the unit could be shown, and the item is marked only if both
    // succeeded.
    if (trainNodeVM) trainNodeVM->isSelected = ShowUnit(trainNodeVM->unit) && ShowSkills(trainNodeVM->unit.passenger);
}

bool UIPlayTrainPanelViewModel::ShowUnit(const TrainRider& unit) {
    const ExcelLevelSpawnLv* row = ExcelLevelSpawnLv::Find(unit.spawnID);
    const auto* base = RunningLevel::Find<CharacterBaseAtb>(unit.passenger);
    const auto* tree = RunningLevel::Find<CharacterAtbTree>(unit.passenger);
    // Everything is looked up before the first property is written, so a unit that has gone cannot
    // leave the details half changed.
    if (!row || !ExcelLevelSpawn::Find(unit.spawnID) || !base || !tree) return false;

    portraitPath = Pictures::Icon(row->icon);
    qualityPath = Pictures::ChassisFrame(*row);
    using enum AtbType;
    ShowAttribute(atb1, AttackDamage, base->baseAttack, tree->GetAtb(AttackDamage));
    // Range and cooldown are kept in thousandths, so 1500 is shown as 1.5; the damage above is
    // used as it stands.
    ShowAttribute(atb2, AttackRange, FromThousandths(base->baseAtkRange), FromThousandths(tree->GetAtb(AttackRange)));
    ShowAttribute(atb3, CDTime, FromThousandths(base->baseCDTime), FromThousandths(tree->GetAtb(CDTime)));
    characterName = LocalizationManager::TryGetTextInUI(row->nameID).value_or(characterName.Value());
    return true;
}

bool UIPlayTrainPanelViewModel::ShowSkills(Entity passenger) {
    ClearSubViewModel<UIPlayTrainSkillButtonViewModel>(TagUIPlayTrainSkillButton);
    const auto* loadout = RunningLevel::Find<Buffer<CharacterSkillInfo>>(passenger);
    if (!loadout) return false;

    UIPlayTrainSkillButtonViewModel* first = nullptr;
    for (const CharacterSkillInfo& entry : *loadout) {
        const ExcelSkill* skill = ExcelSkill::Find(entry.skillID);
        if (!skill) continue;
        const auto button = AddSubViewModel<UIPlayTrainSkillButtonViewModel>(TagUIPlayTrainSkillButton);
        button->skillID = skill->id;
        button->skillIconPath = Pictures::Icon(skill->icon);
        // Compares addresses, so this is the loadout's first entry and not the first one with a
        // table row. If that entry has no row, no skill is selected and the texts are emptied.
        if (&entry == &loadout->front()) first = button.get();
    }
    SetSelectSkill(first);
    return true;
}

void UIPlayTrainPanelViewModel::SetSelectSkill(UIPlayTrainSkillButtonViewModel* skillVM) {
    // Marks the given button and clears the others in one pass; null clears them all.
    for (const auto& button : SubViewModels<UIPlayTrainSkillButtonViewModel>(TagUIPlayTrainSkillButton)) {
        button->isSelected = button.get() == skillVM;
    }
    const ExcelSkill* skill = skillVM ? ExcelSkill::Find(skillVM->skillID) : nullptr;
    skillName = skill ? LocalizationManager::TryGetTextInUI(skill->nameID).value_or("") : "";
    skillDesc = skill ? LocalizationManager::TryGetTextInUI(skill->descriptID).value_or("") : "";
}

void UIPlayTrainNodeViewModel::OnBtnNodeEvent() {
    if (auto* panel = Parent<UIPlayTrainPanelViewModel>()) panel->SetSelectTrainNode(this);
}

void UIPlayTrainNodeViewModel::OnBtnMergeBtnEvent() {
    // The train may have changed since the list was built, so the three carriages are put to the
    // merger again; without one nothing starts.
    if (TrainMatchSystem* merger = RunningLevel::MergerFor(std::array{unit.trainNode, other1, other2})) {
        merger->CheckMatch(*World::Default(), unit.spawnID,
                           std::array<TrainNode, kUnitsInAMerge>{{{unit.trainNode}, {other1}, {other2}}});
    }
    // Withdrawn whether or not the merge began, so a second click cannot ask for it again; the
    // next rebuild decides anew.
    canMerge = false;
}

// A carriage that has lost its place in the train still loses its unit and its chassis, and is kept, unpaid for.
void UIPlayTrainNodeViewModel::OnBtnDeleteBtnEvent() {
    World* world = World::Default();
    // Refused before anything is touched, so a unit in a merge stays whole.
    if (!world || UnderAMerge(unit.trainNode)) return;
    // The unit and the chassis are reached through the carriage, so they go before it does.
    TrainMatchSystem::SetPassengerDead(*world, unit.trainNode);
    TrainSystemExtensions::DestroyTrainChassis(*world, unit.trainNode);
    if (!world->Has<TrainNodeIndex>(unit.trainNode) || !TrainSystemExtensions::TryGetTrainNodes(*world)) return;
    TrainMatchSystem::DestroyTrainNode(*world, unit.trainNode);
    // Taking a carriage out leaves a gap in the numbering, which is closed here before the list is
    // built again.
    TrainSystemExtensions::RenumberTrainNodes(*world);
    if (auto* panel = Parent<UIPlayTrainPanelViewModel>()) panel->RefreshTrainNodes();
    Refund(unit.spawnID);
}

void UIPlayTrainSkillButtonViewModel::OnBtnSkillEvent() {
    if (auto* panel = Parent<UIPlayTrainPanelViewModel>()) panel->SetSelectSkill(this);
}

}  // namespace rr
