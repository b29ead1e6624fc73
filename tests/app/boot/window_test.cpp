// The game in a real window, on a display of the test's own.
#include "engine/host/window.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/boot/game.h"
#include "drive/widgets.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/scene/object_template.h"
#include "support/temp_dir.h"

// Last, for its macros.
#include <X11/Xlib.h>

namespace rr {
namespace {

constexpr double kPatienceSeconds = 60;

// An X server of the test's own. It never resets: by default it does as its last client leaves, and a game that
// connected meanwhile, while the test polled the windows with short-lived clients, found no display.
class VirtualDisplay {
public:
    VirtualDisplay()
        : server_(popen("echo $$; exec Xvfb -displayfd 1 -noreset -screen 0 1400x900x24 2>/dev/null", "r")) {
        int number = 0;
        if (!server_ || std::fscanf(server_, "%d %d", &process_, &number) != 2)
            throw std::runtime_error("Xvfb did not start");
        Set("DISPLAY", ":" + std::to_string(number));
        Set("SDL_VIDEODRIVER", "x11");
        Set("SDL_AUDIODRIVER", "dummy");
    }

    ~VirtualDisplay() {
        for (const auto& [name, value] : replaced_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        Stop();
    }

    // Ends the server, as when the desktop's session ends under a running program, and waits until it is gone.
    void Stop() {
        if (!server_) return;
        kill(process_, SIGTERM);
        pclose(std::exchange(server_, nullptr));
    }

private:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        replaced_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

    FILE* server_;
    int process_ = 0;
    std::vector<std::pair<const char*, std::optional<std::string>>> replaced_;
};

void ActOnWindow(const std::string& actions) {
    EXPECT_EQ(std::system(("xdotool search --sync --onlyvisible --name '^Ringrail$' " + actions).c_str()), 0);
}

Routine PlayInWindow(const Game& game, const int& clicks, bool& finished) {
    co_await NextFrame();
    ActOnWindow("mousemove --window %1 50 700 click 1 mousemove --window %1 50 50 click 1");
    co_await WaitUntil([&] { return clicks > 0; });

    ActOnWindow("windowfocus --sync %1 key --window 0 space click 4");
    co_await WaitUntil([] { return Input::Current().WasPressed(Key::Space); });
    co_await WaitUntil([] { return Input::Current().WheelNotches() > 0; });

    ActOnWindow("windowsize %1 800 600");
    co_await WaitUntil([&] { return game.Size() == ScreenSize{800, 600}; });
    finished = true;
    std::raise(SIGTERM);  // which arrives as closing the window does
}

TEST(RealWindow, TakesClicksKeysAndTheWheelFollowsItsSizeAndCloses) {
    const VirtualDisplay display;
    const TempDir data;
    const LogCapture log;
    int clicks = 0;
    bool finished = false;
    {
        Game game({.windowTitle = "Ringrail", .directories = {.persistent = data.Path()}});
        EXPECT_EQ(game.Size(), (ScreenSize{1280, 720}));
        const SceneObject& screen = ObjectTemplate::Decode(R"({"Canvas": {"sortingOrder": 100}, "Image": {},
            "/button": {"anchor": "TopLeft", "size": 150, "Button": {}}})")
                                        ->Instantiate();
        screen.Find<Button>("button")->onClick.Subscribe([&] { ++clicks; }).Release();
        const Subscription giveUp = game.endOfFrame.Subscribe([&] {
            if (Time::RealTime() > kPatienceSeconds) game.Quit();
        });

        game.Routines().Start(PlayInWindow(game, clicks, finished));
        game.Run();
        EXPECT_LT(Time::RealTime(), kPatienceSeconds) << "the test gave up";
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(finished);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

struct Onlooker {
    std::atomic<int> frames = 0;
    std::atomic<bool> outOfSight = false;
    std::atomic<bool> done = false;
    int framesUnseen = -1;
    std::thread thread;
};

// A stretch with the window unmapped, which a thread of its own looks on at from when the game has seen it go.
Routine Hide(Game& game, Onlooker& onlooker) {
    co_await NextFrame();
    onlooker.thread = std::thread([&onlooker] {
        ActOnWindow("windowunmap --sync %1");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(int(kPatienceSeconds));
        while (!onlooker.outOfSight && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(onlooker.outOfSight) << "the game never saw the window go";
        const int before = onlooker.frames;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        onlooker.framesUnseen = onlooker.frames - before;
        EXPECT_EQ(std::system("xdotool search --sync --name '^Ringrail$' windowmap --sync %1"), 0);
        onlooker.done = true;
    });
    co_await WaitUntil([&] { return onlooker.done.load(); });
    const int after = onlooker.frames;
    co_await WaitUntil([&] { return onlooker.frames > after + 5; });
    game.Quit();
}

TEST(RealWindow, NothingRunsWhileTheWindowIsOutOfSight) {
    const VirtualDisplay display;
    const TempDir data;
    const LogCapture log;
    Onlooker onlooker;
    {
        Game game({.windowTitle = "Ringrail", .directories = {.persistent = data.Path()}});
        const Subscription counter = game.logicStep.Subscribe([&] { ++onlooker.frames; });
        const Subscription sight =
            game.sightChanged.Subscribe([&](bool outOfSight) { onlooker.outOfSight = outOfSight; });
        const Subscription giveUp = game.endOfFrame.Subscribe([&] {
            if (Time::RealTime() > kPatienceSeconds) game.Quit();
        });
        game.Routines().Start(Hide(game, onlooker));
        game.Run();
        if (onlooker.thread.joinable()) onlooker.thread.join();
        EXPECT_LT(Time::RealTime(), kPatienceSeconds) << "the test gave up";
    }
    EXPECT_FALSE(onlooker.outOfSight) << "the game never saw the window come back";
    EXPECT_EQ(onlooker.framesUnseen, 0);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

// Xlib's own answer to a lost display is to end the process from inside the frame, which took the managers down after
// the globals that they use.
TEST(RealWindow, LosingTheDisplayEndsTheProgramAsClosingTheWindowDoes) {
    VirtualDisplay display;
    const TempDir data;
    const std::string command =
        fmt::format("(timeout {2} '{1}/bin/ringrail' --data-dir '{0}' 2>'{0}/said'; echo $? >'{0}/ended') &",
                    data.Path().string(), Directories::Current().application.string(), kPatienceSeconds);
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Once the first frame has begun, the window is made and watched.
    const auto waitFor = [&](const char* file, const char* text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(int(kPatienceSeconds));
        while (ReadFile(data / file).value_or("").find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    };
    ASSERT_TRUE(waitFor("said", "start game"));
    display.Stop();

    ASSERT_TRUE(waitFor("ended", "\n"));
    const std::string said = ReadFile(data / "said").value();
    EXPECT_EQ(ReadFile(data / "ended"), "0\n") << said;
    EXPECT_THAT(said, testing::HasSubstr("is lost, so the game ends"));
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("ringrail:")));
}

constexpr int kDrewOn = 3;         // the exit status of a game that went on after losing the display while drawing
constexpr int kClosedAsUsual = 4;  // that of a game whose window closed and whose run returned, display or none

// Neither the graphics driver, in the middle of a drawing, nor the window, as it closes, can be told that the display
// has gone: the driver drew on with sizes that never came, and now and then crashed, and closing waited for ever for an
// answer. Each is played in a process of its own, which a generous alarm ends should it hang.
[[noreturn]] void LoseTheDisplayOnceTheTitleShows(bool whileClosing) {
    alarm(static_cast<unsigned>(kPatienceSeconds));
    {
        VirtualDisplay display;
        const TempDir data;
        Game game({.windowTitle = "Ringrail", .directories = {.persistent = data.Path()}});
        // The end of a frame comes before its drawing, and quitting before the window closes.
        game.endOfFrame
            .Subscribe([&] {
                if (!FindOpenPanel("UITitleView")) return;
                whileClosing ? game.Quit() : display.Stop();
            })
            .Release();
        game.quitting.Subscribe([&] { whileClosing ? display.Stop() : std::_Exit(kDrewOn); }).Release();
        game.Run();
    }
    std::exit(kClosedAsUsual);
}

TEST(RealWindow, LosingTheDisplayWhileDrawingOrClosingEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool whileClosing : {false, true}) {
        EXPECT_EXIT(LoseTheDisplayOnceTheTitleShows(whileClosing), testing::ExitedWithCode(EXIT_SUCCESS),
                    "is lost, so the game ends")
            << (whileClosing ? "while closing" : "while drawing");
    }
}

// The video driver puts back the display's error handler that it found, so the game's own must go before it does: put
// back after it, the driver's handler would stay behind, and call itself on the next window's first refused request.
// A write to the server's end once it has closed would end the process unheard, before the loss could be noted.
TEST(RealWindow, AWindowThatComesAndGoesLeavesTheDisplaysErrorHandlerAsItWasAndOutlivesAClosedConnection) {
    VirtualDisplay display;
    const XErrorHandler before = XSetErrorHandler(nullptr);
    XSetErrorHandler(before);
    {
        Window window(Window::Kind::OnScreen, "Ringrail", {320, 200});
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        EXPECT_EQ(write(ends[1], "x", 1), -1);
        EXPECT_EQ(errno, EPIPE);
        close(ends[1]);
    }
    EXPECT_EQ(XSetErrorHandler(before), before);
}

TEST(RealWindow, WithoutADisplayTheProgramSaysSoAndFails) {
    const TempDir data;
    const std::string command =
        fmt::format("env -i XDG_RUNTIME_DIR='{0}' '{1}/bin/ringrail' --data-dir '{0}' 2>'{0}/said'",
                    data.Path().string(), Directories::Current().application.string());
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(data / "said"), "ringrail: There is no display to open a window on\n");
}

TEST(RealWindow, WithoutACatalogTheProgramSaysHowToRebuildItAndFails) {
    const TempDir install;
    const Directories& built = Directories::Current();
    install.Write("content/builtin.bundle", ReadFile(built.streaming / "builtin.bundle").value());
    std::filesystem::copy(built.application / "bin/ringrail", install.Path());

    const std::string command = fmt::format(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout {1} '{0}/ringrail' --data-dir '{0}' 2>'{0}/said'",
        install.Path().string(), kPatienceSeconds);
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_THAT(ReadFile(install / "said").value(), testing::EndsWith("`ringrail-content build`, to rebuild it.\n"));

    // With no home, or one that cannot hold the player's folder, the save goes into the install: the player is told
    // where, and why.
    const std::string notAFolder = install.Write("home", "").string();
    const std::pair<std::string, std::string> homes[] = {
        {"-u HOME", "there is no home folder (HOME is not set)"},
        {"HOME='" + notAFolder + "'",
         "the player's data folder cannot be made (Couldn't create directory '" + notAFolder + "/.local"},
    };
    for (const auto& [home, why] : homes) {
        const std::string homeless = fmt::format(
            "env -u XDG_DATA_HOME {2} SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout {1} '{0}/ringrail' "
            "2>'{0}/said'",
            install.Path().string(), kPatienceSeconds, home);
        EXPECT_NE(std::system(homeless.c_str()), 0);
        const std::string said = ReadFile(install / "said").value();
        EXPECT_THAT(said, testing::StartsWith("ringrail: " + why)) << home;
        EXPECT_THAT(said.substr(0, said.find('\n')),
                    testing::EndsWith(fmt::format(", so the game saves in {}", (install / "data").string())));
    }
}

bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(int(kPatienceSeconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int VisibleWindowsOfTheGame() {
    const std::unique_ptr<FILE, decltype(&pclose)> search(
        popen("xdotool search --onlyvisible --name '^Ringrail$' 2>/dev/null", "r"), &pclose);
    int lines = 0;
    for (int c; search && (c = std::fgetc(search.get())) != EOF;) lines += c == '\n';
    return lines;
}

// A box drew with a context of its own, and the window behind it went on drawing with none: it showed the box's
// picture for ever, and the start-up behind it never appeared.
TEST(RealWindow, TheWindowDrawsAgainOnceABoxIsClosed) {
    const VirtualDisplay display;
    const TempDir data;
    Game game({.windowTitle = "Ringrail", .directories = {.persistent = data.Path()}});
    const Bitmap before = game.Screenshot();
    ASSERT_TRUE(std::ranges::any_of(before.pixels, [](Pixel pixel) { return pixel.r + pixel.g + pixel.b > 0; }));

    std::thread player([] {
        EXPECT_TRUE(WaitFor([] { return VisibleWindowsOfTheGame() == 2; })) << "the box over the window";
        const char* closeTheNewest =
            "xdotool windowfocus --sync $(xdotool search --onlyvisible --name '^Ringrail$' | tail -n 1) key Return";
        EXPECT_EQ(std::system(closeTheNewest), 0);
    });
    EXPECT_TRUE(game.TellPlayer("存档已损坏"));
    player.join();
    EXPECT_TRUE(game.Screenshot().pixels == before.pixels) << "the frame after the box is drawn as the one before";
}

// Starts the game in the background with standard error going to `said` in the folder, waits until a box is up over
// its window, and interrupts it. Returns what it said once it has ended, or nothing if it outstood the interrupt.
std::optional<std::string> SaidUntilInterruptedAtABox(const std::string& launch, const TempDir& folder) {
    const std::string command = fmt::format("({1} 2>'{0}/said' & echo $! >'{0}/pid'; wait $!; echo $? >'{0}/ended') &",
                                            folder.Path().string(), launch);
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(WaitFor([&] { return ReadFile(folder / "pid").value_or("").ends_with('\n'); }));
    const pid_t game = std::stoi(ReadFile(folder / "pid").value_or("0"));

    const bool boxUp = WaitFor([] { return VisibleWindowsOfTheGame() == 2; });
    EXPECT_TRUE(boxUp) << "the box over the window";
    kill(game, SIGTERM);
    const bool ended = WaitFor([&] { return ReadFile(folder / "ended").value_or("").ends_with('\n'); });
    if (!ended) {
        kill(game, SIGKILL);
        return std::nullopt;
    }
    const std::string said = ReadFile(folder / "said").value_or("");
    EXPECT_EQ(ReadFile(folder / "ended"), "0\n") << said;
    return said;
}

// The box over a damaged save stood until it was closed, and an interrupt meanwhile was never heard. A save that
// cannot be written is tried once more as the game closes, and its failure then must not hold the end up with a
// second box: what it would have said goes to the log.
TEST(RealWindow, AnInterruptWhileABoxIsUpEndsTheGame) {
    const VirtualDisplay display;
    for (const bool unwritable : {false, true}) {
        SCOPED_TRACE(unwritable);
        const TempDir data;
        data.Write("GameProfile.dat", "not a save");
        if (unwritable) std::filesystem::create_directory(data / "GameProfile.dat.tmp");
        const std::optional<std::string> said =
            SaidUntilInterruptedAtABox(fmt::format("'{}/bin/ringrail' --data-dir '{}'",
                                                   Directories::Current().application.string(), data.Path().string()),
                                       data);
        ASSERT_TRUE(said) << "the game outstood the interrupt";
        if (unwritable) {
            EXPECT_THAT(*said, testing::HasSubstr("仍无法写入存档 " + (data / "GameProfile.dat").string()));
        }
    }
}

// Without a home the save goes into the install, and the player, who may have started the game from the desktop,
// is told so in a box, not only on standard error.
TEST(RealWindow, WithoutAHomeTheWindowSaysWhereTheSaveGoes) {
    const VirtualDisplay display;
    const TempDir install;
    const Directories& built = Directories::Current();
    std::filesystem::create_directory(install / "bin");
    std::filesystem::copy(built.application / "bin/ringrail", install / "bin");
    std::filesystem::create_directory_symlink(built.streaming, install / "content");

    const std::optional<std::string> said = SaidUntilInterruptedAtABox(
        fmt::format("env -u HOME -u XDG_DATA_HOME '{}/bin/ringrail'", install.Path().string()), install);
    ASSERT_TRUE(said) << "the game outstood the interrupt";
    EXPECT_THAT(*said, testing::StartsWith(
                           fmt::format("ringrail: there is no home folder (HOME is not set), so the game saves in {}\n",
                                       (install / "data").string())));
}

// A pipe in place of a file of the install was waited on for ever, with the window blank.
TEST(RealWindow, AnInstallFileThatIsNotAFileEndsTheProgramNamingIt) {
    namespace fs = std::filesystem;
    const Directories& built = Directories::Current();
    for (const char* file : {"Android/catalog.txt", "Android/bundle_checks.txt", "builtin.bundle"}) {
        const TempDir install;
        fs::copy(built.streaming, install / "content", fs::copy_options::recursive);
        fs::copy(built.application / "bin/ringrail", install.Path());
        const fs::path pipe = install / "content" / file;
        fs::remove(pipe);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

        const std::string command = fmt::format(
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout {1} '{0}/ringrail' --data-dir '{0}/data' "
            "2>'{0}/said'",
            install.Path().string(), kPatienceSeconds);
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << file << ": " << status;
        EXPECT_THAT(ReadFile(install / "said").value(), testing::HasSubstr(pipe.string())) << file;
    }
}

}  // namespace
}  // namespace rr
