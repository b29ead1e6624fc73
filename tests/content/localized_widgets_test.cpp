/*
 * Imports a small screen from a temporary source tree, decodes the built template and instantiates
 * it. It then compares the language entries stored in each LocalizationHelper with the text that
 * its label shows, so both the build step and the running widget are covered.
 */
#include <gmock/gmock.h>

#include "app/nodes/logic_node.h"
#include "content/importer.h"
#include "content/source_tree.h"
#include "engine/canvas/widgets/text.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene.h"
#include "support/temp_dir.h"
#include "tables/localization_helper.h"

namespace rr {
namespace {

using enum DeviceLanguage;

// The entries that the built template gives each helper, in order.
std::vector<std::pair<DeviceLanguage, std::string>> Entries(const SceneObject& object) {
    std::vector<std::pair<DeviceLanguage, std::string>> entries;
    for (const auto& entry : object.Get<LocalizationHelper>()->localizationDatas) {
        entries.emplace_back(entry.language, entry.strData);
    }
    return entries;
}

TEST(LocalizedWidgets, TheBuildGivesEachItsOwnLabelAndTheTextsOfItsRow) {
    TempDir source;
    source.Write("tables/Language/language_ui.csv", "id,english,chinese\r\n7,Start,开始\r\n");
    // Row 7 exists and row 8 does not, which still gives both languages but with empty strings.
    // The pointed helper writes its own texts without naming a language, so their order decides:
    // the first is Chinese, the second English.
    source.Write("screens/x.json", R"({
        "define": {"Word": {"Text": "authored", "LocalizationHelper": 7}},
        "/fromDefinition": {"extends": "$Word"},
        "/noRow": {"Text": "authored", "LocalizationHelper": 8},
        "/pointed": {
            "Image": {}, "/label": {"Text": "authored"},
            "LocalizationHelper": {"uiObject": "label", "localizationDatas": [{"strData": "甲"}, {"strData": "A"}]}
        }
    })");
    const SourceTree tree(source.Path());
    Import import(tree, "screens/x.json");
    FindImporter(import.File())->run(import);
    const ImportResult result = import.TakeResult();
    // The asset below is taken by index, so a failed import has to end the test here.
    ASSERT_THAT(result.errors, testing::IsEmpty());
    const auto built = ObjectTemplate::Decode(result.assets.at(0).bytes);

    Scene scene;
    LogicNode root("root");
    // The manager joins the tree before the screen is instantiated, and the labels are then
    // expected to show the Chinese entry in place of "authored".
    root.AttachNode(std::make_shared<LocalizationManager>());
    const SceneObject& screen = built->Instantiate();
    const auto textOf = [&](std::string_view path) { return screen.FindNearest(path)->Get<Text>()->text; };

    EXPECT_THAT(Entries(*screen.FindNearest("fromDefinition")),
                testing::ElementsAre(std::pair(ChineseSimplified, "开始"), std::pair(English, "Start")));
    EXPECT_EQ(textOf("fromDefinition"), "开始");
    EXPECT_THAT(Entries(*screen.FindNearest("noRow")),
                testing::ElementsAre(std::pair(ChineseSimplified, ""), std::pair(English, "")));
    EXPECT_THAT(Entries(*screen.FindNearest("pointed")),
                testing::ElementsAre(std::pair(ChineseSimplified, "甲"), std::pair(English, "A")));
    EXPECT_EQ(textOf("pointed/label"), "甲");
    root.DetachAllChildren();
}

}  // namespace
}  // namespace rr
