/*
 * Runs the content builder over small source trees in a temporary folder and checks its error
 * report, the catalogue and bundles it writes, and how much it redoes on a second run. Most tests
 * go through Errors, which performs a build and flattens the report to lines of text. Two tests
 * pass a check function that the builder calls with the built content; such a function can hand
 * its findings back through a global variable alone, so each global is cleared before it is
 * filled. A small importer registered here makes it possible to count how many imports really ran.
 */
#include "content/builder.h"

#include <gmock/gmock.h>

#include "assets/bundles/catalog.h"
#include "assets/entities/serialize_tool.h"
#include "characters/character.h"
#include "content/importer.h"
#include "content/source_tree.h"
#include "engine/io/file.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A slow importer whose file names another file to take the bytes from.
void ImportLink(Import& import) { import.Emit(import.ProjectPath(".txt"), "TextAsset", import.Read(import.Text())); }
// Registration happens while the program starts, before any test builds. The importer takes files
// ending in .link under settings/, and the file it reads through the import counts as its input: a
// change to that file alone runs it again.
RR_REGISTER_IMPORTER({.name = "link", .folder = "settings/", .suffix = ".link", .run = ImportLink, .version = 1});

// The numbers of the player templates of the last build that PlayerNumbers checked, by project path.
std::map<std::string, std::vector<int32_t>> playerNumbers;

// Looks at the built worlds themselves rather than their sources. Each world is paired with the
// references file of the same path, read into an empty World of its own, and walked through the
// entities linked to its root. A path gets an entry only when a player is found, so templates
// without one are absent from the map.
void ReadPlayerNumbers(BuiltContent& content) {
    playerNumbers.clear();
    for (const BuiltAsset& asset : content.Assets()) {
        if (!asset.path.ends_with(kWorldExtension)) continue;
        const std::string path = asset.path.substr(0, asset.path.size() - kWorldExtension.size());
        const auto references = content.Load<ReferencedObjects>(path + std::string(kReferencesExtension));
        World world;
        const Entity root = SerializeTool::Deserialize(asset.bytes, references.get(), world);
        for (const LinkedEntity linked : world.Get<Buffer<LinkedEntity>>(root)) {
            if (const auto* player = world.Find<Player>(linked.value)) playerNumbers[path].push_back(player->index);
        }
    }
}

class Builder : public testing::Test {
protected:
    BuildReport Build(const std::string& folder = "out") const {
        return BuildContent({.source = source.Path(), .out = out / folder, .check = nullptr});
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& [file, place, message] : Build().errors) lines.push_back(file + ": " + place + message);
        return lines;
    }

    // Reads the catalogue in the default folder, so a build into that folder must have run before.
    // The names it gives lack the leading "Assets/Bundles/".
    std::vector<std::string> DependenciesOf(const std::string& path) const {
        std::vector<std::string> names;
        for (const AssetObjectInfo& object : ReadCatalog(*ReadFile(out / "out/Android/catalog.txt")).objectInfos) {
            if (object.assetPath != path) continue;
            for (const AssetDependencyInfo& dependency : object.dependencyInfos) names.push_back(dependency.shortName);
        }
        return names;
    }

    TempDir source;
    TempDir out;
};

TEST_F(Builder, RedoesOnlyWhatChangedAndGivesTheSameBytesAsAFreshBuild) {
    for (const std::string name : {"a", "b"}) {
        source.Write("settings/" + name + "/x.link", "settings/" + name + ".data");
        source.Write("settings/" + name + ".data", name);
    }
    source.Write("templates/Gone/x.json", "{}");
    // The two links count as baked; the template is built as well but is not in this number.
    EXPECT_EQ(Build().baked, 2);
    EXPECT_TRUE(Build().upToDate);

    source.Write("settings/a.data", "changed");
    fs::remove(source / "templates/Gone/x.json");
    // Link b keeps its earlier result, and the deleted template does not count.
    EXPECT_EQ(Build().baked, 1);

    // Cutting the bundle short stands for damage to the output while the sources are unchanged.
    // The build must notice and write it again, yet without running an importer, hence 0 baked.
    fs::resize_file(out / "out/Android/settings_b.bundle", 5);
    const BuildReport mended = Build();
    EXPECT_FALSE(mended.upToDate);
    EXPECT_EQ(mended.baked, 0);

    Build("fresh");
    // Equal digests also show that nothing of the deleted template was left behind and that the
    // cut bundle was restored to the same bytes.
    EXPECT_EQ(SourceTree(out / "out/Android").Digest(), SourceTree(out / "fresh/Android").Digest());
}

TEST_F(Builder, FindsDependenciesThroughBases) {
    source.Write("materials/_base.json", R"({"blend": "Additive"})");
    source.Write("materials/glow.json", R"({"extends": "./_base.json"})");
    source.Write("screens/base.json", "{}");
    // A screen's base is an asset in its own right and becomes a dependency. The scene below
    // extends a source file instead, whose content is merged in, so the scene depends on the
    // material the base names and not on the base.
    source.Write("screens/view.json", R"({"extends": "Assets/Bundles/Prefabs/GUI/base.prefab",
                                          "MeshPart": {"materials": ["Assets/Bundles/Materials/glow.mat"]}})");
    source.Write("templates/_beam.json", R"({"LineRenderer": {"material": "$materials/glow.mat"}})");
    source.Write("scenes/field.json", R"({"/beam": {"extends": "templates/_beam.json"}})");

    // This call also performs the build whose catalogue the next lines read.
    ASSERT_THAT(Errors(), IsEmpty());
    EXPECT_THAT(DependenciesOf("Assets/Bundles/Prefabs/GUI/view.prefab"),
                UnorderedElementsAre("Prefabs/GUI/base.prefab", "Materials/glow.mat"));
    EXPECT_THAT(DependenciesOf("Assets/Bundles/Scenes/field.asset"), ElementsAre("Materials/glow.mat"));
}

// One count runs over the whole build in the order of the templates' paths, whichever of them have changed.
TEST_F(Builder, NumbersThePlayerTemplatesOfTheWholeBuildInTheOrderOfTheirPaths) {
    const auto build = [&] {
        const BuildReport report =
            BuildContent({.source = source.Path(), .out = out / "out", .check = ReadPlayerNumbers});
        EXPECT_THAT(report.errors, IsEmpty());
        return playerNumbers;
    };
    using Numbers = std::map<std::string, std::vector<int32_t>>;
    // The written ids are all 7 to show that they do not matter: the builder replaces them by its
    // own count, which starts at 1.
    source.Write("templates/_keep.json", R"({"PlayerAuthoring": {"id": 7}})");
    source.Write("templates/Character/B.json", R"({"PlayerAuthoring": {"id": 7}})");
    source.Write("templates/Character/A.json", R"({"extends": "../_keep.json", "/guard": {"PlayerAuthoring": {}}})");
    source.Write("templates/Character/Monster.json", "{}");
    source.Write("templates/Props/Flag.json", R"({"extends": "../_keep.json"})");
    // A takes two numbers, one for the player it inherits and one for its guard. Monster has no
    // player and uses none up, and _keep is a base that is not built as a template.
    const Numbers all{{"Assets/Bundles/Prefabs/Character/A", {1, 2}},
                      {"Assets/Bundles/Prefabs/Character/B", {3}},
                      {"Assets/Bundles/Prefabs/Props/Flag", {4}}};
    EXPECT_EQ(build(), all);

    // A new id rebuilds B, but its number still comes from its position.
    source.Write("templates/Character/B.json", R"({"PlayerAuthoring": {"id": 8}})");
    EXPECT_EQ(build(), all);

    fs::remove(source / "templates/Character/A.json");
    // With A gone the count closes up, so B and Flag must be renumbered although neither file
    // changed.
    EXPECT_EQ(build(),
              (Numbers{{"Assets/Bundles/Prefabs/Character/B", {1}}, {"Assets/Bundles/Prefabs/Props/Flag", {2}}}));
}

// What the checks are told of settings/hard.json.
std::map<std::string, std::string> hardSources;
void NoteHardSources(BuiltContent& content) {
    for (const BuiltAsset& asset : content.Assets()) {
        if (asset.source == "settings/hard.json") hardSources = asset.memberSources;
    }
}

// So that a mistake in a file that others extend is told in that file.
TEST_F(Builder, TellsTheChecksWhichFileWroteEachMemberOfASetting) {
    source.Write("settings/_base.json", R"({"$type": "TemplateConfig"})");
    source.Write("settings/normal.json", R"({"extends": "./_base.json", "templates": []})");
    source.Write("settings/hard.json", R"({"extends": "./normal.json", "$type": "TemplateConfig"})");
    // Without this a build that never reached the check could pass on what an earlier run left
    // here.
    hardSources.clear();
    ASSERT_THAT(BuildContent({.source = source.Path(), .out = out.Path(), .check = NoteHardSources}).errors, IsEmpty());
    // The member is credited to the middle file of the chain, the one that wrote it, not to the
    // file that was built. The restated $type is not listed.
    EXPECT_THAT(hardSources,
                ElementsAre(std::pair<const std::string, std::string>("templates", "settings/normal.json")));
}

TEST_F(Builder, TellsEveryMistakeAtOnceButNotWhatFollowsFromThem) {
    source.Write("materials/m.json", "{\n  oops");
    // The screen itself is in order; its material is missing because m.json failed. Reporting it
    // too would bury the real mistake.
    source.Write("screens/view.json", R"({"MeshPart": {"materials": ["Assets/Bundles/Materials/m.mat"]}})");
    source.Write("settings/b.json", "{}");
    source.Write("templates/c.json", R"({"/b": {"Sprite": {}}})");
    EXPECT_THAT(Errors(),
                ElementsAre(HasSubstr("materials/m.json: parse error at line 2"), HasSubstr("settings/b.json: $type"),
                            HasSubstr("templates/c.json: line 1, column 19/b.Sprite")));
}

TEST_F(Builder, RefusesBadContentNamingTheFileAndThePlace) {
    const std::array<std::string, 3> cases[] = {
        {"settings/a.json", "{\n  oops", "line 2"},
        {"settings/a.json", "{}", "$type"},
        {"settings/a.json", R"({"$type": "Nonesuch"})", "no asset type \"Nonesuch\""},
        {"settings/a.json", R"({"$type": "TemplateConfig", "template": []})", "\"template\" is none of"},
        {"settings/a.json", R"({"$type": "TemplateConfig", "templates": ["x"]})", "templates[0]: there is no asset"},
        {"settings/a.json", R"({"extends": "./a.json"})", "leads back"},
        {"settings/a.yaml", "", "nothing is built"},
        {"screens/a.json", R"({"extends": "Assets/Bundles/Prefabs/GUI/a.prefab"})", "leads back"},
        {"templates/a.json", R"({"/b": {"extends": "./b.json"}})", "/b.extends: there is no file \"templates/b.json\""},
        {"templates/a.json", R"({"/b": {"SpriteRenderer": "$materials/m.mat"}})", "/b.SpriteRenderer.sprite: "},
        {"templates/a.json", "{\n  \"/b\": {\"Sprite\": {}}}", "line 2, column 20/b.Sprite: there is no such"},
        {"materials/m.v2.json", "{}", "also makes"},
    };
    // This valid material stays in place for all cases. Two need it: one uses it where a sprite
    // belongs, and in another m.v2.json makes the same asset.
    source.Write("materials/m.json", "{}");
    for (const auto& [file, text, expected] : cases) {
        source.Write(file, text);
        EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr(file), HasSubstr(expected)))) << text;
        fs::remove(source / file);
    }
    // No case built without errors, so the output folder must not have appeared at all.
    EXPECT_FALSE(fs::exists(out / "out/Android"));
}

}  // namespace
}  // namespace rr
