// The play screen's way from the buy button, through the offers, to a unit on a new carriage.
#include "app/constants/global_constant.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/format.h"
#include "engine/ecs/transform.h"
#include "level/level_manager.h"
#include "level/train/train_system_extensions.h"
#include "level/unit_sfx.h"
#include "tables/rows/unit_rows.h"
#include "ui/level/play/play_screen.h"
#include "ui/level/play/unit_offer.h"
#include "ui/level/running_level.h"
#include "ui/widgets/popup_tips.h"

namespace rr {
namespace {

// Tells the player when it is.
bool RefuseFullTrain() {
    const auto count = RunningLevel::CarriageCount();
    const auto limit = GlobalConstant::GetInt("MaxCarriageCount");
    // A missing count or limit is taken as room left. At a limit of 10 the tenth carriage already
    // makes the train full.
    if (!count || !limit || *count < *limit) return false;
    PopupTips::Show("炮台已达上限");
    return true;
}

}  // namespace

void UIPlayViewModel::OnBtnBuyCharacterEvent() {
    if (!entered_ || RefuseFullTrain()) return;
    auto* resources = RunningLevel::Singleton<LevelGameResource>();
    if (!resources || resources->gold < nextRequiredGold_) return;

    const LevelManager& level = *LevelManager::Instance();
    std::array<const ExcelLevelSpawnLv*, RandSpawnLvCount> offers{};
    // All offers are drawn before anything changes, so a failed draw costs no gold and opens no
    // cards.
    for (auto& offer : offers) {
        offer = RandSpawnLv(level.levelStageID, level.LevelTime());
        if (!offer) return;
    }

    // The gold is spent on seeing the cards, not on picking one, and skipping them does not return
    // it.
    resources->gold -= nextRequiredGold_;
    ShowWhetherAffordable();
    showChaOption = true;
    // One snapshot of the train serves all cards. Without a train the list is empty, as if no unit
    // rode on it.
    const auto train = RunningLevel::Riders().value_or(std::vector<TrainRider>());
    for (const auto* offer : offers) AddSubViewModel<UIPlayChaOptionViewModel>(TagUIPlayChaOption)->Show(*offer, train);
    RunningLevel::Pause(PauseFlag::NormalLevelCtrl);
    CloseTrainPanel();
}

void UIPlayViewModel::OnPointDownOption(UIPlayChaOptionViewModel& chaOptionVM) {
    // A card that completes a merge is let through even when the train is full.
    if (!chaOptionVM.isMatch && RefuseFullTrain()) return;
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(chaOptionVM.spawnID);
    if (!unit) return;

    // The price grows with each pick, not with each purchase: buyTime_ is raised before it is
    // used, so the first pick makes the next price InitRequiredGold plus one RequiredGoldGrowth.
    SetNextRequiredGold(InitRequiredGold + RequiredGoldGrowth * ++buyTime_);

    using namespace TrainSystemExtensions;
    World& world = *World::Default();
    const Entity carriage = AddTrainNode(world, ChassisLevel(*unit), unit->speedPct);
    if (!world.Has<LocalTransform>(carriage)) return;

    // This entity is where the request reports back. OnUpdateOptionCha watches it until
    // monsterEntity is filled in.
    callBackEntity_ = world.Create(MonsterCreateCallback{}, UIPlayVMTrainNode{carriage});
    world.SetName(callBackEntity_, "OnPassengerCallback");
    RequestPassenger(world, *unit, carriage, callBackEntity_);

    // Must come before CloseOffers, which clears the cards, this one among them.
    chaOptionVM.spawnID = 0;
    CloseOffers();
}

// Finishes a pick once its unit exists. While monsterEntity is empty the unit is still on its way,
// and the next update looks again. The pause set by the purchase lasts until the unit has arrived,
// not just until the cards close.
void UIPlayViewModel::OnUpdateOptionCha() {
    if (!callBackEntity_) return;
    const auto* callback = RunningLevel::Find<MonsterCreateCallback>(callBackEntity_);
    if (!callback) return ForgetPendingUnit();
    if (!callback->monsterEntity) return;

    RequestUnitSFX(*World::Default(), callback->monsterEntity, kUnitPlacedSfxID);
    ForgetPendingUnit();
    RunningLevel::Resume(PauseFlag::NormalLevelCtrl);
}

void UIPlayViewModel::OnBtnSkipBuyEvent() {
    CloseOffers();
    RunningLevel::Resume(PauseFlag::NormalLevelCtrl);
}

void UIPlayViewModel::CloseOffers() {
    showChaOption = false;
    ClearSubViewModel<UIPlayChaOptionViewModel>(TagUIPlayChaOption);
}

void UIPlayViewModel::ForgetPendingUnit() {
    // The entity is destroyed before the handle is cleared, since the handle is needed to find it.
    if (World* world = World::Default()) world->Destroy(callBackEntity_);
    callBackEntity_ = {};
}

void UIPlayViewModel::SetNextRequiredGold(int price) {
    nextRequiredGold_ = price;
    requiredGold = FormatNumber(price, "N0");
}

// Gold equal to the price is enough and shows white. The resources are read without a null check,
// so call this only while they exist, as the buy handler has made sure.
void UIPlayViewModel::ShowWhetherAffordable() {
    requiredGoldColor = RunningLevel::Singleton<LevelGameResource>()->gold < nextRequiredGold_ ? kRed : kWhite;
}

}  // namespace rr
