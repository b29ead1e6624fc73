// Whatever happens to the process or the disk during a save, the next run finds the old save or the new one.
#include <atomic>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "profile_fixture.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Writes numbered versions of a save and checks after a restart that one whole version came back.
class SaveFaults : public ProfileFixture {
protected:
    // Each version has its own length, so that a cut or mixed file is none of them.
    static int StagesOf(int version) { return 1 + version * 7919 % 20000; }

    // The number goes into the gold and into the stage list, so gold of one version beside stages
    // of another is noticed. Version 1 has 7920 stages, from 1 to 7920; version 3 has 3758, from 3
    // to 3760.
    void SaveVersion(int version) {
        profile->SetGold(version);
        auto& stages = *profile->Profile()->mutable_levelinfo()->mutable_completedlevelids();
        stages.Clear();
        for (int stage = 0; stage < StagesOf(version); ++stage) stages.Add(version + stage);
        profile->Save();
    }

    // Closes the running manager, which tries a failed save once more, and loads the folder with a
    // new one. The gold names the version, and the stages must fit it: version 2 needs 15839 of
    // them, ending in 15840.
    int VersionAfterRestart() {
        const int version = Start().Gold();
        const auto stages = profile->GetCompletedLevelIDs();
        EXPECT_EQ(stages.size(), static_cast<size_t>(StagesOf(version)));
        EXPECT_EQ(stages.empty() ? 0 : static_cast<int>(stages.back()), version + StagesOf(version) - 1);
        return version;
    }

    const fs::path draft = folder / "GameProfile.dat.tmp";
};

// Twenty kills. For more, repeat it with --gtest_repeat.
TEST_F(SaveFaults, AProcessKilledAtAnyMomentLeavesTheOldSaveOrTheNew) {
    constexpr int kKills = 20;
    constexpr int kLongestLifeMicroseconds = 20'000;
    using Counter = std::atomic<int>;
    // The counter needs shared memory: after a fork the child changes its own copy of ordinary
    // memory, and the parent could not see how far it got.
    void* shared = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Counter& lastSaved = *new (shared) Counter(1);
    Start();
    SaveVersion(lastSaved);

    std::random_device random;
    int duringAWrite = 0;
    for (int kills = 0; kills < kKills; ++kills) {
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        // Only the child enters this loop, and it does not leave it, so it cannot run on into the
        // rest of the test. The counter moves after the save has returned, so it names a finished
        // save.
        for (; game == 0; ++lastSaved) SaveVersion(lastSaved + 1);

        std::this_thread::sleep_for(std::chrono::microseconds(random() % kLongestLifeMicroseconds));
        kill(game, SIGKILL);
        // The child must be gone before the parent looks at the folder, or it could still be
        // writing.
        waitpid(game, nullptr, 0);
        // Looked for before the restart, while the folder is as the kill left it.
        duringAWrite += fs::exists(draft);

        const int found = VersionAfterRestart();
        // The kill can fall between the end of a save and the step of the counter. With the
        // counter at 5 the folder may hold 5 or already 6, and the next child goes on from the one
        // that was found.
        EXPECT_THAT(found, AnyOf(lastSaved.load(), lastSaved + 1));
        lastSaved = found;
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
    fmt::print("{} kills, {} of them left an unfinished draft\n", kKills, duringAWrite);
    munmap(shared, sizeof(Counter));
}

TEST_F(SaveFaults, AFailingDiskKeepsTheOldSaveAndTheNextSaveOrTheCloseCatchesUp) {
    using Action = std::function<void()>;
    const auto onAFullDisk = [&](const Action& save) {
        // Writing the draft follows this link to a device that answers each write with "no space".
        // The failed save removes the link, so the retry at the close has room again.
        fs::create_symlink("/dev/full", draft);
        save();
    };
    const auto withRoomForAFewBytes = [](const Action& save) { WithRoomForAFewBytes(save); };
    const auto inAReadOnlyFolder = [&](const Action& save) {
        // Without write permission on the folder no draft can be created in it. The permission is
        // back before the manager closes and tries again.
        fs::permissions(folder.Path(), fs::perms{0555});
        AsNobody(save);
        fs::permissions(folder.Path(), fs::perms::owner_all);
    };
    const std::pair<std::function<void(const Action&)>, std::errc> faults[] = {
        {onAFullDisk, std::errc::no_space_on_device},
        {withRoomForAFewBytes, std::errc::file_too_large},
        {inAReadOnlyFolder, std::errc::permission_denied}};

    Start();
    for (const auto& [under, reason] : faults) {
        SaveVersion(1);
        under([&] { SaveVersion(2); });
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(std::make_error_code(reason).message())));
        EXPECT_FALSE(fs::exists(draft));
        // Read before the restart, because closing the manager writes version 2.
        EXPECT_EQ(Saved().baginfo().items(0).itemcount(), 1u);
        EXPECT_EQ(VersionAfterRestart(), 2) << "tried again as the game closed";

        under([&] { SaveVersion(3); });
        profile->Save();
        EXPECT_EQ(VersionAfterRestart(), 3);
        // The next fault expects its own error alone in the log.
        log.Take();
    }
}

TEST_F(SaveFaults, ASaveThatCanNeitherBeReadNorMovedAsideIsLeftAloneAndTheProgressStaysInMemory) {
    // The one unit of a new game, which shows below that the game began afresh when it could not
    // use the save.
    PutUnit(7);
    const fs::path save = folder / "GameProfile.dat";
    const fs::path plain = folder / "plain";
    const struct {
        fs::path persistent;
        fs::path watched;  // which must stay as it was
        std::function<void()> arrange;
    } cases[] = {
        {folder.Path(), save, [&] { fs::create_directory(save); }},
        {plain, plain, [&] { folder.Write("plain", "a file where the folder should be"); }},
        {folder.Path(), save,
         [&] {
             folder.Write("GameProfile.dat", "\x0a\x7f damaged");
             fs::permissions(folder.Path(), fs::perms{0555});
         }},
    };
    for (const auto& [persistent, watched, arrange] : cases) {
        // The game may run as another user, who must be able to enter the folder, and the round
        // before left it open to its owner alone.
        fs::permissions(folder.Path(), fs::perms{0755});
        arrange();
        // Hides the fixture's directories until the end of this round, so the manager started
        // below looks into the folder of this case.
        const ScopedDirectories directories{{.persistent = persistent}};
        // In the first case the save is a folder and has no bytes to compare, so its type is what
        // must stay the same.
        const auto type = fs::status(watched).type();
        const std::string bytes = ReadFile(watched).value_or("");

        AsNobody([&] {
            Start().SetGold(5);
            profile->Save();
        });
        EXPECT_THAT(profile->GetOwnedSpawnIDs(), ElementsAre(7)) << watched;
        EXPECT_EQ(profile->Gold(), 5);
        EXPECT_FALSE(profile->KeepsProgress());
        EXPECT_THAT(log.Errors(), Contains(HasSubstr(profile->ProfilePath())));
        EXPECT_EQ(fs::status(watched).type(), type);
        EXPECT_EQ(ReadFile(watched).value_or(""), bytes);

        log.Take();
        // The last case took away the right to write, without which an ordinary user could not
        // remove the damaged file.
        fs::permissions(folder.Path(), fs::perms::owner_all);
        fs::remove_all(watched);
    }
}

// Moved away and copied back while the game runs, the folder lets a second copy of the game in, which saves into it.
// This copy's folder is the one moved away: it saves into neither, and says so.
TEST_F(SaveFaults, ACopyWhoseFolderWasMovedAwayAndCopiedBackWritesIntoNeither) {
    Start();
    SaveVersion(1);
    // This lies beside the temporary folder and not in it, so the test removes it itself at the
    // end.
    const fs::path moved = folder.Path().string() + ".moved";
    fs::rename(folder.Path(), moved);
    fs::copy(moved, folder.Path(), fs::copy_options::recursive);
    // Names and bytes together, so that an added, lost or changed file makes the comparison fail.
    const auto files = [](const fs::path& at) {
        std::map<std::string, std::string> bytes;
        for (const fs::directory_entry& file : fs::directory_iterator(at)) {
            bytes[file.path().filename().string()] = ReadFile(file.path()).value();
        }
        return bytes;
    };
    const auto copied = files(folder.Path());

    SaveVersion(2);
    EXPECT_FALSE(profile->KeepsProgress());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("was moved away or replaced")));
    EXPECT_TRUE(profile->TakePlayerNotice());
    SaveVersion(3);
    // Closing is one more chance to write, so the folders are compared after it.
    root.DetachNode(std::exchange(profile, nullptr));
    EXPECT_EQ(files(folder.Path()), copied);
    EXPECT_EQ(files(moved), copied);
    fs::remove_all(moved);
}

}  // namespace
}  // namespace rr
