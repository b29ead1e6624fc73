/*
 * Turns lines of text into actions on the driver. RunScript feeds lines one at a time to
 * RunScriptLine, which takes the first word as a name, looks it up in kCommands and hands the
 * remaining words to that entry. The handlers share one Words and take their arguments from it in
 * order, so whatever is left afterwards is a surplus argument. Failures travel as exceptions, and
 * RunScript adds the line's number and text to them.
 */
#include "drive/script.h"

#include <istream>
#include <ostream>

#include "drive/autoplay.h"
#include "drive/campaign.h"
#include "drive/expectation.h"
#include "drive/monkey.h"
#include "drive/reach.h"
#include "drive/soak.h"
#include "drive/staging.h"
#include "drive/state.h"
#include "drive/way_home.h"
#include "drive/widgets.h"
#include "drive/words.h"
#include "engine/ecs/transform.h"
#include "level/train/train.h"

namespace rr {
namespace {

// What a command works with.
struct Call {
    Driver& driver;
    // A reference, although Call itself is passed by value: RunScriptLine has to see which words
    // the handler used up.
    Words& words;
    std::ostream& out;
};

void Wait(Call call) {
    const std::string_view view = call.words.Next();
    call.driver.WaitForPanel(view, call.words.AtEnd() ? Driver::kDefaultPatience : call.words.NextCount());
}

void Tap(Call call) {
    if (call.words.NextIsNumber()) return call.driver.Tap(call.words.NextPoint());
    call.driver.Tap(call.words.Next());
}

// The first point is read in a statement of its own because C++ does not fix the order in which
// the arguments of one call are evaluated. With both reads in the call, the two ends could be
// swapped.
void Drag(Call call) {
    const Vec2 from = call.words.NextPoint();
    call.driver.Drag(from, call.words.NextPoint());
}

void PressKey(Call call) {
    const std::string_view name = call.words.Next();
    const std::optional<Key> key = KeyFromName(name);
    if (!key) throw DriveError(fmt::format("there is no key called {}", name));
    call.driver.PressKey(*key);
}

// One handler for the driver methods that take a finger and a point. The method is a template
// argument, so each instance is a plain function whose address fits in kCommands.
template <void (Driver::*Place)(int, Vec2)>
void PlaceFinger(Call call) {
    const int finger = call.words.NextCount();
    (call.driver.*Place)(finger, call.words.NextPoint());
}

// Puts a finger on a carriage, chosen by its index in the train's buffer. With three carriages, 0
// to 2 are accepted. Outside a level there may be no buffer at all, which gives the same error.
void Grab(Call call) {
    const int finger = call.words.NextCount();
    const auto place = static_cast<size_t>(call.words.NextCount());
    const World& world = call.driver.GetWorld();
    const auto* carriages = world.Singleton<Buffer<TrainNode>>();
    if (!carriages || place >= carriages->size()) throw DriveError(fmt::format("there is no carriage {}", place));
    call.driver.FingerDown(finger, call.driver.PointOf(WorldPosition(world, (*carriages)[place].entity)));
}

// A leading number is the limit in frames; without one the driver's default patience applies. It
// has to be taken before the Expectation is built, since that reads from the same words. When the
// frames run out, Require deals with the failure just as it does for `expect`.
void Until(Call call) {
    const int maxFrames = call.words.NextIsNumber() ? call.words.NextCount() : Driver::kDefaultPatience;
    const Expectation expectation(call.words);
    if (!call.driver.RunUntil([&] { return expectation.Holds(call.driver); }, maxFrames))
        expectation.Require(call.driver);
}

void Resize(Call call) {
    const int width = call.words.NextCount();
    const int height = call.words.NextCount();
    if (width == 0 || height == 0) throw DriveError("a window has at least one pixel");
    call.driver.GetGame().Resize({width, height});
}

void Level(Call call) {
    const std::string_view config = call.words.Next();
    // The stage number is optional: "level Stage1_1" loads that configuration under the sandbox
    // stage, while "level Stage1_1 3" loads it as stage 3.
    StageLevel(call.driver, call.words.AtEnd() ? kSandboxStage : call.words.NextCount(), LevelConfigPath(config));
}

void Spawn(Call call) {
    const int spawnID = call.words.NextCount();
    const Vec2 place = call.words.NextPoint();
    StageCharacter(call.driver, SpawnRequestAt(spawnID, place));
}

struct Command {
    std::string_view name;
    void (*run)(Call);
};

// Names are matched whole, and the first match is taken. The lambdas capture nothing, which is
// what lets them convert to the function pointer in Command; anything a command needs must come
// through Call.
constexpr Command kCommands[] = {
    {"frames", [](Call call) { call.driver.RunFrames(call.words.NextCount()); }},
    {"rate", [](Call call) { call.driver.SetFrameRate(call.words.NextCount()); }},
    {"stall", [](Call call) { call.driver.RunFrameAfter(call.words.NextNumber()); }},
    {"resize", Resize},
    {"wait", Wait},
    {"tap", Tap},
    {"drag", Drag},
    {"wheel", [](Call call) { call.driver.Wheel(call.words.NextNumber()); }},
    {"key", PressKey},
    {"type", [](Call call) { call.driver.Type(call.words.Rest()); }},
    {"down", PlaceFinger<&Driver::FingerDown>},
    {"grab", Grab},
    {"move", PlaceFinger<&Driver::FingerMove>},
    {"up", [](Call call) { call.driver.FingerUp(call.words.NextCount()); }},
    {"allow", [](Call call) { call.driver.Allow(call.words.Rest()); }},
    {"shot", [](Call call) { call.driver.SaveScreenshot(call.words.Rest()); }},
    {"ui", [](Call call) { call.out << DescribeOpenPanels(); }},
    {"state", [](Call call) { call.out << GameState(call.driver).Dump() << '\n'; }},
    {"reach", [](Call call) { call.out << DescribeReach(ReachSoFar()); }},
    {"expect", [](Call call) { Expectation(call.words).Require(call.driver); }},
    {"until", Until},
    {"autoplay", [](Call call) { Autoplay(call.driver, call.words.NextCount()); }},
    {"enter", [](Call call) { EnterStage(call.driver, call.words.NextCount()); }},
    {"fight", [](Call call) { call.out << FightStage(call.driver).Dump() << '\n'; }},
    {"spend", [](Call call) { SpendRewards(call.driver); }},
    {"monkey", [](Call call) { PlayLikeAMonkey(call.driver, call.words.NextCount()); }},
    {"home", [](Call call) { ReturnToLobby(call.driver); }},
    {"soak", [](Call call) { call.out << Soak(call.driver, call.words.NextCount()).Dump() << '\n'; }},
    {"veteran", [](Call call) { StageVeteran(call.driver); }},
    {"level", Level},
    {"spawn", Spawn},
    {"carriage", [](Call call) { StageCarriage(call.driver, call.words.NextCount()); }},
};

}  // namespace

// Quotes only the first error, with the count standing for the others.
void RequireNoErrors(Driver& driver) {
    const std::vector<std::string> errors = driver.TakeErrors();
    if (errors.empty()) return;
    throw DriveError(fmt::format("the game logged {} error(s), the first: {}", errors.size(), errors.front()));
}

void RunScriptLine(Driver& driver, std::string_view line, std::ostream& out) {
    Words words(line);
    // Blank lines and comments return before the error check, so an error logged earlier is
    // reported by the next command that is not `allow`.
    if (words.AtEnd()) return;
    const std::string_view name = words.Next();
    if (name.starts_with('#')) return;

    const auto command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands)) throw DriveError(fmt::format("there is no command called {}", name));
    command->run({driver, words, out});
    // Surplus words are noticed only after the command has run: "frames 10 20" runs ten frames and
    // then fails on "20".
    if (!words.AtEnd()) throw DriveError(fmt::format("{} takes no \"{}\"", name, words.Rest()));
    // What was logged before the first line waits for the `allow` lines at the top of a script.
    if (name != "allow") RequireNoErrors(driver);
}

void RunScript(Driver& driver, std::istream& script, std::ostream& out) {
    std::string line;
    // Blank lines and comments are counted too, so the number agrees with the one an editor shows.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunScriptLine(driver, line, out);
        } catch (const std::exception& error) {
            throw DriveError(fmt::format("line {} ({}): {}", number, line, error.what()));
        }
        // Flushed after each line, so that what has been printed can be read while a long command
        // runs, and is not held back if a later one fails.
        out.flush();
    }
}

}  // namespace rr
