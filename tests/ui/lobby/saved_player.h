// The real game, in the lobby of a player whose save the test writes first.
#pragma once

#include <gmock/gmock.h>

#include "engine/io/file.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "support/test_game.h"
#include "support/test_tables.h"

namespace rr {

class SavedPlayer : public testing::Test {
protected:
    static constexpr int kFirstStartingUnit = 101;

    SavedPlayer() {
        save.mutable_baginfo();
        save.mutable_levelinfo();
        save.mutable_rolesinfo();
    }

    // Every save owns a unit or more, those a new player is given; a test that names none owns the first of them.
    void Start() {
        if (save.rolesinfo().infos().empty()) {
            GameProfile::RoleInfo& owned = *save.mutable_rolesinfo()->add_infos();
            owned.set_id(kFirstStartingUnit);
            owned.set_level(1);
        }
        game.reset();
        {
            // Written by the game, so that it has its checksums beside it.
            const TestGame writer({.dataDir = folder.Path()});
            *Profile().Profile() = save;
            Profile().Save();
        }
        Restart();
    }

    void Restart() {
        game.reset();
        game.emplace(DriverOptions{.dataDir = folder.Path()});
        game->Play(R"(
            wait UITitleView
            expect UITitleView/btnGuest hidden
            tap UITitleView/btnStart
            expect UITitleView/btnStart hidden
            tap UITitleView/btnGuest
            wait UILobbyView 1
            frames 10
        )");
    }

    static GameProfileManager& Profile() { return *GameProfileManager::Instance(); }

    // The texts of the visible widgets of that name, in drawing order.
    std::vector<std::string> Texts(std::string_view widget) const {
        std::vector<std::string> texts;
        for (std::string next; game->IsVisible(next = fmt::format("{}[{}]", widget, texts.size()));) {
            texts.push_back(game->Text(next));
        }
        return texts;
    }

    TestTables tables;
    TempDir folder;
    GameProfile::Profile save;
    std::optional<TestGame> game;
};

}  // namespace rr
