/*
 * Checks the bars and pop-up numbers of the interface against characters in a running battle.
 * Tests set a character's life or post a hit, run a few frames, and read the widgets of the bar
 * found by the character's index. One HUDInfo holds the widgets for every kind of character, so
 * the tests also check which of them are running for the keep, an elite, a unit and a home base.
 */
#include <gtest/gtest.h>

#include "characters/character_view.h"
#include "engine/canvas/inspection.h"
#include "engine/scene/scene_object.h"
#include "presentation/hud/ui_hud.h"
#include "skills/skill_hurt.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"

namespace rr {
namespace {

class LifeBars : public testing::Test {
protected:
    const HUDInfo* BarOf(Entity character) {
        return UIHUD::Instance()->Find(battle.Get<CharacterInfo>(character).index);
    }

    // The change needs frames to reach the bar, so two are run before the widgets are read.
    void SetHp(Entity character, int64_t hp) {
        battle.SetAtb(character, AtbType::Hp, hp);
        battle.RunFrames(2);
    }

    void HurtPlayer(int64_t amount) {
        battle.Post(EventIDs::EventPlayerHurt, PlayerHurtRequest{.hurt = amount});
        battle.RunFrames(1);
    }

    // The maximum lives are round so that fractions can be read off: the keep at 5000 of 10000
    // stands at 0.5.
    Battle battle{{.tables = [](TestTables& tables) {
        tables.Put<ExcelLevelSpawn>("id=1 maxHP=10000");
        tables.Put<ExcelLevelSpawn>("id=9001 chaID=1001 chaType=4 camp=1 maxHP=9000 defaultStateID=-1");
    }}};
};

TEST_F(LifeBars, TheKeepsBarDropsAtOnceAndItsTrailFollows) {
    SetHp(battle.Keep(), 5000);
    const HUDInfo& bar = *BarOf(battle.Keep());
    EXPECT_EQ(bar.wallSlider->value, 0.5f);
    EXPECT_EQ(bar.wallLifeText->text, "5,000");
    battle.Run(1s);
    // The trail shrinks by about 0.2 a second, so after one second it has come from 1 down to 0.8,
    // still well above the bar's 0.5.
    EXPECT_NEAR(bar.wallSliderLast->value, 0.8f, 0.001f);

    SetHp(battle.Keep(), 9000);
    battle.RunFrames(1);
    // The bar's new 0.9 is above the trail's 0.8. A trail never lags behind a gain; it jumps up to
    // the bar at once.
    EXPECT_EQ(bar.wallSliderLast->value, 0.9f);
}

TEST_F(LifeBars, AnEliteShowsItsLifeInLayersOverItsHead) {
    const Entity elite = battle.Spawn(9001, {6, 2});
    SetHp(elite, 5500);
    const HUDInfo& bar = *BarOf(elite);
    EXPECT_FALSE(bar.wallSlider->IsRunning() || bar.lifeBarSlider->IsRunning());
    EXPECT_FLOAT_EQ(bar.eliteSlider->value, 0.495f);
    // 5500 is five full layers of 1000 and half of a sixth, hence X6. The layer being emptied has
    // one colour, and the one beneath it shows through in the other.
    EXPECT_EQ(bar.eliteLifeMultiply->text, "X6");
    EXPECT_EQ(bar.eliteSliderFill->color, UIHUD::Instance()->eliteLifeColor[1]);
    EXPECT_EQ(bar.eliteSliderFillBG->color, UIHUD::Instance()->eliteLifeColor[0]);
    // The expected place is worked out the same way the bar's is: from the world to the screen by
    // the level's camera, then from the window to the canvas.
    const Vec2 onScreen(Camera::Main()->WorldToScreenPoint(battle.Position(elite)));
    EXPECT_NEAR(bar.hudItem->WorldPosition().x, UIHUD::Instance()->Object().Get<Canvas>()->WindowToWorld(onScreen).x,
                5);

    SetHp(elite, 1000);
    EXPECT_EQ(bar.eliteSlider->value, 1);
    // At 1000 only the last layer is left, and it is full. Nothing lies beneath it, so the
    // background is switched off.
    EXPECT_FALSE(bar.eliteSliderFillBG->IsRunning());

    battle.GetWorld().SetComponentEnabled<ShowHUD>(elite, false);
    battle.RunFrames(2);
    // Hiding keeps the bar: the same HUDInfo is still there to be read, and only its item is
    // inactive.
    EXPECT_FALSE(bar.hudItem->IsActive());
}

// Through the level's camera and then the interface's, wherever that is: a bar is neither kept on the screen nor
// moved aside for another. The level's camera looks down on (0, 1) and shows 10.8 world units over the canvas's 1080,
// so a world unit is 100 canvas units; an elite's bar is 0.6 above its feet.
TEST_F(LifeBars, EveryBarSitsOverItsCharacterEvenOffTheScreen) {
    const Entity far = battle.Spawn(9001, {60, 0});
    const Entity near = battle.Spawn(9001, {0.3f, 0});
    battle.RunFrames(2);
    // In depth, feet at 0 are 1 below the camera's point, and the bar is 0.6 higher: (0 - 1 + 0.6)
    // * 100 = -40. Across, 60 gives 6000 and 0.3 gives 30.
    const std::pair<Entity, Vec2> bars[] = {{far, {6000, -40}}, {near, {30, -40}}};
    for (const auto& [elite, position] : bars) {
        EXPECT_LT(glm::distance(Vec2(BarOf(elite)->hudItem->WorldPosition()), position), 0.01f) << position.x;
    }
}

TEST_F(LifeBars, AUnitAndAHomeBaseEachShowABarOfTheirOwn) {
    battle.tables.Put<ExcelLevelSpawn>("id=9002 chaID=1001 chaType=6 maxHP=800 defaultStateID=-1");
    const Entity base = battle.Spawn(9002, {6, 2});
    const Entity unit = battle.AddUnit(101);
    // The unit's bar is switched on by hand here, while the base needs no such call.
    battle.GetWorld().SetComponentEnabled<ShowHUD>(unit, true);
    SetHp(base, 200);

    const auto shown = [](const HUDInfo* bar) {
        // The order is life bar, name, home base, wall, elite; the two expected arrays below
        // depend on it.
        return std::array{bar->lifeBarSlider->IsRunning(), bar->chaName->IsRunning(), bar->homeBaseSlider->IsRunning(),
                          bar->wallSlider->IsRunning(), bar->eliteSlider->IsRunning()};
    };
    EXPECT_EQ(shown(BarOf(unit)), (std::array{true, true, false, false, false}));
    EXPECT_EQ(shown(BarOf(base)), (std::array{false, false, true, false, false}));
    EXPECT_EQ(BarOf(base)->homeBaseSlider->value, 0.25f);
    EXPECT_EQ(BarOf(base)->wallLifeText->text, "200") << "filled for every bar, shown on the keep's";

    SetHp(base, 1200);
    // 1200 of 800 is 1.5, and the value is stored without being limited to 1.
    EXPECT_EQ(BarOf(base)->homeBaseSlider->value, 1.5f) << "the slider draws more than the whole as the whole";
}

TEST_F(LifeBars, AHitOnTheKeepPopsUpUntilAWhileAfterTheLastAndNothingOutlivesTheLevel) {
    battle.RunFrames(2);
    const Handle<Text> popUp = BarOf(battle.Keep())->hudItem->Find<Text>("WallLifeBar/Fill/PlayerHP");
    // The length is read from the pop-up's own tween, so the waits below still fit if that is
    // changed.
    const auto tween = popUp->Object().Get<TweenPosition>()->duration * 1s;
    HurtPlayer(-50);
    battle.Run(tween * 0.6);
    HurtPlayer(-120);
    // 1.2 lengths have passed since the first hit but only 0.6 since the second, so the number is
    // still up only if the second hit started the tween again.
    battle.Run(tween * 0.6);
    EXPECT_TRUE(popUp->IsRunning());
    EXPECT_EQ(popUp->text, "-120");
    // Now 1.2 lengths have passed since the last hit, and the number must be gone.
    battle.Run(tween * 0.6);
    EXPECT_FALSE(popUp->IsRunning());

    HurtPlayer(-1);
    // The level is left while a pop-up is still moving. Running on for two lengths gives anything
    // left over from it time to act before the checks.
    battle.Leave();
    battle.Run(tween * 2);
    // The handle itself turns false once its text has been destroyed, so it can be tested after
    // the level is gone.
    EXPECT_FALSE(popUp);
    EXPECT_EQ(UIHUD::Instance()->Find(kPlayerIndex), nullptr);
}

}  // namespace
}  // namespace rr
