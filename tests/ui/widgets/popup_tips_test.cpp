#include "ui/widgets/popup_tips.h"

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

// Tips age in game time: at six times the speed each frame of the driver is a tenth of a second.
TEST(PopupTips, LinesShownTogetherRiseFromOnePlaceAndGoInTheSameFrame) {
    TestGame game;
    game.Play("wait UITitleView \n tap UITitleView/btnStart \n tap UITitleView/btnGuest \n wait UILobbyView");
    game.RunFrames(60);
    PopupTips::Show("一");
    game.RunFrames(1);
    Time::SetScale(6);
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
    Time::SetScale(1);
}

}  // namespace
}  // namespace rr
