/*
 * Starts the game in a fixed order: the engine, the lock on the data folder, the world's systems,
 * then the start scene. A failure on the way is shown to the player and then thrown. Content that
 * fails later, while the managers load, is noticed at the end of a frame, and the game then tells
 * the player and quits.
 */
#include "app/boot/game.h"

#include <fmt/core.h>

#include "app/boot/game_app.h"
#include "app/boot/game_root_logic_node.h"
#include "app/boot/world_systems.h"
#include "assets/asset_bundle_node.h"
#include "assets/builtin_resources.h"
#include "assets/scenes/scene_systems.h"
#include "engine/scene/object_template.h"
#include "tables/excel_system_manager.h"

namespace rr {
namespace {

constexpr std::string_view kStartScene = "Start";
constexpr std::string_view kLevelHostScene = "Scenes/LevelHost";

// Before the window closes on a player who may have started the game from the desktop, and sees no standard error.
void TellOfDamagedContent(Engine& engine, const std::string& file) {
    engine.TellPlayer(fmt::format("游戏文件缺失或已损坏，无法启动。请重新安装游戏。\n{}", file));
}

void LoadStartScene(Engine& engine) {
    if (const auto scene = LoadBuiltin<ObjectTemplate>(kStartScene)) scene->Instantiate();
    // Instantiating the start scene creates the GameApp, so a missing instance shows that the
    // scene did not come up.
    if (GameApp::Instance() && LoadHostScene(engine.GetWorld(), kLevelHostScene)) return;
    TellOfDamagedContent(engine, (Directories::Current().streaming / kBuiltinBundleFile).string());
    throw DamagedContentError();
}

}  // namespace

DamagedContentError::DamagedContentError()
    : std::runtime_error("The game's content in " + Directories::Current().streaming.string() +
                         " is missing or damaged. Run ./play, or `ringrail-content build`, to rebuild it.") {}

Game::Game(const EngineOptions& options) : Engine(options), folderLock_(Directories::Current().persistent) {
    // Checked before any system or scene exists, so a second copy stops before its managers can
    // touch the folder.
    if (folderLock_.HeldByAnother()) {
        const std::filesystem::path& folder = Directories::Current().persistent;
        TellPlayer(fmt::format("另一个正在运行的游戏正在使用存档文件夹，请先关闭它。\n{}", folder.string()));
        throw DataFolderInUseError(folder);
    }
    CreateWorldSystems(GetWorld());
    LoadStartScene(*this);
    quitOnFailure_ = endOfFrame.Subscribe([this] {
        if (!StartFailed()) return;
        // Ends the watch first, so the message is shown once even if more frames follow.
        quitOnFailure_.Reset();
        TellOfDamagedContent(*this, FailedFile());
        Quit();
    });
}

bool Game::StartFailed() const { return !FailedFile().empty(); }

std::string Game::FailedFile() const {
    const GameRootLogicNode* root = GameRootLogicNode::Instance();
    if (!root) return {};
    // The bundles are asked first, because the tables wait for the catalog. An empty name means no
    // failure, and that is also the answer while there is no root.
    if (root->assetBundleNode && root->assetBundleNode->LoadFailed()) return root->assetBundleNode->FailedFile();
    return root->excelSystemManager ? root->excelSystemManager->FailedFile() : std::string();
}

}  // namespace rr
