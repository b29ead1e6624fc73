// The real level, not drawn, with a full train under attack from a crowd that is topped up as it dies.
#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>

#include "app/constants/global_constant.h"
#include "bench.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_life.h"
#include "characters/spawning/character_assembly.h"
#include "characters/spawning/monster_system.h"
#include "drive/scratch_folder.h"
#include "drive/staging.h"
#include "drive/state.h"
#include "engine/ecs/ecs.h"
#include "engine/math/scalar.h"
#include "figures.h"
#include "level/level_global_data.h"
#include "tables/rows/unit_rows.h"
#include "triggers/trigger_instances.h"

namespace rr {
namespace {

// LevelSpawn rows. Half the crowd is slimes, and the rest runs, flies, shoots, heals, charges and splits.
constexpr int kCrowd[] = {1001, 1002, 1001, 1003, 1001, 1004, 1001, 1005, 1001, 1002,
                          1001, 1006, 1001, 1007, 1001, 1004, 1001, 1008, 1001, 1002};

constexpr int kHurtTrigger = 20021;  // a shield at half life
// Counted over arrivals, so 2,000 of them bring 40 shields.
constexpr int kMonstersPerHurtTrigger = 50;
constexpr float kGroundPerMonster = 1;  // square units, at the start: the crowd packs as it closes in
constexpr float kTrackRadius = 4;
constexpr int64_t kEndlessHp = 1'000'000'000;
constexpr int kWarmUpFrames = 300;
// In 600 frames, waves come at 0, 90 and so on to 540. Those 7 are more than 1% of the frames, and
// the 99th percentile is the seventh from the top.
constexpr int kFramesBetweenWaves = 90;  // often enough for their frames to reach the 99th percentile

struct HordeOptions {
    int monsters = 0;
    int workers = 0;
    int frames = 600;
    int wave = 0;
    std::string shot;
};

// One of each turret, from the end of the table, where the strongest are.
void FillTrain(Driver& driver) {
    std::vector<int> turrets;
    for (const ExcelLevelSpawnLv& unit : ExcelLevelSpawnLv::Rows()) {
        const auto rows = CharacterRows::Find(unit.id);
        // Inserting at the front reverses the table, so turrets[0] comes from its last matching
        // row.
        if (rows && rows->Type() == CharacterType::Minion) turrets.insert(turrets.begin(), unit.id);
    }
    const int carriages = GlobalConstant::GetInt("MaxCarriageCount").value();
    // The remainder starts the list over when there are more carriages than turrets.
    for (int i = 0; i < carriages; ++i) StageCarriage(driver, turrets[i % turrets.size()]);
}

// Keeps the crowd at its size. Call Tend before each frame: it counts both the living and the
// monsters still on their way, so that a request which takes some frames to be met is not made
// twice.
class Horde {
public:
    Horde(Driver& driver, int size) : driver_(driver), world_(driver.GetWorld()), size_(size) {
        StageLevel(driver, kSandboxStage, LevelConfigPath("Horde"));
        FillTrain(driver);
        // The disc has the area of the track's circle plus kGroundPerMonster for each monster. For
        // 1,000 monsters that is sqrt(16 + 1000 / pi), a radius of about 18.3.
        const float radius = std::sqrt(kTrackRadius * kTrackRadius + size * kGroundPerMonster / kPi);
        field_ = {.shape = MarkerShapeType::Ellipse,
                  .position = CharacterSharedData::Instance().playerPos,
                  .vecData = {radius, radius, 0, 0},
                  .spawnType = MarkerSpawnerType::InnerRandom};
    }

    // Between two frames, and no part of their time.
    void Tend() {
        HealDefenders();
        WelcomeArrivals();
        // With 1,000 wanted, 940 living and 20 on their way, 40 are requested. After a wave the
        // result can be negative, and then Spawn does nothing. Arrivals are taken off callbacks_
        // first, or they would count both as living and as on their way.
        Spawn(size_ - Living() - static_cast<int>(callbacks_.size()));
    }

    // Makes one request for each monster, so that each has a callback entity of its own to tell
    // when it arrives. requested_ runs on across calls, which keeps the mix of kCrowd the same
    // however the requests are divided up.
    void Spawn(int count) {
        for (int i = 0; i < count; ++i) {
            const Entity callback = callbacks_.emplace_back(world_.Create(MonsterCreateCallback{}));
            const int id = kCrowd[requested_++ % std::size(kCrowd)];
            MonsterSystemExtensions::AddSpawnRequest(
                {.id = id, .count = 1, .callback = callback, .markerSpawner = field_});
        }
    }

    int Living() const { return static_cast<int>(StateField(driver_, "monsters")->AsInt()); }
    int Requested() const { return static_cast<int>(requested_); }

private:
    // Repeated before every frame, so that damage cannot add up from one frame to the next and end
    // the level early.
    void HealDefenders() {
        world_.Each<const CharacterFightData, CharacterAtbTree>().Run(
            [](const CharacterFightData& fight, CharacterAtbTree& attributes) {
                if (fight.camp != CharacterCamp::Friend) return;
                attributes.SetAtb(AtbType::BaseMaxHp, kEndlessHp);
                attributes.SetAtb(AtbType::Hp, kEndlessHp);
            });
    }

    void WelcomeArrivals() {
        // The predicate also does the work: destroying the callback entity and dropping its handle
        // from the list happen together, so the list holds no handle to a destroyed one.
        std::erase_if(callbacks_, [&](Entity callback) {
            const Entity monster = world_.Get<MonsterCreateCallback>(callback).monsterEntity;
            // Not created yet, so the callback stays for a later look.
            if (!monster) return false;
            if (++arrived_ % kMonstersPerHurtTrigger == 0) {
                InstantiateTrigger(world_, monster, kHurtTrigger, world_.Get<Blackboard>(monster),
                                   TriggerOrigin::Spawn);
            }
            world_.Destroy(callback);
            return true;
        });
    }

    Driver& driver_;
    World& world_;
    int size_;
    MarkerSpawnerNode field_;
    std::vector<Entity> callbacks_;  // one for each monster that is on its way
    size_t requested_ = 0;
    size_t arrived_ = 0;
};

// The highest resident size in the life of the process, loading and warm-up included, unlike
// ResidentMegabytes, which gives the present one. Linux counts ru_maxrss in KB.
int PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int>(usage.ru_maxrss / 1024);
}

// What each system took of every frame. The rest of a frame is listed as "OutsideTheWorld".
class SystemCosts {
public:
    // Takes each system's cost and leaves 0 in its place, so that no time is counted for two
    // frames. What remains of the frame is the time outside the systems: of 10 ms with systems at
    // 3 and 4 ms, 3 ms.
    void AddFrame(Schedule& systems, double frameSeconds) {
        for (auto& [name, seconds] : systems.Costs()) {
            frameSeconds -= seconds;
            seconds_[name].push_back(std::exchange(seconds, 0));
        }
        seconds_["OutsideTheWorld"].push_back(frameSeconds);
    }

    // In milliseconds, the dearest first, without those that round to nothing.
    Json AtPercentile(size_t percent) const {
        // Each system has its own percentile, taken over its own samples, so the costs need not
        // add up to the same percentile of the whole frame.
        Json::Object costs;
        for (const auto& [name, seconds] : seconds_) {
            const double cost = Milliseconds(Percentile(seconds, percent));
            if (cost > 0) costs.emplace_back(name, cost);
        }
        // Being stable, the sort leaves equal costs in the order of their names, which the map
        // gives.
        std::ranges::stable_sort(costs, std::greater(), [](const auto& cost) { return cost.second.AsNumber(); });
        return costs;
    }

private:
    std::map<std::string, std::vector<double>> seconds_;
};

Json Measure(const HordeOptions& options) {
    // Declared before the driver, so the folder outlives it.
    const ScratchFolder data;
    Driver driver({.dataDir = data.path, .workers = options.workers});
    Horde horde(driver, options.monsters);
    // The crowd arrives and the level gets going here, before anything is subscribed or profiled,
    // so none of these frames reach the figures.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        horde.Tend();
        driver.RunFrames();
    }

    Schedule& systems = driver.GetWorld().Systems();
    systems.SetProfiling(true);
    std::vector<double> frames;
    std::vector<int> living;
    SystemCosts costs;
    // Declared after the vectors and the costs that it fills, so it is gone before they are.
    const Subscription timing = driver.frameRan.Subscribe([&](double seconds) {
        frames.push_back(seconds);
        costs.AddFrame(systems, seconds);
    });
    for (int frame = 0; frame < options.frames; ++frame) {
        horde.Tend();
        // Comes after Tend, so a wave is on top of the full crowd. Tend then asks for no more
        // until deaths bring the count below the size again.
        if (frame % kFramesBetweenWaves == 0) horde.Spawn(options.wave);
        driver.RunFrames();
        living.push_back(horde.Living());
    }
    const std::vector<std::string> errors = driver.TakeErrors();
    // Errors do not stop the bench: the first is printed to stderr, which leaves the JSON on
    // stdout whole, and their number goes into the report.
    if (!errors.empty()) fmt::print(stderr, "the first error that the game logged: {}\n", errors.front());
    if (LevelGlobalData::Instance().levelPause) throw DriveError("the level paused, so the figures would mean nothing");

    Json report;
    report["median_ms"] = Milliseconds(Percentile(frames, 50));
    report["p99_ms"] = Milliseconds(Percentile(frames, 99));
    // The 100th percentile is the largest sample.
    report["max_ms"] = Milliseconds(Percentile(frames, 100));
    report["monsters"] = Percentile(living, 50);
    report["rss_mb"] = PeakMegabytes();
    // Asked for rather than copied from the options, where 0 stands for one for each processor.
    report["workers"] = WorkerCount();
    report["errors"] = static_cast<int>(errors.size());
    report["spawned"] = horde.Requested();
    for (const char* field : {"entities", "hash"}) report[field] = *StateField(driver, field);
    report["systems_ms"] = costs.AtPercentile(50);
    report["systems_p99_ms"] = costs.AtPercentile(99);
    if (!options.shot.empty()) driver.SaveScreenshot(options.shot);
    return report;
}

int RunHordeBench(int argc, char** argv) {
    HordeOptions options;
    CLI::App program;
    program.add_option("--monsters", options.monsters, "How many are alive")->required()->check(CLI::Range(1, 100'000));
    program.add_option("--workers", options.workers, "Job threads; 0 is one for each processor")
        ->check(CLI::Range(0, 256));
    program.add_option("--frames", options.frames, "How many frames to time")->check(CLI::PositiveNumber);
    program.add_option("--wave", options.wave, "So many more spawn at once, every 1.5 s")->check(CLI::Range(0, 10'000));
    program.add_option("--shot", options.shot, "A PNG file for a picture of the last frame");
    // On a parse error or --help the macro returns from this function with the exit code, so
    // nothing is measured.
    CLI11_PARSE(program, argc, argv);

    fmt::print("{}\n", Measure(options).Dump());
    return 0;
}

}  // namespace

RR_BENCH("horde", "the real level with thousands of monsters, not drawn", RunHordeBench);

}  // namespace rr
