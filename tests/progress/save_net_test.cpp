// The save, the save before it and their checksums, each intact or damaged in every way a disk or a player can damage
// it, two at once, on a disk with room, a full one or a read-only one, over two starts. Whatever the folder holds, the
// newest copy that the checksums vouch for loads (with no checksums to trust, the newest that reads), the player is
// told what happened, and no start loses a copy of the progress.
#include <bit>
#include <map>
#include <set>

#include <fmt/ranges.h>
#include <sys/stat.h>
#include <unistd.h>

#include "profile_fixture.h"
#include "tables/localization_manager.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

enum class State { Intact, Flipped, Cut, Emptied, Missing, Stale, Fifo, Folder };
enum class Disk { WithRoom, Full, ReadOnly };

constexpr State kStates[] = {State::Intact,  State::Flipped, State::Cut,  State::Emptied,
                             State::Missing, State::Stale,   State::Fifo, State::Folder};

const char* NameOf(State state) {
    constexpr const char* kNames[] = {"intact", "flipped", "cut", "emptied", "missing", "stale", "a pipe", "a folder"};
    return kNames[static_cast<int>(state)];
}

const char* NameOf(Disk disk) {
    constexpr const char* kNames[] = {"with room", "full", "read-only"};
    return kNames[static_cast<int>(disk)];
}

bool IsOdd(State state) { return state == State::Fifo || state == State::Folder; }

// A flipped copy differs in one bit of its gold, so that it still reads, as other gold: only checksums can tell.
bool Reads(State state) { return state == State::Intact || state == State::Flipped || state == State::Stale; }

// What each start must load, by the gold of the copy. The save is always the newer of the two.
struct Copies {
    int save = 0;
    int last = 0;
};
constexpr std::pair<State, Copies> kGoldOf[] = {
    {State::Intact, {400, 300}}, {State::Flipped, {401, 301}}, {State::Stale, {200, 100}}};
constexpr int kNewGame = 0;

class SaveNet : public ProfileFixture {
protected:
    SaveNet() {
        tables.LoadContent();
        root.AttachNode(std::make_shared<LocalizationManager>());  // the player's words are in its language
        // Four saves, one after another, as a player makes them; what the files hold after the first and the last.
        Start();
        for (const int gold : {100, 200, 300, 400}) {
            profile->SetGold(gold);
            profile->Save();
            saves[gold] = Read("GameProfile.dat");
            if (gold == 100) staleChecks = Read("GameProfile.dat.check");
        }
        checks = Read("GameProfile.dat.check");
        for (const auto& [gold, bytes] : std::map(saves)) saves[gold + 1] = WithGold(bytes, gold + 1);
        EXPECT_EQ(BitsApart(saves[400], saves[401]), 1);
        EXPECT_EQ(BitsApart(saves[300], saves[301]), 1);
        EXPECT_EQ(Read("GameProfile.dat.last"), saves[300]);
        EmptyTheFolder();
    }

    std::string Read(const fs::path& name) const { return ReadFile(folder / name).value(); }

    static std::string WithGold(const std::string& bytes, int gold) {
        GameProfile::Profile changed;
        EXPECT_TRUE(changed.ParseFromString(bytes));
        changed.mutable_baginfo()->mutable_items(0)->set_itemcount(gold);
        return changed.SerializeAsString();
    }

    static int BitsApart(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return -1;
        int bits = 0;
        for (size_t i = 0; i < a.size(); ++i) bits += std::popcount(static_cast<unsigned char>(a[i] ^ b[i]));
        return bits;
    }

    // One hex digit of the save's line changed.
    std::string FlippedChecks() const {
        std::string flipped = checks;
        const size_t digit = flipped.find("save ") + 5;
        flipped[digit] = flipped[digit] == '0' ? '1' : '0';
        return flipped;
    }

    void EmptyTheFolder() const {
        for (const fs::directory_entry& file : fs::directory_iterator(folder.Path())) fs::remove_all(file);
    }

    // The bytes put there, when they are a file's.
    std::optional<std::string> Place(const char* name, State state, const std::string& intact,
                                     const std::string& flipped, const std::string& stale) const {
        const fs::path file = folder / name;
        switch (state) {
            case State::Intact: return ReadFile(folder.Write(name, intact));
            case State::Flipped: return ReadFile(folder.Write(name, flipped));
            case State::Cut: return ReadFile(folder.Write(name, intact.substr(0, intact.size() / 2)));
            case State::Emptied: return ReadFile(folder.Write(name, ""));
            case State::Missing: return std::nullopt;
            case State::Stale: return ReadFile(folder.Write(name, stale));
            case State::Fifo: EXPECT_EQ(mkfifo(file.c_str(), 0644), 0); return std::nullopt;
            case State::Folder: fs::create_directory(file); return std::nullopt;
        }
        return std::nullopt;
    }

    // The bytes of every plain file in the folder.
    std::multiset<std::string> Contents() const {
        std::multiset<std::string> contents;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.Path())) {
            if (file.is_regular_file()) contents.insert(ReadFile(file.path()).value());
        }
        return contents;
    }

    bool Holds(const std::string& bytes) const { return Contents().contains(bytes); }

    // A start, and what the player is told of it before the first screen.
    std::vector<std::string> StartOn(Disk disk) {
        switch (disk) {
            case Disk::WithRoom: Start(); break;
            case Disk::Full: WithRoomForAFewBytes([&] { Start(); }); break;
            case Disk::ReadOnly: InAReadOnlyFolder([&] { Start(); }); break;
        }
        root.Tick();
        std::vector<std::string> told;
        while (const auto notice = profile->TakePlayerNotice()) told.push_back(*notice);
        return told;
    }

    void SaveOn(Disk disk, int gold) {
        const auto save = [&] {
            profile->SetGold(gold);
            profile->Save();
        };
        if (disk == Disk::WithRoom) save();
        if (disk == Disk::Full) WithRoomForAFewBytes(save);
        if (disk == Disk::ReadOnly) InAReadOnlyFolder(save);
        while (profile->TakePlayerNotice()) {
        }
    }

    // A game that closes tries a failed save once more, on the disk as it still is.
    void CloseOn(Disk disk) {
        const auto close = [&] { root.DetachNode(std::exchange(profile, nullptr)); };
        if (disk == Disk::WithRoom) close();
        if (disk == Disk::Full) WithRoomForAFewBytes(close);
        if (disk == Disk::ReadOnly) InAReadOnlyFolder(close);
    }

    // A folder that nobody may write into, while the game runs as nobody.
    template <class Action>
    void InAReadOnlyFolder(const Action& action) const {
        fs::permissions(folder.Path(), fs::perms{0555});
        AsNobody(action);
        fs::permissions(folder.Path(), fs::perms{0755});
    }

    std::vector<std::string> Row(State save, State last, State check, Disk disk);

    std::map<int, std::string> saves;  // by gold
    std::string checks;
    std::string staleChecks;
};

// Which copy must load, by the rule: the newest that the checksums vouch for, or else the newest that reads. A save
// that is missing was deleted, and its player begins a new game.
int GoldToLoad(State save, State last, State checks) {
    const auto gold = [](State state, int Copies::*copy) {
        for (const auto& [of, copies] : kGoldOf) {
            if (of == state) return copies.*copy;
        }
        return -1;
    };
    const bool checked = checks == State::Intact;
    if (save == State::Missing) return kNewGame;
    if (checked && save == State::Intact) return gold(save, &Copies::save);
    if (checked && last == State::Intact) return gold(last, &Copies::last);
    if (Reads(save)) return gold(save, &Copies::save);
    if (Reads(last)) return gold(last, &Copies::last);
    return kNewGame;
}

// What the player must hear of it, in part, or nothing.
std::string WordsFor(State save, State last, State checks, Disk disk) {
    const int gold = GoldToLoad(save, last, checks);
    if (gold == 400) return checks == State::Intact ? "" : "按原样载入";
    if (gold == 401 || gold == 200) return "按原样载入";
    if (gold != kNewGame) return "已载入上一次的存档";
    if (save == State::Missing) return Reads(last) ? "没有找到存档" : "";
    if (IsOdd(save)) return "无法读取存档";
    return disk == Disk::ReadOnly ? "存档已损坏且无法移开" : "存档已损坏，已另存一份";
}

constexpr std::string_view kCannotSave = "无法保存进度";

// What goes wrong in one row over its two starts, with a player's save in between; nothing when all is well.
std::vector<std::string> SaveNet::Row(State save, State last, State check, Disk disk) {
    std::vector<std::string> faults;
    const auto expect = [&](bool holds, std::string what) {
        if (!holds) faults.push_back(std::move(what));
    };
    EmptyTheFolder();
    const auto saveBytes = Place("GameProfile.dat", save, saves[400], saves[401], saves[200]);
    const auto lastBytes = Place("GameProfile.dat.last", last, saves[300], saves[301], saves[100]);
    Place("GameProfile.dat.check", check, checks, FlippedChecks(), staleChecks);
    const auto typeOfTheSave = fs::symlink_status(folder / "GameProfile.dat").type();
    const int gold = GoldToLoad(save, last, check);
    const std::string words = WordsFor(save, last, check, disk);
    const auto tellsAsItShould = [&](const std::vector<std::string>& told, const char* when) {
        const auto says = [&](const std::string& text) { return text.find(words) != std::string::npos; };
        expect(words.empty() || std::ranges::any_of(told, says),
               fmt::format("{}: not told \"{}\" but \"{}\"", when, words, fmt::join(told, "\", \"")));
        for (const std::string& text : told) {
            expect(text.starts_with(kCannotSave) || (!words.empty() && says(text)),
                   fmt::format("{}: told \"{}\"", when, text));
        }
    };

    tellsAsItShould(StartOn(disk), "the first start");
    expect(profile->Gold() == gold, fmt::format("the first start loaded {} gold", profile->Gold()));
    for (const auto& copy : {saveBytes, lastBytes}) {
        expect(!copy || Holds(*copy), fmt::format("the first start lost a copy of {} bytes", copy ? copy->size() : 0));
    }
    SaveOn(disk, gold + 10);
    expect(gold == kNewGame || Holds(saves[gold]), "the copy that loaded is lost");
    expect(save != State::Missing || !Reads(last) || Holds(*lastBytes), "a new game wrote over the save before");
    CloseOn(disk);

    const bool kept = disk == Disk::WithRoom && !IsOdd(save);
    const auto second = StartOn(Disk::WithRoom);
    expect(profile->Gold() == (kept ? gold + 10 : gold),
           fmt::format("the second start loaded {} gold", profile->Gold()));
    if (kept) expect(second.empty(), fmt::format("the second start told \"{}\"", fmt::join(second, "\", \"")));
    if (!kept && gold != kNewGame) tellsAsItShould(second, "the second start");
    expect(!IsOdd(save) || fs::symlink_status(folder / "GameProfile.dat").type() == typeOfTheSave,
           "the save that is no file was written over");
    CloseOn(Disk::WithRoom);
    log.Take();
    return faults;
}

TEST_F(SaveNet, WhateverTheFolderHoldsTheBestCopyLoadsThePlayerIsToldAndNoStartLosesACopy) {
    int rows = 0;
    int failed = 0;
    for (const State save : kStates) {
        for (const State last : kStates) {
            for (const State check : kStates) {
                for (const Disk disk : {Disk::WithRoom, Disk::Full, Disk::ReadOnly}) {
                    const auto faults = Row(save, last, check, disk);
                    ++rows;
                    if (faults.empty()) continue;
                    ++failed;
                    ADD_FAILURE() << fmt::format("the save {}, the one before {}, the checksums {}, a disk {}: {}",
                                                 NameOf(save), NameOf(last), NameOf(check), NameOf(disk),
                                                 fmt::join(faults, "; "));
                }
            }
        }
    }
    fmt::print("{} rows, {} of them failed\n", rows, failed);
}

// Any bit of it flipped, or any end of it cut off: the checksum file is then no judge of the save, which loads as it
// is.
TEST_F(SaveNet, AChecksumFileKnowsItsOwnDamageAndTheIntactSaveLoads) {
    std::vector<std::pair<std::string, std::string>> damaged;
    for (size_t bit = 0; bit < checks.size() * 8; ++bit) {
        std::string flipped = checks;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << bit % 8));
        damaged.emplace_back(fmt::format("bit {} flipped", bit), flipped);
    }
    for (size_t size = 0; size < checks.size(); ++size) {
        damaged.emplace_back(fmt::format("cut to {} bytes", size), checks.substr(0, size));
    }
    int flips = 0;
    int cuts = 0;
    int caughtFlips = 0;
    int caughtCuts = 0;
    for (const auto& [how, bytes] : damaged) {
        EmptyTheFolder();
        folder.Write("GameProfile.dat", saves[400]);
        folder.Write("GameProfile.dat.last", saves[300]);
        folder.Write("GameProfile.dat.check", bytes);
        const auto told = StartOn(Disk::WithRoom);
        const bool caught = profile->Gold() == 400 && ReadFile(folder / "GameProfile.dat.check.damaged") == bytes &&
                            told.size() == 1 && told[0].find("存档的校验文件不符") != std::string::npos;
        EXPECT_TRUE(caught) << how << ": " << profile->Gold() << " gold, told \""
                            << fmt::format("{}", fmt::join(told, "\", \"")) << "\"";
        const bool flip = how.starts_with("bit");
        ++(flip ? flips : cuts);
        (flip ? caughtFlips : caughtCuts) += caught;
        CloseOn(Disk::WithRoom);
        log.Take();
    }
    fmt::print("{} flips of the checksum file, {} caught; {} cuts, {} caught\n", flips, caughtFlips, cuts, caughtCuts);
}

}  // namespace
}  // namespace rr
