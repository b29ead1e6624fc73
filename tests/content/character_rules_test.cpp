/*
 * Runs one content build over a temporary copy of the game's tables and a handful of its real art
 * files, with faulty templates, a faulty skin, clip file and attribute asset written beside them.
 * The build gathers its errors instead of stopping at the first, so a single run has to yield all
 * the expected messages. Those are matched as parts of a "file: message" string.
 */
#include <gmock/gmock.h>

#include "content/builder.h"
#include "engine/io/file.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

using namespace testing;

// The game's own tables, with faulty templates where their rows look.
TEST(CharacterRules, RefuseTemplatesThatDoNotFitTheirRowsAndAMisshapenAttributeAsset) {
    const TempDir source;
    const TempDir out;
    std::filesystem::copy("content/tables", source / "tables", std::filesystem::copy_options::recursive);
    // The faulty files lean on these: Bat extends _walker.json, and slime.clips.json sets the
    // motions wobble, hop and splat on slime.svg.
    for (const char* file : {"templates/Character/_walker.json", "art/Monsters/slime.svg", "art/Motions/wobble.json",
                             "art/Motions/hop.json", "art/Motions/splat.json"}) {
        std::filesystem::create_directories((source / file).parent_path());
        std::filesystem::copy(std::filesystem::path("content") / file, source / file);
    }
    // This is the tail of a JSON object: it closes the outer brace that its users open before
    // their MonsterAuthoring. Its clips carry no suffix, so Slime, whose backSuffix is "_B", has
    // Idle but lacks Idle_B.
    const std::string body = R"("CharacterBodyAuthoring": {"body": "body"}, "/body": {"FrameAnimationAuthoring": {
        "frameRate": 1,
        "animationClips": [{"animationName": "Idle"}, {"animationName": "Run"}, {"animationName": "Die"}]}}})";
    // Ironclaw names the bones root and tail while _bones.json holds root alone, and Hp lists
    // itself among the nodes it affects.
    const std::pair<std::string, std::string> files[] = {
        {"templates/Character/Keep/Keep.json", R"({"MonsterAuthoring": {}, )" + body},
        {"templates/Character/Turrets/Crossbow.json", R"({"MonsterAuthoring": {}, )" + body},
        {"templates/Character/Monsters/Slime.json", R"({"MonsterAuthoring": {"backSuffix": "_B"}, )" + body},
        {"templates/Character/Monsters/Runner.json", R"({"CharacterBodyAuthoring": {"body": "."}})"},
        {"templates/_bones.json", R"({"/root": {}})"},
        {"rigs/Ironclaw.skin.json", R"({"bones": "templates/_bones.json",
            "clips": {"Idle": {"seconds": 1}, "Run": {"seconds": 1}, "Die": {"seconds": 1}}})"},
        {"templates/Character/Ironclaw/Ironclaw.json",
         R"({"MonsterAuthoring": {}, "CharacterBodyAuthoring": {"body": "body"},
            "/body": {"MeshAnimationAuthoring": {"bones": ["root", "tail"]}, "/root": {}, "/tail": {}}})"},
        // A misspelt clip is told in the file that spells it.
        {"art/Atlases/crowd.atlas.json", R"({"density": 0.1, "folders": ["Monsters/"]})"},
        {"art/Monsters/slime.clips.json", R"({"clips": {"Idle": "wobble", "Rnu": "hop", "Die": "splat"}})"},
        {"templates/Character/Monsters/Bat.json", R"({"extends": "../_walker.json",
            "/body": {"SpriteRenderer": {"flipbook": "$art/Monsters/slime.clips"}}})"},
        {"settings/Atb/AtbAsset.json", R"({"$type": "AtbAsset", "atbNodes": [
            {"name": "Hp", "affectedNodeNames": ["Luck", "Hp"]}, {"name": "HitRate"}]})"},
    };
    for (const auto& [file, text] : files) {
        std::filesystem::create_directories((source / file).parent_path());
        // A true result stops the test here, as a build without this file could not show its
        // fault.
        ASSERT_FALSE(ReplaceFile(source / file, text));
    }

    std::vector<std::string> errors;
    for (const ContentError& error : BuildContent({.source = source.Path(), .out = out.Path()}).errors) {
        errors.push_back(error.file + ": " + error.message);
    }
    // The last entry includes its file name, because the fault must be told in the clip file and
    // not in Bat.json, which uses it.
    for (const char* fault :
         {"Keep needs a PlayerAuthoring", "Crossbow has no clip \"Idle_M\"", "Slime has no clip \"Idle_B\"",
          "Runner needs a CharacterBodyAuthoring that names a child", "this must be MaxHp", "no node \"Luck\"",
          "cannot feed itself", "Ironclaw has a bone \"tail\" for which",
          "art/Monsters/slime.clips.json: the body of Bat has no clip \"Run\", which LevelSpawn 1004 needs"}) {
        EXPECT_THAT(errors, Contains(HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace rr
