/*
 * Plays a level by looking at the game's state and answering with a tap, over and over. Autoplay
 * lets some frames pass, then builds a new Move, which takes a snapshot of the train and lets the
 * screen in front decide what to do. Tasks that need several taps, such as selecting a unit and
 * then selling it, are spread over several looks: nothing is remembered between them, so each step
 * is worked out again from what the game shows. A tap that fails is therefore simply tried again
 * later.
 */
#include "drive/autoplay.h"

#include <algorithm>

#include "app/constants/global_constant.h"
#include "characters/character_life.h"
#include "drive/driver.h"
#include "drive/screens.h"
#include "drive/state.h"
#include "engine/core/time.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/unit_rows.h"
#include "ui/level/myth_screen.h"
#include "ui/level/play/play_screen.h"
#include "ui/level/play/train_panel.h"
#include "ui/level/play/unit_offer.h"
#include "ui/level/shop/shop_screen.h"

namespace rr {
namespace {

constexpr int kFramesBetweenMoves = 10;
constexpr int kUnitsInAMerge = 3;

bool IsOver() {
    // Leaving the level also counts, so the loop ends even if neither of the two views is up.
    return CurrentPhase() != GamePhase::Level || UISystem::uiKit->IsAlive("UIPlayResultView") ||
           UISystem::uiKit->IsAlive("UIPlayContinueView");
}

// The index of the first item that scores highest.
template <class Items, class Score>
size_t Best(const Items& items, Score score) {
    // Among equal scores the first wins. Without items this gives 0, so a caller that indexes with
    // the result must check for an empty list itself.
    return std::ranges::max_element(items, {}, score) - items.begin();
}

// One look at the game, and the one tap that follows from it.
class Move {
public:
    // The riders are read once, and all counts below refer to that moment. After a tap they may be
    // out of date, which is why a Move is used for one Make only. Without riders to read, the
    // train counts as empty.
    explicit Move(Driver& driver)
        : driver_(driver), train_(RunningLevel::Riders().value_or(std::vector<TrainRider>())) {}

    // The screen in front comes first.
    void Make() {
        if (UISystem::uiKit->IsAlive("UISlotMachineView")) return RollSlotMachine();
        if (auto* shop = OpenScreen<UILevelShopViewModel>("UILevelShopView")) return Shop(*shop);
        if (auto* myths = OpenScreen<UIMythViewModel>("UIMythView")) return Summon(*myths);
        auto* play = OpenScreen<UIPlayViewModel>("UIPlayView");
        if (!play) return;
        // An open offer is answered even while the train is still moving, as this stands before
        // the check for a settled train.
        if (play->showChaOption.Value()) return PickOffer(*play);
        if (!IsTrainSettled()) return;

        // The order is the priority: a myth goes before all else, then an open panel is worked
        // through, then it is opened if there is something to merge or empty, and only then is a
        // unit bought.
        if (SummonableMyth()) {
            Tap("UIPlayView/btnMyth");
        } else if (play->showTrainPanel.Value()) {
            TidyTrain(*play);
        } else if (MergeableUnit() || CarriageToEmpty(*play)) {
            Tap("UIPlayView/btnOpenTrainPanel");
        } else if (!IsTrainFull() && CanAfford(*play)) {
            Tap("UIPlayView/btnBuyCharacter");
        }
    }

private:
    bool Tap(const std::string& widget) { return TryTap(driver_, widget); }

    int Count(int spawnID) const { return static_cast<int>(std::ranges::count(train_, spawnID, &TrainRider::spawnID)); }
    // If the constant is missing the limit is 0, so even an empty train counts as full and nothing
    // is bought.
    bool IsTrainFull() const { return std::ssize(train_) >= GlobalConstant::GetInt("MaxCarriageCount").value_or(0); }

    // No unit is on its way, and none is sliding into a merge.
    bool IsTrainSettled() const {
        std::vector<Entity> carriages;
        for (const TrainRider& rider : train_) carriages.push_back(rider.trainNode);
        // A carriage count that differs from the number of riders means that a unit is still
        // arriving or leaving, and counts taken now would mislead the choices in Make.
        return RunningLevel::CarriageCount() == std::ssize(train_) && RunningLevel::MergerFor(carriages);
    }

    static bool CanAfford(const UIPlayViewModel& play) {
        return RunningLevel::Singleton<LevelGameResource>()->gold >= play.NextRequiredGold();
    }

    static bool HasMergeResult(const ExcelLevelSpawnLv& unit) {
        const auto results = ExcelIndexReorganize::Instance().qualityToLevelSpawnLv.Find(unit.quality + 1);
        // A merge leads to the next quality, so a unit of quality 2 needs a result of quality 3
        // that has a positive weight and a role in the profile. If MaxQuality is missing, the
        // comparison with the empty optional is false and nothing merges.
        return unit.quality < GlobalConstant::GetInt("MaxQuality") && std::ranges::any_of(results, [](auto* result) {
                   return result->matchWeight > 0 && GameProfileManager::Instance()->GetRoleInfo(result->id);
               });
    }

    std::optional<int> MergeableUnit() const {
        for (const TrainRider& rider : train_) {
            const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(rider.spawnID);
            if (unit && Count(unit->id) >= kUnitsInAMerge && HasMergeResult(*unit)) return unit->id;
        }
        return std::nullopt;
    }

    std::optional<int> SummonableMyth() const {
        for (const int myth : GameProfileManager::Instance()->GetUnlockedMythSpawnIDs()) {
            const std::vector<int>& recipe = ExcelLevelSpawnSummon::Find(myth)->compisiteIDs;
            // Counts repeated ingredients: a recipe of 4, 4 and 7 needs two units of 4 and one of
            // 7 on the train.
            const auto isThere = [&](int id) { return Count(id) >= std::ranges::count(recipe, id); };
            if (std::ranges::all_of(recipe, isThere)) return myth;
        }
        return std::nullopt;
    }

    static bool HasFallen(const TrainRider& rider) {
        const auto* status = RunningLevel::Find<CharacterStatus>(rider.passenger);
        // A passenger without a status is not taken for fallen, so its carriage is left alone.
        return status && status->status == CharacterStatusType::Dead;
    }

    // A full train can buy nothing more, and a purse too thin for the next unit buys nothing either. A fallen unit's
    // carriage makes room and brings its refund; failing that, a full train sells a lone unit of the lowest quality.
    std::optional<Entity> CarriageToEmpty(const UIPlayViewModel& play) const {
        if (!IsTrainFull() && CanAfford(play)) return std::nullopt;
        if (const auto fallen = std::ranges::find_if(train_, HasFallen); fallen != train_.end()) {
            return fallen->trainNode;
        }
        // Past this point the train is full and the next unit can be paid for, so one free
        // carriage is all that is missing. In the other cases only a fallen unit would have been
        // removed.
        if (!IsTrainFull() || !CanAfford(play)) return std::nullopt;
        for (const TrainRider& rider : train_) {
            const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(rider.spawnID);
            // Units held twice or more are kept, as they are on their way to a merge.
            if (unit && unit->quality == 1 && Count(unit->id) == 1) return rider.trainNode;
        }
        return std::nullopt;
    }

    void RollSlotMachine() {
        // Only the first button that can be tapped is used. If none can, the machine is left as it
        // is until the next look.
        for (const char* button : {"btnConfirm", "btnSkip", "btnClose"}) {
            if (Tap(fmt::format("UISlotMachineView/{}", button))) return;
        }
    }

    // How many units on the train the goods concern. A new unit counts as one, where there is room for it.
    int Worth(int goodsID) const {
        int worth = 0;
        for (const int id : ExcelLevelGoods::Find(goodsID)->effects) {
            const ExcelEntryList* entry = ExcelEntryList::Find(id);
            if (!entry) continue;
            // Other effects count once for each unit they belong to. With two such units on the
            // train, goods with that effect and a new unit that fits are worth 2 + 1 = 3. On a
            // full train a new unit counts only if its like is already aboard.
            if (entry->keyID != kEntryKeySpawnMinion) {
                worth += Count(entry->belongSpawnID);
            } else if (!IsTrainFull() || Count(entry->belongSpawnID) > 0) {
                ++worth;
            }
        }
        return worth;
    }

    void Shop(UILevelShopViewModel& shop) {
        driver_.RunFrames(kFramesBetweenMoves);  // the goods appear as their icons arrive
        const auto goods = shop.SubViewModels<UILevelShopItemViewModel>(UILevelShopItemViewModel::kTag);
        const size_t best = Best(goods, [&](const auto& item) { return Worth(item->itemID); });
        // The check for an empty list must come first, since Best then gives 0 and there is no
        // goods[0].
        const bool isOfUse = !goods.empty() && Worth(goods[best]->itemID) > 0;
        Tap(isOfUse ? fmt::format("UILevelShopView/goods[{}]", best) : "UILevelShopView/btnBack");
    }

    void Summon(UIMythViewModel& myths) {
        for (const auto& entry : myths.SubViewModels<UIMythLeftInfoViewModel>(UIMythLeftInfoViewModel::kTag)) {
            // When no myth can be summoned the optional is empty and differs from every id, so all
            // entries are skipped and the view is closed.
            if (entry->spawnID != SummonableMyth()) continue;
            const std::string select = fmt::format("UIMythView/myth[{}]/btnSelect", entry->index);
            // Takes two looks: the first selects the myth, and the next finds it selected and
            // summons it.
            if (Tap(entry->isSelected.Value() ? "UIMythView/btnSummon" : select)) return;
        }
        Tap("UIMythView/btnClose");
    }

    void PickOffer(UIPlayViewModel& play) {
        const auto offers = play.SubViewModels<UIPlayChaOptionViewModel>(UIPlayViewModel::TagUIPlayChaOption);
        const size_t best = Best(offers, [&](const auto& offer) {
            // Pairs compare by quality first, then by how far a merge has come. Holding 2 or 5 of
            // a unit scores 2, one short of the next merge, while holding 3 scores 0.
            return std::pair(ExcelLevelSpawnLv::Find(offer->spawnID)->quality, Count(offer->spawnID) % kUnitsInAMerge);
        });
        Tap(IsTrainFull() ? "UIPlayView/btnSkipBuy" : fmt::format("UIPlayView/offer[{}]", best));
    }

    void TidyTrain(UIPlayViewModel& play) {
        const auto panel = play.GetSubViewModelByIndex<UIPlayTrainPanelViewModel>(play.TagUIPlayTrainPanel, 0);
        const auto items = panel->SubViewModels<UIPlayTrainNodeViewModel>(panel->TagUIPlayTrainNode);
        const std::optional<int> toMerge = MergeableUnit();
        // A carriage is emptied only when nothing can merge, since a merge may make room by
        // itself.
        const std::optional<Entity> toEmpty = toMerge ? std::nullopt : CarriageToEmpty(play);
        for (size_t i = 0; i < items.size(); ++i) {
            const TrainRider& rider = items[i]->unit;
            // With neither goal, toEmpty is empty and matches no carriage, so the loop taps
            // nothing and the panel is closed below.
            if (toMerge ? rider.spawnID != toMerge : rider.trainNode != toEmpty) continue;
            // A merge takes one tap, but a sale takes two looks: the carriage is selected first
            // and deleted once it shows as selected.
            const char* button = toMerge ? "btnMergeBtn" : items[i]->isSelected.Value() ? "btnDeleteBtn" : "btnNode";
            if (Tap(fmt::format("UIPlayView/unit[{}]/{}", i, button))) return;
        }
        Tap("UIPlayView/btnOpenTrainPanel");
    }

    Driver& driver_;
    std::vector<TrainRider> train_;
};

}  // namespace

void Autoplay(Driver& driver, int maxFrames) {
    // The limit is checked only between moves, and a move in the shop runs frames of its own, so
    // the end can be passed by a little. A maxFrames of 0 makes no move.
    const int64_t end = Time::FrameCount() + maxFrames;
    while (Time::FrameCount() < end && !driver.RunUntil(IsOver, kFramesBetweenMoves)) Move(driver).Make();
}

}  // namespace rr
