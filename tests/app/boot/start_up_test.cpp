/*
 * Starts and quits the game under good and bad conditions and checks what is attached, logged and
 * told to the player. The failure tests copy the built content to a temporary folder, damage the
 * copy, start a game on it and run until the start has failed. Where a test damages something
 * deeper than a bundle's bytes, it also rewrites the list of checks, so that the failure has to
 * come from the later step. The rest covers the order of shutting down, the optional settings file
 * and the platform's consent.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "app/boot/game_root_logic_node.h"
#include "app/boot/vexo.h"
#include "app/nodes/server_time_manager.h"
#include "app/util/game_config.h"
#include "assets/bundles/bundle_checks.h"
#include "engine/ecs/ecs.h"
#include "engine/io/file.h"
#include "level/level_manager.h"
#include "support/test_game.h"

namespace rr {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Names = std::vector<std::string>;

Names AttachedManagers() {
    Names names;
    for (const auto& child : GameRootLogicNode::Instance()->Children()) names.push_back(child->NodeName());
    return names;
}

TEST(StartUp, ManagersComeUpAsSoonAsWhatTheyNeedIsReady) {
    TestGame game({}, TestGame::StartUp::NotBegun);
    std::vector<Names> arrivals;  // of each frame that had any
    // Here seen counts the names already noted. New managers join at the end of the list, so
    // everything from that position on arrived in the frame that ended the wait. After three such
    // frames the loop is done.
    for (size_t seen = 0; arrivals.size() < 3; seen += arrivals.back().size()) {
        ASSERT_TRUE(game.RunUntil([&] { return AttachedManagers().size() > seen; }));
        const Names attached = AttachedManagers();
        arrivals.emplace_back(attached.begin() + seen, attached.end());
    }
    EXPECT_THAT(arrivals,
                ElementsAre(Names{"HotfixManager", "AssetBundleNode"}, Names{"ExcelSystemManager"},
                            Names{"GameProfileManager", "LocalizationManager", "AtbManager", "UIManager",
                                  "AlertCircleSystem", "GlobalConstantManager", "SoundManager", "LoginManager",
                                  "FSMManager", "CharacterInitBlackboardManager", "ServerTimeManager", "ORCAManager"}));
}

TEST(StartUp, AManagerCanBeReachedFromTheFirstFrameUntilTheGameQuitsEvenHalfStarted) {
    TestGame game({}, TestGame::StartUp::NotBegun);
    game.RunFrames();
    ASSERT_TRUE(ServerTimeManager::Instance() && LevelManager::Instance());
    // The instance can be reached although the manager is still attaching and its start is not
    // finished.
    EXPECT_EQ(ServerTimeManager::Instance()->Status(), NodeStatus::Attaching);

    game.Quit();
    EXPECT_FALSE(ServerTimeManager::Instance() || LevelManager::Instance());
    EXPECT_FALSE(GameRootLogicNode::IsValid() || EventManager::IsValid() || World::Default() || Scene::Exists());
}

TEST(StartUp, TheWorldsFixedRateGroupStepsAFifteenthOfASecondAndHoldsNoSystem) {
    TestGame game;
    const auto* fixed = World::Default()->Systems().Find<FixedStepSimulationSystemGroup>();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->FixedStep(), 1.0f / 15);
    EXPECT_THAT(fixed->Members(), IsEmpty());
}

TEST(StartUp, ACatalogThatCannotBeReadEndsIt) {
    const TempDir content;
    // Only the built-in bundle is copied, so the start finds its first resources but no catalog.
    std::filesystem::copy(Directories::Current().streaming / "builtin.bundle", content.Path());
    TestGame game({.contentDir = content.Path()}, TestGame::StartUp::NotBegun);
    EXPECT_TRUE(game.RunUntil([&] { return game.GetGame().StartFailed(); }));
    EXPECT_THAT(game.TakeErrors(), Not(IsEmpty()));
}

TEST(StartUp, ABundleThatIsMissingOrDamagedEndsItAndNamesTheBundle) {
    namespace fs = std::filesystem;
    const auto cut = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    // One bit changes and the length stays the same, so the size of the file cannot give the
    // damage away, only its contents.
    const auto flipAByte = [](const fs::path& file) {
        std::string bytes = ReadFile(file).value();
        bytes[bytes.size() / 3] ^= 0x10;
        ASSERT_FALSE(ReplaceFile(file, bytes));
    };
    // The title's picture is one of the built-in resources, which are read before anything is checked.
    const auto flipThePicture = [](const fs::path& file) {
        std::string bytes = ReadFile(file).value();
        const std::string picture = "Assets/Bundles/Textures/Backdrops/start.svg.page0";
        const size_t at = bytes.find(picture);
        ASSERT_NE(at, bytes.npos);
        bytes[at + picture.size() + 100] ^= 0x10;
        ASSERT_FALSE(ReplaceFile(file, bytes));
    };
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"Android/textures_menus.bundle", [](const fs::path& file) { fs::remove(file); }},
        {"Android/textures_atlases.bundle", flipAByte},
        {"Android/excels_level.bundle", [](const fs::path& file) { fs::remove(file); }},
        {"Android/scenes.bundle", cut},
        {"builtin.bundle", flipThePicture},
    };
    for (const auto& [bundle, damage] : cases) {
        const TempDir content;
        fs::copy(Directories::Current().streaming, content.Path(), fs::copy_options::recursive);
        damage(content / bundle);
        TestGame game({.contentDir = content.Path()}, TestGame::StartUp::NotBegun);
        std::vector<std::string> told;
        const Subscription telling =
            game.GetGame().told.Subscribe([&](const std::string& text) { told.push_back(text); });
        EXPECT_TRUE(game.RunUntil([&] { return game.GetGame().StartFailed(); })) << bundle;
        EXPECT_THAT(game.TakeErrors(), Contains(HasSubstr((content / bundle).string()))) << bundle;
        // The frames after the failure would show a message told twice, as exactly one is
        // expected.
        game.RunFrames();
        EXPECT_THAT(told, ElementsAre(HasSubstr((content / bundle).string()))) << "in the box";
    }
}

// A copy of the built content, with one entry of a bundle damaged and the list of bundles edited to match.
void DamageAnEntry(const std::filesystem::path& content, const std::string& bundle, const std::string& entry) {
    const std::filesystem::path file = content / "Android" / bundle;
    std::string bytes = ReadFile(file).value();
    // The entry's bytes follow its name and the extra field, whose lengths precede the name in its local header.
    const size_t name = bytes.find(entry);
    ASSERT_NE(name, bytes.npos) << entry;
    // Reads a two-byte length, low byte first. Without the casts a byte of 0x80 or more could turn
    // negative and spoil the sum.
    const auto lengthAt = [&](size_t at) { return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8; };
    // The two bytes just before the name hold the length of the extra field. With the name at 30,
    // 36 characters long, and no extra field, the data begins at 66 and the byte changed is 70.
    bytes[name + entry.size() + lengthAt(name - 2) + 4] ^= 0x10;
    ASSERT_FALSE(ReplaceFile(file, bytes));
    // With the check rewritten for the damaged bytes the bundle as a whole passes, and the fault
    // is left to be found when the entry itself is read.
    BundleChecks checks = ReadBundleChecks(ReadFile(content / "Android" / kBundleChecksFile).value());
    checks[bundle] = CheckOf(bytes);
    ASSERT_FALSE(ReplaceFile(content / "Android" / kBundleChecksFile, WriteBundleChecks(checks)));
}

// Without the rows of a table the game would play on wrongly: the first stage, without its waves, was won at once.
TEST(StartUp, ATableThatDoesNotLoadEndsItAndNamesTheTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"excels_level.bundle", "Assets/Bundles/Excels/Level/level_spawn_batch.csv"},
        {"excels.bundle", "Assets/Bundles/Excels/ExcelIndex.asset"},
    };
    for (const auto& [bundle, entry] : cases) {
        const TempDir content;
        std::filesystem::copy(Directories::Current().streaming, content.Path(),
                              std::filesystem::copy_options::recursive);
        DamageAnEntry(content.Path(), bundle, entry);
        TestGame game({.contentDir = content.Path()}, TestGame::StartUp::NotBegun);
        std::vector<std::string> told;
        const Subscription telling =
            game.GetGame().told.Subscribe([&](const std::string& text) { told.push_back(text); });
        EXPECT_TRUE(game.RunUntil([&] { return game.GetGame().StartFailed(); })) << entry;
        game.RunFrames();
        EXPECT_THAT(told, ElementsAre(HasSubstr(entry))) << "in the box";
        // This manager is in the group that comes up after the tables, so its absence shows that
        // the start went no further.
        EXPECT_THAT(AttachedManagers(), Not(Contains("GameProfileManager"))) << entry;
        EXPECT_THAT(game.TakeErrors(), Contains(HasSubstr(entry)));
    }
}

// With the list of bundles edited to match, a bundle named out of the install is read from wherever it leads. One
// named by an address was not checked at all, and the game began without the table of its constants.
TEST(StartUp, ABundleWhoseNameLeadsOutOfTheInstallEndsIt) {
    namespace fs = std::filesystem;
    const std::string name = "excels_misc.bundle";
    // As long, so that the catalog keeps its shape.
    for (const std::string outside : {"../../excels_m.bun", "http://localhost/x", "file:///excels_m.b"}) {
        const TempDir root;
        // The install is one level below the root, so two steps up from its Android folder lead to
        // the root, where the bundle is put under its outside name.
        const fs::path content = root / "install";
        fs::copy(Directories::Current().streaming, content, fs::copy_options::recursive);
        std::string catalog = ReadFile(content / "Android/catalog.txt").value();
        // None of the new names contains the old one, so every pass removes one occurrence and the
        // loop comes to an end.
        for (size_t at; (at = catalog.find(name)) != catalog.npos;) catalog.replace(at, name.size(), outside);
        ASSERT_FALSE(ReplaceFile(content / "Android/catalog.txt", catalog));
        const std::string bundle = ReadFile(content / "Android" / name).value();
        ASSERT_FALSE(ReplaceFile(root / "excels_m.bun", bundle));
        BundleChecks checks = ReadBundleChecks(ReadFile(content / "Android" / kBundleChecksFile).value());
        // The bundle is listed under its new name and the changed catalog gets its own new check,
        // so neither can be the reason for failing. What remains is the name itself.
        checks[outside] = CheckOf(bundle);
        checks["catalog.txt"] = CheckOf(catalog);
        ASSERT_FALSE(ReplaceFile(content / "Android" / kBundleChecksFile, WriteBundleChecks(checks)));

        TestGame game({.contentDir = content}, TestGame::StartUp::NotBegun);
        EXPECT_TRUE(game.RunUntil([&] { return game.GetGame().StartFailed(); })) << outside;
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr(outside)));
    }
}

// Stands among the managers, and notes which of them have left before it.
class ExitWitness : public LogicNode {
public:
    ExitWitness(std::string name, std::vector<Names>& stillAttached)
        : LogicNode(std::move(name)), notes_(stillAttached) {}

private:
    // A node is still among the children while it leaves, so each witness finds its own name in
    // its notes. The bus, the world and the level manager must be there at that moment.
    void OnExit() override {
        EXPECT_TRUE(EventManager::IsValid() && World::Default() && LevelManager::Instance());
        notes_.push_back(AttachedManagers());
    }

    std::vector<Names>& notes_;
};

TEST(ShutDown, ThePhaseLeavesFirstAndTheHotfixStepLastWhileBusAndWorldRemain) {
    std::vector<Names> stillAttached;
    TestGame game({}, TestGame::StartUp::NotBegun);
    game.RunFrames();
    GameRootLogicNode::Instance()->AttachNode(std::make_shared<ExitWitness>("early", stillAttached));
    game.FinishStartUp();
    GameRootLogicNode::Instance()->AttachNode(std::make_shared<ExitWitness>("late", stillAttached));
    game.EnterLobby();
    Names allButTheLobby = AttachedManagers();
    ASSERT_EQ(allButTheLobby.back(), "LobbyManager");
    allButTheLobby.pop_back();

    game.Quit();
    // Nodes leave in the reverse of the order they came in. The late witness goes right after the
    // lobby and sees everyone else still there. The early one joined when only two managers were
    // attached, and finds just those two and itself.
    EXPECT_THAT(stillAttached, ElementsAre(allButTheLobby, Names{"HotfixManager", "AssetBundleNode", "early"}));
}

TEST(GameConfigFile, IsOptionalLenientAndNeverStopsStartUp) {
    constexpr const char* kPipe = "";
    const struct {
        const char* text;  // null for no file, kPipe for a named pipe that nobody writes to
        std::optional<bool> skillHit;
        int warnings;
    } cases[] = {
        {R"({"enableDebugSkillHit": true, "unknown": 3})", true, 0},
        {nullptr, std::nullopt, 0},
        {"{}", false, 0},
        {R"({"enableDebugSkillHit": tr)", std::nullopt, 1},
        {"[true]", std::nullopt, 1},
        {kPipe, std::nullopt, 1},
    };
    for (const auto& [text, skillHit, warnings] : cases) {
        const TempDir data;
        // This compares pointers, not text, so only the row that names kPipe gets the pipe. A
        // plain open for reading would block there until somebody opened it for writing, and the
        // start would hang.
        if (text == kPipe) {
            ASSERT_EQ(mkfifo((data / "GameConfig.json").c_str(), 0600), 0);
        } else if (text) {
            data.Write("GameConfig.json", text);
        }
        TestGame game({.dataDir = data.Path()}, TestGame::StartUp::NotBegun);

        const GameConfig* config = GameConfig::Instance();
        // No config at all is told apart from one that leaves the setting out: an empty object
        // gives false, while broken text gives no instance.
        EXPECT_EQ(config ? std::optional(config->enableDebugSkillHit) : std::nullopt, skillHit);
        EXPECT_EQ(game.WarningCount(), warnings);
        // This asks whether a value is expected, not whether it is true, so the row expecting
        // false is skipped too. The rows left are those without a config, and each must log the
        // path. For a missing file that line is not a warning, as its count of 0 shows.
        if (skillHit) continue;
        EXPECT_THAT(game.Log(), Contains(Field(&LogLine::text, HasSubstr("Fail to load GameConfig: " +
                                                                         (data / "GameConfig.json").string()))));
    }
}

// A backslash is a letter of a folder's name here, not a separator: the settings are read from the folder as named.
TEST(GameConfigFile, IsReadFromADataFolderWhoseNameHoldsABackslash) {
    const TempDir parent;
    const std::filesystem::path data =
        parent.Write(R"(a\b/GameConfig.json)", R"({"enableDebugSkillHit": true})").parent_path();
    TestGame game({.dataDir = data}, TestGame::StartUp::NotBegun);
    ASSERT_NE(GameConfig::Instance(), nullptr);
    EXPECT_TRUE(GameConfig::Instance()->enableDebugSkillHit);
}

TEST(Platform, ConsentIsGivenOnlyOnceItHasInitialised) {
    const LogCapture log;
    // The failing platform logs its code and nothing more. Only the working one goes on to the
    // attribution id, which is why three lines are expected from two starts.
    Vexo failing({.Error = 7});
    Vexo working;
    StartPlatform(failing);
    StartPlatform(working);
    EXPECT_THAT(log.Infos(), ElementsAre("初始化失败7", "初始化成功0", "获取归因id = local"));
    EXPECT_FALSE(failing.compliance.agreed);
    EXPECT_TRUE(working.compliance.agreed);
}

}  // namespace
}  // namespace rr
