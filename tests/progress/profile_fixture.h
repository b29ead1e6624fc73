// The managers of progress on a bus and a save folder of their own, without the rest of the game.
#pragma once

#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/messages/event_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "support/temp_dir.h"
#include "support/test_tables.h"
#include "tables/rows/unit_rows.h"

namespace rr {

class ProfileFixture : public testing::Test {
protected:
    static constexpr UnixTime kLateEvening = 1750114800;  // 2025-06-16 23:00
    static constexpr int kHour = 3600;

    ProfileFixture() {
        world.MakeDefault();
        EventManager::Initialize();
    }
    ~ProfileFixture() override {
        root.DetachAllChildren();
        EventManager::Uninitialize();
    }

    // As a new run of the game does.
    GameProfileManager& Start() {
        if (profile) root.DetachNode(std::exchange(profile, nullptr));
        profile = root.AttachNode(std::make_shared<GameProfileManager>());
        return *profile;
    }

    // A unit that the game grants from the start.
    void PutUnit(int id) {
        tables.Put(ExcelLevelSpawnLv{.id = id});
        tables.Put(ExcelRoleInitList{.spawnID = id});
    }

    // A save without the checksum that this build writes beside it.
    void WriteAsAnOlderBuild(const std::string& bytes) {
        std::filesystem::remove(folder / "GameProfile.dat.check");
        folder.Write("GameProfile.dat", bytes);
    }

    // No file can grow past a few bytes, as on a disk without room.
    template <class Action>
    static void WithRoomForAFewBytes(const Action& action) {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tiny{4, usual.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny);
        action();
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
    }

    // Permissions do not bind root, so it looks on as nobody.
    template <class Action>
    static void AsNobody(const Action& action) {
        constexpr uid_t kNobody = 65534;
        const uid_t user = geteuid();
        ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);
        action();
        ASSERT_EQ(seteuid(user), 0);
    }

    GameProfile::Profile Saved() const {
        GameProfile::Profile saved;
        EXPECT_TRUE(saved.ParseFromString(ReadFile(folder / "GameProfile.dat").value()));
        return saved;
    }

    TempDir folder;
    ScopedDirectories directories{{.persistent = folder.Path()}};
    ManualClock clock{kLateEvening};
    LogCapture log;
    TestTables tables;
    World world;
    LogicNode root{"Root"};
    std::shared_ptr<GameProfileManager> profile;
};

}  // namespace rr
