// The one door from a level up to its screens. It holds the view models that last for the whole level, opens and
// closes the screens, and hands the outcome of an advertisement to whoever asked for it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/messages/event_manager.h"
#include "engine/core/fields.h"
#include "level/level_messages.h"

namespace rr {

class UINormalHudViewModel;
class UIPlayViewModel;
class UISlotMachineViewModel;

enum class LevelUIType : int32_t {
    CommonUIPlay,  // the play screen and the HUD
    SlotMachine,
};
RR_ENUM(LevelUIType, CommonUIPlay, SlotMachine)

class LevelGUIManager final : public IMessageListener {
public:
    // The level manager makes it when it is entered and drops it when it is left.
    static void Initialize();
    static void Uninitialize();
    static LevelGUIManager* Instance();  // null outside a level
    static bool IsValid() { return Instance() != nullptr; }

    void ShowUI(LevelUIType type);
    void CloseUI(LevelUIType type);
    // The play screen's. Nothing happens while that is not open.
    void PressBuyButton();
    // Whether the play screen's purchase holds the level still.
    bool IsBuying() const;

    static void ShowShop();
    static void ShowContinue();
    static void ShowResult(std::vector<LevelReward> levelRewards);

    // Shows an advertisement and tells `callback` whether it was watched to its end. A later request replaces one that
    // is still waiting. Outside a level nothing happens.
    static void RequestAdvertisement(std::function<void(bool)> callback);

    void OnDispatchMsg(const EventMessage& msg) override;

private:
    std::shared_ptr<UIPlayViewModel> uiPlayViewModel_;
    std::shared_ptr<UINormalHudViewModel> uiNormalHudViewModel_;
    std::shared_ptr<UISlotMachineViewModel> uiSlotMachineViewModel_;
    std::function<void(bool)> adCallback_;
    MessageSubscription adResponses_;
};

}  // namespace rr
