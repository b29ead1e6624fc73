// The one file of the level that may include its screens.
#include "level/level_gui_manager.h"

#include <utility>

#include "ui/framework/ui_system.h"
#include "ui/level/advertisement_screen.h"
#include "ui/level/continue_screen.h"
#include "ui/level/hud_screen.h"
#include "ui/level/play/play_screen.h"
#include "ui/level/result_screen.h"
#include "ui/level/shop/shop_screen.h"
#include "ui/level/shop/slot_machine.h"
#include "ui/widgets/popup_tips.h"

namespace rr {
namespace {

std::unique_ptr<LevelGUIManager> instance;

}  // namespace

void LevelGUIManager::Initialize() {
    // Instance() already returns the object while its view models are still being made. IsBuying
    // copes with a missing play model; ShowUI and PressBuyButton expect theirs to be there.
    instance = std::make_unique<LevelGUIManager>();
    instance->uiPlayViewModel_ = std::make_shared<UIPlayViewModel>();
    instance->uiSlotMachineViewModel_ = std::make_shared<UISlotMachineViewModel>();
    instance->uiSlotMachineViewModel_->OnLevelStart();
    instance->uiNormalHudViewModel_ = std::make_shared<UINormalHudViewModel>();
    PopupTips::OpenPanel();
    // Subscribing comes last, when the listener is otherwise complete. The subscription is a
    // member, so it does not outlive the object it refers to.
    instance->adResponses_ = MessageSubscription(*instance, {EventIDs::EventAdResponse});
}

void LevelGUIManager::Uninitialize() {
    // Must follow Initialize, since the instance is used without a check. The slot machine's model
    // hears of the end while it and the manager still exist.
    instance->uiSlotMachineViewModel_->OnLevelEnd();
    // At shut-down the interface may have gone first.
    if (UISystem::uiKit) UISystem::uiKit->CloseUI<UIPopupTipsView>();
    instance.reset();
}

LevelGUIManager* LevelGUIManager::Instance() { return instance.get(); }

void LevelGUIManager::ShowUI(LevelUIType type) {
    if (type == LevelUIType::CommonUIPlay) {
        // The screens share view models that live as long as the level, so closing and reopening
        // one brings back the same model.
        UISystem::uiKit->ShowUI<UIPlayView>(uiPlayViewModel_);
        UISystem::uiKit->ShowUI<UINormalHudView>(uiNormalHudViewModel_);
    } else if (type == LevelUIType::SlotMachine) {
        UISystem::uiKit->ShowUI<UISlotMachineView>(uiSlotMachineViewModel_);
    }
}

void LevelGUIManager::CloseUI(LevelUIType type) {
    // Closing is allowed after the interface has gone; showing a screen is not, as ShowUI uses
    // uiKit unchecked.
    if (!UISystem::uiKit) return;
    if (type == LevelUIType::CommonUIPlay) {
        UISystem::uiKit->CloseUI<UINormalHudView>();
        UISystem::uiKit->CloseUI<UIPlayView>();
    } else if (type == LevelUIType::SlotMachine) {
        UISystem::uiKit->CloseUI<UISlotMachineView>();
    }
}

void LevelGUIManager::PressBuyButton() { uiPlayViewModel_->OnBtnBuyCharacterEvent(); }

bool LevelGUIManager::IsBuying() const { return uiPlayViewModel_ && uiPlayViewModel_->IsBuying(); }

void LevelGUIManager::ShowShop() { UISystem::uiKit->ShowUI<UILevelShopView>(); }

void LevelGUIManager::ShowContinue() { UISystem::uiKit->ShowUI<UIPlayContinueView>(); }

void LevelGUIManager::ShowResult(std::vector<LevelReward> levelRewards) {
    // Every result gets a fresh view model, and no reference to it is kept here.
    const auto result = std::make_shared<UIPlayResultViewModel>();
    result->levelRewards = std::move(levelRewards);
    UISystem::uiKit->ShowUI<UIPlayResultView>(result);
}

void LevelGUIManager::RequestAdvertisement(std::function<void(bool)> callback) {
    // Outside a level the callback is dropped without being called, so the caller must not count
    // on an answer.
    if (!instance) return;
    UISystem::uiKit->ShowUI<UIAdvertisementView>();
    instance->adCallback_ = std::move(callback);
}

void LevelGUIManager::OnDispatchMsg(const EventMessage& msg) {
    if (msg.msgID != EventIDs::EventAdResponse) return;
    // The stored callback is emptied before it is called, so it can request another advertisement
    // without losing the new callback. A second response to the same request finds nothing to
    // call.
    if (const auto callback = std::exchange(adCallback_, {})) callback(msg.GetEventBody<AdResult>().completed);
}

}  // namespace rr
