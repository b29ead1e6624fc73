/*
 * Runs the slot machine from the treasure message to the payout. A message counts the treasure and
 * opens the panel, unless it is open already; closing it opens the next one while treasures are
 * left. On entry the start cells are picked at random, the end cells are computed from them, and
 * the ring is filled with goods. Confirming starts the clock, OnUpdate turns time into steps of
 * the lights, and the end of the roll or a skip leads to OnRollingOver. The payout goes by the
 * cells computed on entry, not by where the lights happen to stand.
 */
#include "ui/level/shop/slot_machine.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "app/messages/event_ids.h"
#include "app/reactive/reactives.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "level/level_goods_manager.h"
#include "level/level_gui_manager.h"
#include "level/scene/scene_prop_messages.h"
#include "tables/localization_manager.h"
#include "tables/rows/shop_rows.h"
#include "ui/framework/view.h"
#include "ui/level/level_texts.h"
#include "ui/level/running_level.h"
#include "ui/level/shop/level_goods.h"

namespace rr {
namespace {

using Cell = UISlotMachineItemViewModel;
using Space = UISlotMachineSpaceViewModel;
using Reward = UISlotMachineRewardItemViewModel;

constexpr int kRingSize = UISlotMachineViewModel::ItemCount;
constexpr float RollingDuration = 5;  // seconds
constexpr float RollingInterval = 0.05f;
constexpr float DecTime = 3;  // from here on each step takes longer

// The cells fill five columns row by row, with three spaces in the middle. These are the ones that form the ring.
constexpr int kSpaceCount = 3;
// Six cells, three spaces and six cells fill the grid, so the top row is 0 to 4, the middle row
// has 5 at its left end and 6 at its right, and the bottom row is 7 to 11. Going round gives the
// top row, 6, the bottom row backwards, then 5.
constexpr int kCellsClockwise[kRingSize] = {0, 1, 2, 3, 4, 6, 11, 10, 9, 8, 7, 5};

// The lights take their next step as soon as the time has passed one of these.
const std::vector<float>& TimeNodes() {
    static const std::vector<float> timeNodes = [] {
        std::vector<float> nodes;
        float slowSteps = 0;
        // The nodes lie 0.05 s apart until one reaches DecTime. The counter goes up before the
        // next addition, so the gaps after that node are 0.1, 0.15, 0.2 s and so on. The list is
        // built once and stays below RollingDuration.
        for (float time = 0; time < RollingDuration; time += RollingInterval + slowSteps * RollingInterval) {
            nodes.push_back(time);
            if (time >= DecTime) ++slowSteps;
        }
        return nodes;
    }();
    return timeNodes;
}

// The first node is the start, where the lights have not moved yet, so there is one step fewer
// than nodes.
int StepsInARoll() { return static_cast<int>(TimeNodes().size()) - 1; }

// The step that the lights stand on at that time; none at the start of a roll and once past its last node, when they
// stay where they are.
std::optional<int> StepsAt(float time) {
    const std::vector<float>& nodes = TimeNodes();
    for (size_t step = 1; step < nodes.size(); ++step) {
        // Float sums seldom hit a node exactly. A time that is a hair past a node still belongs to
        // that node's step instead of the next; the second term keeps the tolerance above zero for
        // times near 0.
        const float tolerance = std::max(std::max(std::abs(time), std::abs(nodes[step])) * 1e-6f,
                                         8 * std::numeric_limits<float>::denorm_min());
        const bool atNode = std::abs(time - nodes[step]) <= tolerance;
        // Step n covers the time after node n - 1 up to and including node n. With nodes at 0,
        // 0.05 and 0.1, a time of 0.07 is step 2.
        if (atNode || (nodes[step - 1] < time && time <= nodes[step])) return static_cast<int>(step);
    }
    return std::nullopt;
}

// Shuffles all the ring's positions and keeps the first few, so the positions are distinct. A
// count outside 0 to 12 is brought into that range.
std::vector<int> RandomPositions(int count) {
    std::vector<int> positions(kRingSize);
    std::iota(positions.begin(), positions.end(), 0);
    for (int& position : positions) std::swap(position, positions[GlobalRandom().NextInt(kRingSize)]);
    positions.resize(std::clamp(count, 0, kRingSize));
    return positions;
}

bool Contains(const std::vector<int>& positions, int position) { return std::ranges::count(positions, position) > 0; }

// Past the drawn goods the ring holds only repeats, so a winning cell there changes places with an earlier one.
void MoveWinnersOntoDrawnGoods(LevelGoodsManager::Goods& ring, int drawn, const std::vector<int>& winners) {
    // Moves only forward through the ring, so a cell that has been swapped once is not offered to
    // a later winner.
    int spare = 0;
    for (const int winner : winners) {
        if (winner <= drawn) continue;
        while (Contains(winners, spare)) ++spare;
        if (spare > drawn) return;
        std::swap(ring[spare++], ring[winner]);
    }
}

}  // namespace

// The subscription names a single event, which is why OnDispatchMsg can read the body as a
// TreasureRequest without looking at the event's ID.
void UISlotMachineViewModel::OnLevelStart() { treasures_ = MessageSubscription(*this, {EventIDs::EventTreasure}); }

void UISlotMachineViewModel::OnLevelEnd() {
    treasures_.Reset();
    // A reopening that is still scheduled must not fire after the level has ended.
    reopening_.Stop();
}

void UISlotMachineViewModel::OnDispatchMsg(const EventMessage& msg) {
    treasureNum_ = msg.GetEventBody<TreasureRequest>().treasureNum;
    // Counted even while the machine is open. Open then does nothing, and OnBtnCloseEvent works
    // off the count later.
    ++openCount_;
    Open();
}

void UISlotMachineViewModel::Open() {
    // opening_ stays set until the close button is handled, so a second treasure neither pauses
    // the level again nor shows the panel twice.
    if (opening_ || !LevelGUIManager::IsValid()) return;
    opening_ = true;
    RunningLevel::Pause(PauseFlag::Treasure);
    LevelGUIManager::Instance()->ShowUI(LevelUIType::SlotMachine);
}

// The order matters. The shelves are stocked before the number of winners is capped by them; the
// start positions must exist before LightsAfter computes the end from them; and Light and
// InitItems index items_, which AddCells fills.
void UISlotMachineViewModel::OnEnterGUI() {
    LevelGoods::Restock();
    treasureNum_ = std::min<int>(treasureNum_, LevelGoodsManager::Instance()->availableGoods.size());
    ShowButton(confirmActive);
    time_.reset();
    initialItems_ = RandomPositions(treasureNum_);
    predictItem_ = LightsAfter(StepsInARoll());
    AddCells();
    Light(initialItems_);
    InitItems();
}

void UISlotMachineViewModel::OnExitGUI() {
    // AddCells appends, so cells left over here would take the first twelve places at the next
    // opening.
    items_.clear();
    ClearSubViewModel<Cell>(Cell::kTag);
    ClearSubViewModel<Space>(Space::kTag);
    ClearSubViewModel<Reward>(Reward::kTag);
}

void UISlotMachineViewModel::ShowButton(const BindableProperty<bool>& shown) {
    // Tells the flags apart by address, so the argument must be one of these three members.
    // Setting all of them at once is what keeps exactly one button shown.
    for (auto* active : {&confirmActive, &skipActive, &closeActive}) *active = active == &shown;
}

void UISlotMachineViewModel::AddCells() {
    // Models are added in the grid's reading order. Cells and spaces have separate tags, so the
    // lookup below counts cells alone.
    for (int i = 0; i < kRingSize / 2; ++i) AddSubViewModel<Cell>(Cell::kTag);
    for (int i = 0; i < kSpaceCount; ++i) AddSubViewModel<Space>(Space::kTag);
    for (int i = 0; i < kRingSize / 2; ++i) AddSubViewModel<Cell>(Cell::kTag);
    for (const int index : kCellsClockwise) items_.push_back(GetSubViewModelByIndex<Cell>(Cell::kTag, index));
}

void UISlotMachineViewModel::InitItems() {
    const LevelGoodsManager::Goods& pool = LevelGoodsManager::Instance()->availableGoods;
    LevelGoodsManager::Goods ring = LevelGoods::Draw(kRingSize);
    const int drawn = static_cast<int>(ring.size());
    // Without goods the cells stay empty, and OnRollingOver skips them.
    if (drawn == 0) return;

    while (ring.size() < kRingSize) ring.push_back(pool[GlobalRandom().NextInt(static_cast<int>(pool.size()))]);
    // Needs predictItem_ already settled. The goods are arranged to suit the winning cells, never
    // the other way round.
    MoveWinnersOntoDrawnGoods(ring, drawn, predictItem_);
    for (int position = 0; position < kRingSize; ++position) {
        Cell& cell = *items_[position];
        cell.goodsExcel = ring[position];
        Pictures::Load(cell, cell.icon, Pictures::Icon(cell.goodsExcel->icon));
    }
}

std::vector<int> UISlotMachineViewModel::LightsAfter(int steps) const {
    std::vector<int> positions = initialItems_;
    // The ring closes after 12: a light that starts at 10 stands at 3 after 5 steps. All lights
    // move by the same amount, so they never meet. Counting from the start positions instead of
    // the last ones means a long frame that skips steps causes no drift.
    for (int& position : positions) position = (position + steps) % kRingSize;
    return positions;
}

void UISlotMachineViewModel::Light(std::vector<int> positions) {
    currentItemIndices_ = std::move(positions);
    for (int i = 0; i < kRingSize; ++i) items_[i]->focus = Contains(currentItemIndices_, i);
}

void UISlotMachineViewModel::OnBtnConfirmEvent() {
    // A set time_ is what marks a roll as running; OnUpdate and the skip button do nothing without
    // it.
    time_ = 0;
    ShowButton(skipActive);
}

void UISlotMachineViewModel::OnUpdate() {
    if (!time_) return;
    *time_ += Time::Delta();
    // Checked where the lights stand: a frame that leaps over the last steps leaves them short of the winners.
    if (*time_ > RollingDuration) {
        VerifyPredictResult();
        return OnRollingOver();
    }
    // Between the last node and the end of the roll there is no step, and the lights rest where
    // they are.
    if (const std::optional<int> steps = StepsAt(*time_)) Light(LightsAfter(*steps));
}

void UISlotMachineViewModel::OnBtnSkipEvent() {
    if (!time_) return;
    Light(predictItem_);
    OnRollingOver();
}

void UISlotMachineViewModel::VerifyPredictResult() const { VerifyPredictResult(predictItem_, currentItemIndices_); }

void UISlotMachineViewModel::VerifyPredictResult(const std::vector<int>& winners, const std::vector<int>& lit) {
    bool wrong = false;
    // Winners 3 and 7 with 7 and 3 lit are fine. With 3 and 8 lit, 7 is logged and then the lit
    // cells. A cell lit in addition to the winners is not reported.
    for (const int winner : winners) {
        if (Contains(lit, winner)) continue;
        LogError("Prediction error: {}", winner);
        wrong = true;
    }
    if (!wrong) return LogInfo("Prediction OK");
    std::string actual;
    for (const int position : lit) actual += fmt::format("{}, ", position);
    LogError("Actual: {}", actual);
}

void UISlotMachineViewModel::OnRollingOver() {
    // Cleared first, so neither a later frame nor another press of skip can pay out the same roll
    // again.
    time_.reset();
    ShowButton(closeActive);
    for (const int winner : predictItem_) {
        // The cells point at table rows, so buying for one winner, which rearranges the shelves,
        // does not change what the next winner's cell holds.
        const ExcelLevelGoods* goods = items_[winner]->goodsExcel;
        if (!goods) {
            LogError("[UISlotMachineViewModel.OnRollingOver] Cell {} holds no goods", winner);
            continue;
        }
        const auto reward = AddSubViewModel<Reward>(Reward::kTag);
        Pictures::Load(*reward, reward->skillIcon, Pictures::Icon(goods->icon));
        const auto description = MultilineText(goods->description);
        if (!description) continue;
        reward->title = LocalizationManager::TryGetTextInUI(goods->nameID).value_or("");
        reward->desc = *description;
        LevelGoods::Buy(*goods);
    }
}

void UISlotMachineViewModel::OnBtnCloseEvent() {
    if (!LevelGUIManager::IsValid()) return;
    opening_ = false;
    // After three treasures the count goes 3, 2, 1, 0, and the machine reopens twice. The
    // reopening is scheduled, not called directly, so that this panel is closed and its pause
    // lifted before Open pauses and shows it again.
    if (--openCount_ > 0) reopening_ = FramerReactive::Framer(1, 1)->ToDo([this](auto&) { Open(); });
    LevelGUIManager::Instance()->CloseUI(LevelUIType::SlotMachine);
    RunningLevel::Resume(PauseFlag::Treasure);
}

class UISlotMachineView final : public UIPanelOf<UISlotMachineViewModel> {
public:
    Required<Button> btnConfirm, btnSkip, btnClose;
    Required<RectTransform> tHint;
    RR_FIELDS(btnConfirm, btnSkip, btnClose, tHint)

private:
    void Bind(ViewModel& vm) override {
        BindActive(vm.confirmActive, btnConfirm);
        BindActive(vm.skipActive, btnSkip);
        // The hint and the close button take turns: the hint is there until the roll is over.
        BindState(vm.closeActive, {{true, btnClose->Transform()}, {false, tHint}});
        BindClick(btnConfirm, &ViewModel::OnBtnConfirmEvent);
        BindClick(btnSkip, &ViewModel::OnBtnSkipEvent);
        BindClick(btnClose, &ViewModel::OnBtnCloseEvent);
    }
};
RR_REGISTER_VIEW(UISlotMachineView, "UISlotMachine/UISlotMachine");

class UISlotMachineItemView final : public UISubPanelOf<UISlotMachineItemViewModel> {
public:
    Required<Image> imgSkillIcon, imgFocus;
    RR_FIELDS(imgSkillIcon, imgFocus)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.icon, imgSkillIcon);
        BindActive(vm.focus, imgFocus);
    }
};
RR_REGISTER_PART(UISlotMachineItemView);

class UISlotMachineSpaceView final : public UISubPanelOf<UISlotMachineSpaceViewModel> {};
RR_REGISTER_PART(UISlotMachineSpaceView);

class UISlotMachineRewardItemView final : public UISubPanelOf<UISlotMachineRewardItemViewModel> {
public:
    Required<Image> imgSkillIcon;
    Required<Text> txtTitle, txtDesc;
    RR_FIELDS(imgSkillIcon, txtTitle, txtDesc)

private:
    void Bind(ViewModel& vm) override {
        BindImage(vm.skillIcon, imgSkillIcon);
        BindText(vm.title, txtTitle);
        BindText(vm.desc, txtDesc);
    }
};
RR_REGISTER_PART(UISlotMachineRewardItemView);

}  // namespace rr
