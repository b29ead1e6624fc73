/*
 * Works the play screen as a player would: buying and picking offers, gaining levels, reading the
 * displays, merging and selling carriages, entering and leaving. A new battle starts with 100 gold
 * and a first price of 20; tests press widgets by their path and then check widgets, view model,
 * gold and train. Some steps call the view model directly, to act with no frame in between or
 * without going through the canvas. Offers, drags, picks and shops all pause the level, and much
 * of the checking is about which of them lets it go again.
 */
#include "ui/level/play/play_screen.h"

#include "app/pools/entity_pool.h"
#include "characters/character_life.h"
#include "characters/spawning/spawn_monster_request.h"
#include "drive/widgets.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/inspection.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "level/level_global_data.h"
#include "level/level_gui_manager.h"
#include "level/level_messages.h"
#include "level/train/train.h"
#include "presentation/tweens/widget_tweens.h"
#include "skills/auto_skill.h"
#include "support/screens_battle.h"
#include "tables/rows/language_rows.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_system.h"
#include "ui/level/play/unit_offer.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using B = ScreensBattle;

// The model is looked up at each call, because closing and showing the screen may bind another.
// The panel must exist, since its pointer is used unchecked, and the reference cast throws
// std::bad_cast if the model is of another type.
UIPlayViewModel& PlayScreen() {
    return dynamic_cast<UIPlayViewModel&>(*UISystem::uiKit->FindPanel("UIPlayView")->BoundViewModel());
}

TEST(Purchase, OffersPauseTheLevelAndOnlyAPickRaisesThePrice) {
    B battle;
    // Money is taken when the offers appear, not at the pick: 100 - 20 = 80.
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(battle.Text("UIPlayView/txtGold"), "80");
    EXPECT_EQ(battle.Text("UIPlayView/offer[2]/txtLevelupTips"), "新炮台");

    // Skipping lets the level go and leaves the price at 20; the pick that follows the next
    // purchase lifts it to 30.
    battle.Press("UIPlayView/btnSkipBuy");
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_EQ(battle.Text("UIPlayView/txtRequiredGold"), "20");

    battle.Play("tap UIPlayView/btnBuyCharacter \n frames 20 \n tap UIPlayView/offer[0] \n frames 20");
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_EQ(battle.Text("UIPlayView/txtRequiredGold"), "30");

    // 69 less the price of 30 leaves 39, one short of the 40 asked after the pick. The colour
    // stays white all the same, because it follows changes of the gold and not of the price;
    // setting the gold to 38 then turns it red.
    battle.Resources().gold = 69;
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_EQ(battle.Text("UIPlayView/txtLevelupTips"), "可合成: 1/3");
    battle.Press("UIPlayView/offer[1]");
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBow, B::kBow));
    EXPECT_EQ(PlayScreen().requiredGoldColor.Value(), UIPlayViewModel::kWhite) << "a pick changes the price alone";
    battle.Resources().gold = 38;
    battle.RunFrames(2);
    EXPECT_EQ(PlayScreen().requiredGoldColor.Value(), UIPlayViewModel::kRed) << "38 gold for a price of 40";

    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_FALSE(battle.IsVisible("UIPlayView/offer"));
    EXPECT_EQ(battle.Resources().gold, 38);
}

// A screen that opens over the level takes nothing from a key that is held: Space pressed as it appears buys at once.
TEST(Purchase, SpaceHeldAsTheMythScreenOpensBuys) {
    B battle;
    battle.Tap("UIPlayView/btnMyth");
    ASSERT_TRUE(battle.RunUntil([] { return FindOpenPanel("UIMythView") != nullptr; }, 60));
    Input& input = battle.GetGame().GetInput();
    // Posted as soon as the screen is first found open, while it is still coming up. The 20 gold
    // gone below show that the key reached the purchase.
    input.Post(KeyEvent{Key::Space, true});
    battle.RunFrames(20);
    EXPECT_EQ(battle.Resources().gold, 80);
    input.Post(KeyEvent{Key::Space, false});
}

// A second pick, or the screen going, takes the place of a callback that waits for its unit; the callback stays.
TEST(Purchase, APendingCallbackIsReplacedAndNotDestroyed) {
    B battle;
    const auto callbacks = [&] {
        World& world = battle.GetWorld();
        return std::ranges::count_if(world.AllEntities(),
                                     [&](Entity entity) { return world.Name(entity) == "OnPassengerCallback"; });
    };
    battle.Press("UIPlayView/btnBuyCharacter");
    const auto cards = PlayScreen().SubViewModels<UIPlayChaOptionViewModel>(UIPlayViewModel::TagUIPlayChaOption);
    ASSERT_EQ(cards.size(), 3u);
    // Both picks go straight to the model with no frame between them, so the first unit has not
    // arrived when the second callback takes its place. Both units still join the train; one
    // callback goes once its unit is seen, and the replaced one stays, which leaves 1.
    PlayScreen().OnPointDownOption(*cards[0]);
    PlayScreen().OnPointDownOption(*cards[1]);
    EXPECT_EQ(callbacks(), 2);
    battle.RunFrames(20);
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBow, B::kBow));
    EXPECT_EQ(callbacks(), 1) << "the first unit's callback is no longer watched";

    battle.Press("UIPlayView/btnBuyCharacter");
    PlayScreen().OnPointDownOption(*PlayScreen().SubViewModels<UIPlayChaOptionViewModel>("ChaOption")[0]);
    // Closing at once, before the third unit arrives, leaves its callback beside the old one: 1 +
    // 1 = 2. The screen shown again does not take it up, so the count stays at 2.
    LevelGUIManager::Instance()->CloseUI(LevelUIType::CommonUIPlay);
    EXPECT_EQ(callbacks(), 2);
    LevelGUIManager::Instance()->ShowUI(LevelUIType::CommonUIPlay);
    battle.RunFrames(20);
    EXPECT_EQ(callbacks(), 2);
}

TEST(Purchase, AFullTrainTakesOnlyACardThatCompletesThree) {
    B battle;
    battle.AddUnits({B::kBow});
    battle.Press("UIPlayView/btnBuyCharacter");
    // Lowered after the offers are up, so that the pick itself meets the limit. One bow and an
    // offered bow make two, not three, so the card is refused with a tip and the offers stay until
    // they are skipped.
    battle.tables.Constant("MaxCarriageCount", "int", "1");
    battle.Press("UIPlayView/offer[0]");
    EXPECT_EQ(battle.Text("UIPopupTipsView/txtTip"), "炮台已达上限");
    battle.Press("UIPlayView/btnSkipBuy");
    EXPECT_FALSE(battle.IsPaused());
    // The 20 for the first offers are gone, but with the train at its limit this second press
    // costs nothing.
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_EQ(battle.Resources().gold, 80);
    EXPECT_EQ(PlayScreen().carriageCountText.Value(), "X <color=red>1</color>/1");

    battle.tables.Constant("MaxCarriageCount", "int", "3");
    battle.AddUnits({B::kBow});
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_FALSE(battle.IsVisible("UIPlayView/trainPanel"));
    // The limit drops again under open offers, now with two bows aboard: the offered bow is the
    // third, so it is accepted and the train stands at 3 carriages over a limit of 2.
    battle.tables.Constant("MaxCarriageCount", "int", "2");
    battle.Press("UIPlayView/offer[0]");
    EXPECT_EQ(battle.Carriages().size(), 3u);
}

TEST(Purchase, TheTrainButtonOpensItsPanelOverTheOffersAndDropsThemUnpaidBack) {
    B battle;
    battle.Press("UIPlayView/btnBuyCharacter");
    // The first press has cost 20, and giving up the offers for the panel returns none of it: gold
    // stays at 80, and the price stays at 20 because nothing was picked.
    battle.Press("UIPlayView/btnOpenTrainPanel");
    EXPECT_TRUE(battle.IsVisible("UIPlayView/trainPanel"));
    EXPECT_FALSE(battle.IsVisible("UIPlayView/offer"));
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_EQ(battle.Resources().gold, 80);
    EXPECT_EQ(battle.Text("UIPlayView/txtRequiredGold"), "20");
    EXPECT_THAT(battle.Train(), ElementsAre());
}

// The offers hold the level as the pick does, and the pick lets it go once its unit is there.
TEST(Purchase, OffersShownWhileTheLastPickIsOnItsWayDoNotHoldTheLevelPastIt) {
    B battle;
    battle.Press("UIPlayView/btnBuyCharacter");
    battle.FingerDown(0, PressPoint(RequireWidget("UIPlayView/offer[0]")));
    // The pick is made as the finger goes down, and its callback singleton exists while the unit
    // is still to come; the train's newest carriage is the one being waited for.
    ASSERT_NE(battle.GetWorld().Singleton<MonsterCreateCallback>(), nullptr);
    EXPECT_EQ(battle.GetWorld().Singleton<UIPlayViewModel::UIPlayVMTrainNode>()->trainNode, battle.Carriages().back());
    // These offers add no hold of their own: once the bow arrives the level resumes, although they
    // are still on the screen.
    PlayScreen().OnBtnBuyCharacterEvent();
    EXPECT_TRUE(battle.IsPaused());
    battle.RunFrames(30);
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBow));
    EXPECT_TRUE(battle.IsVisible("UIPlayView/offer[2]"));
    EXPECT_FALSE(battle.IsPaused());
}

// A drag and the offers hold the same reason.
TEST(Purchase, OffersThatCameUpDuringADragKeepTheLevelStillWhenTheCarriageIsLetGo) {
    B battle;
    battle.AddUnits({B::kBow});
    battle.Play("grab 1 0 \n frames 5");
    battle.Press("UIPlayView/btnBuyCharacter");
    battle.FingerUp(1);
    battle.RunFrames(10);
    EXPECT_TRUE(battle.IsVisible("UIPlayView/offer[2]"));
    EXPECT_TRUE(battle.IsPaused());

    battle.Press("UIPlayView/btnSkipBuy");
    EXPECT_FALSE(battle.IsPaused());
}

TEST(Purchase, TheFingerThatPicksACardDoesNotGrabTheCarriageUnderIt) {
    B battle;
    battle.AddUnits({B::kGun});
    const Entity carriage = battle.Carriages()[0];
    const auto onScreen = [&] { return Vec2(Camera::Main()->WorldToScreenPoint(battle.Position(carriage))); };
    // Waits until the moving carriage is within 40 pixels of x 640 and above y 360, where a card
    // will cover it. Screen points count y from the bottom, and FlipY turns them round for the
    // finger.
    ASSERT_TRUE(battle.RunUntil([&] { return std::abs(onScreen().x - 640) < 40 && onScreen().y > 360; }, 3000));
    battle.Press("UIPlayView/btnBuyCharacter");

    battle.FingerDown(0, FlipY(onScreen()));
    battle.RunFrames(30);
    EXPECT_EQ(battle.Carriages().size(), 2u);
    EXPECT_FALSE(Scene::Current().Find("TrainMask")->IsActive());
}

TEST(Purchase, DrawsOwnedUnitsByTheOddsOfTheTime) {
    B battle([](TestTables& tables) {
        tables.Put(ExcelShopLvl{.id = 1, .levelStageID = B::kStage, .levelTime = 5, .weightLv1 = 1});
        tables.Put(ExcelShopLvl{.id = 2, .levelStageID = B::kStage, .levelTime = 10, .weightLv2 = 1});
    });
    // Both edges are tried: 9.9 still uses the first row and 10 the second. A time of 1 lies
    // before both rows and gets the last one, not the first. Twenty draws at each time make a
    // stray unit likely to show.
    for (const auto& [time, unit] : {std::pair(5.0f, B::kBow), {9.9f, B::kBow}, {10, B::kBetter}, {1, B::kBetter}}) {
        for (int draw = 0; draw < 20; ++draw) ASSERT_EQ(RandSpawnLv(B::kStage, time)->id, unit) << time;
    }

    // The level has hardly begun, so its time lies before the first row and level 2 is drawn,
    // where the better unit now weighs nothing. The draw fails before the payment, so the gold
    // stays at 100.
    battle.tables.Put<ExcelLevelSpawnLv>(fmt::format("id={} weight=0", B::kBetter));
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("Fail to rand spawnLvs by itemLevel 2")));
    EXPECT_EQ(battle.Resources().gold, 100);
}

TEST(PlayScreen, AnEntryThatStoppedEarlySellsNothingButCanBeLeft) {
    // Without this row the screen's entry breaks off, and even 500 gold buy nothing. The exit
    // button must still end the level, without success.
    B battle([](TestTables& tables) { tables.Remove<ExcelLanguage>(40002); });
    battle.Resources().gold = 500;
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_EQ(battle.Text("UIPlayView/txtGold"), "500");

    Heard<EventEndLevel> ends(EventIDs::EventEndLevel);
    battle.Play("tap UIPlayView/btnExit \n wait UILobbyView");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].success);
}

TEST(PlayScreen, GemsRaiseTheLevelAndOweOneShopForEach) {
    B battle([](TestTables& tables) { tables.Constant("MaxLevel", "int", "5"); });
    battle.GetWorld().Singleton<LevelExps>()->levelExps = {0, 10, 20, 30, 40, 50};

    struct Step {
        int gem;
        float progress;
        const char* level;
        int shops;
    };
    // At 35 gems the thresholds 10, 20 and 30 are passed in one go, which owes three shops, and
    // the share is (35 - 30) / (40 - 30) = 0.5. At 45 the level stays at its limit of 5 with no
    // further shop.
    for (const Step step : {Step{1, 0, "2", 1}, {4, 0.4f, "2", 0}, {35, 0.5f, "5", 3}, {45, 0, "5", 0}}) {
        SCOPED_TRACE(step.gem);
        battle.Resources().gem = step.gem;
        battle.RunFrames(30);
        EXPECT_FLOAT_EQ(PlayScreen().awardProgress.Value(), step.progress);
        EXPECT_EQ(battle.Text("UIPlayView/txtPlayerLevel"), step.level);
        for (int shop = 0; shop < step.shops; ++shop) {
            EXPECT_TRUE(battle.IsPaused());
            battle.Press("UILevelShopView/btnBack");
        }
        EXPECT_FALSE(battle.IsPaused());
    }

    battle.Level().SetOpenShopCount(2);
    battle.Leave();
    battle.RunFrames(30);
    EXPECT_FALSE(battle.IsVisible("UILevelShopView"));
}

// Neither waits for the other, and the tips stay as the level's events set them.
// Thresholds that fall give a span below 0, and the share of it is shown as for any other.
TEST(PlayScreen, AFallingThresholdGivesTheShareOfItsSpan) {
    B battle;
    battle.GetWorld().Singleton<LevelExps>()->levelExps = {0, 10, 5};
    // At playerLevel 2 the share runs from levelExps[1] = 10 to levelExps[2] = 5, so 4 gems give
    // -6 / -5 = 1.2, and the fraction 0.2 is shown.
    battle.GetWorld().Singleton<LevelPlayerLv>()->playerLevel = 2;
    battle.Resources().gem = 4;
    battle.RunFrames(2);
    EXPECT_NEAR(PlayScreen().awardProgress.Value(), 0.2f, 1e-5f) << "(4 - 10) / -5, less a whole one";
    EXPECT_FALSE(battle.IsPaused()) << "4 is short of the threshold 5, so no level is gained";
}

TEST(PlayScreen, ALevelUpOpensTheShopOverTheOffersAndAPendingShopDoesNotStopABuy) {
    B battle;
    battle.GetWorld().Singleton<LevelExps>()->levelExps = {0, 10, 20};
    battle.Post(EventIDs::EventPlayShowTips, LevelTipsMsg{true, 1, 43101});
    battle.Press("UIPlayView/btnBuyCharacter");
    battle.Resources().gem = 1;
    battle.RunFrames(30);
    EXPECT_TRUE(battle.IsVisible("UILevelShopView"));
    EXPECT_TRUE(PlayScreen().showChaOption.Value());
    EXPECT_TRUE(PlayScreen().showTips1.Value());
    battle.Press("UILevelShopView/btnBack");
    battle.Press("UIPlayView/btnSkipBuy");
    EXPECT_FALSE(battle.IsPaused());

    battle.Level().SetOpenShopCount(1);
    // Called with no frame in between, so the owed shop has not opened yet. The purchase goes
    // through, 80 - 20 = 60, and the shop follows afterwards.
    PlayScreen().OnBtnBuyCharacterEvent();
    EXPECT_TRUE(PlayScreen().showChaOption.Value());
    EXPECT_EQ(battle.Resources().gold, 60);
    battle.RunFrames(30);
    EXPECT_TRUE(battle.IsVisible("UILevelShopView"));
    EXPECT_TRUE(battle.IsVisible("UIPlayView/txtTips1"));
}

TEST(PlayScreen, FollowsGoldSpeedDamageHealthAndTips) {
    B battle([](TestTables& tables) { tables.Constant("TrainBaseSpeed", "int", "1000"); });
    EXPECT_EQ(battle.Text("UIPlayView/txtGoldDelta"), "+ 100");
    battle.Run(2.1s);
    EXPECT_FALSE(battle.IsVisible("UIPlayView/txtGoldDelta"));
    EXPECT_EQ(battle.Text("UIPlayView/txtLevelTime"), "00:02");
    EXPECT_EQ(CanvasSystem::Current()->HitTest({640, 360}), nullptr) << "the field is free for dragging";

    battle.AddUnits({B::kBow});
    using VM = UIPlayViewModel;
    for (const auto& [bonus, color] : {std::pair(-100, VM::kRed), {94, VM::kWhite}, {96, VM::kGreen}}) {
        battle.GetWorld().Singleton<TrainSpeedPct>()->speedPct = bonus;
        battle.RunFrames(2);
        EXPECT_EQ(PlayScreen().speedPctColor.Value(), color) << bonus;
    }
    EXPECT_EQ(battle.Text("UIPlayView/txtSpeedPct"), "110km/h");

    // 300 of 400 damage is 75%, and the stored level 2 reads as 3, since stored levels count from
    // 0.
    battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos = {{{1010}, B::kBow, 0, 300},
                                                                           {{1}, B::kGun, 2, 100}};
    battle.Press("UIPlayView/btnSkillInfoOpen");
    EXPECT_EQ(battle.Text("UIPlayView/txtDamagePct[0]"), "75%");
    EXPECT_EQ(battle.Text("UIPlayView/txtSkillLevel[1]"), "3");
    EXPECT_EQ(battle.Text("UIPlayView/txtDamage[0]"), "300");
    for (const auto& [damage, text] : {std::pair(100'000'000, "1E+08"), {250'000'000, "2.5E+08"}}) {
        battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos[0].damage = damage;
        battle.RunFrames(2);
        EXPECT_EQ(battle.Text("UIPlayView/txtDamage[0]"), text);
    }
    for (const int group : {B::kBetter, B::kMyth, B::kOtherMyth, B::kNotOwned, B::kBow}) {
        battle.GetWorld().Singleton<CharacterSkillPanelInfos>()->skillInfos.push_back({{group}, group, 0, 1});
    }
    battle.RunFrames(2);
    const auto heightOfRow = [](int row) {
        return VisibleRect(RequireWidget(fmt::format("UIPlayView/skillLine[{}]", row)))->Height();
    };
    for (int row = 1; row < 6; ++row) EXPECT_NEAR(heightOfRow(row), heightOfRow(0), 0.5) << row;
    // The seventh peeks out below them, so that the list is seen to scroll.
    EXPECT_GT(heightOfRow(6), heightOfRow(0) * 0.3f);
    EXPECT_LT(heightOfRow(6), heightOfRow(0) * 0.7f);

    EXPECT_TRUE(battle.IsVisible("UIPlayView/goal[1]/winStar"));
    // One lost hit point fails the goal, and the second turn restores full health to show that the
    // star stays lost.
    for (const int lost : {1, 0}) {
        battle.SetAtb(battle.Keep(), AtbType::Hp, battle.Atb(battle.Keep(), AtbType::MaxHp) - lost);
        battle.RunFrames(2);
        EXPECT_TRUE(battle.IsVisible("UIPlayView/goal[1]/loseStar"));
    }

    battle.Post(EventIDs::EventPlayShowTips, LevelTipsMsg{true, 2, 43101});
    battle.Post(EventIDs::EventPlayShowTips, LevelTipsMsg{true, 3, 43102});
    battle.RunFrames(20);
    EXPECT_EQ(battle.Text("UIPlayView/txtTips2"), "购买");
    EXPECT_FALSE(battle.IsVisible("UIPlayView/tips1"));
}

// Only a unit's description turns a \\n into a line break; the screens' own lines show theirs as written.
TEST(PlayScreen, ItsOwnTextsStandAsTheirRowsAndAUnitsDescriptionBreaksItsLines) {
    B battle([](TestTables& tables) {
        for (const int id : {40001, 40002, 40005, 40007, 40008, 43990}) {
            // The formatting turns the doubled braces into single ones, so each row holds its id,
            // a backslash, an n and {0}, all as plain characters.
            tables.Put(ExcelLanguage{.id = id, .chinese = fmt::format("{}\\n{{0}}", id)});
        }
        tables.Put<ExcelLevelSpawnLv>(fmt::format("id={} descID=43990", B::kBow));
        tables.Put(ExcelLevelSpawnSummon{.mythSpawnID = B::kMyth, .compisiteIDs = {B::kBow}});
    });
    EXPECT_EQ(PlayScreen().txtTips1.Value(), "40001\\n{0}");
    EXPECT_EQ(PlayScreen().txtTips2.Value(), "40002\\n{0}");

    battle.Press("UIPlayView/btnBuyCharacter");
    const auto card = [] {
        return PlayScreen().GetSubViewModelByIndex<UIPlayChaOptionViewModel>(UIPlayViewModel::TagUIPlayChaOption, 0);
    };
    EXPECT_EQ(card()->levelupTips.Value(), "<color=#FFA000>40007\\n{0}</color>");
    EXPECT_EQ(card()->chaDesc.Value(), "43990\n{0}");
    battle.Press("UIPlayView/offer[0]");
    battle.Press("UIPlayView/btnBuyCharacter");
    EXPECT_EQ(card()->levelupTips.Value(), "40005\\n{0}: 1/3");
    battle.Press("UIPlayView/btnSkipBuy");

    battle.Play("tap UIPlayView/btnMyth \n wait UIMythView");
    // Here {0} is filled in: the one bow aboard completes the recipe, so it becomes 100, while the
    // backslash and the n stay.
    EXPECT_EQ(battle.Text("UIMythView/myth[0]"), "40008\\n100");
}

TEST(PlayScreen, TheBuyButtonPulsesOnceTheUnitBecomesAffordableAndStopsWhereItStands) {
    B battle;
    SceneObject& button = RequireWidget("UIPlayView/btnBuyCharacter");
    const TweenScale& pulse = *button.Get<TweenScale>();
    EXPECT_FALSE(pulse.IsEnabled()) << "the screen takes its pulse after the first price colour is set";
    // Going down to 5 first makes the unit too dear at a price of 20, so that 100 is a change to
    // affordable, which starts the pulse.
    for (const int gold : {5, 100}) {
        battle.Resources().gold = gold;
        battle.RunFrames(10);
    }
    EXPECT_TRUE(pulse.IsEnabled());
    battle.Resources().gold = 5;
    battle.RunFrames(2);
    EXPECT_FALSE(pulse.IsEnabled());
    // The scale is kept as the tween left it and not set back to 1, so it must be above 1 now and
    // unchanged ten frames later.
    const Vec3 stopped = button.LocalScale();
    EXPECT_GT(stopped.x, 1) << "it stopped half way";
    battle.RunFrames(10);
    EXPECT_EQ(button.LocalScale(), stopped);
}

TEST(PlayScreen, ATrainWithNoBaseSpeedIsNeitherSlowNorFast) {
    B battle([](TestTables& tables) { tables.Constant("TrainBaseSpeed", "int", "0"); });
    EXPECT_EQ(PlayScreen().speedPctColor.Value(), UIPlayViewModel::kWhite);
}

// On the real first stage, by way of the lobby's button.
TEST(PlayScreen, TwentyVisitsLeaveNothingBehind) {
    TestGame game;
    game.Play("wait UITitleView \n tap UITitleView/btnStart \n tap UITitleView/btnSocial \n wait UILobbyView");
    const std::string kOffers = "tap UIPlayView/btnBuyCharacter \n frames 15 \n expect paused == 1 \n";
    // The ways out leave the level in different states: monsters about, offers open, a pick on its
    // way, a merge begun, a carriage held. Twenty visits use each of the five four times.
    const std::string kWaysOut[] = {
        kOffers + "tap UIPlayView/offer[0] \n until 1200 monsters > 0 \n frames 240",
        kOffers,
        kOffers + "tap UIPlayView/offer[0]",
        "tap UIPlayView/btnOpenTrainPanel \n frames 15 \n tap UIPlayView/btnMergeBtn \n frames 10",
        "frames 30 \n grab 1 0 \n move 1 640 330 \n expect paused == 1",
    };
    // But for the callback of a pick whose unit the level was left too soon to see: leaving forgets it, and it stays.
    const auto living = [&] {
        // Disabled entities, templates and those with an EntityPoolKey may outlast a level, so
        // they are not counted.
        World& world = game.GetWorld();
        return std::ranges::count_if(world.AllEntities(), [&](Entity entity) {
            return world.IsEnabled(entity) && !world.IsTemplate(entity) && !world.Has<EntityPoolKey>(entity) &&
                   world.Name(entity) != "OnPassengerCallback";
        });
    };
    std::optional<int64_t> afterTheFirst;
    for (int visit = 0; visit < 20; ++visit) {
        SCOPED_TRACE(visit);
        const std::string& wayOut = kWaysOut[visit % std::size(kWaysOut)];
        game.Play("tap UILobbyView/btnBattle \n wait UIPlayView \n until 30 paused == 0");
        game.Play("carriage 101 \n carriage 101 \n carriage 101 \n" + wayOut);
        game.Play("tap UIPlayView/btnExit \n wait UILobbyView \n frames 10 \n expect warnings == 0");
        // The grab leaves finger 1 down when the level is left; it is lifted before the count and
        // before the next visit.
        if (wayOut.find("grab") != wayOut.npos) game.FingerUp(1);
        // The first visit sets the mark, so what it creates once and keeps is allowed; later
        // visits must not exceed it.
        if (!afterTheFirst) afterTheFirst = living();
        ASSERT_LE(living(), afterTheFirst);
    }
}

// A hurried second tap after 战斗 lands where 购买 comes to be; the game, busy loading, gets it only once the play
// screen has been drawn. It was aimed at the lobby the player saw, or at the dark screen of a stage still loading,
// even when the play screen was already drawn in front of it. A tap made on the finished screen is a tap, in its
// first frame.
TEST(PlayScreen, TakesNoTapThatWasMadeBeforeItWasShown) {
    enum class Made { WhileTheLobbyShowed, WhileTheStageLoaded, OnTheFinishedScreen };
    for (const Made made : {Made::WhileTheLobbyShowed, Made::WhileTheStageLoaded, Made::OnTheFinishedScreen}) {
        SCOPED_TRACE(static_cast<int>(made));
        TestGame game;
        game.Play("wait UITitleView \n tap UITitleView/btnStart \n tap UITitleView/btnSocial \n wait UILobbyView");
        game.Tap("UILobbyView/btnBattle");
        // Taken straight after the tap on the lobby, before the play screen is found open; the
        // events posted later carry it as the time they were made.
        const std::int64_t whileTheLobbyShowed = Input::Now();
        ASSERT_TRUE(game.RunUntil([] { return FindOpenPanel("UIPlayView") != nullptr; }, 600));
        // The second case needs this gap, in which the play screen is already open while the level
        // is still paused for loading.
        ASSERT_TRUE(LevelGlobalData::Instance().levelPause) << "the stage has not arrived with the play screen";
        if (made == Made::OnTheFinishedScreen) {
            ASSERT_TRUE(game.RunUntil([] { return !LevelGlobalData::Instance().levelPause; }, 600));
            game.RunFrames(1);
        }

        const std::int64_t moment = made == Made::WhileTheLobbyShowed ? whileTheLobbyShowed : 0;
        Input& input = game.GetGame().GetInput();
        input.Post(MouseMoveEvent{FlipY({640, 660})});
        input.Post(MouseButtonEvent{MouseButton::Left, true, moment});
        input.Post(MouseButtonEvent{MouseButton::Left, false, moment});
        game.RunFrames(30);
        EXPECT_EQ(game.IsVisible("UIPlayView/offer[2]"), made == Made::OnTheFinishedScreen);
        EXPECT_EQ(game.Text("UIPlayView/txtGold"), made == Made::OnTheFinishedScreen ? "80" : "100");
    }
}

TEST(PlayScreen, ShownAgainInOneLevelItStartsAfresh) {
    B battle;
    battle.Play("tap UIPlayView/btnBuyCharacter \n frames 20 \n tap UIPlayView/offer[0] \n frames 20");
    // The gold belongs to the level and stays at 80, while the price, raised to 30 by the pick,
    // begins again at 20. Three goals and no fourth show that the list was not filled twice.
    LevelGUIManager::Instance()->CloseUI(LevelUIType::CommonUIPlay);
    LevelGUIManager::Instance()->ShowUI(LevelUIType::CommonUIPlay);
    battle.RunFrames(30);
    EXPECT_EQ(battle.Text("UIPlayView/txtGold"), "80");
    EXPECT_EQ(battle.Text("UIPlayView/txtRequiredGold"), "20");
    EXPECT_TRUE(battle.IsVisible("UIPlayView/goal[2]"));
    EXPECT_FALSE(battle.IsVisible("UIPlayView/goal[3]"));
}

TEST(TrainPanel, TheFirstOfThreeAlikeMergesThemAndTheListWaitsForTheTrainToChange) {
    B battle;
    battle.AddUnits({B::kGun, B::kBow, B::kBow, B::kBow, B::kBow, B::kBetter, B::kBetter, B::kBetter});
    battle.Press("UIPlayView/btnOpenTrainPanel");
    // Four bows give one merge button, on the first of them in the list, and the three better
    // units get none. The list is not in train order: the better units come first, so the bows
    // begin at item 3.
    for (int item = 0; item < 8; ++item) {
        EXPECT_EQ(battle.IsVisible(fmt::format("UIPlayView/unit[{}]/btnMergeBtn", item)), item == 3) << item;
    }
    EXPECT_TRUE(battle.IsVisible("UIPlayView/freeSlot[18]"));
    EXPECT_FALSE(battle.IsVisible("UIPlayView/freeSlot[19]"));

    // While two carriages slide onto the third, all three are listed with the units they carry.
    battle.Play("tap UIPlayView/btnMergeBtn \n frames 8");
    EXPECT_TRUE(battle.IsVisible("UIPlayView/unit[7]"));
    EXPECT_FALSE(battle.IsVisible("UIPlayView/btnMergeBtn"));
    EXPECT_FALSE(battle.IsVisible("UIPlayView/freeSlot[19]"));

    // The merged unit ends up where the first bow stood. Three carriages have become one, so two
    // more free slots appear: index 18 was the last, and now 20 is shown.
    battle.RunFrames(90);
    EXPECT_THAT(battle.Train(), ElementsAre(B::kGun, B::kBetter, B::kBow, B::kBetter, B::kBetter, B::kBetter));
    EXPECT_FALSE(battle.IsVisible("UIPlayView/unit[6]"));
    EXPECT_TRUE(battle.IsVisible("UIPlayView/freeSlot[20]"));
}

// Another unit between the alike, and after them in the list, is left out of their merge.
TEST(TrainPanel, AMergeTakesTheThreeAlikeWhereverTheyRide) {
    B battle;
    battle.AddUnits({B::kBow, B::kBow, B::kGun, B::kBow});
    battle.Press("UIPlayView/btnOpenTrainPanel");
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(battle.IsVisible(fmt::format("UIPlayView/unit[{}]/btnMergeBtn", item)), item == 0) << item;
    }
    battle.Press("UIPlayView/btnMergeBtn");
    battle.RunFrames(90);
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBetter, B::kGun));
}

// Its old unit is about to go: selling it then would pay for a unit that the merge still takes.
TEST(TrainPanel, ACarriageUnderAMergeCanBeShownButNotSoldUntilItCarriesItsNewUnit) {
    B battle;
    battle.AddUnits({B::kBow, B::kBow, B::kBow});
    battle.Press("UIPlayView/btnOpenTrainPanel");
    // Both taps come in one script, so the carriage is chosen while the merge still runs. The
    // delete button then changes neither the train nor the gold.
    battle.Play("tap UIPlayView/btnMergeBtn \n tap UIPlayView/unit[0]/btnNode");
    EXPECT_TRUE(battle.IsVisible("UIPlayView/tTrainNodeInfo"));
    battle.Press("UIPlayView/btnDeleteBtn");
    EXPECT_EQ(battle.Train().size(), 3u);
    EXPECT_EQ(battle.Resources().gold, 100);

    battle.RunFrames(90);
    ASSERT_THAT(battle.Train(), ElementsAre(B::kBetter));
    battle.Press("UIPlayView/unit[0]/btnNode");
    battle.Press("UIPlayView/btnDeleteBtn");
    EXPECT_THAT(battle.Train(), ElementsAre());
}

// The unit and the chassis go first; a carriage that has lost its place in the train then stays, and is not paid for.
TEST(TrainPanel, ACarriageWithoutItsPlaceLosesItsUnitAndChassisAndStays) {
    B battle;
    battle.AddUnits({B::kBow});
    World& world = battle.GetWorld();
    const Entity carriage = battle.Carriages()[0];
    const Entity unit = battle.PassengerOf(carriage);
    const Entity chassis = world.Get<TrainNodeChassis>(carriage).chassis;
    ASSERT_TRUE(world.IsEnabled(chassis));
    battle.Press("UIPlayView/btnOpenTrainPanel");
    battle.Press("UIPlayView/unit[0]/btnNode");
    // With its index gone the carriage has no place to be removed from, so the sale ends once the
    // unit and the chassis are dealt with, and the gold stays at 100.
    world.Remove<TrainNodeIndex>(carriage);
    battle.Tap("UIPlayView/btnDeleteBtn");
    EXPECT_TRUE(world.IsComponentEnabled<ForceDead>(unit));
    EXPECT_FALSE(world.IsEnabled(chassis));
    EXPECT_EQ(battle.Carriages(), std::vector{carriage});
    EXPECT_EQ(battle.Resources().gold, 100);
}

TEST(TrainPanel, ShowsAUnitAndRefundsItByQualityAndLevel) {
    B battle([](TestTables& tables) {
        // An itemLevel of 3 goes past the two entries of 5|10, and the last one, 10, is paid: 100
        // + 10 = 110.
        tables.Put<ExcelLevelSpawnLv>(fmt::format("id={} itemLevel=3", B::kBetter));
        tables.Constant("Quality02Return", "int[]", "5|10");
        tables.Constant("Quality01Return", "int[]", "");
    });
    battle.AddUnits({B::kBow});
    // 500 adds half: 50 on a base of 100. Although added second, this unit is item 0 of the list,
    // ahead of the bow.
    battle.SetAtb(battle.AddUnit(B::kBetter), AtbType::PctAttackDamage, 500);
    battle.Press("UIPlayView/btnOpenTrainPanel");
    battle.Press("UIPlayView/unit[0]/btnNode");
    EXPECT_EQ(battle.Text("UIPlayView/txtAtb1Value"), "100 + 50");
    EXPECT_EQ(battle.Text("UIPlayView/txtAtb2Value"), "4.50 + 0.00");

    battle.Press("UIPlayView/btnDeleteBtn");
    EXPECT_THAT(battle.Train(), ElementsAre(B::kBow));
    EXPECT_EQ(battle.Resources().gold, 110);
    EXPECT_FALSE(battle.IsVisible("UIPlayView/tTrainNodeInfo"));

    battle.Press("UIPlayView/unit[0]/btnNode");
    // An empty refund list pays nothing and reports an error, yet the unit is still removed.
    battle.Press("UIPlayView/btnDeleteBtn");
    EXPECT_THAT(battle.TakeErrors(), ElementsAre(HasSubstr("Quality01Return is empty")));
    EXPECT_THAT(battle.Train(), ElementsAre());
    EXPECT_EQ(battle.Resources().gold, 110);
}

}  // namespace
}  // namespace rr
