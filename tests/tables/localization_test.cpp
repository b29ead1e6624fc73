/*
 * Checks the text lookup of LocalizationManager and the LocalizationHelper components that write a
 * text into a label. A helper shows its entry for the current language when it boots, and again on
 * SetLanguate or RefreshLocalization. Instance() gives the manager only while it is attached to a
 * node, so the fixture attaches it before labels are made.
 */
#include <gmock/gmock.h>

#include "engine/canvas/widgets/text.h"
#include "engine/scene/scene.h"
#include "support/test_tables.h"
#include "tables/excel_system.h"
#include "tables/localization_helper.h"
#include "tables/rows/language_rows.h"

namespace rr {
namespace {

using namespace testing;
using enum DeviceLanguage;

class Localization : public Test {
protected:
    Localization() {
        // The English text holds a backslash and an n, not a line break, and the lookup returns it
        // unconverted.
        tables.Put(ExcelLanguage{.id = 1, .english = "Start\\n", .chinese = "开始"});
        root.AttachNode(manager);
    }
    // Makes the manager leave the tree while the scene and the tables still exist.
    ~Localization() override { root.DetachAllChildren(); }

    // The content build points a template's helper at the label; one made here drives it only when told to.
    Text& Label(std::vector<LocalizationHelper::LocalizationData> entries, bool pointed = true) {
        SceneObject& object = SceneObject::Create("label");
        // A helper boots as soon as its object is active, so the object stays inactive until the
        // entries and uiObject are set.
        object.SetActive(false);
        Text& text = object.Add<Text>();
        text.text = "authored";
        auto& helper = object.Add<LocalizationHelper>();
        helper.localizationDatas = std::move(entries);
        if (pointed) helper.uiObject = text;
        object.SetActive(true);
        return text;
    }

    TestTables tables;
    Scene scene;
    LogicNode root{"root"};
    std::shared_ptr<LocalizationManager> manager = std::make_shared<LocalizationManager>();
};

TEST_F(Localization, TextsAreChineseAtFirstAndKeepTheirLanguageOnceTheManagerLeaves) {
    EXPECT_EQ(LocalizationManager::Instance(), manager.get());
    EXPECT_EQ(LocalizationManager::TryGetTextInUI(1), "开始");
    EXPECT_EQ(LocalizationManager::TryGetTextInUI(2), std::nullopt);
    manager->SetLanguate(English);
    EXPECT_EQ(LocalizationManager::TryGetTextInUI(1), "Start\\n");

    root.DetachAllChildren();
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_EQ(LocalizationManager::TryGetTextInUI(1), "Start\\n");
}

TEST_F(Localization, ScreensGetALongTextWholeAndTheSimulationGetsItCutWhileItMayReadTables) {
    std::string story;
    // Each character takes 3 bytes in UTF-8, 126 in total. The simulation's text is cut to 123
    // bytes, which is 41 whole characters and no broken one.
    for (int i = 0; i < 42; ++i) story += "炮";
    tables.Put(ExcelLanguage{.id = 2, .chinese = story});
    EXPECT_EQ(LocalizationManager::TryGetTextInUI(2), story);
    // The row exists, but without an ExcelSystem the simulation gets no text.
    EXPECT_FALSE(LocalizationManager::TryGetTextInECS(2));

    World world;
    world.Systems().Create<ExcelSystem>();
    EXPECT_EQ(LocalizationManager::TryGetTextInECS(2).value().Str(), story.substr(0, 123));
    world.Systems().Destroy<ExcelSystem>();
    EXPECT_FALSE(LocalizationManager::TryGetTextInECS(2));
}

TEST_F(Localization, LabelsFollowTheLanguageWhenTheyHaveAnEntryForIt) {
    // The raw string holds literal backslashes. The helper drops \r, turns \n and \t into a line
    // break and a tab, and leaves the unknown \x as it is. Of two entries for one language the
    // first counts.
    const Text& both = Label({{ChineseSimplified, R"(甲\r\n乙\t\x)"}, {ChineseSimplified, "second"}, {English, "A"}});
    const Text& englishOnly = Label({{English, "B"}});
    Label({{English, "gone"}}).Object().Destroy();
    // Carries out the destruction, after which the helper must be off the manager's list, or
    // SetLanguate would reach a deleted one.
    scene.DeleteDestroyed();
    EXPECT_EQ(both.text, "甲\n乙\t\\x");
    EXPECT_EQ(englishOnly.text, "authored");
    EXPECT_THAT(manager->allLocalizationHelper,
                ElementsAre(both.Object().Get<LocalizationHelper>(), englishOnly.Object().Get<LocalizationHelper>()));

    manager->SetLanguate(English);
    EXPECT_EQ(both.text + englishOnly.text, "AB");
}

TEST_F(Localization, NewEntriesShowAtTheNextRefresh) {
    const Text& label = Label({{ChineseSimplified, "旧"}});
    auto& helper = *label.Object().Get<LocalizationHelper>();
    helper.SetLanguageExcelID(1);
    // The helper has one entry, so two strings are refused and "one" is not taken either.
    EXPECT_FALSE(helper.SetData(std::vector<std::string>{"one", "too many"}));
    EXPECT_EQ(label.text, "旧");
    helper.RefreshLocalization();
    // The text of language row 1 now shows instead of the entry.
    EXPECT_EQ(label.text, "开始");
}

TEST_F(Localization, AHelperWithNothingToDriveIsAnErrorAndDoesNothingElseEvenBesideALabel) {
    const LogCapture log;
    // The object is active, so the helper boots inside Add, before uiObject could be set. This is
    // the first of the two errors.
    SceneObject::Create("empty").Add<LocalizationHelper>();
    const Text& label = Label({{ChineseSimplified, "中"}, {English, "E"}}, /*pointed=*/false);
    auto& helper = *label.Object().Get<LocalizationHelper>();
    helper.SetLanguageExcelID(1);
    manager->SetLanguate(English);
    EXPECT_THAT(log.Errors(), ElementsAre("[LocalizationHelper.Boot] uiObject is null!",
                                          "[LocalizationHelper.Boot] uiObject is null!"));
    EXPECT_EQ(label.text, "authored");
    // The ID is stored, but the entry keeps its text and the label is left alone.
    EXPECT_EQ(helper.languageExcelID, 1);
    EXPECT_EQ(helper.localizationDatas[0].strData, "中");
    // A helper without a target never joins the list, so the change of language passes it by.
    EXPECT_THAT(manager->allLocalizationHelper, IsEmpty());
}

}  // namespace
}  // namespace rr
