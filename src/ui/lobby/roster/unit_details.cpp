/*
 * Runs the pop-up about one unit. The roster's card sets id, itemID, roleInfo, curState and
 * unlockLabel before opening it; Refresh then derives everything shown from those, the tables and
 * the profile. Levelling up and unlocking check first, then pay, save and call Refresh again.
 * Levelling up writes to the record directly, while unlocking only raises the unlock item's count,
 * which the roster turns into the unit. Each button also hides the open skill bubble through
 * SetSelectSkill.
 */
#include "ui/lobby/roster/unit_details.h"

#include "app/messages/event_manager.h"
#include "engine/core/log.h"
#include "level/lobby_to_level_utils.h"
#include "progress/Profile.pb.h"
#include "progress/alert_callback_register.h"
#include "progress/alert_circle_system.h"
#include "progress/game_profile_manager.h"
#include "progress/progress_messages.h"
#include "tables/localization_manager.h"
#include "tables/rows/skill_rows.h"
#include "ui/framework/ui_system.h"
#include "ui/lobby/roster/unit_details_items.h"
#include "ui/widgets/pictures.h"

namespace rr {
namespace {

GameProfileManager& Profile() { return *GameProfileManager::Instance(); }

std::string TextOf(int id) { return LocalizationManager::TryGetTextInUI(id).value_or(""); }

int GetMainAtbValue(const ExcelRoleLevelUpList& row, AtbType type) {
    return LobbyToLevelUtils::GetMainAtbValue(row, type, "UIChaBuildingDetailViewModel");
}

}  // namespace

int UIChaBuildingDetailViewModel::OwnedLevel() const { return roleInfo ? static_cast<int>(roleInfo->level()) : 0; }

void UIChaBuildingDetailViewModel::ClearLists() {
    ClearSubViewModel<UIChaBuildingChaLabelViewModel>(Tag::TagUIChaBuildingChaLabel);
    ClearSubViewModel<UIChaBuildingCompositeItemViewModel>(Tag::TagUIChaBuildingCompositeItem);
    ClearSubViewModel<UIChaBuildingSkillIconViewModel>(Tag::TagUIChaBuildingSkillIcon);
    ClearSubViewModel<UIChaBuildingLevelDevViewModel>(Tag::TagUIChaBuildingLevelDev);
}

// The panel still shows the unit before this one, so whatever can be 0, false or empty is announced even when it has
// not changed.
void UIChaBuildingDetailViewModel::Refresh() {
    // The Init methods only append, so without this each refresh would add the labels, composites,
    // icons and entries a second time.
    ClearLists();
    state = curState;

    // A unit that is not owned is presented at level 1, although OwnedLevel gives 0 for it and
    // Mark goes by that 0.
    const int shownLevel = roleInfo ? OwnedLevel() : 1;
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(id);
    const auto [row, next] = Roles::GetExcelRoleLevelUpList(id, shownLevel);
    if (!unit || !row) return;

    chaName.ChangeValue(TextOf(unit->nameID));
    portraitPath = Pictures::Icon(unit->icon);
    qualityPath = Pictures::ChassisFrame(*unit);
    level.ChangeValue(shownLevel);
    // Has to come before InitSkillIcons and InitEntries: Mark asks HasMaterials, which reads the
    // two counts set here.
    ShowLevelUpCost(*row);
    // An owned unit at level 3 of 5 compares rows 3 and 4. At level 5, or when not owned, the same
    // row is passed twice and no gain appears.
    ShowAttributes(*row, roleInfo && next ? *next : *row);
    InitComposites();
    InitSkillIcons();
    InitEntries();
    unlockText.ChangeValue(unlockLabel);
    if (const ExcelRoleInitList* role = ExcelRoleInitList::Find(id)) ShowRole(*role);
}

void UIChaBuildingDetailViewModel::ShowLevelUpCost(const ExcelRoleLevelUpList& row) {
    // A unit that is not owned needs a single item in place of the row's count.
    requireItemCount = roleInfo ? row.itemCount : 1;
    itemCount.ChangeValue(Profile().GetItemCount(row.itemID));
    materialPath.ChangeValue(Roles::MaterialIcon(row));
    levelUpGold.ChangeValue(row.goldReq);
    levelUpGoldColor.ChangeValue(Roles::CostColor(Profile().Gold(), row.goldReq));
    // Comes last because HasMaterials reads both counts above. With 500 gold against 400 but 8
    // items of 10, it is false.
    canLevelUp.ChangeValue(Profile().Gold() >= row.goldReq && HasMaterials());
}

void UIChaBuildingDetailViewModel::ShowAttributes(const ExcelRoleLevelUpList& now, const ExcelRoleLevelUpList& next) {
    attack = GetMainAtbValue(now, AtbType::BaseAttackDamage);
    cdTime = GetMainAtbValue(now, AtbType::BaseCDTime);
    atkRange = GetMainAtbValue(now, AtbType::BaseAttackRange);
    nextAttack = GetMainAtbValue(next, AtbType::BaseAttackDamage);
    nextCDTime = GetMainAtbValue(next, AtbType::BaseCDTime);
    nextAtkRange = GetMainAtbValue(next, AtbType::BaseAttackRange);
}

void UIChaBuildingDetailViewModel::ShowRole(const ExcelRoleInitList& role) {
    InitChaLabels(role);
    unlockDiamond.ChangeValue(role.price);
    unlockDiamondColor.ChangeValue(Roles::CostColor(Profile().Diamond(), role.price));
    canUnlock.ChangeValue(Profile().Diamond() >= role.price);
    isMyth.ChangeValue(RoleType{role.roleType} == RoleType::Mythic);
    isCollected.ChangeValue(Profile().IsCollected(id));
}

void UIChaBuildingDetailViewModel::InitChaLabels(const ExcelRoleInitList& role) {
    for (const int labelID : role.labelIDs) {
        AddSubViewModel<UIChaBuildingChaLabelViewModel>(Tag::TagUIChaBuildingChaLabel)->label = TextOf(labelID);
    }
}

void UIChaBuildingDetailViewModel::InitComposites() {
    const ExcelLevelSpawnSummon* recipe = ExcelLevelSpawnSummon::Find(id);
    // A unit without a summon row is not made from others, so its list stays empty.
    if (!recipe) return;
    int shown = 0;
    for (const int componentID : recipe->compisiteIDs) {
        const ExcelLevelSpawnLv* component = ExcelLevelSpawnLv::Find(componentID);
        if (!component) continue;
        const auto item = AddSubViewModel<UIChaBuildingCompositeItemViewModel>(Tag::TagUIChaBuildingCompositeItem);
        // Counts the components shown, not the position in the recipe. If the first of three is
        // not in the table, the second still gets false and the third true.
        item->isNotFirst = shown++ > 0;
        item->portraitPath = Pictures::Icon(component->icon);
        item->qualityPath = Pictures::ChassisFrame(*component);
    }
}

void UIChaBuildingDetailViewModel::InitSkillIcons() {
    for (const ExcelRoleLevelUpList* row : Roles::LevelRows(id)) {
        // The display skill takes precedence over the additional one, and 0 means none. A row with
        // neither adds no icon.
        const int skillID = row->displaySkillID != 0 ? row->displaySkillID : row->additionSkillID;
        const ExcelSkill* skill = skillID != 0 ? ExcelSkill::Find(skillID) : nullptr;
        if (!skill) continue;
        const auto icon = AddSubViewModel<UIChaBuildingSkillIconViewModel>(Tag::TagUIChaBuildingSkillIcon);
        icon->skillID = skillID;
        icon->skillIconPath = Pictures::Icon(skill->icon);
        Mark(*icon, row->level);
    }
}

void UIChaBuildingDetailViewModel::InitEntries() {
    for (const ExcelRoleLevelUpList* row : Roles::LevelRows(id)) {
        if (row->unlockEntry <= 0) continue;
        const auto entry = AddSubViewModel<UIChaBuildingLevelDevViewModel>(Tag::TagUIChaBuildingLevelDev);
        entry->level = row->level;
        entry->entryDesc = TextOf(row->entryDescID);
        Mark(*entry, row->level);
    }
}

// For a unit at level 3, a milestone at 3 is open, one at 4 is locked but next if the materials
// suffice, and one at 5 is just locked. A unit that is not owned counts as 0, so its next level is
// 1.
void UIChaBuildingDetailViewModel::Mark(LevelMilestone& milestone, int unlockLevel) const {
    milestone.isLocked = OwnedLevel() < unlockLevel;
    milestone.isNextLevel = unlockLevel == OwnedLevel() + 1 && HasMaterials();
}

void UIChaBuildingDetailViewModel::OnBtnLevelUpEvent() {
    SetSelectSkill(nullptr);
    if (!roleInfo) return LogError("[UIChaBuildingDetailViewModel.OnBtnLevelUpEvent] RoleInfo is null, id: {}", id);
    const ExcelRoleLevelUpList* row = Roles::GetExcelRoleLevelUpList(id, OwnedLevel()).row;
    // At the last row's level there is a row but nothing left to buy, so the null check alone
    // would not do. All checks come before the first write, so a refused press costs nothing.
    if (!row || Roles::IsAtMaxLevel(id, OwnedLevel())) return;
    if (Profile().Gold() < row->goldReq || Profile().GetItemCount(row->itemID) < row->itemCount) return;

    // The price is that of the level being left: going from 3 to 4 pays the gold and items of row
    // 3. The row was looked up before set_level for this reason.
    Profile().SetGold(Profile().Gold() - row->goldReq);
    Profile().AddItemCount(row->itemID, -row->itemCount);
    roleInfo->set_level(roleInfo->level() + 1);
    Profile().Save();
    // Refresh copies curState into state, so the change has to be made before it.
    if (Roles::IsAtMaxLevel(id, OwnedLevel())) curState = RoleState::MaxLevel;

    // Paying has updated the badge already, but for the level before.
    AlertCircleSystem::Instance()->Update(AlertPaths::Role(id));
    Refresh();
    // Sent after the save and the refresh, so listeners that run at once find the new level in the
    // record.
    EventManager::Dispatch(EventIDs::EventRoleLevelUp, EventRoleLevelUp{id}, /*immediately=*/true);
}

void UIChaBuildingDetailViewModel::OnBtnUnlockEvent() {
    SetSelectSkill(nullptr);
    if (!Profile().Profile() || Profile().Diamond() < unlockDiamond.Value()) return;
    if (roleInfo) return LogError("[UIChaBuildingDetailViewModel.OnBtnUnlockEvent] RoleInfo is not null, id: {}", id);
    // roleInfo keeps the null it was given even after an unlock here, so only the profile can tell
    // that the unit is owned by now. This stops a second press from paying twice.
    if (Profile().GetRoleInfo(id)) return;  // unlocked since the screen opened
    // The roster unlocks only when the count rises. Setting it to 1 while 1 or more is held would
    // be no rise, and the diamonds would be spent without a unit.
    if (const int held = Profile().GetItemCount(itemID); held != 0) {
        return LogError("[UIChaBuildingDetailViewModel.OnBtnUnlockEvent] Count({}) of Item({}) is not zero, id: {}",
                        held, itemID, id);
    }
    Profile().SetDiamond(Profile().Diamond() - unlockDiamond.Value());
    // This rise from 0 to 1 is what the roster answers by taking the item back and adding the
    // unit. The diamonds are already deducted by then, so the roster's own save includes the
    // payment.
    Profile().SetItemCount(itemID, 1);
    Profile().Save();
    Refresh();
}

void UIChaBuildingDetailViewModel::OnBtnCollectEvent() {
    SetSelectSkill(nullptr);
    isCollected = !isCollected.Value();
    // The property has been flipped already, so true here means that the unit has just been
    // marked.
    if (isCollected.Value()) {
        Profile().AddCollectSpawnID(id);
    } else {
        Profile().RemoveCollectSpawnID(id);
    }
}

void UIChaBuildingDetailViewModel::OnBtnCloseEvent() {
    SetSelectSkill(nullptr);
    UISystem::uiKit->CloseUI<UIChaBuildingDetailView>();
}

void UIChaBuildingDetailViewModel::SetSelectSkill(const std::shared_ptr<UIChaBuildingSkillIconViewModel>& icon) {
    // The reference is weak because Refresh clears the icons; if the previous one is gone, lock
    // gives null and there is nothing to hide. Hiding comes before showing, so choosing the same
    // icon again leaves its bubble open.
    if (const auto previous = showBubbleSkill_.lock()) previous->ShowSkillBubble(false);
    showBubbleSkill_ = icon;
    if (icon) icon->ShowSkillBubble(true);
}

}  // namespace rr
