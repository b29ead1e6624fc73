/*
 * Buys goods in simulated battles, in the in-level shop and on the slot machine, and checks what
 * that does to units, shelves and log. A test writes table rows first, then buys by pressing a
 * button, by calling LevelGoods::Buy, or by posting a treasure event that opens the slot machine.
 * The goods share one entry row, so rewriting that row changes what all of them do. Results are
 * read from LevelGoodsManager, the unit's blackboard and the visible widgets, and expected errors
 * are taken out of the log as they occur.
 */
#include "blackboard/blackboard.h"
#include "characters/character_rosters.h"
#include "drive/widgets.h"
#include "engine/canvas/inspection.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "level/level_goods_manager.h"
#include "level/level_gui_manager.h"
#include "level/scene/scene_prop_messages.h"
#include "skills/auto_skill.h"
#include "support/screens_battle.h"
#include "tables/rows/variable_rows.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_system.h"
#include "ui/level/shop/level_goods.h"
#include "ui/level/shop/shop_screen.h"
#include "ui/level/shop/slot_machine.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;
using B = ScreensBattle;

constexpr int kEntry = 9001;
constexpr int kText = 43101;

// `cells` ends the row, so a cell named there wins over the default before it: "weight=0" beats
// weight=1. A second call for the same id writes the defaults back, so goods regain their weight
// that way.
void PutGoods(TestTables& tables, int id, const std::string& cells = "") {
    tables.Put<ExcelLevelGoods>(
        fmt::format("id={} nameID={} description={} icon=turret_cannon levelStageIDs={} weight=1 "
                    "effects={} {}",
                    id, kText, kText, B::kStage, kEntry, cells));
}

// Goods 1 to `count`, each of which adds 2 to the bow's "power".
auto Shelves(int count, const std::string& cells = "") {
    // Captures by value because the lambda runs after Shelves has returned. A count of 0 writes
    // just the entry, for tests that describe their goods themselves.
    return [=](TestTables& tables) {
        tables.Put(ExcelEntryBlackboardVarList{.id = kEntry, .blackboardVarName = "power"});
        tables.Put<ExcelEntryList>(
            fmt::format("id={0} belongSpawnID={1} keyID={0} value=2 type=int calcType=1", kEntry, B::kBow));
        for (int id = 1; id <= count; ++id) PutGoods(tables, id, cells);
    };
}

std::vector<int> OnSale() {
    std::vector<int> ids;
    for (const auto* goods : LevelGoodsManager::Instance()->availableGoods) ids.push_back(goods->id);
    return ids;
}

// The live list, not a copy: it grows with later purchases, so a test must save the size or a copy
// to compare with an earlier state.
const std::vector<int>& Bought() { return LevelGoodsManager::Instance()->boughtGoods; }

TEST(Shop, TappedGoodsAreFreeAndBringTheirFollowUps) {
    B battle([](TestTables& tables) {
        Shelves(0)(tables);
        // The first slot shows goods 1, as its price of 70 proves, although its weight is 0. Once
        // it is bought, both goods 2, named by its nextGoods, and goods 3, whose conditionParam is
        // 1, are on sale.
        PutGoods(tables, 1, fmt::format("condition=2 conditionParam={} nextGoods=2 price=70 weight=0", B::kBow));
        PutGoods(tables, 2, "condition=1");
        PutGoods(tables, 3, "condition=1 conditionParam=1");
    });
    battle.AddUnits({B::kBow});
    LevelGUIManager::ShowShop();
    battle.WaitForPanel("UILevelShopView");
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(battle.Text("UILevelShopView/goods[0]/amount"), "70");
    EXPECT_EQ(battle.Text("UILevelShopView/btnRefresh/amount"), "100");

    battle.Press("UILevelShopView/goods[0]");
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_EQ(battle.Resources().gold, 100);
    EXPECT_EQ(battle.Get<Blackboard>(battle.PassengerOf(battle.Carriages()[0])).Get<int32_t>("power"), 2);
    EXPECT_EQ(battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos.at(0).skillLevel, 1);
    EXPECT_THAT(OnSale(), ElementsAre(3, 2));
}

TEST(Shop, IconsOfAnEarlierDrawAddNoSlots) {
    B battle(Shelves(5, "icon=turret_hive"));
    battle.AddUnits({B::kBow});
    // The callback refreshes the shop, so a second draw comes on top of the one made for opening.
    // A dynamic_cast to a reference throws if another view model is bound.
    UISystem::uiKit->ShowUI("UILevelShopView", nullptr, [](UIBasePanel* shop) {
        dynamic_cast<UILevelShopViewModel&>(*shop->BoundViewModel()).OnBtnRefreshEvent();
    });
    battle.WaitForPanel("UILevelShopView");
    // Five goods could be drawn, but a draw fills slots 0 to 2. Icons left from the first draw
    // would show up in slot 3.
    EXPECT_TRUE(battle.IsVisible("UILevelShopView/goods[2]"));
    EXPECT_FALSE(battle.IsVisible("UILevelShopView/goods[3]"));

    // Only goods 1 keeps a weight, so a draw of three ends with one. The 4 in the message matches
    // the goods left over, 2 to 5.
    for (int id = 2; id <= 5; ++id) PutGoods(battle.tables, id, "weight=0");
    EXPECT_THAT(LevelGoods::Draw(3), ElementsAre(ExcelLevelGoods::Find(1)));
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("select item 1, count of probabilities is 4")));
}

// The bow is not on the field.
TEST(Shop, ShowsUpgradesForAUnitOffTheFieldAndBooksOneAsBoughtWhenItFindsNoUnit) {
    B battle(Shelves(2));
    LevelGUIManager::ShowShop();
    battle.WaitForPanel("UILevelShopView");
    EXPECT_TRUE(battle.IsVisible("UILevelShopView/goods[1]"));

    battle.Press("UILevelShopView/goods[0]");
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr(fmt::format("Fail to find Minion with ID {}", B::kBow))));
    // The draw decides which goods sits in the slot, so the checks count goods and do not name
    // them.
    EXPECT_THAT(Bought(), SizeIs(1));
    EXPECT_THAT(OnSale(), SizeIs(1));
}

TEST(Shop, EntriesCombineWithTheVariable) {
    B battle(Shelves(1));
    battle.AddUnits({B::kBow});
    const Blackboard& blackboard = battle.Get<Blackboard>(battle.PassengerOf(battle.Carriages()[0]));

    // The cells to change, then the value expected under "power" for each type. Results carry over
    // from step to step, so reordering the steps changes the numbers.
    struct Case {
        const char* cells;
        int whole;
        float fraction;
        bool flag;
    };
    // Cells that a step does not name keep their last values. The int goes 0 * 5 = 0, then 4, then
    // 4 * 3 = 12, and calcType 9 leaves it at 12. The float is kept apart from it, starts at 1.5
    // and doubles to 3; the bool turns true without touching either. Naming Case in the first
    // element lets the loop deduce the list's type.
    for (const Case& step : {Case{"type=int calcType=3 value=5", 0, 0, false},
                             {"calcType=2 value=4", 4, 0, false},
                             {"calcType=3 value=3", 12, 0, false},
                             {"calcType=9", 12, 0, false},
                             {"type=float calcType=1 value=1.5", 12, 1.5f, false},
                             {"calcType=3 value=2", 12, 3, false},
                             {"type=bool", 12, 3, true}}) {
        SCOPED_TRACE(step.cells);
        battle.tables.Put<ExcelEntryList>(fmt::format("id={} {}", kEntry, step.cells));
        LevelGoods::Buy(*ExcelLevelGoods::Find(1));
        EXPECT_EQ(blackboard.Get<int32_t>("power"), step.whole);
        EXPECT_EQ(blackboard.Get<float>("power"), step.fraction);
        EXPECT_EQ(blackboard.Get<bool>("power"), step.flag);
    }

    World& world = battle.GetWorld();
    // Comes last because no later purchase in this battle could find the bow without this
    // singleton.
    world.Remove<SpawnIDToMinions>(world.SingletonEntity<SpawnIDToMinions>());
    LevelGoods::Buy(*ExcelLevelGoods::Find(1));
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("SpawnIDToMinions is not created")));
}

TEST(Shop, AUnitEntryAddsACarriageOrReplacesSkillsAndTheFourthEndsThem) {
    B battle(Shelves(6));
    // Turns the shared entry into one that brings a unit, with skill ids joined by '*', then buys.
    // The 20 frames give the carriage time to appear.
    const auto buy = [&](int goods, const char* skills) {
        battle.tables.Put<ExcelEntryList>(
            fmt::format("id={} belongSpawnID={} keyID=10000 value={}", kEntry, B::kGun, skills));
        LevelGoods::Buy(*ExcelLevelGoods::Find(goods));
        battle.RunFrames(20);
    };
    // Eight skills are one too many, so no carriage comes. The goods is used up all the same: the
    // shelves checked below start at 4.
    buy(1, "1*2*3*4*5*6*7*8");
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("more than 7 skills")));
    EXPECT_THAT(battle.Carriages(), SizeIs(0));

    buy(2, "1010");
    buy(3, "1010*1010");
    // ASSERT, since the next line indexes the first carriage and must not run on an empty train.
    ASSERT_THAT(battle.Train(), ElementsAre(B::kGun));
    EXPECT_EQ(battle.Get<Buffer<CharacterSkillInfo>>(battle.PassengerOf(battle.Carriages()[0])).size(), 2u);
    EXPECT_THAT(OnSale(), ElementsAre(4, 5, 6));
    buy(4, "1010");
    // Goods 5 and 6 were never bought, yet they leave the shelves with the fourth purchase.
    EXPECT_THAT(OnSale(), ElementsAre());
}

// The most carriages bounds what the player buys with gold; a unit won in the shop rides a carriage of its own anyway.
TEST(Shop, AUnitEntryAddsACarriageEvenToAFullTrain) {
    B battle([](TestTables& tables) {
        Shelves(1)(tables);
        tables.Constant("MaxCarriageCount", "int", "2");
        // Must follow Shelves, which writes the same entry id and would otherwise put the bow's
        // upgrade back.
        tables.Put<ExcelEntryList>(fmt::format("id={} belongSpawnID={} keyID=10000 value=1010", kEntry, B::kGun));
    });
    battle.AddUnits({B::kBow, B::kBow});
    LevelGoods::Buy(*ExcelLevelGoods::Find(1));
    battle.RunFrames(20);
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBow, B::kBow, B::kGun));
}

// Returns ids in cell order. The slot machine panel must be open, and a lit cell must hold goods,
// since its row is read unchecked.
std::vector<int> LitGoods() {
    using Cell = UISlotMachineItemViewModel;
    std::vector<int> ids;
    for (const auto& cell :
         UISystem::uiKit->FindPanel("UISlotMachineView")->BoundViewModel()->SubViewModels<Cell>(Cell::kTag)) {
        if (cell->focus.Value()) ids.push_back(cell->goodsExcel->id);
    }
    return ids;
}

TEST(SlotMachine, GrantsWhatTheLightsStopOnAndOpensOnceForEachTreasure) {
    B battle(Shelves(15));
    battle.AddUnits({B::kBow});
    battle.Post(EventIDs::EventTreasure, TreasureRequest{1});
    battle.Post(EventIDs::EventTreasure, TreasureRequest{3});
    // After 290 frames the lights have stopped but nothing is granted yet; the grant falls within
    // the next 15.
    battle.Play("wait UISlotMachineView \n tap UISlotMachineView/btnConfirm \n frames 290");
    const std::vector<int> atRest = LitGoods();
    EXPECT_THAT(Bought(), SizeIs(0));
    battle.RunFrames(15);
    EXPECT_THAT(Bought(), UnorderedElementsAreArray(atRest));
    EXPECT_EQ(battle.TimesLogged("Prediction OK"), 1);

    // Kept as a count, because an iterator could be invalidated when the second grant makes the
    // list grow.
    const size_t first = Bought().size();
    battle.Press("UISlotMachineView/btnClose");
    // Still paused, because closing the first treasure brings up the second one that was waiting.
    EXPECT_TRUE(battle.IsPaused());
    battle.Press("UISlotMachineView/btnConfirm");
    battle.Press("UISlotMachineView/btnSkip");
    EXPECT_THAT(LitGoods(), SizeIs(3));
    EXPECT_THAT(std::vector(Bought().begin() + first, Bought().end()), UnorderedElementsAreArray(LitGoods()));
    EXPECT_TRUE(battle.IsVisible("UISlotMachineView/prize[2]"));

    battle.Press("UISlotMachineView/btnClose");
    EXPECT_FALSE(battle.IsPaused());
}

// A frame that leaps from before the last step past the end of the roll finds the lights a step short, and says so;
// the winners are granted all the same.
TEST(SlotMachine, ALeapOverTheLastStepsIsCheckedWhereTheLightsStand) {
    B battle(Shelves(15));
    battle.AddUnits({B::kBow});
    battle.Post(EventIDs::EventTreasure, TreasureRequest{1});
    battle.Play("wait UISlotMachineView \n tap UISlotMachineView/btnConfirm \n frames 248");
    const std::vector<int> beforeTheLeap = LitGoods();
    // The time scale is global, so it must return to 1 however the test ends, or later tests would
    // run at 60. Being declared after `battle`, the guard is destroyed before it.
    struct Restore {
        ~Restore() { Time::SetScale(1); }
    } restore;
    // At this scale one frame covers about 60 normal ones: 248 + 60 = 308, past frame 305, by
    // which the test above has its grant.
    Time::SetScale(60);
    battle.RunFrames(1);
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("Prediction error: "), HasSubstr("Actual: ")));
    EXPECT_EQ(LitGoods(), beforeTheLeap);
    EXPECT_THAT(Bought(), SizeIs(1));
    // The grant goes to the predicted winner, not to the cell where the lights stand.
    EXPECT_NE(Bought(), beforeTheLeap);
}

TEST(SlotMachine, ChecksThatEveryWinnerIsLitInAnyOrder) {
    const struct {
        std::vector<int> winners, lit;
        std::vector<std::string> errors;
    } cases[] = {
        {{3, 7, 11}, {11, 3, 7}, {}},
        {{3, 7}, {7}, {"Prediction error: 3", "Actual: 7, "}},
        {{3, 7}, {4, 8}, {"Prediction error: 3", "Prediction error: 7", "Actual: 4, 8, "}},
    };
    // With winners 3 and 7 and only 7 lit, 3 gets an error line, then one line lists what is lit.
    // A new LogCapture for each case keeps its lines apart from the others.
    for (const auto& [winners, lit, errors] : cases) {
        LogCapture log;
        UISlotMachineViewModel::VerifyPredictResult(winners, lit);
        EXPECT_EQ(log.Errors(), errors);
        EXPECT_EQ(log.Infos(), errors.empty() ? std::vector<std::string>{"Prediction OK"} : std::vector<std::string>{});
    }
}

TEST(SlotMachine, GrantsUpgradesForAUnitOffTheFieldAndSaysSoWhenTheShelvesAreBare) {
    B battle(Shelves(3));
    battle.Post(EventIDs::EventTreasure, TreasureRequest{3});
    const auto roll = [&] {
        battle.WaitForPanel("UISlotMachineView");
        for (const char* button : {"btnConfirm", "btnSkip"}) battle.Press(fmt::format("UISlotMachineView/{}", button));
    };
    roll();
    EXPECT_THAT(LitGoods(), SizeIs(3));
    // Taking the errors also empties the log, so the second roll's check sees its own error alone.
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("Fail to find Minion"), HasSubstr("Fail to find Minion"),
                                                 HasSubstr("Fail to find Minion")));
    EXPECT_THAT(Bought(), SizeIs(3));
    battle.Press("UISlotMachineView/btnClose");

    battle.Post(EventIDs::EventTreasure, TreasureRequest{1});
    roll();
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("Total weight of ExcelLevelGoods is 0")));
    EXPECT_THAT(LitGoods(), SizeIs(0));
    EXPECT_FALSE(battle.IsVisible("UISlotMachineView/prize"));
}

// A cell shows the goods' icon alone; the name comes with the prize.
TEST(SlotMachine, ShowsIconsBeforeTheSpinAndHoldsFivePrizesWhole) {
    B battle(Shelves(15));
    battle.AddUnits({B::kBow});
    battle.Post(EventIDs::EventTreasure, TreasureRequest{5});
    battle.Play("wait UISlotMachineView");
    EXPECT_NE(FindVisibleWidget("UISlotMachineView/imgSkillIcon[11]"), nullptr);
    EXPECT_EQ(FindVisibleWidget("UISlotMachineView/txtName"), nullptr);

    battle.Press("UISlotMachineView/btnConfirm");
    battle.Press("UISlotMachineView/btnSkip");
    battle.RunFrames(30);
    const Rect card = *VisibleRect(RequireWidget("UISlotMachineView/prizes"));
    for (int prize = 0; prize < 5; ++prize) {
        const Rect shown = *VisibleRect(RequireWidget(fmt::format("UISlotMachineView/prize[{}]", prize)));
        // Clipping a prize to the card changes nothing exactly when the prize lies wholly inside
        // it.
        EXPECT_EQ(card.Intersection(shown), shown) << prize;
    }
}

TEST(SlotMachine, GrantsNothingForEmptyCellsOrGoodsWithoutAText) {
    B battle(Shelves(2, "weight=0"));
    battle.AddUnits({B::kBow});
    const auto roll = [&] {
        battle.Post(EventIDs::EventTreasure, TreasureRequest{5});
        battle.RunFrames(60);
        for (const char* button : {"btnConfirm", "btnSkip"}) battle.Press(fmt::format("UISlotMachineView/{}", button));
    };
    roll();
    EXPECT_THAT(battle.TakeErrors(),
                ElementsAre(HasSubstr("Total weight"), HasSubstr("no goods"), HasSubstr("no goods")));
    EXPECT_FALSE(battle.IsVisible("UISlotMachineView/prize"));
    battle.Press("UISlotMachineView/btnClose");

    // This also sets the weight back to 1, so both goods can be drawn again. They show as prizes
    // but are not booked as bought.
    for (const int id : {1, 2}) PutGoods(battle.tables, id, "description=0");
    roll();
    EXPECT_TRUE(battle.IsVisible("UISlotMachineView/prize[1]"));
    EXPECT_THAT(Bought(), SizeIs(0));
}

}  // namespace
}  // namespace rr
