#include "ui/widgets/popup_tips.h"

#include <regex>

#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "support/test_game.h"
#include "ui/framework/ui_manager.h"

namespace rr {
namespace {

std::vector<std::shared_ptr<UIPopupTipItemViewModel>> Lines() {
    return UIManager::Instance()->popupTipsViewModel->SubViewModels<UIPopupTipItemViewModel>(
        UIPopupTipsViewModel::kTagTipItem);
}

// The window's y of the middle of the first tip's text, as the driver reports it.
float MiddleOfTheTip(TestGame& game) {
    const std::string panels = game.Play("ui");
    std::smatch found;
    if (!std::regex_search(panels, found, std::regex(R"(txtTip at -?\d+,(-?\d+) size \d+x(\d+))"))) return -1;
    return std::stof(found[1]) + std::stof(found[2]) / 2;
}

// However the test ends, the tests after it run at the normal speed.
struct NormalSpeedAtTheEnd {
    ~NormalSpeedAtTheEnd() { Time::SetScale(1); }
};

// Tips age in game time: at six times the speed each frame of the driver is a tenth of a second.
TEST(PopupTips, LinesRiseFromTheMiddleAndThoseShownTogetherGoInTheSameFrame) {
    TestGame game;
    game.Play("wait UITitleView \n tap UITitleView/btnStart \n tap UITitleView/btnGuest \n wait UILobbyView");
    game.RunFrames(60);
    PopupTips::Show("一");
    game.RunFrames(1);
    EXPECT_NEAR(MiddleOfTheTip(game), DriverOptions{}.size.height / 2.0f, 2);
    Time::SetScale(6);
    const NormalSpeedAtTheEnd normalSpeed;
    PopupTips::Show("二");
    PopupTips::Show("三");
    game.RunFrames(1);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : {lines[1], lines[2]}) {
        EXPECT_NEAR(line->alpha.Value(), 0.9f, 1e-5f);
        EXPECT_NEAR(line->itemPos.Value().y, 0.5f, 1e-4f);
        EXPECT_EQ(line->itemPos.Value().x, 0);
    }
    EXPECT_GT(lines[0]->itemPos.Value().y, lines[1]->itemPos.Value().y);
    game.RunFrames(8);
    EXPECT_EQ(Lines().size(), 3u);
    game.RunFrames(1);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace rr
