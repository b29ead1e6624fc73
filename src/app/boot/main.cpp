#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/boot/game.h"
#include "engine/core/huge_pages.h"

int main(int argc, char** argv) {
    rr::GiveLargeBlocksBack();
    CLI::App program("Ringrail: defend the keep with a train of turrets.", "ringrail");
    std::string dataDir;
    program.add_option("--data-dir", dataDir, "Where the save lives, in place of the player's own folder");
    CLI11_PARSE(program, argc, argv);

    try {
        std::string whyNone;
        std::filesystem::path persistent =
            dataDir.empty() ? rr::UserDataFolder("Ringrail", whyNone) : std::filesystem::path(dataDir);
        // Without a home the player has no folder of their own, and the save goes beside the program.
        if (persistent.empty()) {
            persistent = rr::Directories::BesideProgram().persistent;
            std::fprintf(stderr, "ringrail: %s, so the game saves in %s\n", whyNone.c_str(), persistent.c_str());
        }
        rr::Game game({.windowTitle = "Ringrail", .directories = {.persistent = persistent}});
        // Said in the window too, in the box that tells of other trouble with the save: the player who started the
        // game from the desktop sees no standard error.
        if (!whyNone.empty()) {
            game.TellPlayer(fmt::format("找不到玩家自己的存档文件夹，存档保存在游戏旁边：\n{}", persistent.string()));
        }
        game.Run();
        if (game.StartFailed()) throw rr::DamagedContentError();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ringrail: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
