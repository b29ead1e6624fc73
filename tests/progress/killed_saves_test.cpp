// The driver as a program of its own on a data folder, as a player's copy of the game runs, killed at chosen moments.
#include <csignal>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/boot/data_folder_lock.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "support/temp_dir.h"

extern char** environ;

namespace rr {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

constexpr std::string_view kToTheRoster = R"(wait UITitleView
tap UITitleView/btnStart
tap UITitleView/btnGuest
wait UILobbyView
tap UILobbyView/btnEquip
wait UIChaBuildingView
drag 900 500 900 200
frames 60
)";

// A run of the driver. `killAfter` is as tests/preload/kill_after.cpp takes it: "rename 3".
class Drive {
public:
    Drive(const fs::path& dataDir, std::string_view script, const std::string& killAfter = "") {
        const fs::path bin = Directories::Current().application / "bin";
        scriptFile_ = said_.Write("script.drive", script);
        const std::string program = (bin / "ringrail-drive").string();
        std::vector<std::string> arguments = {program, "--data-dir", dataDir.string(), scriptFile_.string()};
        std::vector<std::string> environment;
        std::string sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0";  // the preloaded library comes before it
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text = *variable;
            if (text.starts_with("ASAN_OPTIONS=")) {
                sanitizer += ":" + std::string(text.substr(text.find('=') + 1));
            } else {
                environment.emplace_back(text);
            }
        }
        environment.push_back(sanitizer);
        environment.push_back("LD_PRELOAD=" + (bin / "tests/libkill_after.so").string());
        if (!killAfter.empty()) environment.push_back("KILL_AFTER=" + killAfter);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (said_ / "out").c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (said_ / "err").c_str(), O_WRONLY | O_CREAT, 0644);
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (std::string& text : texts) list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        auto argv = pointers(arguments);
        auto envp = pointers(environment);
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
    }
    Drive(const Drive&) = delete;
    ~Drive() {
        if (!ended_) Kill();
    }

    bool Running() const {
        siginfo_t info{};
        return !ended_ && waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }
    // The exit code, or minus the signal that ended it.
    int Wait() {
        if (!ended_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            ended_ = true;
        }
        return code_;
    }
    std::string Out() { return Wait(), ReadFile(said_ / "out").value_or(""); }
    std::string Err() { return Wait(), ReadFile(said_ / "err").value_or(""); }

private:
    TempDir said_;
    fs::path scriptFile_;
    pid_t pid_ = 0;
    int code_ = 0;
    bool ended_ = false;
};

// What the game itself makes of the folder: its purse and its units, through the driver's state line.
std::pair<int, int> DiamondsAndUnits(const fs::path& dataDir) {
    Drive look(dataDir, "wait UITitleView\nexpect diamonds >= 0\nstate\n");
    const std::string out = look.Out();
    EXPECT_EQ(look.Wait(), 0) << look.Err();
    const auto field = [&](std::string_view name) {
        const size_t at = out.find(fmt::format("\"{}\":", name));
        return at == out.npos ? -1 : std::atoi(out.c_str() + at + name.size() + 3);
    };
    return {field("diamonds"), field("units_owned")};
}

// The card of the first unit for sale, as the roster shows it after kToTheRoster: "btnUnitInfo[9]". Empty if none is
// in sight.
std::string FirstCardForSale(const fs::path& dataDir) {
    const TempDir data;
    fs::copy(dataDir, data.Path(), fs::copy_options::recursive);
    Drive look(data.Path(), std::string(kToTheRoster) + "ui\n");
    std::istringstream lines(look.Out());
    EXPECT_EQ(look.Wait(), 0) << look.Err();
    std::string card;
    for (std::string line; std::getline(lines, line);) {
        std::string name;
        std::istringstream(line) >> name;
        if (name.starts_with("btnUnitInfo")) card = name;
        if (name.starts_with("btnPurchase")) return card;
    }
    return "";
}

class KilledSaves : public testing::Test {
protected:
    static constexpr int kDiamonds = 1000;

    // A player of the first start, given diamonds by a build that wrote no checksums.
    KilledSaves() {
        Drive first(seed.Path(), "wait UITitleView\n");
        EXPECT_EQ(first.Wait(), 0) << first.Err();
        GameProfile::Profile profile;
        EXPECT_TRUE(profile.ParseFromString(ReadFile(seed / "GameProfile.dat").value()));
        for (auto& item : *profile.mutable_baginfo()->mutable_items()) {
            if (item.itemid() == GameProfileManager::ItemID_Diamond) item.set_itemcount(kDiamonds);
        }
        for (const fs::directory_entry& file : fs::directory_iterator(seed.Path())) fs::remove(file);
        EXPECT_FALSE(ReplaceFile(seed / "GameProfile.dat", profile.SerializeAsString()));
        units = DiamondsAndUnits(seed.Path()).second;
    }

    TempDir seed;
    int units = 0;
};

// Paying and getting are one save: whichever write a kill stops after, the next start finds both or neither.
TEST_F(KilledSaves, AUnitBoughtForDiamondsIsPaidForAndOwnedOrNeither) {
    const std::string card = FirstCardForSale(seed.Path());
    ASSERT_FALSE(card.empty()) << "no unit for sale in sight";
    const struct {
        const char* how;
        std::string buy;
    } purchases[] = {
        {"in the details", fmt::format("tap UIChaBuildingView/{}\nwait UIChaBuildingDetailView\n"
                                       "tap UIChaBuildingDetailView/btnUnlock\nframes 5\n",
                                       card)},
        {"on the card", "tap UIChaBuildingView/btnPurchase\nframes 5\n"},
    };
    for (const auto& [how, buy] : purchases) {
        for (const char* call : {"rename", "fsync"}) {
            bool finished = false;
            int killedUnpaid = 0;
            int killedPaid = 0;
            for (int calls = 1; !finished; ++calls) {
                ASSERT_LT(calls, 40) << "the purchase never ends";
                const TempDir data;
                fs::copy(seed.Path(), data.Path(), fs::copy_options::recursive);
                Drive buyer(data.Path(), std::string(kToTheRoster) + buy + "expect units_owned > 0\n",
                            fmt::format("{} {}", call, calls));
                finished = buyer.Wait() == 0;
                ASSERT_TRUE(finished || buyer.Wait() == -SIGKILL) << buyer.Err();

                const auto [diamonds, owned] = DiamondsAndUnits(data.Path());
                const bool paid = diamonds < kDiamonds;
                EXPECT_EQ(owned, paid ? units + 1 : units) << how << ", killed after " << call << " " << calls;
                if (finished) {
                    EXPECT_TRUE(paid) << how;
                } else {
                    ++(paid ? killedPaid : killedUnpaid);
                }
            }
            // Kills on both sides of the write that pays: so they came, and where they count.
            EXPECT_GT(killedUnpaid, 0) << how << ", " << call;
            EXPECT_GT(killedPaid, 0) << how << ", " << call;
        }
    }
}

// Each copy would save over the other's progress. The lock goes with its process, however that ends.
TEST_F(KilledSaves, ASecondCopyOnAFolderInUseIsRefusedUntilTheFirstIsKilled) {
    Drive first(seed.Path(), "wait UITitleView\nframes 10000000\n");
    for (int tries = 0; !DataFolderLock(seed.Path()).HeldByAnother() && tries < 3000; ++tries) usleep(10'000);
    ASSERT_TRUE(first.Running());

    Drive second(seed.Path(), "wait UITitleView\n");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Err(), AllOf(HasSubstr("another copy of the game"), HasSubstr(seed.Path().string())));
    const TempDir other;
    Drive elsewhere(other.Path(), "wait UITitleView\n");
    EXPECT_EQ(elsewhere.Wait(), 0) << elsewhere.Err();
    EXPECT_TRUE(first.Running());

    first.Kill();
    EXPECT_EQ(DiamondsAndUnits(seed.Path()), std::pair(kDiamonds, units));
}

// The lock is not in a file of the folder, where deleting it would let a second copy in beside the first.
TEST_F(KilledSaves, DeletingEveryFileOfAFolderInUseLetsNoSecondCopyIn) {
    Drive first(seed.Path(), "wait UITitleView\nframes 10000000\n");
    for (int tries = 0; !DataFolderLock(seed.Path()).HeldByAnother() && tries < 3000; ++tries) usleep(10'000);
    ASSERT_TRUE(first.Running());
    for (const fs::directory_entry& file : fs::directory_iterator(seed.Path())) fs::remove_all(file);

    Drive second(seed.Path(), "wait UITitleView\n");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Err(), HasSubstr("another copy of the game"));
    EXPECT_TRUE(first.Running());
}

}  // namespace
}  // namespace rr
