/*
 * Feeds the touches to a carriage drag and to the pinch zoom once the mask has loaded, then counts
 * down the dead, applies the zoom to the main camera and polls the buy key. At most one drag
 * exists at a time. Beginning it pauses the level under this controller's flag, and release, loss
 * of the carriage and exit all end it through EndDrag, which lifts that pause unless the player is
 * buying.
 */
#include "level/control/normal_level_controller.h"

#include "app/constants/global_constant.h"
#include "assets/asset_adapter.h"
#include "engine/canvas/canvas_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object_template.h"
#include "level/control/train_picking.h"
#include "level/level_gui_manager.h"
#include "level/level_manager.h"

namespace rr {
namespace {

// The wheel turns whatever is under the pointer, so over a screen it does not zoom the field.
std::optional<float> PinchDistance(const Input& input) {
    const std::span<const Touch> touches = input.Touches();
    // Only the first two touches are measured, so a third one further down the list has no effect.
    if (touches.size() < 2 || (touches[0].fromWheel && IsPointerUI(input.MousePosition()))) return std::nullopt;
    return glm::distance(touches[0].position, touches[1].position);
}

}  // namespace

NormalLevelController::NormalLevelController(World& world, LevelManager& level)
    : LogicNode("NormalLevelController"), world_(world), level_(level) {}

void NormalLevelController::OnEnter() {
    messages_ = MessageSubscription(*this, {EventIDs::EventMinionDead, EventIDs::EventMinionFastRevive});

    entered_ = std::make_shared<bool>(true);
    // The load may answer after an exit, or even after a new entry. OnExit drops the token and the
    // next OnEnter makes another, so an old callback finds its own expired and returns before it
    // touches a member.
    AssetAdapter::LoadAsync<ObjectTemplate>(kTrainMaskPath, [this, entered = std::weak_ptr(entered_)](auto mask) {
        if (entered.expired() || !mask) return;
        trainMask_ = mask->Instantiate();
        trainMask_->SetActive(false);
    });
}

void NormalLevelController::OnExit() {
    // Ending the drag here keeps its pause from outlasting the controller. It comes before the
    // mask is destroyed, because EndDrag hides the mask.
    if (dragMinionInfo_) EndDrag();
    deadMinions_.Clear(world_);
    if (trainMask_) trainMask_->Destroy();
    trainMask_.Reset();
    entered_.reset();
    messages_.Reset();
}

void NormalLevelController::OnUpdate() {
    if (trainMask_) UpdateDragMinion();
    if (!LevelGlobalData::Instance().levelPause) deadMinions_.UpdateMinionDead(world_, Time::Delta());
    UpdateCameraScroll();
    OnShortcutKeys();
}

void NormalLevelController::OnDispatchMsg(const EventMessage& msg) {
    if (msg.msgID == EventIDs::EventMinionDead) {
        deadMinions_.OnMinionDead(world_, msg.GetEventBody<MinionDeadMsg>().entity);
    } else if (deadMinions_.OnMinionFastRevive(msg.GetEventBody<FastReviveMsg>().minionEntity)) {
        // Only a revival that the list confirms gives a charge back, and the cap holds: 2 of 3
        // becomes 3, and 3 of 3 stays 3.
        level_.reviveTimes = std::min(level_.reviveTimes + 1, level_.MaxReviveTimes());
    }
}

void NormalLevelController::UpdateDragMinion() {
    // The carriage can vanish while it is held. Checking before the touches keeps a release in the
    // same frame from dropping a carriage that is gone.
    if (dragMinionInfo_ && !dragMinionInfo_->carriage.HasCarriage()) EndDrag();

    // The touches go before TrackPinch, so HandleTouch judges by the pinch state that the last
    // update left.
    for (const Touch& touch : Input::Current().Touches()) HandleTouch(touch);
    zoom_.TrackPinch(PinchDistance(Input::Current()));

    const Camera* camera = Camera::Main();
    if (dragMinionInfo_ && camera) dragMinionInfo_->carriage.Follow(*camera, dragMinionInfo_->mousePosition);
}

// A finger that is cancelled, or lifted during a pinch, leaves its drag for the next press to finish.
void NormalLevelController::HandleTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began && !dragMinionInfo_ && !zoom_.IsPinching()) TryBeginDrag(touch);
    if (!dragMinionInfo_ || dragMinionInfo_->fingerID != touch.fingerId) return;

    dragMinionInfo_->mousePosition = touch.position;
    if (touch.phase != TouchPhase::Ended || zoom_.IsPinching()) return;
    dragMinionInfo_->carriage.Drop();
    EndDrag();
}

void NormalLevelController::TryBeginDrag(const Touch& touch) {
    // An offer's card has gone by now, since it is picked as the finger comes down.
    const CanvasSystem* canvas = CanvasSystem::Current();
    if (IsPointerUI(touch.position) || (canvas && canvas->HoldsFinger(touch.fingerId))) return;
    const Camera* camera = Camera::Main();
    if (!camera) return LogError("[NormalLevelController.IsPointerMinion] The main camera is missing.");
    const Entity carriage = CarriageUnder(world_, camera->ScreenPointToRay(touch.position));
    if (!carriage) return;

    // Nothing has changed up to here, so the returns above have nothing to undo. From here on
    // EndDrag must follow, or the level stays paused.
    level_.PauseTimeTick(PauseFlag::NormalLevelCtrl);
    dragMinionInfo_.emplace(touch.fingerId, touch.position, CarriageDrag(world_, carriage));
    // The mask needs no null check, since OnUpdate takes this path only once it has loaded.
    trainMask_->SetActive(dragMinionInfo_->carriage.HasMirror());
}

void NormalLevelController::EndDrag() {
    dragMinionInfo_->carriage.Dismiss();
    dragMinionInfo_.reset();
    if (trainMask_) trainMask_->SetActive(false);
    // The play screen's offers hold the level for the same reason, and they may have come up during the drag.
    const LevelGUIManager* screens = LevelGUIManager::Instance();
    if (!screens || !screens->IsBuying()) level_.ResumeTimeTick(PauseFlag::NormalLevelCtrl);
}

void NormalLevelController::UpdateCameraScroll() {
    const std::optional<float> minSize = GlobalConstant::GetFloat("MinCameraSize");
    const std::optional<float> maxSize = GlobalConstant::GetFloat("MaxCameraSize");
    Camera* camera = Camera::Main();
    // If either limit is missing from the constants, the camera keeps its size.
    if (!minSize || !maxSize || !camera) return;
    camera->orthographicSize = zoom_.Step(camera->orthographicSize, *minSize, *maxSize, Time::Delta());
}

void NormalLevelController::OnShortcutKeys() {
    LevelGUIManager* screens = LevelGUIManager::Instance();
    // The key is polled as held, so the button is pressed again on each update while Space stays
    // down.
    if (screens && Input::Current().IsHeld(Key::Space) && !level_.IsPauseTimeTick()) screens->PressBuyButton();
}

}  // namespace rr
