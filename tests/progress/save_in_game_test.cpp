// What the player sees of a save that cannot be used, in the real game.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/io/file.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "support/test_game.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

// A game whose start has not begun, and what it tells the player in a box.
struct Told {
    // Start-up waits until the listener is in place, since a text told during it would be missed
    // otherwise. The listener holds the address of this object, so a Told must stay where it was
    // built.
    explicit Told(const fs::path& dataDir) : game({.dataDir = dataDir}, TestGame::StartUp::NotBegun) {
        subscription = game.GetGame().told.Subscribe([this](const std::string& text) { texts.push_back(text); });
        game.FinishStartUp();
        game.RunFrames();
    }

    // Members are destroyed from the last to the first: the subscription goes before the texts it
    // fills, and the game goes last.
    TestGame game;
    std::vector<std::string> texts;
    Subscription subscription;
};

// Two saves of a real game in the folder, so that the save before the latest is there and vouched for.
void SaveTwice(const fs::path& dataDir) {
    // The game ends with this function, so callers damage the files of a game that has closed. The
    // latest save then holds 200 gold and the one before it 100.
    TestGame game({.dataDir = dataDir});
    GameProfileManager& profile = *GameProfileManager::Instance();
    for (const int gold : {100, 200}) {
        profile.SetGold(gold);
        profile.Save();
    }
}

TEST(SaveInGame, ASaveThatCannotBeUsedIsToldInABoxOnceAndTheGamePlaysOn) {
    const TempDir data;
    // Each case is one state of the folder. A save that cannot be read at all stays in place, the
    // box names it, and progress is no longer kept. When the save or its checksum file is damaged,
    // the box names the copy set aside under a name ending in .damaged, and saving goes on.
    const struct {
        const char* problem;
        fs::path dataDir;
        std::function<void()> arrange;
        fs::path named;  // in the box
        const char* words;
        const char* tip;  // where no box can be shown
        bool kept;
    } cases[] = {
        {"the save is a folder", data.Path(), [&] { fs::create_directory(data / "GameProfile.dat"); },
         data / "GameProfile.dat", "无法读取存档", "无法读取存档，本次游戏的进度不会保存", false},
        {"the data folder is a file", data / "plain", [&] { data.Write("plain", ""); }, data / "plain/GameProfile.dat",
         "无法读取存档", "无法读取存档，本次游戏的进度不会保存", false},
        {"the save is a pipe", data / "pipe",
         [&] {
             // Opening a pipe for reading normally waits for a writer, and there is none here, so
             // a game that opened the save without looking at its type would hang.
             fs::create_directory(data / "pipe");
             ASSERT_EQ(mkfifo((data / "pipe/GameProfile.dat").c_str(), 0644), 0);
         },
         data / "pipe/GameProfile.dat", "无法读取存档", "无法读取存档，本次游戏的进度不会保存", false},
        {"the save is empty", data / "empty", [&] { data.Write("empty/GameProfile.dat", ""); },
         data / "empty/GameProfile.dat.damaged", "存档已损坏，将开始新的游戏", "存档已损坏，已另存一份，游戏从头开始",
         true},
        {"the save is cut", data / "cut",
         [&] {
             SaveTwice(data / "cut");
             // Ten bytes of the latest save remain. The save before it is whole and its checksum
             // still fits, so that one loads and the player does not begin again from nothing.
             data.Write("cut/GameProfile.dat", ReadFile(data / "cut/GameProfile.dat").value().substr(0, 10));
         },
         data / "cut/GameProfile.dat.damaged", "存档已损坏，已载入上一次的存档",
         "存档已损坏，已另存一份，已载入上一次的存档", true},
        {"the checksums are empty", data / "unchecked",
         [&] {
             SaveTwice(data / "unchecked");
             // The save itself is untouched and loads as it is. Here it is the checksum file that
             // is moved aside and named in the box.
             data.Write("unchecked/GameProfile.dat.check", "");
         },
         data / "unchecked/GameProfile.dat.check.damaged", "存档的校验文件与存档不符，存档已按原样载入",
         "存档的校验文件不符，存档已按原样载入", true},
        {"there are no checksums", data / "older",
         [&] {
             SaveTwice(data / "older");
             // With the checksum file gone there is nothing to set aside, so the box names the
             // save.
             fs::remove(data / "older/GameProfile.dat.check");
         },
         data / "older/GameProfile.dat", "旁没有校验文件", "存档没有校验文件，已按原样载入", true},
    };
    for (const auto& [problem, dataDir, arrange, named, words, tip, kept] : cases) {
        // The folder must be in its state before the game is built, because the save is read
        // during start-up.
        arrange();
        Told told(dataDir);
        EXPECT_THAT(told.texts, ElementsAre(AllOf(HasSubstr(named.string()), HasSubstr(words)))) << problem;
        EXPECT_THAT(told.game.Log(), Contains(Field(&LogLine::text, HasSubstr(dataDir.string())))) << problem;
        told.game.TakeErrors();
        EXPECT_EQ(GameProfileManager::Instance()->KeepsProgress(), kept) << problem;

        // The lobby tells the same trouble once more, in the shorter words of a tip.
        told.game.EnterLobby();
        ASSERT_TRUE(told.game.RunUntil([&] { return told.game.IsVisible("UIPopupTipsView/txtTip"); }, 10));
        EXPECT_EQ(told.game.Text("UIPopupTipsView/txtTip"), tip);
        // Playing a level shows that the game still runs, even where nothing can be saved, and the
        // count after it shows that no second box came.
        told.game.Play("wait UILobbyView \n enter 101 \n autoplay 900 \n expect carriages > 0");
        EXPECT_THAT(told.texts, testing::SizeIs(1)) << problem;
    }
}

TEST(SaveInGame, TheFirstOfARunOfFailedSavesIsToldInATipOnTheNextScreen) {
    const TempDir data;
    Told told(data.Path());
    // The link is laid after start-up, so the game starts without trouble and the save below is
    // the first to fail.
    fs::create_symlink("/dev/full", data / "GameProfile.dat.tmp");
    GameProfileManager& profile = *GameProfileManager::Instance();
    profile.Save();
    told.game.Allow("Cannot write");

    // The save failed before the lobby was there, so the tip has to wait for this screen.
    told.game.EnterLobby();
    ASSERT_TRUE(told.game.RunUntil([&] { return told.game.IsVisible("UIPopupTipsView/txtTip"); }, 10));
    EXPECT_EQ(told.game.Text("UIPopupTipsView/txtTip"), "无法保存进度：存档文件夹已满或不可写");
    // The first tip needs time to leave the screen, or the check below could not tell it from a
    // new one.
    told.game.RunFrames(70);
    profile.Save();
    told.game.RunFrames();
    EXPECT_FALSE(told.game.IsVisible("UIPopupTipsView/txtTip"));

    fs::remove(data / "GameProfile.dat.tmp");
    // A save that succeeds ends the run of failures, so the next failure is news again and gets a
    // tip of its own.
    profile.Save();
    fs::create_symlink("/dev/full", data / "GameProfile.dat.tmp");
    profile.Save();
    told.game.RunFrames();
    EXPECT_TRUE(told.game.IsVisible("UIPopupTipsView/txtTip")) << "a new run of failures";
    EXPECT_THAT(told.texts, IsEmpty());
}

// What was not saved is lost once the game has gone, so a save that failed is tried once more as it closes.
TEST(SaveInGame, ASaveThatFailedIsTriedAgainAsTheGameClosesAndABoxSaysSoIfItFailsAgain) {
    const TempDir data;
    const fs::path draft = data / "GameProfile.dat.tmp";
    const auto savedDiamonds = [&] {
        GameProfile::Profile saved;
        EXPECT_TRUE(saved.ParseFromString(ReadFile(data / "GameProfile.dat").value_or("")));
        // The list counts from 0 and the item ids from 1.
        return saved.baginfo().items(GameProfileManager::ItemID_Diamond - 1).itemcount();
    };
    // The order matters: the first round leaves 7 diamonds on the disk, and the second, whose 8
    // are not written, must find those 7 still there.
    for (const auto& [diamonds, spaceComesBack] : {std::pair{7u, true}, {8u, false}}) {
        Told told(data.Path());
        told.game.Allow("write");
        fs::create_symlink("/dev/full", draft);
        GameProfileManager::Instance()->SetDiamond(static_cast<int>(diamonds));
        GameProfileManager::Instance()->Save();
        if (!spaceComesBack) fs::create_symlink("/dev/full", draft);  // the failed write took its draft away

        // The retry happens in here. In the first round the link is already gone and the draft can
        // be written. In the second a new link makes the retry fail as well, and a box is the last
        // chance to tell the player.
        told.game.Quit();
        if (spaceComesBack) {
            EXPECT_EQ(savedDiamonds(), diamonds);
            EXPECT_THAT(told.texts, IsEmpty());
        } else {
            EXPECT_EQ(savedDiamonds(), 7u);
            EXPECT_THAT(told.texts, ElementsAre(AllOf(HasSubstr("仍无法写入存档"), HasSubstr("进度已丢失"))));
            fs::remove(draft);
        }
    }
}

TEST(SaveInGame, ACopyWhoseFolderWasReplacedWhileItRanSaysItSavesNoMore) {
    const TempDir data;
    // A folder within the temporary one, so that the moved folder stays inside it too.
    const fs::path folder = data / "save";
    Told told(folder);
    // The folder of the running game goes elsewhere, and a copy with the same name and files takes
    // its place. The path alone therefore cannot show the change. Without options, the copy takes
    // the files directly in the folder and does not go into folders below it.
    fs::rename(folder, data / "moved");
    fs::copy(data / "moved", folder);
    GameProfileManager::Instance()->SetGold(9);
    GameProfileManager::Instance()->Save();
    told.game.Allow("moved away or replaced");

    told.game.EnterLobby();
    ASSERT_TRUE(told.game.RunUntil([&] { return told.game.IsVisible("UIPopupTipsView/txtTip"); }, 10));
    EXPECT_EQ(told.game.Text("UIPopupTipsView/txtTip"), "存档文件夹已被移走或替换，进度不再保存");
    // The file is read after quitting, since the close is another chance to write. The 9 gold must
    // not reach the copy, either by the save or by the close, so it still holds 0.
    told.game.Quit();
    GameProfile::Profile saved;
    ASSERT_TRUE(saved.ParseFromString(ReadFile(folder / "GameProfile.dat").value()));
    EXPECT_EQ(saved.baginfo().items(0).itemcount(), 0u);
}

}  // namespace
}  // namespace rr
