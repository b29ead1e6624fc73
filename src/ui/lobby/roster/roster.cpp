/*
 * Builds the roster's cards from the role table and the profile, and rebuilds them all whenever
 * the sorting, the selection or an unlock changes. UpdateChaList does this: ListedRoles filters,
 * RoleInitSort orders, and each card goes under the owned or the not-owned tag. Buying on a card
 * only raises an item count; the message arrives here, and OnItemCountChanged trades the item for
 * the unit and rebuilds the list.
 */
#include "ui/lobby/roster/roster.h"

#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "progress/progress_messages.h"
#include "ui/framework/view.h"
#include "ui/lobby/lobby_bars.h"
#include "ui/lobby/roster/roster_entry.h"

namespace rr {
namespace {

using Entry = UIChaBuildingUnitInfoViewModel;

struct RoleInitInfo {
    const ExcelRoleInitList* excel = nullptr;
    const ExcelLevelSpawnLv* unit = nullptr;
    GameProfile::RoleInfo* roleInfo = nullptr;  // null when it is not owned

    uint32_t Level() const { return roleInfo ? roleInfo->level() : 0; }
};

struct RoleInitSort {
    bool levelAscending = true;
    bool qualityAscending = true;

    bool operator()(const RoleInitInfo& a, const RoleInitInfo& b) const {
        // Equal qualities must not reach this comparison: when descending, (a < b) == false would
        // hold both ways round, which is not a valid ordering for a sort. For qualities 2 and 3
        // when descending, (2 < 3) == false is false, so 3 comes first.
        if (a.unit->quality != b.unit->quality) return (a.unit->quality < b.unit->quality) == qualityAscending;
        // Units that are not owned count as level 0, so among themselves they tie here.
        return levelAscending ? a.Level() < b.Level() : b.Level() < a.Level();
    }
};

std::vector<RoleInitInfo> ListedRoles(bool mythicOnly) {
    std::vector<RoleInitInfo> roles;
    for (const ExcelRoleInitList& role : ExcelRoleInitList::Rows()) {
        if (mythicOnly && RoleType{role.roleType} == RoleType::Normal) continue;
        const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(role.spawnID);
        // The sort reads unit without a check, and a card's Show needs level-up rows, so a role
        // that lacks either is left out.
        if (!unit || Roles::LevelRows(role.spawnID).empty()) continue;
        // Stores the address of the table's row, so the loop has to take role by reference; the
        // address of a copy would dangle after each pass.
        roles.push_back({&role, unit, GameProfileManager::Instance()->GetRoleInfo(role.spawnID)});
    }
    return roles;
}

}  // namespace

void UIChaBuildingViewModel::OnEnterGUI() {
    messages_ = MessageSubscription(*this, {EventIDs::EventItemCountChanged});
    levelAscending = true;
    qualityAscending = true;
    // Select builds the list, so both sort directions are set before it.
    Select(SelectRoleType::Guardian);
    AddSubViewModel<UILobbyMenusViewModel>(UILobbyMenusViewModel::kTag)->parentType = TypeName<UIChaBuildingView>();
    AddSubViewModel<UILobbyTopViewModel>(UILobbyTopViewModel::kTag);
}

void UIChaBuildingViewModel::OnExitGUI() {
    // Unsubscribes first, so that no item change can rebuild the cards while the screen is being
    // taken down.
    messages_.Reset();
    ClearSubViewModel<UILobbyMenusViewModel>(UILobbyMenusViewModel::kTag);
    ClearSubViewModel<UILobbyTopViewModel>(UILobbyTopViewModel::kTag);
    ClearChaList();
    ownedCount = 0;
    notOwnedCount = 0;
}

void UIChaBuildingViewModel::OnDispatchMsg(const EventMessage& msg) {
    // Only one event is subscribed to, so the body is read without looking at the message's ID. A
    // second subscription would need a branch here.
    OnItemCountChanged(msg.GetEventBody<EventItemCountChanged>());
}

void UIChaBuildingViewModel::OnItemCountChanged(const EventItemCountChanged& change) {
    // Only a rise can unlock. This also ends the handling of a message caused by taking the item
    // away below, which lowers the count.
    if (change.newValue <= change.oldValue) return;
    GameProfileManager& profile = *GameProfileManager::Instance();
    for (const auto& entry : SubViewModels<Entry>(Tag::TagUIChaBuildingUnitInfo_NotOwned)) {
        // Asks the profile instead of the card's roleInfo, which was fixed when the card was
        // filled and does not show a unit added since.
        if (entry->itemID != change.itemID || profile.GetRoleInfo(entry->id)) continue;
        // One unit costs one item, however far the count rose: a rise from 0 to 3 that matches one
        // card leaves 2.
        profile.AddItemCount(change.itemID, -1);
        profile.AddRole(entry->id, 1);
    }
    profile.Save();
    // Has to wait until the loop is over, because it clears the very cards that the loop walks.
    UpdateChaList();
}

void UIChaBuildingViewModel::Flip(BindableProperty<bool>& ascending) {
    ascending = !ascending.Value();
    UpdateChaList();
}

void UIChaBuildingViewModel::Select(SelectRoleType type) {
    selectType = type;
    UpdateChaList();
}

void UIChaBuildingViewModel::ClearChaList() {
    ClearSubViewModel<Entry>(Tag::TagUIChaBuildingUnitInfo_Owned);
    ClearSubViewModel<Entry>(Tag::TagUIChaBuildingUnitInfo_NotOwned);
}

void UIChaBuildingViewModel::UpdateChaList() {
    ClearChaList();
    // Going through -1 makes the final count a change even when it equals the old one, so 3, -1, 3
    // is announced again. The early return below leaves both at -1, which also keeps the separator
    // hidden.
    ownedCount = -1;
    notOwnedCount = -1;
    // A save that cannot hold units must sell none.
    const GameProfile::Profile* profile = GameProfileManager::Instance()->Profile();
    if (!profile || !profile->has_rolesinfo() || !profile->has_levelinfo()) return;

    std::vector<RoleInitInfo> roles = ListedRoles(selectType.Value() == SelectRoleType::Mythic);
    // Stable, so units of equal quality and level keep the table's order and do not swap places
    // between rebuilds.
    std::ranges::stable_sort(roles, RoleInitSort{levelAscending.Value(), qualityAscending.Value()});
    for (const auto& [excel, unit, roleInfo] : roles) {
        const auto tag = roleInfo ? Tag::TagUIChaBuildingUnitInfo_Owned : Tag::TagUIChaBuildingUnitInfo_NotOwned;
        AddSubViewModel<Entry>(tag)->Show(*excel, *unit, roleInfo);
    }
    ownedCount = GetSubViewModelCount<Entry>(Tag::TagUIChaBuildingUnitInfo_Owned);
    notOwnedCount = GetSubViewModelCount<Entry>(Tag::TagUIChaBuildingUnitInfo_NotOwned);
}

class UIChaBuildingView final : public UIPanelOf<UIChaBuildingViewModel> {
public:
    Required<Button> btnSortByLevel, btnSortByQuality, btnSelectGuardian, btnSelectMythic;
    Required<Image> imgLevelAscending, imgLevelDescending, imgQualityAscending, imgQualityDescending;
    Required<RectTransform> imgSelectedGuardian, imgSelectedMythic, tSeparator;
    RR_FIELDS(btnSortByLevel, btnSortByQuality, btnSelectGuardian, btnSelectMythic, imgLevelAscending,
              imgLevelDescending, imgQualityAscending, imgQualityDescending, imgSelectedGuardian, imgSelectedMythic,
              tSeparator)

private:
    void Bind(ViewModel& vm) override {
        using enum ViewModel::SelectRoleType;
        BindDirection(vm.levelAscending, imgLevelAscending, imgLevelDescending);
        BindDirection(vm.qualityAscending, imgQualityAscending, imgQualityDescending);
        BindState(vm.selectType, {{Guardian, imgSelectedGuardian}, {Mythic, imgSelectedMythic}});
        OnChange(vm.notOwnedCount, [this](int count) { tSeparator->SetActive(count > 0); });
        BindClick(btnSortByLevel, &ViewModel::OnBtnSortByLevelEvent);
        BindClick(btnSortByQuality, &ViewModel::OnBtnSortByQualityEvent);
        BindClick(btnSelectGuardian, &ViewModel::OnBtnSelectGuardianEvent);
        BindClick(btnSelectMythic, &ViewModel::OnBtnSelectMythicEvent);
    }

    // One flag drives two arrows: the first belongs to true, the second to false.
    void BindDirection(BindableProperty<bool>& ascending, const Handle<Image>& up, const Handle<Image>& down) {
        BindState(ascending, {{true, up->Transform()}, {false, down->Transform()}});
    }
};
RR_REGISTER_VIEW(UIChaBuildingView, "UIChaBuilding/UIChaBuilding");

}  // namespace rr
