// The game in its window, on its own loop and clock: how long a new player waits, and what the lobby costs at rest.
#include <ctime>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bench.h"
#include "characters/character.h"
#include "drive/scratch_folder.h"
#include "drive/staging.h"
#include "drive/widgets.h"
#include "engine/core/processor_time.h"
#include "figures.h"

namespace rr {
namespace {

constexpr double kPatienceSeconds = 120;

// Over all threads, those of a software renderer included.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Returns the seconds until a frame that meets the condition has been shown.
double RunUntil(Game& game, const std::function<bool()>& condition) {
    const Stopwatch watch;
    const Subscription check = game.endOfFrame.Subscribe([&] {
        if (condition() || watch.Seconds() > kPatienceSeconds) game.Quit();
    });
    game.Run();
    if (!condition()) throw DriveError("the game did not get there");
    return watch.Seconds();
}

// The share of one processor that the game takes meanwhile.
double CoresWhileWaiting(Game& game, double seconds) {
    const Stopwatch watch;
    const double before = ProcessorSeconds();
    const double waited = RunUntil(game, [&] { return watch.Seconds() >= seconds; });
    return std::round((ProcessorSeconds() - before) / waited * 100) / 100;
}

// What each frame of the lobby costs once it has been left alone: the game's own work on the main thread (the frame,
// the layout, the batches), the graphics driver's there, and the main thread and the whole process meanwhile.
Json LobbyAtRest(Game& game, double seconds) {
    std::vector<double> own;
    std::vector<double> driver;
    const Subscription costs = game.endOfFrame.Subscribe([&] {
        own.push_back(game.LastFrameCost().game);
        driver.push_back(game.LastFrameCost().driver);
    });
    const double mainThread = ThreadProcessorSeconds();
    const Stopwatch watch;
    const double cores = CoresWhileWaiting(game, seconds);
    Json figures;
    figures["lobby_cores_at_rest"] = cores;
    figures["lobby_main_thread_cores"] =
        std::round((ThreadProcessorSeconds() - mainThread) / watch.Seconds() * 1000) / 1000;
    figures["lobby_frames_a_second"] = std::round(static_cast<double>(own.size()) / watch.Seconds());
    figures["lobby_frame_ms"] = Milliseconds(Percentile(own, 50));
    figures["lobby_frame_ms_99"] = Milliseconds(Percentile(own, 99));
    figures["lobby_driver_ms"] = Milliseconds(Percentile(driver, 50));
    return figures;
}

void Click(Game& game, std::string_view widget) {
    Input& input = game.GetInput();
    input.Post(MouseMoveEvent{FlipY(PressPoint(RequireWidget(widget)))});
    for (const bool down : {true, false}) input.Post(MouseButtonEvent{MouseButton::Left, down});
}

Json Measure(double idleSeconds) {
    const double loading = ProcessorSeconds();  // of the program and its libraries
    const Stopwatch sinceLaunch;
    const ScratchFolder data;
    Game game({.windowTitle = "Ringrail", .directories = {.persistent = data.path}});
    RunUntil(game, [] { return FindOpenPanel("UITitleView"); });

    Json report;
    report["title_ms"] = Milliseconds(loading + sinceLaunch.Seconds());
    CoresWhileWaiting(game, 1);  // lets the title settle
    report["title_mb"] = ResidentMegabytes();

    SwitchToLobby();
    RunUntil(game, [] {
        const SceneObject* lobby = FindOpenPanel("UILobbyView");
        return lobby && !IsAnimating(*lobby);
    });
    report["lobby_cores_at_first"] = CoresWhileWaiting(game, idleSeconds);
    report.Merge(LobbyAtRest(game, idleSeconds));
    report["lobby_mb"] = ResidentMegabytes();

    Click(game, "UILobbyView/btnBattle");
    report["battle_to_stage_ms"] = Milliseconds(
        RunUntil(game, [&] { return FindOpenPanel("UIPlayView") && game.GetWorld().Singleton<Player>(); }));
    CoresWhileWaiting(game, 2);  // the first wave arrives
    report["stage_mb"] = ResidentMegabytes();
    return report;
}

int RunLaunchBench(int argc, char** argv) {
    double idleSeconds = 4;
    CLI::App program;
    program.add_option("--idle", idleSeconds, "Seconds of each of the two waits in the lobby")
        ->check(CLI::Range(0.1, 60.0));
    CLI11_PARSE(program, argc, argv);

    fmt::print("{}\n", Measure(idleSeconds).Dump());
    return 0;
}

}  // namespace

RR_BENCH("launch", "the waits for the title and for a stage, and the idle lobby; needs a display", RunLaunchBench);

}  // namespace rr
