/*
 * Turns level messages into items laid over the world and keeps them up to date. Messages about
 * dead units add and remove countdown items, text requests add floating texts, and OnUpdate ages
 * both kinds. The dead items share one fast revive view model, made on entering, through which a
 * click opens the revive screen. Positions reach the widgets through worldPos, which the item
 * views apply to their transforms.
 */
#include "ui/level/hud_screen.h"

#include "app/messages/event_ids.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ecs/transform.h"
#include "engine/render/camera.h"
#include "level/scene/scene_prop_messages.h"
#include "tables/localization_manager.h"
#include "ui/framework/ui_system.h"
#include "ui/framework/view.h"
#include "ui/level/level_texts.h"
#include "ui/level/minion_revive_screen.h"
#include "ui/level/running_level.h"

namespace rr {
namespace {

using DeadItem = UIHudDeadItemViewModel;
using FloatingText = UIHudFloatingTextItemViewModel;

// Marks an item that has no position yet. The view compares against this exact value to hide the
// item, so it must stay a point that no projection onto the canvas yields.
const Vec3 kNotYetPlaced{0, 0, 1000};

const Camera* MainCamera() {
    const Camera* camera = Camera::Main();
    if (!camera) LogWarning("Camera.main not found");
    return camera;
}

// Goes through screen space: the level's camera turns the world point into a screen point, and the
// UI camera turns that into a point in its own space.
Vec3 OnCanvas(const Camera& camera, Vec3 point) {
    return UISystem::uiKit->uiCamera->ScreenToWorldPoint(camera.WorldToScreenPoint(point));
}

}  // namespace

void UINormalHudViewModel::OnEnterGUI() {
    // Made before subscribing, because a dead item that arrives by message is handed this pointer.
    uiMinionFastReviveViewModel_ = std::make_shared<UIMinionFastReviveViewModel>();
    // A fast revive is heard here too but changes nothing: the level's controller brings the unit back.
    messages_ = MessageSubscription(*this, {EventIDs::EventAddDeadInfoToHUD, EventIDs::EventRemoveDeadInfoFromHUD,
                                            EventIDs::EventMinionFastRevive, EventIDs::EventFloatingText});
}

void UINormalHudViewModel::OnExitGUI() {
    messages_.Reset();
    uiMinionFastReviveViewModel_.reset();
}

void UINormalHudViewModel::OnDispatchMsg(const EventMessage& msg) {
    switch (msg.msgID) {
        case EventIDs::EventAddDeadInfoToHUD: return OnAddDeadInfoToHUD(msg.GetEventBody<DeadMinionInfo>());
        case EventIDs::EventRemoveDeadInfoFromHUD:
            return OnRemoveDeadInfoFromHUD(msg.GetEventBody<DeadMinionRevive>().minionEntity);
        case EventIDs::EventFloatingText: return OnRequestFloatingTextInfo(msg.GetEventBody<RequestFloatingTextInfo>());
    }
}

void UINormalHudViewModel::OnAddDeadInfoToHUD(const DeadMinionInfo& deadInfo) {
    const auto item = AddSubViewModel<DeadItem>(DeadItem::kTag);
    // Keeps the item hidden until OnUpdate finds its mirror entity and can place it.
    item->worldPos = kNotYetPlaced;
    item->deadInfo = deadInfo;
    item->uiMinionFastReviveViewModel = uiMinionFastReviveViewModel_;
}

void UINormalHudViewModel::OnRemoveDeadInfoFromHUD(Entity minionEntity) {
    // Stops at the first item for this unit. A unit without an item is ignored.
    for (const auto& item : SubViewModels<DeadItem>(DeadItem::kTag)) {
        if (item->deadInfo.minionEntity == minionEntity) return RemoveSubViewModel(item);
    }
}

void UINormalHudViewModel::OnRequestFloatingTextInfo(const RequestFloatingTextInfo& request) {
    const Camera* camera = MainCamera();
    if (!camera) return;
    const auto item = AddSubViewModel<FloatingText>(FloatingText::kTag);
    // Projected once, from the camera as it stands now; OnUpdate changes only the time of a
    // floating text.
    item->worldPos = OnCanvas(*camera, request.position);
    item->text1Content = LocalizationManager::TryGetTextInUI(request.textID).value_or("");
    item->time = request.duration;
}

void UINormalHudViewModel::OnUpdate() {
    const Camera* camera = World::Default() ? MainCamera() : nullptr;
    // The world is tested first, so that a missing camera is not logged when there is no world
    // either. A pause returns before any time is taken off, which freezes both kinds of item.
    if (!camera || LevelGlobalData::Instance().levelPause) return;

    for (const auto& item : SubViewModels<DeadItem>(DeadItem::kTag)) {
        const auto* mirror = RunningLevel::Find<LocalTransform>(item->deadInfo.mirrorEntity);
        // While the mirror has no transform, the item keeps its last position and its countdown
        // waits.
        if (!mirror) continue;
        // Held at zero, so the clock never shows a negative time if the item outlasts its
        // countdown.
        item->deadInfo.time = std::max(item->deadInfo.time - Time::Delta(), 0.0f);
        item->reviveTime = ClockText(item->deadInfo.time);
        item->worldPos = OnCanvas(*camera, mirror->position);
    }
    for (const auto& item : SubViewModels<FloatingText>(FloatingText::kTag)) {
        item->time -= Time::Delta();
        // Goes in the first frame below zero: with 0.5 s left and frames of 0.2 s it survives at
        // 0.3 and 0.1, and is removed at -0.1.
        if (item->time < 0) RemoveSubViewModel(item);
    }
}

void UIHudDeadItemViewModel::OnBtnReviveEvent() {
    // The view model is shared by all dead items, so the unit must be written on each click,
    // before the screen is shown.
    uiMinionFastReviveViewModel->fastReviveMsg.minionEntity = deadInfo.minionEntity;
    UISystem::uiKit->ShowUI<UIMinionFastReviveView>(uiMinionFastReviveViewModel);
}

// Binds no widgets of its own; what it displays comes from the sub panels of the two item lists.
class UINormalHudView final : public UIPanelOf<UINormalHudViewModel> {};
RR_REGISTER_VIEW(UINormalHudView, "UINormalHud/UINormalHud");

class UIHudDeadItemView final : public UISubPanelOf<UIHudDeadItemViewModel> {
public:
    Required<Button> btnRevive;
    Required<RectTransform> rcTransform;
    Required<Text> txtReviveTime;
    RR_FIELDS(btnRevive, rcTransform, txtReviveTime)

private:
    void Bind(ViewModel& vm) override {
        OnChange(vm.worldPos, [this](Vec3 position) {
            rcTransform->Object().SetWorldPosition(position);
            rcTransform->SetActive(position != kNotYetPlaced);  // the canvas has no far plane to hide it behind
        });
        BindText(vm.reviveTime, txtReviveTime);
        BindClick(btnRevive, &ViewModel::OnBtnReviveEvent);
    }
};
RR_REGISTER_PART(UIHudDeadItemView);

class UIHudFloatingTextItemView final : public UISubPanelOf<UIHudFloatingTextItemViewModel> {
public:
    Required<Text> txtText1;
    Required<RectTransform> tRoot;
    RR_FIELDS(txtText1, tRoot)

private:
    void Bind(ViewModel& vm) override {
        BindText(vm.text1Content, txtText1);
        OnChange(vm.worldPos, [this](Vec3 position) { tRoot->Object().SetWorldPosition(position); });
    }
};
RR_REGISTER_PART(UIHudFloatingTextItemView);

}  // namespace rr
