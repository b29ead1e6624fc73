/*
 * Plays drags of train carriages through the fingers of a running battle and checks the order of
 * the train and everything a drag shows meanwhile. A press pauses time, lifts the train over a
 * mask, and shows a mirror image and the skill's range. The fixture builds a train of five and
 * lets it settle, because the tests aim at the places of the carriages on the screen.
 * `ExpectNoDrag` gathers what must be undone after a drag, however it ended.
 */
#include <gmock/gmock.h>

#include "characters/character_colors.h"
#include "characters/character_view.h"
#include "engine/math/geometry.h"
#include "engine/render/camera.h"
#include "engine/scene/object_template.h"
#include "level/train/train_match_system.h"
#include "level/train/train_system_extensions.h"
#include "level/unit_sfx.h"
#include "skills/skill_requests.h"
#include "support/battle.h"

namespace rr {
namespace {

using testing::ElementsAre;

class Dragging : public testing::Test {
protected:
    // A drop at this screen point sends the carriage to the end of the train.
    static constexpr Vec2 kOffTheTrain{640, 330};

    Dragging() {
        // Added one after the other, so `cars` holds the train from head to tail as it stands
        // before a drag.
        for (Entity& carriage : cars) carriage = battle.AddCarriage(101);
        battle.Run(1s);
    }

    Vec2 PointOf(Entity carriage) const { return battle.PointOf(battle.Position(carriage)); }
    // A point on the screen, halfway between two carriages. It names the gap between them only
    // while they are neighbours.
    Vec2 Between(Entity a, Entity b) const { return (PointOf(a) + PointOf(b)) / 2.0f; }
    Entity BodyOn(Entity carriage) const { return battle.Get<CharacterBody>(battle.PassengerOf(carriage)).body; }
    // Counts the parts of the mirror image by the component that fades them, so 0 means that there
    // is none.
    size_t MirrorParts() const { return battle.GetWorld().Each<const DraggingModelAlpha>().Count(); }

    // Finds inactive roots too, and gives null when there is none of that name. ExpectNoDrag
    // dereferences the result, so it may run only while a level is entered.
    static SceneObject* Root(std::string_view name) {
        for (const auto& root : Engine::Current()->GetScene().Roots()) {
            if (root->Name() == name) return root.get();
        }
        return nullptr;
    }

    void ExpectNoDrag() {
        // Gives the end of the drag a few frames to take effect.
        battle.RunFrames(3);
        EXPECT_FALSE(battle.Level().IsPauseTimeTick());
        EXPECT_EQ(MirrorParts(), 0u);
        EXPECT_FALSE(Root("TrainMask")->IsActive());
        EXPECT_FALSE(Root("AutoSkillRangeObject")->IsActive());
        // Disabled entities are included, or a tint left on a hidden one would go unnoticed until
        // it was shown again.
        battle.GetWorld().Each<const CharacterBaseColor>().IncludingDisabled().Run(
            [](const CharacterBaseColor& tint) { EXPECT_EQ(Vec3(tint.color), Vec3(1)) << "a tint is left"; });
    }

    Battle battle;
    std::array<Entity, 5> cars;
};

TEST_F(Dragging, APressPausesLiftsTheTrainOverTheMaskAndShowsTheRange) {
    battle.FingerDown(0, PointOf(cars[2]));
    battle.RunFrames(3);
    EXPECT_TRUE(battle.Level().IsPauseTimeTick());
    EXPECT_EQ(MirrorParts(), 2u);
    EXPECT_TRUE(Root("TrainMask")->IsActive());
    EXPECT_TRUE(Root("AutoSkillRangeObject")->IsActive());
    const float maskHeight = Root("TrainMask")->WorldPosition().y;
    // Measured on the head, not on the carriage pressed, because the whole train is lifted.
    EXPECT_GT(battle.Position(BodyOn(cars[0])).y, maskHeight);

    battle.FingerUp(0);
    ExpectNoDrag();
    EXPECT_LT(battle.Position(BodyOn(cars[0])).y, maskHeight);
    // A press without a move must leave the order alone.
    EXPECT_THAT(battle.Carriages(), testing::ElementsAreArray(cars));
}

// Body and chassis rise by the world scale of the body, and a carriage whose unit has no body, or a body of no size in
// the world to divide by, stays down.
TEST_F(Dragging, TheLiftFollowsTheScaleOfTheBody) {
    World& world = battle.GetWorld();
    const auto chassisPart = [&](Entity carriage) {
        return world.Get<Buffer<TrainNodeRenderer>>(battle.Get<TrainNodeChassis>(carriage).chassis)[0].renderer;
    };
    const auto localY = [&](Entity entity) { return battle.Get<LocalTransform>(entity).position.y; };
    // The odd cases are set up before the press: a unit of double scale, a chassis part of half
    // scale, a unit without a body and a unit of scale 0.
    world.Get<LocalTransform>(battle.PassengerOf(cars[1])).scale = 2;
    world.Get<LocalTransform>(chassisPart(cars[1])).scale = 0.5f;
    world.Remove<CharacterBody>(battle.PassengerOf(cars[3]));
    world.Get<LocalTransform>(battle.PassengerOf(cars[4])).scale = 0;
    // The world poses follow the local scales only after a frame, and the numbers below are read
    // from them.
    battle.RunFrames(1);
    const float s = battle.Get<LocalToWorld>(BodyOn(cars[1])).Scale().y;
    const float bodyScale = battle.Get<LocalTransform>(BodyOn(cars[1])).scale;
    // Were the scale near 1, the test could not tell whether the lift is divided by it.
    ASSERT_GT(s, 1.5f);
    ASSERT_EQ(battle.Get<LocalToWorld>(BodyOn(cars[4])).Scale().y, 0);
    const float before[] = {localY(BodyOn(cars[1])), localY(chassisPart(cars[1])), localY(chassisPart(cars[3])),
                            localY(BodyOn(cars[4])), localY(chassisPart(cars[4]))};

    battle.FingerDown(0, PointOf(cars[2]));
    battle.RunFrames(3);
    // The lift is given in world units, so it is divided by the body's world scale and multiplied
    // by the part's own. With s = 2 and a bodyScale of 1 the body rises by 65 / 2 = 32.5, and the
    // chassis part by 64.5 / 2 * 0.5 = 16.125.
    EXPECT_NEAR(localY(BodyOn(cars[1])) - before[0], 65 / s * bodyScale, 1e-3f);
    EXPECT_NEAR(localY(chassisPart(cars[1])) - before[1], 64.5f / s * 0.5f, 1e-3f);
    // Compared exactly, since these parts must not move at all.
    EXPECT_EQ(localY(chassisPart(cars[3])), before[2]);
    EXPECT_EQ(localY(BodyOn(cars[4])), before[3]);
    EXPECT_EQ(localY(chassisPart(cars[4])), before[4]);
    battle.FingerUp(0);
}

// The chassis is tinted as the carriage it sits on is at the time, so one seated during the drag is tinted too.
TEST_F(Dragging, AChassisSeatedDuringTheDragIsTintedAndGivenBackItsColour) {
    World& world = battle.GetWorld();
    const Entity chassis = battle.Get<TrainNodeChassis>(cars[2]).chassis;
    const Entity part = world.Get<Buffer<TrainNodeRenderer>>(chassis)[0].renderer;
    // Takes the chassis off its carriage before the press, so that the drag begins without it and
    // meets it only when it is put back below.
    world.Set(cars[2], TrainNodeChassis{});
    battle.FingerDown(0, PointOf(cars[2]));
    battle.RunFrames(2);
    world.Set(cars[2], TrainNodeChassis{chassis});
    battle.RunFrames(2);
    ASSERT_TRUE(world.Has<CharacterBaseColor>(part));
    EXPECT_EQ(Vec3(battle.Get<CharacterBaseColor>(part).color), Vec3(1, 0.4f, 0.2f));

    battle.FingerUp(0);
    ExpectNoDrag();
}

TEST_F(Dragging, TheCarriageGoesWhereTheFingerPoints) {
    // The destination is a function, so that its point is worked out after the press, from where
    // the train stands then. The 40 frames let the carriage change its place while it is still
    // held, and the two seconds let the train settle before the next drag.
    const auto drag = [&](Entity carriage, auto destination) {
        battle.FingerDown(0, PointOf(carriage));
        battle.FingerMove(0, destination());
        battle.RunFrames(40);
        battle.FingerUp(0);
        battle.Run(2s);
        return battle.Carriages();
    };
    const auto [a, b, c, d, e] = cars;
    EXPECT_THAT(drag(b, [] { return kOffTheTrain; }), ElementsAre(a, c, d, e, b));
    // The drag before moved the second carriage to the end, so cars[0] and cars[2] are now
    // neighbours and the point between them is a gap.
    EXPECT_THAT(drag(e, [&] { return Between(cars[0], cars[2]); }), ElementsAre(a, e, c, d, b));
    const auto aheadOfTheHead = [&] {
        // A point 0.6 in front of the head, along its own heading. A carriage held there becomes
        // the new head.
        return battle.PointOf(battle.Get<LocalTransform>(cars[0]).TransformPoint(kForward * 0.6f));
    };
    EXPECT_THAT(drag(d, aheadOfTheHead), ElementsAre(d, a, e, c, b));
    // The stored index must agree with the order: the train is now d, a, e, c, b, so c is at 3
    // counted from 0.
    EXPECT_EQ(battle.Get<TrainNodeIndex>(c).index, 3);
}

TEST_F(Dragging, TheDropMovesTheCarriageOnlyWhenTheTrainHasChangedUnderIt) {
    const Heard<RequestSFX> effects(EventIDs::EventRequestSFX);
    const auto [a, b, c, d, e] = cars;
    // Holds the carriage long enough for the train to put it at the end already, before the finger
    // is lifted.
    const auto holdAtTheEnd = [&](Entity carriage) {
        battle.FingerDown(0, PointOf(carriage));
        battle.FingerMove(0, kOffTheTrain);
        battle.RunFrames(40);
    };
    holdAtTheEnd(a);
    battle.FingerUp(0);
    battle.Run(2s);
    // The carriage is at its place by the time of the drop, so nothing moves and no effect is
    // played.
    EXPECT_TRUE(effects.empty());

    holdAtTheEnd(b);
    // The new carriage joins behind the held one, which is then no longer last. The drop has to
    // move it once more, and that move plays the effect on its unit.
    const Entity late = TrainSystemExtensions::AddTrainNode(battle.GetWorld(), 1, 0);
    battle.FingerUp(0);
    ExpectNoDrag();
    EXPECT_THAT(battle.Carriages(), ElementsAre(c, d, e, a, late, b));
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].sfxID, kUnitPlacedSfxID);
    EXPECT_EQ(effects[0].target, battle.PassengerOf(b));
}

TEST_F(Dragging, EndsCleanlyWhenItsCarriageIsTakenAwayOrHasNoUnit) {
    battle.FingerDown(0, PointOf(cars[1]));
    // Removed while the finger is still down, so the drag must end by itself.
    TrainMatchSystem::RemoveCarriages(battle.GetWorld(), std::array{cars[1]});
    ExpectNoDrag();
    // This lift belongs to a drag that is already over, and it must not disturb the press that
    // follows.
    battle.FingerUp(0);

    const Entity empty = TrainSystemExtensions::AddTrainNode(battle.GetWorld(), 1, 0);
    battle.Run(2s);
    battle.FingerDown(0, PointOf(empty));
    // A carriage without a unit can be pressed too and pauses the time, so the release has to
    // resume it.
    EXPECT_TRUE(battle.Level().IsPauseTimeTick());
    battle.FingerUp(0);
    ExpectNoDrag();
}

// The train is whole even when the carriage whose place the dragged one takes has no transform to take it from.
TEST_F(Dragging, AMoveThatCannotPlaceTheCarriageLeavesTheTrainAsItWas) {
    battle.GetWorld().Remove<LocalTransform>(cars[4]);
    battle.FingerDown(0, PointOf(cars[1]));
    battle.FingerMove(0, kOffTheTrain);
    battle.RunFrames(5);
    battle.FingerUp(0);
    battle.RunFrames(3);
    EXPECT_THAT(battle.Carriages(), testing::ElementsAreArray(cars));
    // The indices are checked apart from the order, since a move given up halfway could leave the
    // two at odds.
    for (int32_t place = 0; place < 5; ++place) EXPECT_EQ(battle.Get<TrainNodeIndex>(cars[place]).index, place);
}

TEST_F(Dragging, LeavingInTheMiddleLeavesNothingBehind) {
    battle.FingerDown(0, PointOf(cars[1]));
    battle.Leave();
    EXPECT_EQ(MirrorParts(), 0u);
    // The mask itself is gone with the level, not just inactive.
    EXPECT_FALSE(Root("TrainMask"));

    battle.Enter();
    // The finger went down in the level before, so its lift must start or drop nothing in the new
    // one.
    battle.FingerUp(0);
    ExpectNoDrag();
}

TEST_F(Dragging, AScreenInTheWayTakesBothThePressAndTheWheel) {
    const float size = Camera::Main()->orthographicSize;
    // The cover is larger than the window and solid, so that it lies over every carriage.
    SceneObject& screen =
        ObjectTemplate::Decode(R"({"Canvas": {}, "/cover": {"size": [9000, 9000], "Image": {"solid": true}}})")
            ->Instantiate();
    battle.RunFrames();
    battle.FingerDown(0, PointOf(cars[0]));
    EXPECT_FALSE(battle.Level().IsPauseTimeTick());
    battle.FingerUp(0);
    battle.Wheel(-1);
    // The wheel over the screen leaves the view as it was. The same turn widens it below, once the
    // screen is inactive.
    EXPECT_EQ(Camera::Main()->orthographicSize, size);

    screen.SetActive(false);
    battle.Wheel(-1);
    EXPECT_GT(Camera::Main()->orthographicSize, size);
}

}  // namespace
}  // namespace rr
