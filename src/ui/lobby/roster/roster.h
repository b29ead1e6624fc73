// The screen that lists every unit, owned or not. While it is open, it also turns a unit's unlock item into the unit as
// soon as the item's count rises.
#pragma once

#include "app/messages/event_manager.h"
#include "ui/framework/view_model.h"

namespace rr {

class UIChaBuildingView;
struct EventItemCountChanged;

class UIChaBuildingViewModel final : public ViewModelBase, public IMessageListener {
public:
    enum class SelectRoleType {
        Guardian = 1,  // every unit
        Mythic = 2,
    };

    struct Tag {
        static constexpr std::string_view TagUIChaBuildingUnitInfo_Owned = "Owned";
        static constexpr std::string_view TagUIChaBuildingUnitInfo_NotOwned = "NotOwned";
    };

    // Units are sorted by quality first.
    BindableProperty<bool> levelAscending, qualityAscending;
    BindableProperty<SelectRoleType> selectType;
    BindableProperty<int> ownedCount, notOwnedCount;  // -1 while the lists are being built, and without a profile

    void OnEnterGUI() override;
    void OnExitGUI() override;

    // Replaces every card.
    void UpdateChaList();

    void OnBtnSortByLevelEvent() { Flip(levelAscending); }
    void OnBtnSortByQualityEvent() { Flip(qualityAscending); }
    void OnBtnSelectGuardianEvent() { Select(SelectRoleType::Guardian); }
    void OnBtnSelectMythicEvent() { Select(SelectRoleType::Mythic); }

private:
    void OnDispatchMsg(const EventMessage& msg) override;
    void OnItemCountChanged(const EventItemCountChanged& change);

    void Flip(BindableProperty<bool>& ascending);
    void Select(SelectRoleType type);
    void ClearChaList();

    MessageSubscription messages_;
};

}  // namespace rr
