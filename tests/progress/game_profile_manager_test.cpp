/*
 * Starts the profile again and again on a folder of its own and checks what it loads, announces
 * and writes. The usual path is Start(), changes in memory, Save(), and another Start() that shows
 * what survived. Beside GameProfile.dat lie its checksums in GameProfile.dat.check and the save
 * before it in GameProfile.dat.last. The damage tests rewrite these between starts and look for
 * what was set aside under a ".damaged" name. Log lines pile up over several starts, so loops take
 * them out after each round.
 */
#include <random>

#include <sys/stat.h>

#include "profile_fixture.h"
#include "progress/progress_messages.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::PrintToString;
using testing::Property;
using testing::SizeIs;
using GameProfileTest = ProfileFixture;

TEST_F(GameProfileTest, AFirstStartWritesEveryPartAndTheStartingUnitsButALaterOneAddsNothing) {
    PutUnit(7);
    PutUnit(8);
    // This row keeps unit 8 out of the starting units, so that only 7 is given.
    tables.Put(ExcelRoleInitList{.spawnID = 8, .unlockType = 1});
    Start();

    const GameProfile::Profile saved = Saved();
    EXPECT_TRUE(saved.has_levelinfo() && saved.has_achievement());
    EXPECT_EQ(saved.baginfo().items_size(), 3);
    EXPECT_EQ(saved.dailyquest().day(), 16u);
    ASSERT_EQ(saved.rolesinfo().infos_size(), 1);
    EXPECT_EQ(saved.rolesinfo().infos(0).level(), 1u);

    // Known to the tables only after the first save: starting units are given to a new game, not
    // to a loaded one.
    PutUnit(9);
    EXPECT_THAT(Start().GetOwnedSpawnIDs(), ElementsAre(7));
    EXPECT_EQ(profile->AddRole(7, 3), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre("[GameProfileManager.AddRole] Role ID 7 already exists."));
}

TEST_F(GameProfileTest, ReadsTheWireFormatAndKeepsFieldsItDoesNotKnow) {
    const std::string unpackedStages = "\x0a\x04\x08\x65\x08\x66";
    const std::string gold = "\x12\x06\x0a\x04\x08\x01\x10\x2a";
    // The suffix makes a std::string of the full length. As a plain literal the text would end at
    // its zero byte.
    const std::string noUnits = "\x1a\x00"s;
    const std::string unknownField = "\x7a\x03new";
    // The unknown field stands between known ones here. Saving puts it after them with its bytes
    // unchanged, and writes the stages in the packed form.
    folder.Write("GameProfile.dat", unpackedStages + gold + unknownField + noUnits);

    EXPECT_THAT(Start().GetCompletedLevelIDs(), ElementsAre(101, 102));
    EXPECT_EQ(profile->Gold(), 42);
    profile->Save();
    EXPECT_EQ(ReadFile(folder / "GameProfile.dat"), "\x0a\x04\x0a\x02\x65\x66" + gold + noUnits + unknownField);
}

TEST_F(GameProfileTest, AnnouncesEachChangeOfACountAfterStoringIt) {
    struct Listener : IMessageListener {
        std::vector<std::array<int, 3>> heard;
        void OnDispatchMsg(const EventMessage& msg) override {
            const auto change = msg.GetEventBody<EventItemCountChanged>();
            // Asked from inside the dispatch, so a count announced before it was stored would
            // still be the old one here.
            EXPECT_EQ(GameProfileManager::Instance()->GetItemCount(change.itemID), change.newValue);
            heard.push_back({change.itemID, change.oldValue, change.newValue});
        }
    } listener;
    // Declared after the listener and so destroyed before it: no message can reach a listener that
    // is gone.
    const MessageSubscription subscription(listener, {EventIDs::EventItemCountChanged});
    Start();

    for (const auto& [id, amount] : {std::pair{5, 0}, {5, 0}, {6, -1}, {1, -3}, {1, -3}, {2, 9}}) {
        profile->SetItemCount(id, amount);
    }
    using Changes = std::vector<std::array<int, 3>>;
    // Not every call is heard. Of the two zeros for item 5 one is announced, and the -1 for item 6
    // is not, while the second -3 for item 1 is, although the count stays the same.
    EXPECT_EQ(listener.heard, (Changes{{5, 0, 0}, {1, 0, -3}, {1, -3, -3}, {2, 0, 9}}));
    EXPECT_EQ(Start().Diamond(), 0) << "nothing saved it";
}

// Every save that the game writes holds the stages, the bag and the units; a cut one loses its end first.
TEST_F(GameProfileTest, ASaveThatIsDamagedOrHasLostItsBagOrItsUnitsIsKeptAsideAndAFreshOneBegins) {
    PutUnit(7);
    Start().AddCompletedLevelID(101);
    profile->Save();
    const GameProfile::Profile whole = Saved();
    const std::string wholeBytes = whole.SerializeAsString();
    // Clears the fields from number 5 down to `part`: cutBefore(3) keeps 1 and 2. Fields are
    // written in the order of their numbers, so the result is what a file cut at that point would
    // hold, as the expectation inside confirms.
    const auto cutBefore = [&](int part) {
        std::string kept;
        GameProfile::Profile cut = whole;
        for (int number = 5; number >= part; --number) {
            cut.GetReflection()->ClearField(&cut, cut.GetDescriptor()->FindFieldByNumber(number));
        }
        EXPECT_TRUE(wholeBytes.starts_with(cut.SerializeAsString()));
        return cut.SerializeAsString();
    };
    GameProfile::Profile withoutUnits = whole;
    withoutUnits.clear_rolesinfo();

    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"cut after its stages", cutBefore(2)},
        {"cut after its bag", cutBefore(3)},
        {"without units", withoutUnits.SerializeAsString()},
        {"with every part but no unit", "\x0a\x00\x12\x00\x1a\x00\x22\x00\x2a\x00"s},
        {"three bytes that are only an unknown number", "\x38\x85\x01"},
        {"eight bytes that are only an unknown text", "\x7a\x06random"},
        {"unreadable", "\x0a\x7f one"},
    };
    int asides = 0;
    for (const auto& [what, bytes] : cases) {
        // Written without checksums, so the content itself has to show that something is lost.
        WriteAsAnOlderBuild(bytes);
        Start();
        // Nothing is removed between the rounds, so the names go on as "damaged", "damaged2",
        // "damaged3", and no earlier copy is overwritten.
        const std::string aside = fmt::format("GameProfile.dat.damaged{}", ++asides == 1 ? "" : std::to_string(asides));
        EXPECT_EQ(ReadFile(folder / aside), bytes) << what;
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(aside))) << what;
        log.Take();
        // There is no call of Save() in this loop: the start itself has written the new game with
        // its starting unit.
        EXPECT_THAT(Saved().rolesinfo().infos(), ElementsAre(Property(&GameProfile::RoleInfo::id, 7))) << what;
        EXPECT_THAT(profile->GetCompletedLevelIDs(), IsEmpty()) << what;
        EXPECT_TRUE(profile->KeepsProgress());
    }

    WriteAsAnOlderBuild(cutBefore(4));
    EXPECT_THAT(Start().GetCompletedLevelIDs(), ElementsAre(101)) << "what is lost after the units can be done without";
    // The lost quests are made anew for the current day.
    EXPECT_EQ(profile->GetDailyQuest()->day(), 16u);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// Of one save after another. Each change is written after the checksums, as any write would leave it, so that only
// the checksums can tell it: a bit flipped anywhere, a cut, or an older copy over the latest would otherwise load as
// other stages, gold or units.
TEST_F(GameProfileTest, ASaveThatItsChecksumsDoNotVouchForIsKeptAsideWhateverItsTimeAndTheSaveBeforeItLoads) {
    namespace fs = std::filesystem;
    PutUnit(7);
    Start().AddCompletedLevelID(101);
    profile->SetGold(500);
    profile->Save();
    const std::string before = ReadFile(folder / "GameProfile.dat").value();
    profile->AddCompletedLevelID(102);
    profile->SetGold(900);
    profile->Save();
    const std::string latest = ReadFile(folder / "GameProfile.dat").value();
    // These belong to `latest`, with `before` as the save that precedes it.
    const std::string checks = ReadFile(folder / "GameProfile.dat.check").value();

    std::vector<std::string> changed;
    // One copy for each bit of the save. Bit 11, for example, is in byte 11 / 8 = 1 and is flipped
    // with 1 << 11 % 8, which is 1 << 3.
    for (size_t bit = 0; bit < latest.size() * 8; ++bit) {
        changed.push_back(latest);
        changed.back()[bit / 8] = static_cast<char>(latest[bit / 8] ^ (1 << bit % 8));
    }
    // Every shorter length, from an empty file to one that lacks its last byte.
    for (size_t size = 0; size < latest.size(); ++size) changed.push_back(latest.substr(0, size));
    changed.push_back(before);

    int caught = 0;
    for (size_t i = 0; i < changed.size(); ++i) {
        // Both files are written afresh each round, because the start before has moved the changed
        // save away.
        const fs::path checksFile = folder.Write("GameProfile.dat.check", checks);
        const fs::path save = folder.Write("GameProfile.dat", changed[i]);
        // A save newer than its checksums could pass for one written without them. The time must
        // not excuse the mismatch.
        fs::last_write_time(save, fs::last_write_time(checksFile) + std::chrono::seconds(1));
        Start();
        const bool loadedTheOneBefore = profile->Profile()->SerializeAsString() == before;
        const bool keptAside = ReadFile(folder / "GameProfile.dat.damaged") == changed[i];
        // testing::Value gives the match as a bool without failing the test, so that it can be
        // counted as well as expected.
        const bool told = testing::Value(log.Errors(), ElementsAre(HasSubstr("the one before it loads")));
        EXPECT_TRUE(loadedTheOneBefore && keptAside && told) << "change " << i << ": " << PrintToString(log.Errors());
        caught += loadedTheOneBefore && keptAside && told;
        log.Take();
        // Otherwise the next copy would get a numbered name and the check above would read this
        // one.
        fs::remove(folder / "GameProfile.dat.damaged");
    }
    fmt::print("{} changed saves, {} of them caught\n", changed.size(), caught);

    folder.Write("GameProfile.dat", latest);
    folder.Write("GameProfile.dat.check", checks);
    // The untouched pair still loads, so the rounds above failed because of the changes and not
    // because of the way the files are put back.
    EXPECT_EQ(Start().Gold(), 900);
    WriteAsAnOlderBuild(before);
    EXPECT_EQ(Start().Gold(), 500) << "a save with no checksums at all is all there is";
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("has no checksums beside it")));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// They are the more likely to be damaged then: the save loads as it is, or else the one before it, and a new game
// begins only when neither can be read.
TEST_F(GameProfileTest, ChecksumsThatVouchForNeitherCopyAreKeptAsideAndTheNewestCopyThatReadsLoads) {
    namespace fs = std::filesystem;
    PutUnit(7);
    Start().SetGold(100);
    profile->Save();
    // Well-formed checksums of the save with 100 gold. Two saves later neither copy in the folder
    // is one that they describe.
    const std::string old = ReadFile(folder / "GameProfile.dat.check").value();
    profile->SetGold(500);
    profile->Save();
    const std::string before = ReadFile(folder / "GameProfile.dat").value();
    profile->SetGold(900);
    profile->Save();
    const std::string latest = ReadFile(folder / "GameProfile.dat").value();
    const std::string checks = ReadFile(folder / "GameProfile.dat.check").value();

    using Damage = std::function<void(const fs::path&)>;
    const auto write = [](std::string bytes) -> Damage {
        return [bytes](const fs::path& file) { ASSERT_FALSE(ReplaceFile(file, bytes)); };
    };
    // The last two are not regular files. Opening a FIFO to read waits for a writer, so a start
    // that simply opened it would hang.
    std::vector<Damage> damages = {write(old), write("last 00000000\nsave 00000000\n"),
                                   [](const fs::path& file) { fs::create_directory(file); },
                                   [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }};
    // Each shorter length counts as damage, even the one that lacks only its last character.
    for (size_t size = 0; size < checks.size(); ++size) damages.push_back(write(checks.substr(0, size)));
    // A fixed seed: the same garbage on every run, so the number of a failing damage can be found
    // again.
    std::mt19937 random(1);
    for (int garbage = 0; garbage < 20; ++garbage) {
        std::string bytes(random() % 64, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        damages.push_back(write(bytes));
    }

    int caught = 0;
    for (size_t i = 0; i < damages.size(); ++i) {
        folder.Write("GameProfile.dat", latest);
        // Restored each round along with the save, so that 900 and 500 tell which of the two
        // copies was loaded.
        folder.Write("GameProfile.dat.last", before);
        // The name must be free, since making a directory or a FIFO fails where a file already is.
        fs::remove(folder / "GameProfile.dat.check");
        damages[i](folder / "GameProfile.dat.check");
        Start();
        const bool loaded = profile->Gold() == 900 && fs::exists(folder / "GameProfile.dat.check.damaged");
        const bool told = testing::Value(log.Warnings(), ElementsAre(HasSubstr("vouch for neither")));
        EXPECT_TRUE(loaded && told) << "damage " << i << ": " << PrintToString(log.Warnings());
        EXPECT_EQ(Start().Gold(), 900) << "damage " << i;
        // The log still holds the warning of the first start, so one in all means that the second
        // start added none.
        EXPECT_THAT(log.Warnings(), SizeIs(1)) << "its own checksums are written at once";
        caught += loaded && told;
        log.Take();
        fs::remove_all(folder / "GameProfile.dat.check.damaged");
    }
    fmt::print("{} damaged checksum files, {} of them caught\n", damages.size(), caught);
    EXPECT_THAT(log.Errors(), IsEmpty());

    // Now the save itself cannot be read. With a readable copy before it the gold is 500; with
    // both unreadable a new game begins at 0.
    const std::pair<std::string, int> unreadableSaves[] = {{before, 500}, {"\x0a\x7f one", 0}};
    for (const auto& [last, gold] : unreadableSaves) {
        folder.Write("GameProfile.dat", "\x0a\x7f one");
        folder.Write("GameProfile.dat.last", last);
        folder.Write("GameProfile.dat.check", old);
        EXPECT_EQ(Start().Gold(), gold);
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(gold ? "the one before it loads" : "a new one begins")));
        log.Take();
        fs::remove(folder / "GameProfile.dat.damaged");
    }
}

TEST_F(GameProfileTest, AUnitThatTheTablesDoNotKnowStaysInTheSaveAndItsListsButCannotBeAllASaveOwns) {
    PutUnit(7);
    // Unit 8 is never put into the tables, yet it can be added, saved and loaded.
    Start().AddRole(8, 2);
    profile->Save();
    EXPECT_THAT(Start().GetOwnedSpawnIDs(), ElementsAre(7, 8));
    EXPECT_THAT(profile->GetRoleInfos(),
                ElementsAre(Property(&GameProfile::RoleInfo::id, 7u), Property(&GameProfile::RoleInfo::id, 8u)));
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("do not know 1 units of the save: 8.")));
    profile->SetGold(1);
    profile->Save();
    EXPECT_EQ(Saved().rolesinfo().infos_size(), 2);

    GameProfile::Profile onlyTheUnknown = Saved();
    // Takes out unit 7 and leaves 8 as the only one, which is not enough for the save to be
    // accepted.
    onlyTheUnknown.mutable_rolesinfo()->mutable_infos()->DeleteSubrange(0, 1);
    WriteAsAnOlderBuild(onlyTheUnknown.SerializeAsString());
    // Set aside, so the save before loads, the unknown unit with it.
    EXPECT_THAT(Start().GetOwnedSpawnIDs(), ElementsAre(7, 8));
    // The first Save() held no gold and the second held 1, so 0 shows that the first was loaded.
    // Unit 8 among the owned shows that it is not a new game.
    EXPECT_EQ(profile->Gold(), 0);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("GameProfile.dat.damaged")));
}

TEST_F(GameProfileTest, CountsStopAtTheirTopAndBottomAndAStageListedTwiceLoadsAsItIs) {
    constexpr int kTop = std::numeric_limits<int32_t>::max();
    constexpr int kBottom = std::numeric_limits<int32_t>::min();
    // From 2147483642, another 1000 would not fit into 32 bits. The count stops at 2147483647, and
    // adding the top to the top leaves it there.
    Start().SetGold(kTop - 5);
    profile->AddItemCount(GameProfileManager::ItemID_Gold, 1000);
    EXPECT_EQ(profile->Gold(), kTop);
    profile->AddItemCount(GameProfileManager::ItemID_Gold, kTop);
    EXPECT_EQ(profile->Gold(), kTop);
    profile->SetDiamond(kBottom + 5);
    profile->AddItemCount(GameProfileManager::ItemID_Diamond, -10);
    EXPECT_EQ(profile->Diamond(), kBottom);

    // The suffix is needed for the zero bytes, as a plain literal would end at the first of them.
    const std::string twice = "\x0a\x05\x0a\x03\x65\x66\x65\x12\x00\x1a\x00"s;
    WriteAsAnOlderBuild(twice);
    EXPECT_THAT(Start().GetCompletedLevelIDs(), ElementsAre(101, 102, 101));
    EXPECT_TRUE(profile->IsLevelCompleted(101));
    // Adding a stage that is already listed changes nothing; the duplicate that was loaded is not
    // tidied away either.
    profile->AddCompletedLevelID(101);
    EXPECT_THAT(profile->GetCompletedLevelIDs(), ElementsAre(101, 102, 101));
}

TEST_F(GameProfileTest, CountsAfterMidnightGoToTheOldDayUntilTheQuestsAreLookedAt) {
    Start().AddDailyQuestCount(1, 5);
    profile->AddDailyQuestCount(2, 5);
    profile->AddDailyQuestCount(1, -2);
    EXPECT_EQ(profile->GetDailyQuest()->questid2value().at(1), 3u);

    // The clock stands in the last hour of day 16, so an hour more is past midnight.
    clock.Advance(kHour);
    profile->AddDailyQuestCount(1, 1);
    // Read through Profile(), because GetDailyQuest() would itself begin the new day. The count
    // went from 5 - 2 = 3 to 4, still under day 16.
    const GameProfile::QDailyQuest& stored = *profile->Profile()->mutable_dailyquest();
    EXPECT_EQ(stored.day(), 16u);
    EXPECT_EQ(stored.questid2value().at(1), 4u);

    // This look is what begins day 17 and empties the counts. Quest 2 then stands at 1 and not at
    // 5 + 1.
    GameProfile::QDailyQuest& today = *profile->GetDailyQuest();
    EXPECT_EQ(today.day(), 17u);
    EXPECT_THAT(today.questid2value(), IsEmpty());
    profile->AddDailyQuestCount(2, 1);
    EXPECT_EQ(profile->GetDailyQuest()->questid2value().at(2), 1u);
}

TEST_F(GameProfileTest, ListsHoldEachIdOnceAndRecordsStayWhereTheyAre) {
    tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = 50});
    tables.Put(ExcelLevelSpawnLv{.id = 50});
    const GameProfile::RoleInfo* first = Start().AddRole(1, 1);
    // Adds 98 units after taking the pointer. Callers hold on to such pointers, so the records
    // must not move as the list grows.
    for (int id = 2; id < 100; ++id) profile->AddRole(id, 1);
    EXPECT_EQ(profile->GetRoleInfo(1), first);
    EXPECT_THAT(profile->GetUnlockedMythSpawnIDs(), ElementsAre(50));

    for (const int id : {4, 3, 4}) {
        profile->AddCompletedLevelID(id);
        profile->AddCollectSpawnID(id);
    }
    // 4 was added twice but is held once, so a single removal leaves just 3.
    profile->RemoveCollectSpawnID(4);
    EXPECT_THAT(profile->GetCompletedLevelIDs(), ElementsAre(4, 3));
    EXPECT_THAT(profile->GetCollectedSpawnIDs(), ElementsAre(3));
}

}  // namespace
}  // namespace rr
