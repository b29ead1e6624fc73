/*
 * Runs the whole game on its built tables: start-up loads them and fills the managers that read
 * them, and quitting empties them again. Rows put into a TestTables before the TestGame is made
 * are laid over the content, so the order of these two objects matters. The last test follows a
 * localized image through a sprite load that takes some frames.
 */
#include <gmock/gmock.h>

#include "app/constants/global_constant.h"
#include "blackboard/base_vars.h"
#include "engine/canvas/widgets/image.h"
#include "engine/scene/scene_object.h"
#include "support/test_game.h"
#include "support/test_tables.h"
#include "tables/excel_index.h"
#include "tables/excel_system.h"
#include "tables/localization_helper.h"
#include "tables/rows/constant_rows.h"
#include "tables/rows/language_rows.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/variable_rows.h"

namespace rr {
namespace {

using namespace testing;

TEST(TablesInTheGame, StartUpLoadsTheBuiltTablesWithoutAWarningAndQuittingDropsThem) {
    TestGame game;
    EXPECT_EQ(game.WarningCount(), 0);
    EXPECT_TRUE(game.GetWorld().Singleton<ExcelSystem::ExcelExistComponent>());
    EXPECT_TRUE(BlackboardSharedData::Instance().ContainsKey(SkillBlackboardBaseVar::BaseEntity_Owner.Name()));
    // The ID comes from the constants, so the test holds whatever number the content gives this
    // text.
    const int chestLabel = GlobalConstant::GetIntArray("MainLvlRewardText").value()[0];
    // An assertion, because the next line dereferences the row.
    ASSERT_TRUE(ExcelLanguage::Find(chestLabel));
    EXPECT_EQ(LocalizationManager::TryGetTextInUI(chestLabel), ExcelLanguage::Find(chestLabel)->chinese);

    game.Quit();
    EXPECT_TRUE(ExcelLanguage::IsEmpty());
    EXPECT_FALSE(GlobalConstant::GetIntArray("MainLvlRewardText"));
}

TEST(TablesInTheGame, ATestsRowsLieOnTopOfTheContentBeforeAnyManagerReadsIt) {
    // Has to precede the game: managers such as the blackboard and the index read the rows during
    // start-up.
    TestTables tables;
    tables.Put<ExcelGlobalConstant>("vaName=InitialGold value=12345");
    tables.Put(ExcelSkillBlackboard{.id = 900001, .key = "Momentum", .type = "int"});
    tables.Put(ExcelShopLvl{.id = 900001, .levelStageID = 9000});

    const TestGame game;
    EXPECT_EQ(GlobalConstant::GetInt("InitialGold"), 12345);
    EXPECT_TRUE(BlackboardSharedData::Instance().ContainsKey("Momentum"));
    // Exactly one row, which also requires that the content has no shop row for stage 9000.
    EXPECT_EQ(ExcelIndexReorganize::Instance().levelStageToShopLvl.Find(9000).size(), 1);
}

TEST(TablesInTheGame, ALocalizedImageLoadsItsSpriteAndKeepsItWhenThePathIsUnknown) {
    TestGame game;
    SceneObject& object = SceneObject::Create("logo");
    // Keeps the helper from booting before it has its image and its paths.
    object.SetActive(false);
    Image& image = object.Add<Image>();
    auto& helper = object.Add<LocalizationHelper>();
    helper.uiObject = image;
    helper.localizationDatas = {{DeviceLanguage::ChineseSimplified, "Assets/Bundles/Textures/UI/logo.png"},
                                {DeviceLanguage::English, "Assets/Bundles/Textures/UI/nowhere.png"}};
    object.SetActive(true);
    // The sprite arrives some frames after activation. Without it the check that it is kept would
    // mean nothing, hence the assertion.
    ASSERT_TRUE(game.RunUntil([&] { return image.sprite.get() != nullptr; }));

    LocalizationManager::Instance()->SetLanguate(DeviceLanguage::English);
    EXPECT_TRUE(image.sprite);
    EXPECT_THAT(game.TakeErrors(), Contains(HasSubstr("nowhere.png")));
}

}  // namespace
}  // namespace rr
