// A new player's first stage, or a veteran's later one, played to its end with every frame drawn at 1280x720 and read
// back.
#include <algorithm>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bench.h"
#include "drive/autoplay.h"
#include "drive/campaign.h"
#include "drive/scratch_folder.h"
#include "drive/script.h"
#include "drive/staging.h"
#include "drive/state.h"
#include "figures.h"

namespace rr {
namespace {

// Looking every 30 frames keeps the reading of /proc rare, but a peak between two looks goes
// unseen.
constexpr int kFramesBetweenMemoryLooks = 30;

// Without a stage, the one that Battle starts for a new player.
void EnterStageToMeasure(Driver& driver, std::optional<int> stageID) {
    if (stageID) {
        StageVeteran(driver);
        driver.Allow("Fail to find Minion with ID");  // as the soak does: a later stage's offers name some of these
    } else {
        driver.FinishStartUp();
    }
    SwitchToLobby();
    // The lobby has to be open before a stage is entered or its button tapped.
    driver.WaitForPanel("UILobbyView");
    if (stageID) {
        EnterStage(driver, *stageID);
    } else {
        driver.Tap("UILobbyView/btnBattle");
        driver.WaitForPanel("UIPlayView");
    }
    driver.GetGame().Screenshot();  // the first picture also uploads the textures
}

Json Measure(int workers, int maxFrames, std::optional<int> stageID) {
    const ScratchFolder data;
    Driver driver({.dataDir = data.path, .workers = workers});
    EnterStageToMeasure(driver, stageID);

    std::vector<double> simulation, whole;
    std::vector<int> drawCalls;
    int peakMegabytes = 0;
    // Below any real count, so the first look is recorded even when no monster is there. A run of
    // fewer than 30 frames has no look at all and reports -1 here and 0 MB.
    int largestCrowd = -1;
    int megabytesAtLargestCrowd = 0;
    // Runs after each simulated frame. The time handed in does not include drawing, so the
    // screenshot is timed here and added: 4 ms of simulation and 6 ms of drawing give a whole
    // frame of 10 ms.
    const Subscription drawing = driver.frameRan.Subscribe([&](double seconds) {
        const Stopwatch watch;
        driver.GetGame().Screenshot();
        whole.push_back(seconds + watch.Seconds());
        simulation.push_back(seconds);
        drawCalls.push_back(driver.GetGame().DrawCalls());
        // The sample was added above, so the first look is at frame 30. The rest of the handler is
        // outside the stopwatch's reading and adds nothing to the frame's time.
        if (whole.size() % kFramesBetweenMemoryLooks != 0) return;
        const int megabytes = ResidentMegabytes();
        peakMegabytes = std::max(peakMegabytes, megabytes);
        // Strictly greater, so the memory noted is that of the first look at which the crowd was
        // this large.
        if (const auto crowd = static_cast<int>(StateField(driver, "monsters")->AsInt()); crowd > largestCrowd) {
            largestCrowd = crowd;
            megabytesAtLargestCrowd = megabytes;
        }
    });
    Autoplay(driver, maxFrames);
    // Comes before the report is put together, so the errors are dealt with ahead of any figure.
    RequireNoErrors(driver);

    Json report;
    report["simulation_median_ms"] = Milliseconds(Percentile(simulation, 50));
    report["simulation_p99_ms"] = Milliseconds(Percentile(simulation, 99));
    report["frame_median_ms"] = Milliseconds(Percentile(whole, 50));
    report["frame_p99_ms"] = Milliseconds(Percentile(whole, 99));
    report["draw_calls_median"] = Percentile(drawCalls, 50);
    report["draw_calls_max"] = Percentile(drawCalls, 100);
    report["frames"] = static_cast<int>(whole.size());
    report["peak_mb"] = peakMegabytes;
    report["largest_crowd"] = largestCrowd;
    report["largest_crowd_mb"] = megabytesAtLargestCrowd;
    report["hash"] = *StateField(driver, "hash");
    return report;
}

int RunStageBench(int argc, char** argv) {
    int workers = 0;
    int maxFrames = 30'000;
    CLI::App program;
    program.add_option("--workers", workers, "Job threads; 0 is one for each processor")->check(CLI::Range(0, 256));
    program.add_option("--frames", maxFrames, "The most to play of the stage")->check(CLI::PositiveNumber);
    // Stays empty unless --stage is given, and that is what picks the new player's way in over the
    // veteran's.
    std::optional<int> stageID;
    program.add_option("--stage", stageID, "A stage that a veteran enters from the lobby, such as 1203");
    CLI11_PARSE(program, argc, argv);

    fmt::print("{}\n", Measure(workers, maxFrames, stageID).Dump());
    return 0;
}

}  // namespace

RR_BENCH("stage", "a stage, the first one unless told, played through with every frame drawn", RunStageBench);

}  // namespace rr
