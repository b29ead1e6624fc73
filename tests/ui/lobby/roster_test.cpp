/*
 * Drives the roster list and the unit details of the real lobby, with tables small enough to work
 * out each expected text by hand. Tests put units, owned levels and held items first, because
 * StartInRoster writes the save and boots the game; after that, changes go through taps, handlers
 * or Profile(). The list and the details are separate panels with their own state, so several
 * checks look at one after acting on the other. The last test carries a level bought in the lobby
 * into a battle.
 */
#include "ui/lobby/roster/roster.h"

#include "engine/canvas/inspection.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/language_rows.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_system.h"
#include "ui/lobby/roster/roles.h"
#include "ui/lobby/roster/unit_details.h"
#include "ui/lobby/saved_player.h"

namespace rr {
namespace {

using namespace testing;

constexpr int kGold = GameProfileManager::ItemID_Gold;
constexpr int kDiamonds = GameProfileManager::ItemID_Diamond;
// The level rows in PutUnit ask for this item as itemID=4, so the two have to stay equal.
constexpr int kCogs = 4;

// The units are named after their ids. Each costs 50 diamonds, is unlocked by the item 9000 + id, and has three levels.
class RosterTest : public SavedPlayer {
protected:
    RosterTest() {
        // With these tables emptied, only units that a test puts can get a card. Unit 101, which
        // Start gives to a save without units, has no row left: the player owns it, but the list
        // does not show it.
        tables.Clear<ExcelRoleInitList>();
        tables.Clear<ExcelRoleLevelUpList>();
        save.mutable_rolesinfo();
    }

    void PutUnit(int id, int quality, const std::string& roleCells = "") {
        tables.Put<ExcelLanguage>(fmt::format("id={0} english={0} chinese={0}", id));
        tables.Put(ExcelLevelSpawnLv{.id = id, .quality = quality, .icon = "turret_cannon", .nameID = id});
        tables.Put<ExcelRoleInitList>(
            fmt::format("spawnID={0} nameID={0} unlockType=1 unlockParams={1} buyByDiamond=1 price=50", id, 9000 + id));
        // A second text row with the same key changes just the cells it names, so roleCells
        // override the defaults above and keep the others.
        tables.Put<ExcelRoleInitList>(fmt::format("spawnID={} {}", id, roleCells));
        // Each row holds the price of leaving its level: 5 cogs and 100 gold at level 1, 8 cogs
        // and 200 gold at level 2, nothing at level 3. The three values are attack, cooldown and
        // range; the last two are in thousandths, so 1000 is shown as 1.0.
        const char* levels[] = {
            "itemID=4 itemCount=5 goldReq=100 mainAtbValues=100|1000|4000 additionSkillID=1010",
            "itemID=4 itemCount=8 goldReq=200 mainAtbValues=130|900|4000 unlockEntry=1",
            "mainAtbValues=170|900|4500 unlockEntry=1 displaySkillID=1010",
        };
        for (int level = 1; const char* cells : levels) {
            // Unit 11 gets the rows 111, 112 and 113. The ids of different units cannot meet while
            // levels stay below 10.
            tables.Put<ExcelRoleLevelUpList>(
                fmt::format("id={} spawnID={} level={} mainAtbTypes=15|25|28 {}", id * 10 + level, id, level, cells));
            ++level;
        }
    }

    // Writes to the save, so it counts only before Start. Naming a unit here also keeps Start from
    // adding its default one.
    void Owns(int id, int level) {
        GameProfile::RoleInfo& role = *save.mutable_rolesinfo()->add_infos();
        role.set_id(id);
        role.set_level(level);
    }

    void Holds(int itemID, int count) {
        GameProfile::PropItemInfo& item = *save.mutable_baginfo()->add_items();
        item.set_itemid(itemID);
        item.set_itemcount(count);
    }

    void StartInRoster() {
        Start();
        game->Play("tap UILobbyView/btnEquip \n wait UIChaBuildingView 1 \n expect UILobbyView hidden");
    }

    // The index follows the order in which the cards are drawn, which changes with sorting and
    // purchases, so a unit's index has to be worked out for the moment of the tap.
    void OpenDetails(int card) {
        game->Play(fmt::format("tap UIChaBuildingView/btnUnitInfo[{}] \n wait UIChaBuildingDetailView", card));
    }
    void CloseDetails() { game->Play("tap UIChaBuildingDetailView/btnClose \n until UIChaBuildingDetailView hidden"); }

    std::vector<std::string> Owned() const { return Texts("UIChaBuildingView/tOwnedRoot/txtChaName"); }
    std::vector<std::string> NotOwned() const { return Texts("UIChaBuildingView/tNotOwnedRoot/txtChaName"); }

    // The path begins below the panel, without the view's name that scripts put in front. Both
    // lookups are dereferenced, so the roster has to be open and the widget present.
    template <class Widget>
    static Widget& InRoster(std::string_view path) {
        return *FindWidget(UISystem::uiKit->FindPanel(TypeName<UIChaBuildingView>())->Object(), path)->Get<Widget>();
    }

    // For what a disabled or hidden button would not let through.
    static UIChaBuildingDetailViewModel& Details() {
        const UIBasePanel& panel = *UISystem::uiKit->FindPanel(TypeName<UIChaBuildingDetailView>());
        return dynamic_cast<UIChaBuildingDetailViewModel&>(*panel.BoundViewModel());
    }
};

TEST_F(RosterTest, SortsByQualityThenLevelAndFiltersMyths) {
    PutUnit(11, 2);
    PutUnit(12, 1);
    PutUnit(13, 1);
    PutUnit(14, 5, "roleType=1");
    PutUnit(15, 1);
    // Unit 16 is owned below but has nothing beyond this bare row, and no card is expected for it.
    tables.Put(ExcelRoleInitList{.spawnID = 16});
    for (const auto& [id, level] : {std::pair(11, 1), {12, 2}, {13, 1}, {14, 1}, {16, 1}}) Owns(id, level);
    StartInRoster();
    // Quality rises 1, 1, 2, 5, and on a tie the lower level goes first: 13 at level 1, then 12 at
    // level 2.
    EXPECT_THAT(Owned(), ElementsAre("13", "12", "11", "14"));
    EXPECT_THAT(NotOwned(), ElementsAre("15"));

    game->Play("tap UIChaBuildingView/btnSortByLevel \n expect UIChaBuildingView/imgLevelDescending visible");
    // Level now falls, so 12 leads with level 2. The three at level 1 still rise in quality: 1, 2,
    // 5.
    EXPECT_THAT(Owned(), ElementsAre("12", "13", "11", "14"));
    game->Play("tap UIChaBuildingView/btnSortByQuality");
    // Quality falls 5, 2, 1, 1, and of the last two the higher level now goes first.
    EXPECT_THAT(Owned(), ElementsAre("14", "11", "12", "13"));
    // Only unit 14 has roleType=1. No unit left to buy passes the filter, so there is nothing to
    // separate.
    game->Play("tap UIChaBuildingView/btnSelectMythic \n expect UIChaBuildingView/tSeparator hidden");
    EXPECT_THAT(Owned(), ElementsAre("14"));

    // Leaving the roster and coming back drops both the filter and the chosen order.
    game->Play("tap UIChaBuildingView/btnBattle \n tap UILobbyView/btnEquip");
    EXPECT_THAT(Owned(), ElementsAre("13", "12", "11", "14"));
    EXPECT_FALSE(game->IsVisible("UIChaBuildingView/imgLevelDescending"));
}

TEST_F(RosterTest, CardsShowProgressPriceOrLock) {
    for (const int id : {11, 12, 13, 14}) PutUnit(id, 1);
    PutUnit(15, 1, "buyCondition=1 buyParams=101");
    PutUnit(16, 1, "buyCondition=1 buyParams=102");
    PutUnit(17, 1, "buyByDiamond=0");
    tables.Put<ExcelRoleInitList>("spawnID=14 price=60");
    for (const int level : {1, 2, 3}) Owns(10 + level, level);
    save.mutable_levelinfo()->add_completedlevelids(101);
    Holds(kCogs, 6);
    Holds(kDiamonds, 50);
    StartInRoster();

    // Six cogs are set against the prices 5 and 8 of levels 1 and 2; level 3 has no price. The
    // second bar is therefore 6 / 8 = 0.75, and the last is full.
    EXPECT_THAT(Texts("UIChaBuildingView/txtGuardianProgress"), ElementsAre("6/5", "6/8", "MAX"));
    EXPECT_EQ(InRoster<Slider>("owned[1]/sliderGuadianProgress").value, 0.75f);
    EXPECT_EQ(InRoster<Slider>("owned[2]/sliderGuadianProgress").value, 1);
    EXPECT_EQ(InRoster<Slider>("notOwned[0]/sliderGuadianProgress").value, 0);
    // Unit 14 costs 60, more than the 50 diamonds held, and is red. Unit 15 is open because level
    // 101 is completed, and its price of exactly 50 is affordable and white.
    EXPECT_THAT(Texts("UIChaBuildingView/txtPrice"), ElementsAre("60", "50"));
    EXPECT_EQ(InRoster<Text>("txtPrice[0]").color, Color(1, 0, 0, 1));
    EXPECT_EQ(InRoster<Text>("txtPrice[1]").color, Color(1, 1, 1, 1));
    // Unit 16 waits for level 102, which is not completed, and its label names that level. Unit 17
    // is not sold for diamonds.
    EXPECT_THAT(Texts("UIChaBuildingView/txtUnlockLabel"), ElementsAre(HasSubstr("0-2"), "暂未开放"));
    game->Play(R"(
        expect UIChaBuildingView/owned[0]/tGuardianArrow visible
        expect UIChaBuildingView/tGuardianArrow[1] hidden
        tap UIChaBuildingView/btnPurchase[0]
    )");
    // The tap was on unit 14 at 60 diamonds, so it neither pays nor grants anything.
    EXPECT_EQ(Profile().Diamond(), 50);
    EXPECT_EQ(Profile().GetRoleInfo(14), nullptr);
}

TEST_F(RosterTest, APurchaseGrantsTheUnitAlsoWhenItsItemIsHeldAlready) {
    PutUnit(11, 1);
    PutUnit(12, 1);
    Owns(12, 3);
    Holds(kDiamonds, 50);
    Holds(9011, 2);
    Holds(kCogs, 5);
    StartInRoster();
    game->Tap("UIChaBuildingView/btnPurchase");
    // Both have quality 1, so the new unit at level 1 stands before unit 12 at level 3.
    EXPECT_THAT(Owned(), ElementsAre("11", "12"));

    Restart();
    ASSERT_NE(Profile().GetRoleInfo(11), nullptr);
    EXPECT_EQ(Profile().GetRoleInfo(11)->level(), 1);
    EXPECT_EQ(Profile().Diamond(), 0);
    // The purchase leaves the items that were already held as they were.
    EXPECT_EQ(Profile().GetItemCount(9011), 2);
}

TEST_F(RosterTest, AnItemBecomesEveryUnitItUnlocksWhileTheRosterIsOpen) {
    PutUnit(11, 1);
    PutUnit(12, 1, "unlockParams=9011");
    PutUnit(13, 1);
    StartInRoster();
    Profile().SetItemCount(9011, 1);
    // One item unlocked both 11 and 12, which leaves 1 - 2 = -1.
    EXPECT_EQ(Profile().GetItemCount(9011), -1);

    game->Play("tap UIChaBuildingView/btnBattle");
    // With the roster closed the item stays an item, so unit 13 is missing from the owned units
    // below.
    Profile().SetItemCount(9013, 1);
    EXPECT_THAT(Profile().GetOwnedSpawnIDs(), ElementsAre(kFirstStartingUnit, 11, 12));
}

TEST_F(RosterTest, LevellingTakesItsPriceAndEndsAtTheLastLevel) {
    PutUnit(11, 1);
    Owns(11, 1);
    Holds(kGold, 300);
    Holds(kCogs, 12);
    StartInRoster();
    OpenDetails(0);
    // Twelve cogs cover the price of 5, so the details show MAX and the gains to level 2: 130 -
    // 100 = 30 and 0.9 - 1.0 = -0.1. The range does not change and gets no gain. After paying, 7
    // cogs fall short of 8, and the attack is shown without its next gain. The card behind still
    // says level 1.
    game->Play(R"(
        expect UIChaBuildingDetailView/txtAtkValue == 100+30
        expect UIChaBuildingDetailView/txtCDTime == 1.0+-0.1
        expect UIChaBuildingDetailView/txtAtkRangeValue == 4.0
        expect UIChaBuildingDetailView/txtProgress == MAX
        expect UIChaBuildingDetailView/acArrow visible
        expect UIChaBuildingDetailView/entry[0]/imgNextLevelFocus visible
        expect UIChaBuildingDetailView/entry[1]/tLock visible
        tap UIChaBuildingDetailView/btnLevelUp
        expect UIChaBuildingDetailView/txtAtkValue == 130
        expect UIChaBuildingDetailView/txtProgress == 7/8
        expect UIChaBuildingDetailView/acArrow hidden
        expect UIChaBuildingDetailView/entry[0]/imgLock hidden
        expect UIChaBuildingView/textLevel == Lv.1
    )");
    // The handler is called with 7 of 8 cogs and must refuse: the gold stays at 300 - 100 = 200.
    Details().OnBtnLevelUpEvent();
    EXPECT_EQ(Profile().Gold(), 200);

    // Now cogs and gold match the price exactly, 8 and 200, and both end at 0.
    Profile().SetItemCount(kCogs, 8);
    Details().OnBtnLevelUpEvent();
    game->Play("frames 1 \n expect UIChaBuildingDetailView/btnLevelUp hidden");
    // At level 3 there is no next row, so this call must change nothing, as the values after the
    // restart confirm.
    Details().OnBtnLevelUpEvent();

    Restart();
    EXPECT_EQ(Profile().GetRoleInfo(11)->level(), 3);
    EXPECT_EQ(Profile().Gold(), 0);
    EXPECT_EQ(Profile().GetItemCount(kCogs), 0);
}

// Whatever its size, a gain is written out at one decimal.
TEST_F(RosterTest, EveryGainShowsHoweverSmall) {
    PutUnit(11, 1);
    // Replaces only the values of level 2, so that cooldown and range change by less than one
    // decimal can show.
    tables.Put<ExcelRoleLevelUpList>("id=112 mainAtbValues=130|980|4030");
    Owns(11, 1);
    // Five cogs are enough for the gains to be shown, though the save holds no gold for the level.
    Holds(kCogs, 5);
    StartInRoster();
    OpenDetails(0);
    EXPECT_EQ(game->Text("UIChaBuildingDetailView/txtAtkValue"), "100+30");
    // The cooldown falls by 0.02, which rounds to 0.0 and is written without a minus sign.
    EXPECT_EQ(game->Text("UIChaBuildingDetailView/txtCDTime"), "1.0+0.0");
    EXPECT_EQ(game->Text("UIChaBuildingDetailView/txtAtkRangeValue"), "4.0+0.0");
}

// A level past the table's last has no row: the state comes from the card, and the rest stays as the unit before left
// it.
TEST_F(RosterTest, ALevelWithoutARowLeavesTheDetailsOfTheUnitBefore) {
    PutUnit(11, 1);
    PutUnit(12, 1);
    Owns(11, 1);
    Owns(12, 4);
    StartInRoster();
    const auto owned = Owned();
    // Turns a name into a card index, since the two units differ in level and the list sorts by
    // it. A name that is not listed would give the size of the list.
    const auto cardOf = [&](const char* name) { return std::ranges::find(owned, name) - owned.begin(); };
    OpenDetails(cardOf("11"));
    CloseDetails();
    OpenDetails(cardOf("12"));
    EXPECT_FALSE(game->IsVisible("UIChaBuildingDetailView/btnLevelUp"));
    EXPECT_EQ(game->Text("UIChaBuildingDetailView/txtChaName"), "11");
    EXPECT_EQ(game->Text("UIChaBuildingDetailView/txtLevel"), "Lv.1");
}

TEST_F(RosterTest, TheLevelUpRowIsTheFirstThatReachesTheLevelAndNothingPastTheLast) {
    PutUnit(11, 1);
    Start();
    const struct {
        int level, row, next;
    } cases[] = {{0, 111, 112}, {1, 111, 112}, {2, 112, 113}, {3, 113, 0}, {4, 0, 0}};
    for (const auto& c : cases) {
        const auto [row, next] = Roles::GetExcelRoleLevelUpList(11, c.level);
        // An id of 0 stands for no row. Level 0 still finds row 111, level 3 has no next row, and
        // level 4 has neither.
        EXPECT_EQ(row ? row->id : 0, c.row) << c.level;
        EXPECT_EQ(next ? next->id : 0, c.next) << c.level;
    }
}

TEST_F(RosterTest, TheDetailsUnlockAUnitOnce) {
    PutUnit(11, 1);
    PutUnit(12, 1);
    Holds(kDiamonds, 150);
    Holds(9012, 1);
    StartInRoster();
    OpenDetails(0);
    game->Play(R"(
        expect UIChaBuildingDetailView/txtProgress == 0/1
        expect UIChaBuildingDetailView/txtAtkValue == 100
        tap UIChaBuildingDetailView/btnUnlock
    )");
    EXPECT_THAT(Owned(), ElementsAre("11"));
    // The details keep the state they opened with, so the button stays and follows the diamonds; a second press pays
    // nothing.
    EXPECT_TRUE(Details().canUnlock.Value());
    game->Tap("UIChaBuildingDetailView/btnUnlock");
    EXPECT_EQ(Profile().Diamond(), 100);
    CloseDetails();

    // Unlike a purchase from the list, unlocking in the details is refused when the unit's item is
    // already held: it is logged, the diamonds stay at 100 and unit 12 is not granted.
    game->Allow("Count(1) of Item(9012) is not zero, id: 12");
    OpenDetails(1);
    game->Play("tap UIChaBuildingDetailView/btnUnlock");
    EXPECT_EQ(Profile().Diamond(), 100);
    EXPECT_THAT(Profile().GetOwnedSpawnIDs(), ElementsAre(kFirstStartingUnit, 11));
}

// The cards are rebuilt when the list opens, is sorted or filtered, or an item count rises: not by the details.
TEST_F(RosterTest, ALevelUpOrAMarkInTheDetailsReachesTheCardsWhenTheListIsRebuilt) {
    PutUnit(12, 5, "roleType=1");
    Owns(12, 1);
    Holds(kGold, 100);
    Holds(kCogs, 5);
    StartInRoster();
    OpenDetails(0);
    game->Play("tap UIChaBuildingDetailView/btnLevelUp \n tap UIChaBuildingDetailView/btnCollect");
    CloseDetails();
    // The card keeps its old level and mark until the filter rebuilds the list; unit 12 passes the
    // filter because of roleType=1.
    game->Play(R"(
        expect UIChaBuildingView/textLevel == Lv.1
        expect UIChaBuildingView/imgCollected hidden
        tap UIChaBuildingView/btnSelectMythic
        expect UIChaBuildingView/textLevel == Lv.2
        expect UIChaBuildingView/imgCollected visible
    )");
}

TEST_F(RosterTest, TheDetailsKeepNothingOfTheUnitBefore) {
    PutUnit(11, 1, "price=0");
    PutUnit(12, 5, "roleType=1 labelIDs=11|12");
    // Three ids yield two composites, as 99 was never put as a unit, while 11 may appear twice.
    // The first composite has no plus in front.
    tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = 12, .compisiteIDs = {99, 11, 11}});
    StartInRoster();
    OpenDetails(1);
    EXPECT_THAT(Texts("UIChaBuildingDetailView/txtLabel"), ElementsAre("11", "12"));
    game->Play(R"(
        expect UIChaBuildingDetailView/composite[0]/imgPlus hidden
        expect UIChaBuildingDetailView/composite[1]/imgPlus visible
        expect UIChaBuildingDetailView/composite[2] hidden
        tap UIChaBuildingDetailView/btnSkill[0]
        tap UIChaBuildingDetailView/btnSkill[1]
        expect UIChaBuildingDetailView/skillIcon[0]/skillBubble hidden
        expect UIChaBuildingDetailView/skillIcon[1]/skillBubble visible
        tap UIChaBuildingDetailView/btnCollect
        expect UIChaBuildingDetailView/imgCollected visible
    )");
    EXPECT_TRUE(Profile().IsCollected(12));
    CloseDetails();

    // Unit 11 has no composites and costs 0, so anything left over from unit 12 would show here.
    OpenDetails(0);
    game->Play(R"(
        expect UIChaBuildingDetailView/btnCollect hidden
        expect UIChaBuildingDetailView/composite hidden
        expect UIChaBuildingDetailView/txtUnlockDiamond == 0
    )");
    CloseDetails();

    // The mark is removed while the details are closed, so the panel has to read the profile again
    // when it opens.
    Profile().RemoveCollectSpawnID(12);
    OpenDetails(1);
    EXPECT_FALSE(game->IsVisible("UIChaBuildingDetailView/imgCollected"));
}

TEST(LevelledUnit, HitsHarderInTheNextLevel) {
    Battle battle({.tables = [](TestTables& tables) {
        // Without critical hits or damage reduction a hit depends on the attack alone, and the
        // large health lets the target survive it. Attack is 10000 at level 1 and 20000 at level
        // 2.
        tables.Put<ExcelLevelSpawn>("id=101 criticalRate=0");
        tables.Put<ExcelLevelSpawn>("id=1001 maxHP=9000000 damageReduction=0");
        for (const int level : {1, 2}) {
            tables.Put<ExcelRoleLevelUpList>(fmt::format(
                "id={0} spawnID=101 level={0} mainAtbTypes=15|25|28 mainAtbValues={0}0000|800|9000 additionSkillID={1}",
                level, level == 1 ? 1010 : 0));
        }
    }});
    // Puts a fresh unit and target into the current battle and returns the health lost by the
    // first frame in which any is missing.
    const auto firstHit = [&] {
        battle.AddUnit(101);
        const Entity slime = battle.Spawn(1001, {5, 1});
        const auto lost = [&] { return battle.Atb(slime, AtbType::MaxHp) - battle.Atb(slime, AtbType::Hp); };
        EXPECT_TRUE(battle.RunUntil([&] { return lost() > 0; }));
        return lost();
    };
    const int64_t before = firstHit();

    // The level is bought in the lobby between two battles, so the second firstHit has to pick it
    // up from the profile.
    battle.Leave();
    battle.Play(R"(
        wait UILobbyView
        tap UILobbyView/btnEquip
        tap UIChaBuildingView/btnUnitInfo[0]
        wait UIChaBuildingDetailView
        tap UIChaBuildingDetailView/btnLevelUp
        tap UIChaBuildingDetailView/btnClose
        until UIChaBuildingDetailView hidden
        tap UIChaBuildingView/btnBattle
    )");
    battle.Enter();
    EXPECT_EQ(firstHit(), 2 * before);
}

}  // namespace
}  // namespace rr
