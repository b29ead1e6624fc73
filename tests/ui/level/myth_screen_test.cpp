/*
 * Opens the myth screen from the play screen and checks its list, its favourites and its summoning
 * against small recipes put into the tables beforehand. The units in the train decide how far each
 * recipe has come, and a successful summon changes that same train.
 */
#include "drive/widgets.h"
#include "engine/canvas/widgets/image.h"
#include "progress/game_profile_manager.h"
#include "support/screens_battle.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using B = ScreensBattle;

void Open(B& battle) { battle.Play("tap UIPlayView/btnMyth \n wait UIMythView"); }

TEST(MythScreen, ListsFavouritesThenByProgressAndSummonsInPlace) {
    B battle([](TestTables& tables) {
        tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = B::kMyth, .compisiteIDs = {B::kBow, B::kBow, B::kBetter}});
        tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = B::kOtherMyth, .compisiteIDs = {B::kBetter, B::kNotOwned}});
        tables.Put<ExcelLevelSpawnLv>(fmt::format("id={} icon=turret_starfall", B::kMyth));
    });
    battle.AddUnits({B::kGun, B::kBow, B::kBow, B::kBow, B::kBetter});
    Open(battle);
    EXPECT_EQ(battle.Text("UIMythView/myth[0]"), "进度 100%");
    // One of the two parts is there, yet the share is 67% and not 50%, so the parts do not weigh
    // the same.
    EXPECT_EQ(battle.Text("UIMythView/myth[1]"), "进度 67%");
    // The first is selected before its picture has come, and shows it once it is selected again.
    const auto heroPicture = [] { return RequireWidget("UIMythView/hero/imgPortrait").Get<Image>()->sprite; };
    EXPECT_FALSE(heroPicture());
    battle.Press("UIMythView/myth[0]/btnSelect");
    EXPECT_TRUE(heroPicture());

    battle.Press("UIMythView/myth[1]/btnSelect");
    EXPECT_FALSE(battle.IsVisible("UIMythView/btnSummon"));
    EXPECT_TRUE(battle.IsVisible("UIMythView/component[1]/tNotHaveYet"));
    battle.Press("UIMythView/btnCollect");
    EXPECT_TRUE(GameProfileManager::Instance()->IsCollected(B::kOtherMyth));
    battle.Press("UIMythView/btnClose");

    Open(battle);
    // Being a favourite now puts the 67% recipe ahead of the complete one, which moves to index 1.
    EXPECT_EQ(battle.Text("UIMythView/myth[0]"), "进度 67%");
    battle.Press("UIMythView/myth[1]/btnSelect");
    battle.Press("UIMythView/btnSummon");
    battle.Run(1s);
    // Two bows and the better unit are used up; the third bow stays, behind the new myth.
    EXPECT_THAT(battle.Train(), ElementsAre(B::kGun, B::kMyth, B::kBow));
}

TEST(MythScreen, RefusesTooFewOrTooManyCarriages) {
    B battle([](TestTables& tables) {
        // With the bow's weight at 0 the nine parts weigh 0 together, and the progress must still
        // read as 0%.
        tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = B::kMyth, .compisiteIDs = std::vector(9, B::kBow)});
        tables.Put<ExcelLevelSpawnLv>(fmt::format("id={} progressWeight=0", B::kBow));
    });
    battle.AddUnits({B::kBow});
    Open(battle);
    EXPECT_EQ(battle.Text("UIMythView/myth[0]"), "进度 0%");
    battle.Press("UIMythView/btnSummon");
    // One carriage was refused as too few; eight more make nine, refused as too many, and all nine
    // remain.
    for (int more = 0; more < 8; ++more) battle.AddCarriage(B::kBow);
    battle.Press("UIMythView/btnSummon");
    battle.Run(1s);
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("too small: 1"), HasSubstr("too large: 9")));
    EXPECT_EQ(battle.Carriages().size(), 9u);
}

}  // namespace
}  // namespace rr
