// The one file of the level that may include its screens.
#include "level/level_gui_manager.h"

#include <utility>

namespace rr {
namespace {

std::unique_ptr<LevelGUIManager> instance;

}  // namespace

void LevelGUIManager::Initialize() {
    instance = std::make_unique<LevelGUIManager>();
    instance->adResponses_ = MessageSubscription(*instance, {EventIDs::EventAdResponse});
}

void LevelGUIManager::Uninitialize() { instance.reset(); }

LevelGUIManager* LevelGUIManager::Instance() { return instance.get(); }

void LevelGUIManager::ShowUI(LevelUIType) {}

void LevelGUIManager::CloseUI(LevelUIType) {}

void LevelGUIManager::ShowShop() {}

void LevelGUIManager::ShowContinue() {}

void LevelGUIManager::ShowResult(std::vector<LevelReward>) {}

void LevelGUIManager::RequestAdvertisement(std::function<void(bool)> callback) {
    if (!instance) return;
    instance->adCallback_ = std::move(callback);
}

void LevelGUIManager::OnDispatchMsg(const EventMessage& msg) {
    if (msg.msgID != EventIDs::EventAdResponse) return;
    if (const auto callback = std::exchange(adCallback_, {})) callback(msg.GetEventBody<AdResult>().completed);
}

}  // namespace rr
