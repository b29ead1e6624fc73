#include "drive/way_home.h"

#include "drive/driver.h"
#include "drive/widgets.h"
#include "engine/canvas/inspection.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

constexpr int kMostMoves = 60;
constexpr int kFramesBetweenMoves = 20;

constexpr std::string_view kLevelExit = "UIPlayView/btnExit";

// The first that a finger can reach is taken.
constexpr std::string_view kWaysOut[] = {
    "UITitleView/btnGuest",
    "UITitleView/btnStart",
    "UIQuestAwardView/btnClose",
    "UIQuestView/btnClose",
    "UILobbyLevelAwardView/btnClose",
    "UILobbyLevelStrategyView/btnClose",
    "UILobbyLevelSelectView/btnClose",
    "UIStageSelectView/btnBack",
    "UIChaBuildingDetailView/btnClose",
    "UIChaBuildingView/btnBattle",
    "UIPlayResultView/btnClaim",
    "UIPlayContinueView/btnExit",
    "UISlotMachineView/btnClose",
    "UISlotMachineView/btnSkip",
    "UISlotMachineView/btnConfirm",
    "UILevelShopView/btnBack",
    "UIMythView/btnClose",
    "UIPlayView/btnSkipBuy",
    "UIPlayView/btnClose",
};

bool CanReach(std::string_view widget) {
    const SceneObject* object = FindVisibleWidget(widget);
    return object && TapPoint(*object);
}

// A level with no screen left to close must be running, or the player could leave it but never finish it.
std::optional<std::string_view> NextWayOut() {
    if (const auto way = std::ranges::find_if(kWaysOut, CanReach); way != std::end(kWaysOut)) return *way;
    if (CanReach(kLevelExit) && !LevelGlobalData::Instance().levelPause) return kLevelExit;
    return std::nullopt;
}

// A drag whose finger was lifted during a pinch keeps the level paused until that finger presses and lifts again.
void FinishAbandonedDrag(Driver& driver) {
    constexpr int kFirstFinger = 200;  // clear of those that a script or the monkey may be holding down
    const Vec2 onTheKeep = driver.PointOf({0, 0, 1});
    for (const int finger : {0, 1}) driver.FingerDown(kFirstFinger + finger, onTheKeep);
    for (const int finger : {0, 1}) {
        driver.FingerUp(kFirstFinger + finger);
        driver.RunFrames(2);
    }
    driver.Tap(onTheKeep);
}

}  // namespace

void ReturnToLobby(Driver& driver) {
    for (int move = 0; move < kMostMoves; ++move) {
        driver.RunFrames(kFramesBetweenMoves);
        if (const auto way = NextWayOut()) {
            driver.Tap(*way);
        } else if (CanReach("UILobbyView/btnBattle")) {
            return;
        } else if (CanReach(kLevelExit)) {
            FinishAbandonedDrag(driver);
        }
    }
    throw DriveError(fmt::format("{}, with these screens open:\n{}",
                                 CanReach(kLevelExit) ? "the level stays paused" : "there is no way back to the lobby",
                                 DescribeOpenPanels()));
}

}  // namespace rr
