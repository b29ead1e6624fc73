/*
 * Checks that ReplaceFile puts a whole new content in place or leaves the old one, and that
 * ReadFile tells its failures apart. The file tests work in a TempDir of their own, and those that
 * replace a file count the folder's entries at the end, so a helper file left behind would be
 * noticed. The last test covers the program's directories and their replacement within a scope.
 */
#include "engine/io/file.h"

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/io/directories.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

TEST(File, ReplacementMakesFoldersAndLeavesOnlyTheNewBytes) {
    const TempDir dir;
    const std::string bytes(200'000, '\0');
    ASSERT_FALSE(ReplaceFile(dir / "a/save", bytes));
    EXPECT_EQ(ReadFile(dir / "a/save"), bytes);

    // The new content is far shorter than the old, so old bytes left behind it would show.
    ASSERT_FALSE(ReplaceFile(dir / "a/save", "short"));
    EXPECT_EQ(ReadFile(dir / "a/save"), "short");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a"), {}), 1);
}

TEST(File, AWriteThatRunsOutOfRoomIsReportedAndKeepsTheOldFile) {
    const TempDir dir;
    const fs::path save = dir.Write("save", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again.
    const rlimit tight{10, usual.rlim_max};
    // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::error_code error = ReplaceFile(save, "more than ten bytes");
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_TRUE(error);
    EXPECT_EQ(ReadFile(save), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

// As the game holds its data folder while it saves there.
TEST(File, WritersOfOneFileTakeTurnsInAFolderThatIsHeld) {
    const TempDir dir;
    const int folder = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The lock lasts until the writers are joined. A writer that opened the folder and waited for
    // this same lock would hang.
    ASSERT_EQ(flock(folder, LOCK_EX), 0);
    constexpr int kWriters = 8;
    constexpr size_t kBytesPerWriter = 10'000;
    std::atomic<int> failures = 0;
    std::vector<std::thread> writers;
    for (int writer = 1; writer <= kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            const std::string bytes(writer * kBytesPerWriter, static_cast<char>('a' + writer));
            for (int i = 0; i < 50; ++i) failures += static_cast<bool>(ReplaceFile(dir / "save", bytes));
        });
    }
    for (std::thread& writer : writers) writer.join();
    close(folder);

    EXPECT_EQ(failures, 0);
    const std::string saved = ReadFile(dir / "save").value();
    ASSERT_FALSE(saved.empty());
    // The first letter tells which writer won and so the length: a 'd' is writer 3, with 30'000
    // bytes. A mixture of two writers fails.
    EXPECT_EQ(saved, std::string((saved.front() - 'a') * kBytesPerWriter, saved.front()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

TEST(File, ReadingTellsAMissingFileFromAnUnreadableOne) {
    const TempDir dir;
    std::error_code error;
    EXPECT_FALSE(ReadFile(dir / "missing", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(ReadFile(dir.Path(), error));
    EXPECT_EQ(error, std::errc::is_a_directory);
}

TEST(Directories, AreFoundBesideTheProgramAndCanBeReplacedForAWhile) {
    const Directories usual = Directories::Current();
    EXPECT_TRUE(fs::is_directory(usual.application / "bin"));
    {
        const TempDir dir;
        // Declared after dir, so the usual directories are back before the temporary folder is
        // removed.
        const ScopedDirectories scoped({.persistent = dir / "new/"});
        EXPECT_EQ(Directories::Current().persistent.string(), (dir / "new").string());
        EXPECT_TRUE(fs::is_directory(dir / "new"));
        EXPECT_EQ(Directories::Current().streaming, usual.streaming);
    }
    EXPECT_EQ(Directories::Current().persistent, usual.persistent);
}

}  // namespace
}  // namespace rr
