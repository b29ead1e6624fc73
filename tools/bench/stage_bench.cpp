// A new player's first stage, played to its end with every frame drawn at 1280x720 and read back.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bench.h"
#include "drive/autoplay.h"
#include "drive/scratch_folder.h"
#include "drive/script.h"
#include "drive/staging.h"
#include "drive/state.h"
#include "figures.h"

namespace rr {
namespace {

void EnterFirstStage(Driver& driver) {
    driver.FinishStartUp();
    SwitchToLobby();
    driver.WaitForPanel("UILobbyView");
    driver.Tap("UILobbyView/btnBattle");
    driver.WaitForPanel("UIPlayView");
    driver.GetGame().Screenshot();  // the first picture also uploads the textures
}

Json Measure(int workers, int maxFrames) {
    const ScratchFolder data;
    Driver driver({.dataDir = data.path, .workers = workers});
    EnterFirstStage(driver);

    std::vector<double> simulation, whole;
    std::vector<int> drawCalls;
    const Subscription drawing = driver.frameRan.Subscribe([&](double seconds) {
        const Stopwatch watch;
        driver.GetGame().Screenshot();
        whole.push_back(seconds + watch.Seconds());
        simulation.push_back(seconds);
        drawCalls.push_back(driver.GetGame().DrawCalls());
    });
    Autoplay(driver, maxFrames);
    RequireNoErrors(driver);

    Json report;
    report["simulation_median_ms"] = Milliseconds(Percentile(simulation, 50));
    report["simulation_p99_ms"] = Milliseconds(Percentile(simulation, 99));
    report["frame_median_ms"] = Milliseconds(Percentile(whole, 50));
    report["frame_p99_ms"] = Milliseconds(Percentile(whole, 99));
    report["draw_calls_median"] = Percentile(drawCalls, 50);
    report["draw_calls_max"] = Percentile(drawCalls, 100);
    report["frames"] = static_cast<int>(whole.size());
    report["hash"] = *StateField(driver, "hash");
    return report;
}

int RunStageBench(int argc, char** argv) {
    int workers = 0;
    int maxFrames = 30'000;
    CLI::App program;
    program.add_option("--workers", workers, "Job threads; 0 is one for each processor")->check(CLI::Range(0, 256));
    program.add_option("--frames", maxFrames, "The most to play of the stage")->check(CLI::PositiveNumber);
    CLI11_PARSE(program, argc, argv);

    fmt::print("{}\n", Measure(workers, maxFrames).Dump());
    return 0;
}

}  // namespace

RR_BENCH("stage", "the first stage, played through with every frame drawn", RunStageBench);

}  // namespace rr
