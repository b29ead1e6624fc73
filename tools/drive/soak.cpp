/*
 * Plays the game at random for a given number of frames and tallies which screen was in front.
 * Soaker repeats a round of lobby, stage and way home, drawing its choices from one random source
 * got from the driver. Soak listens to the end of each frame meanwhile, so the tally also covers
 * the frames that the helpers run.
 */
#include "drive/soak.h"

#include "drive/autoplay.h"
#include "drive/driver.h"
#include "drive/monkey.h"
#include "drive/script.h"
#include "drive/staging.h"
#include "drive/state.h"
#include "drive/way_home.h"
#include "drive/widgets.h"
#include "engine/core/time.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

// The repeated 10 doubles its chance: two draws in six.
constexpr int kFrameRates[] = {10, 10, 20, 30, 60, 144};  // the slow ones get furthest into a stage
constexpr ScreenSize kWindows[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {720, 1280}};
constexpr int kLongestLobbyVisit = 900;  // frames
constexpr int kLongestStageVisit = 9000;
constexpr int kLongestTurn = 200;

// Tips and the like lie over the other screens without taking their place.
std::string FrontScreen() {
    std::vector<std::string> views = OpenViews();
    std::erase(views, "UIPopupTipsView");
    return views.empty() ? "none" : views.back();
}

class Soaker {
public:
    // The end is an absolute frame number. It is tested between turns and not within them, so a
    // run can go somewhat past it.
    Soaker(Driver& driver, int frames) : driver_(driver), random_(WhimsOf(driver)), end_(Time::FrameCount() + frames) {}

    void Run() {
        ReturnToLobby(driver_);
        while (Time::FrameCount() < end_) {
            driver_.SetFrameRate(AnyOf(kFrameRates));
            driver_.GetGame().Resize(AnyOf(kWindows));
            VisitLobby();
            VisitStage();
            ReturnToLobby(driver_);
            RequireNoErrors(driver_);
        }
    }

private:
    template <class Items>
    const std::ranges::range_value_t<Items>& AnyOf(const Items& items) {
        // The list must hold at least one item.
        return *std::next(std::begin(items), random_.NextUInt(std::size(items)));
    }

    // The monkey soon finds the Battle button, so it is brought back each time.
    void VisitLobby() {
        // Each pass takes a full kLongestTurn off the budget, however short the turn really was. A
        // budget of 500 gives three turns, at 500, 300 and 100.
        for (int left = random_.NextInt(kLongestLobbyVisit); left > 0; left -= kLongestTurn) {
            PlayLikeAMonkey(driver_, random_.NextInt(kLongestTurn));
            if (CurrentPhase() != GamePhase::Lobby) ReturnToLobby(driver_);
        }
        ReturnToLobby(driver_);
    }

    void VisitStage() {
        const ExcelLevelStages& stage = AnyOf(ExcelLevelStages::Rows());
        SwitchToLevel(stage.id, LevelConfigPath(stage.levelConfig));
        // The stage visit never plans beyond the end of the whole soak. The loop also stops once
        // the level is left, by a press or by a result screen.
        const int64_t end = std::min(end_, Time::FrameCount() + random_.NextInt(kLongestStageVisit));
        while (Time::FrameCount() < end && CurrentPhase() == GamePhase::Level) {
            PlayLikeAMonkey(driver_, random_.NextInt(kLongestTurn));
            Autoplay(driver_, random_.NextInt(kLongestTurn));
            // Whatever opens next is the monkey's.
            (void)driver_.RunUntil([] { return FrontScreen() != "UIPlayView"; }, random_.NextInt(kLongestTurn));
            RequireNoErrors(driver_);
        }
    }

    Driver& driver_;
    Random random_;
    int64_t end_;
};

}  // namespace

Json Soak(Driver& driver, int frames) {
    std::map<std::string, int> framesInFront;
    // The subscription has to stay alive while the Soaker runs. The map is declared first, so it
    // outlives the callback that writes to it.
    const Subscription tally = driver.GetGame().endOfFrame.Subscribe([&] { ++framesInFront[FrontScreen()]; });
    Soaker(driver, frames).Run();

    Json report;
    for (const auto& [screen, count] : framesInFront) report[screen] = count;
    return report;
}

}  // namespace rr
