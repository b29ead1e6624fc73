// The nodes that ask other systems for something, or change another entity.
#include "../skill_bench.h"
#include "characters/actions/character_action.h"
#include "characters/character_life.h"
#include "characters/character_view.h"
#include "characters/riding.h"
#include "characters/spawning/spawn_monster_request.h"
#include "level/control/vibrate_camera_request.h"
#include "level/scene/polygon_area_messages.h"
#include "level/scene/scene_prop_messages.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/effects/sfx.h"
#include "presentation/effects/sfx_steering.h"
#include "presentation/effects/skill_warning.h"
#include "presentation/sound/play_sound_request.h"
#include "tables/rows/trigger_rows.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;

// Casts nodes and reads the messages they leave for other systems. Numeric columns mostly arrive
// divided by 1000, which is why 2000 and 3000 appear as 2 and 3 in the expectations.
class RequestNodes : public SkillBench {
protected:
    // The target stands 4 units along +x from the caster; the expected directions and distances in
    // the tests depend on it.
    RequestNodes() { target = Enemy({4, 0}); }

    // T has to be the payload type sent under msgID, as the ID alone doesn't carry the type.
    template <class T>
    std::vector<T> Posts(int32_t msgID, const Events& events) {
        Cast(events);
        return Sent<T>(msgID);
    }
};

auto Is(float value) { return FloatEq(value); }

// Demands exactly one request, holding this action. FieldsAre needs a matcher for every field of
// Action in declaration order, so adding a field there breaks the callers.
template <class Action, class... Fields>
Matcher<std::vector<ActionRequest>> OneAction(Fields... fields) {
    return ElementsAre(Field(&ActionRequest::actionDatas, VariantWith<Action>(FieldsAre(fields...))));
}

TEST_F(RequestNodes, MovesAndFades) {
    // Later cells replace earlier ones, so a case states just its difference. Without a usable n6
    // the move goes along the caster's facing, north. A straight move with i3=0, an unknown i1 or
    // a mover without a body sends nothing.
    const std::string move = "type=1002 n1=$owner i2=2000 i3=3000 n6=$target ";
    const Vec3 east(1, 0, 0), north(0, 0, 1), zero(0);
    const std::pair<std::string, Matcher<std::vector<ActionRequest>>> cases[] = {
        {move, OneAction<UniformStraightLineMoveActionAction>(Is(2), Is(3), east, 0)},
        {move + "n6=nobody", OneAction<UniformStraightLineMoveActionAction>(Is(2), Is(3), north, 0)},
        {move + "i3=0", IsEmpty()},
        {move + "i5=1 i7=5000", IsEmpty()},
        {move + "i1=2 i5=1 i7=5000", OneAction<USLMoveTimeAndSpeedAction>(Is(2), Is(3), zero, 0)},
        {move + "i1=1", OneAction<ParabolicMoveAction>(zero, 4.0f * east, Is(2), Is(3), 0, 0, _)},
        {move + "i1=3 n1=$self", OneAction<AttractMoveAction>(Is(2), Is(3), target, zero, 0)},
        {move + "i1=3 i5=1 i8=1000", OneAction<AttractMoveAction>(Is(2), Is(3), kNullEntity, IsNear(north), 0)},
        {move + "n1=$self", IsEmpty()},
        {move + "i1=7", IsEmpty()},
        {"type=1010 n4=$owner i1=500 i2=255", OneAction<SetAlphaAction>(0, Is(0.5f), 1, 0)},
        {"type=1010 n4=nobody", IsEmpty()},
    };
    for (const auto& [node, matcher] : cases) {
        EXPECT_THAT(Posts<ActionRequest>(EventIDs::EventRequestChaAction, {node}), matcher) << node;
    }
}

TEST_F(RequestNodes, TurningNeedsALogicRotationAndADirection) {
    // There is no LogicRotation on the caster yet. The nodes complain twice in total and must not
    // add the component themselves.
    Cast({"type=1005 n1=$owner n3=$target", "type=1005 n1=$owner i2=7", "type=1005 n1=$owner n3=nobody"});
    EXPECT_THAT(Complaints(), AllOf(SizeIs(2), Each(StartsWith("Fail to set logic rotation."))));
    // A reference to the live component, so each check below reads what the preceding cast wrote.
    const LogicRotation& facing = *world.Add<LogicRotation>(caster);
    // Order matters: the first case turns the caster east, and the next three pass only if a zero,
    // missing or unknown direction leaves that facing alone. In the last, the height of 9 is
    // dropped and z = -1 alone gives the heading.
    const std::pair<std::string, Vec3> cases[] = {{"n3=$target", {1, 0, 0}},
                                                  {"n3=$owner", {1, 0, 0}},
                                                  {"n3=nobody", {1, 0, 0}},
                                                  {"i2=7", {1, 0, 0}},
                                                  {"i2=1 i4=9000 i5=-1000", {0, 0, -1}}};
    for (const auto& [cells, forward] : cases) {
        Cast({"type=1005 n1=$owner " + cells});
        EXPECT_THAT(Forward(facing.rotation), IsNear(forward)) << cells;
    }
}

TEST_F(RequestNodes, AFanOfEffectsAlternatesRoundItsCentre) {
    DefineEffect({}, "initPos=4");
    // The fan turns round the target at (4, 0, 0) with a radius of 2, the distance from there to
    // aim.
    aim = {4, 0, 2};
    Cast({"type=21 i1=50 i2=4 i3=30 n4=$target"});
    Step();
    // Keyed by the index variable each effect carries, so the check doesn't depend on the order in
    // which entities are listed.
    std::map<int, Vec3> places;
    for (const Entity effect : world.Each<SFX>().Entities()) {
        places[Var<int>(effect, "特效索引").value()] = world.Get<LocalTransform>(effect).position;
    }
    const float root3 = std::sqrt(3.0f);
    // Effects stand at 0, -30, +30 and -60 degrees from the centre line. At 30 degrees the offset
    // is 2 * sin 30 = 1 sideways and 2 * cos 30 = root 3 forward, so indices 1 and 2 land at x = 3
    // and x = 5.
    EXPECT_THAT(places, ElementsAre(Pair(0, IsNear(aim)), Pair(1, IsNear(Vec3(3, 0, root3))),
                                    Pair(2, IsNear(Vec3(5, 0, root3))), Pair(3, IsNear(Vec3(4 - root3, 0, 1)))));
}

TEST_F(RequestNodes, AChainedEffectStartsWhereItsCreatorWasAndSparesWhomThatHit) {
    aim = {3, 0, 0};
    const std::string blast = "type=1 n1=$self i1=4 i2=2000 i5=1 i7=1 i8=-1";
    // With initPos=5 the effect starts at its creator's place, which has to be known even though
    // the creator is ending when its on=2 event runs.
    DefineEffect({blast, kHurtOnHit}, "id=51 initPos=5 trait=16");
    Launch({blast, kHurtOnHit, "on=2 type=21 i1=51"}, "duration=3 initPos=4 trait=16");
    // Created after the first blast, so only the chained one can hit it. The target stands in both
    // blasts and must lose kAttack once, which shows that the list of those already hit is passed
    // on.
    const Entity latecomer = Enemy({2, 0});
    Step(8);
    EXPECT_EQ(Lost(target), kAttack);
    EXPECT_EQ(Lost(latecomer), kAttack);
    EXPECT_THAT(world.Get<LocalTransform>(NewestRun()).position, IsNear(aim));
}

TEST_F(RequestNodes, AChainLeapsToTheNearestWhomItHasNotHitUntilItsCountRunsOut) {
    // From second at 5, the already hit target at 4 is nearer than third at 8, so a search without
    // memory would leap back. Spared is within the search range of 5 from third, so nothing but
    // the count protects it.
    const Entity second = Enemy({5, 0}), third = Enemy({8, 0}), spared = Enemy({9, 0});
    // The variable travels from each effect to the one it creates and drops by one per hit: 3 to 2
    // on the target, to 1 on second, to 0 on third. At 0, "more" no longer equals 1 and the on=2
    // node creates nothing.
    Give("left", 3);
    DefineEffect({"on=3 t2=1 t3=-1 type=1 n1=$self i1=4 i2=300 i3=1 i7=1", kHurtOnHit,
                  "on=4 t1=1 type=4 i1=5000 n2=$hit i3=1 i4=1 n5=$target",
                  "on=4 t1=1 type=31 n1=left n2=left i3=1 i4=1", "on=4 t1=1 type=37 n1=more n2=left i4=4",
                  "on=4 t1=1 type=23 i1=1", "on=2 type=21 i1=50 activeValue=1 activeName=more"},
                 "initPos=5 moveType=3 moveParam1=30000 trait=16");
    Cast({"type=21 i1=50"}, "duration=1");
    Step(60);
    for (const Entity victim : {target, second, third}) EXPECT_EQ(Lost(victim), kAttack);
    EXPECT_EQ(Lost(spared), 0);
    // No effect may be left over, or the chain would not have ended.
    EXPECT_FALSE(NewestRun());
}

TEST_F(RequestNodes, SummonsInheritTheCastersToughness) {
    // The caster's multiple is copied into the request as hpMultiple, so summons of a toughened
    // caster are equally tough.
    world.Add(caster, MonsterHpMultiple{2});
    const std::string summon = "type=22 i1=9 i2=1000 i3=2000 i4=3000 i5=2 i6=4 i8=1 i9=5000 ";
    const auto requests =
        Posts<SpawnMonsterRequest>(EventIDs::EventSpawnEnemy, {summon + "i7=17", summon + "i7=0", summon + "i7=34"});
    ASSERT_THAT(requests, SizeIs(3));
    const SpawnMonsterRequest& first = requests[0];
    EXPECT_THAT(std::tuple(first.id, first.count, first.camp, first.hpMultiple, first.isRider, first.summonOwner),
                FieldsAre(9, 4, CharacterCamp::Enemy, 2, true, caster));
    // The place comes from i2 and i3, here (1, 0, 2), and the size from i4 and i9, here 3 by 5.
    // The circle below keeps only the 3, although i9 is still given.
    EXPECT_THAT(first.markerSpawner, FieldsAre(0, MarkerShapeType::RectArea, IsNear(Vec3(1, 0, 2)), _,
                                               IsNear(Vec3(3, 5, 0)), MarkerSpawnerType::EdgeRandom));
    EXPECT_THAT(requests[1].markerSpawner, FieldsAre(0, MarkerShapeType::CircleArea, _, _, IsNear(Vec3(3, 0, 0)), _));
    // This i7 gives no usable size, yet the request is still sent, with zeros.
    EXPECT_EQ(requests[2].markerSpawner.vecData, Vec4(0));
}

TEST_F(RequestNodes, PropsAreScatteredOverAMarker) {
    // A shared instance that outlives the test; the marker put in here has to be removed again.
    MarkerSpawnerSharedData& markers = MarkerSpawnerSharedData::Instance();
    markers.isCreated = true;
    markers.spawnedNodes.Set(
        3, {.shape = MarkerShapeType::RectArea, .vecData = Vec4(4), .spawnType = MarkerSpawnerType::InnerRandom});
    const auto props = Posts<ScenePropSpawnRequest>(EventIDs::EventSpawnSceneProp,
                                                    {"type=29 i1=8 i2=3 i3=2", "type=29 i2=3", "type=29 i2=4 i3=1"});
    // Must come before the ASSERT, which returns from the test when it fails and would leave the
    // marker behind for later tests.
    markers.Dispose();
    // Just the first node posts: two requests, one per prop, each with its own random position.
    // The node without a count is silently ignored, and the one with the unknown marker 4
    // complains.
    ASSERT_THAT(props, AllOf(SizeIs(2), Each(FieldsAre(-1, _, ElementsAre(8)))));
    EXPECT_NE(props[0].position, props[1].position);
    EXPECT_THAT(Complaints(), ElementsAre(EndsWith("Fail to get MarkerSpawnerNode with MarkerID 4!")));
}

TEST_F(RequestNodes, ForceKillNamesTheCasterAndShowsNoNumber) {
    // The payload type doesn't matter here, since the list has to be empty. The run itself is no
    // character, so the node aimed at $self does nothing.
    EXPECT_THAT(Posts<int>(EventIDs::EventRequestHurtUI, {"type=61 n1=$target", "type=61 n1=$self"}), IsEmpty());
    EXPECT_EQ(Lost(target), kMaxHp);
    EXPECT_EQ(world.Get<Murderer>(target).entity, caster);
}

TEST_F(RequestNodes, MessagesCarryTheirColumns) {
    // One cast is enough for all these nodes, because each check below reads its own message ID.
    // The nodes aimed at nobody must send nothing, so they don't appear in any list.
    Cast({"type=24 n1=$owner i2=7", "type=25 n1=$target i2=5", "type=25 n1=nobody i2=6", "type=26 n1=$target i2=5",
          "type=28 n1=$target i2=4", "type=28 n1=nobody i2=4", "type=62 i1=2 i2=1000 i3=2000 i4=3000",
          "type=66 i1=3 n3=$target i3=1000 i5=1", "type=66 i1=3 i2=1 n3=$target", "type=66 i1=3 i2=2 i3=1000 i4=2000",
          "type=63 n2=Bog i1=-1000 i2=1000 i3=2000 n5=$target", "type=63 n2=Bog i4=1 n5=$target", "type=64 i1=6",
          "type=1007"});
    const Vec3 zero(0), place(1, 0, 2);
    EXPECT_THAT(Sent<RideToEntityBySpawnID>(EventIDs::EventRideToEntityBySpawnID),
                ElementsAre(FieldsAre(kSkill, caster, 7)));
    // Added states wait in a shared container keyed by the victim's index, while removals below go
    // out as messages.
    EXPECT_THAT(world.Singleton<AsyncChaStates>()->addChaStates,
                ElementsAre(Pair(IndexOf(target), FieldsAre(5, IndexOf(caster), target, caster, 0))));
    EXPECT_THAT(Sent<RequestDelChaState>(EventIDs::EventRequestDelChaState),
                ElementsAre(FieldsAre(5, target, caster, 0)));
    EXPECT_THAT(Sent<RemoveTriggerRequest>(EventIDs::EventRemoveTrigger), ElementsAre(FieldsAre(target, 4)));
    // The columns are reordered: i4 arrives first, followed by i2 and i3.
    EXPECT_THAT(Sent<VibrateCameraRequest>(EventIDs::EventVibrateCamera),
                ElementsAre(FieldsAre(VibrationType::VibrateX, Is(3), Is(1), Is(2))));
    // The mode decides which columns count. The global sound ignores both the entity and the
    // coordinates it is given, the entity sound leaves the position at zero, and the position
    // sound has no entity.
    EXPECT_THAT(Sent<PlaySoundOneShotRequest>(EventIDs::EventPlaySoundOneShot),
                ElementsAre(FieldsAre(PlayOneShotMode::Global, zero, kNullEntity, 3, true),
                            FieldsAre(PlayOneShotMode::Entity, zero, target, 3, false),
                            FieldsAre(PlayOneShotMode::Position, IsNear(place), kNullEntity, 3, false)));
    // The first area uses the coordinates and ignores n5. The second has i4=1, so it belongs to
    // the target and its own position stays zero.
    EXPECT_THAT(Sent<PolygonAreaCreateRequest>(EventIDs::EventCreateArea),
                ElementsAre(FieldsAre("Bog", Is(-1), IsNear(place), kNullEntity), FieldsAre("Bog", 0, zero, target)));
    EXPECT_THAT(Sent<PolygonAreaDestroyRequest>(EventIDs::EventDestroyArea), ElementsAre(FieldsAre(6)));
    EXPECT_THAT(Sent<SkillWarningDestroyRequest>(EventIDs::EventDestroySkillWarning), ElementsAre(FieldsAre(kSkill)));
}

TEST_F(RequestNodes, Warnings) {
    const std::string warn = "type=1006 n1=$owner n2=$owner i3=3000 i4=90 i5=500 i6=1000 i7=2000 i9=1000 ";
    const Entity none;
    // Four nodes give three warnings, as the one with n2=nobody is dropped. The same i4=90 is an
    // angle of 90 for the fan but a length of 0.09 for the rectangle, where it is read in
    // thousandths like the others. The fan has i2=1 and is tied to the caster, so it carries no
    // place or direction.
    EXPECT_THAT(Posts<SkillWarningCreateRequest>(EventIDs::EventCreateSkillWarning,
                                                 {warn, warn + "i1=1 i2=1", warn + "i1=2 i2=2", warn + "n2=nobody"}),
                ElementsAre(FieldsAre(kSkill, "pfbSkillWarningCircle", _, IsNear(Vec3(3, 0, 0)), _,
                                      IsNear(Vec3(1, 0, 2)), Vec2(0, 1), none, none),
                            FieldsAre(kSkill, "pfbSkillWarningFan", _, IsNear(Vec3(3, 90, 0)), _, Vec3(0), Vec2(0),
                                      caster, none),
                            FieldsAre(kSkill, "pfbSkillWarningRect", _, IsNear(Vec3(3, 0.09f, 0.5f)), _, Vec3(0),
                                      Vec2(0), none, none)));
}

TEST_F(RequestNodes, ATriggerStartsFromItsCarriersVariables) {
    tables.Put(ExcelTriggerList{.id = 4, .triggerTiming = 3});
    // The node looks the trigger up here by ID. ID 5 isn't present, so that node adds nothing.
    TriggerSharedData::Instance().triggersByID.Set(4, world.Create());
    // Triggers are recorded on their carrier. The same ID given twice makes two separate triggers,
    // and $self has no body to carry one.
    const auto& carried = *world.AddBuffer<TriggerEntityRef>(caster);
    Give("n", 1);
    Cast({kCount, "type=27 n1=$owner i2=4", "type=27 n1=$owner i2=4", "type=27 n1=$owner i2=5",
          "type=27 n1=$self i2=4"});
    EXPECT_THAT(TriggerSharedData::Instance().Waiting(TriggerTimingType::ChaHurt), SizeIs(2));
    // Clears the shared data before the ASSERT can end the test early. The trigger entities live
    // in the world, so their variables can still be read.
    TriggerSharedData::Instance().Dispose();
    ASSERT_EQ(carried.size(), 2);
    // The count node has already changed n in the run, but the trigger copies the carrier's value,
    // which is still 1.
    EXPECT_EQ(Var<int>(carried[0].entity, "n"), 1);
}

TEST_F(RequestNodes, AnimationNamesDependOnTheKindOfBody) {
    // Requests go to the body entity's buffers, not to the character, so these buffers must exist
    // on it.
    const Entity body = world.Create(Buffer<PlayAnimationRequest>{}, Buffer<StopAnimationRequest>{});
    world.Add(caster, AnimCurSuffix{"_M"});
    // The two flags choose how a clip is named. Only the first kind uses the plain name with the
    // caster's suffix; the others build an asset path and ignore the suffix. Masks 1 and 2 select
    // the upper and lower body.
    const std::tuple<CharacterBody, int, std::string, std::string> cases[] = {
        {{false, true, body}, 0, "Hit_M", ""},
        {{true, true, body},
         1,
         "Assets/Bundles/AnimMaps/Bob/Bob&Hit.AnimMap.asset",
         "Assets/Bundles/AnimationMasks/Bob/Bob&UpperBody.asset"},
        {{false, false, body},
         2,
         "Assets/Bundles/AnimationAssets/Bob/Bob&Hit.asset",
         "Assets/Bundles/AnimationMasks/Bob/Bob&LowerBody.asset"},
    };
    for (const auto& [kind, mask, clip, maskPath] : cases) {
        world.Add(caster, kind);
        Cast({fmt::format("type=1001 n1=$owner eventStringParam=Hit i1=3 i2={} i3=2000", mask)});
        // Requests pile up in the buffer from case to case, so the newest is the last.
        EXPECT_THAT(world.Get<Buffer<PlayAnimationRequest>>(body).back(), FieldsAre(clip, 3, Is(2), 0, maskPath));
    }
    // The caster still has the last kind from the loop. The stop path joins body and clip with a
    // slash and has no extension, unlike the play path, and the target, without a body, adds no
    // request.
    Cast({"type=1009 n2=$owner eventStringParam=Hit i1=3", "type=1009 n2=$target"});
    EXPECT_THAT(world.Get<Buffer<StopAnimationRequest>>(body).Items(),
                ElementsAre(FieldsAre("Assets/Bundles/AnimationAssets/Bob/Hit", 3)));
}

// Each node writes back the whole component as it was when the node ran.
TEST_F(RequestNodes, OfTheForbidNodesOfOneUpdateOnlyTheLastCounts) {
    using enum ForbidFlagType;
    // A reference to the live component, so it follows every cast below.
    const ForbidFlag& flags = world.Get<ForbidFlag>(caster);
    Forbid(caster, ForbidAI);
    Cast({"type=1004 n1=$owner i1=0 i2=1", "type=1004 n1=$owner i1=4 i2=1"});
    // The second node started from flags without ForbidMove and wrote them back last, so the first
    // node's change is lost.
    EXPECT_FALSE(flags.IsForbid(ForbidMove));
    EXPECT_TRUE(flags.IsForbid(ForbidHurt));

    Cast({"type=1004 n1=$owner i1=0 i2=1"});
    // The same rule in reverse: the second node's copy still holds ForbidMove, which undoes the
    // clearing by the first.
    Cast({"type=1004 n1=$owner i1=0", "type=1004 n1=$owner i1=3 i2=1"});
    EXPECT_TRUE(flags.IsForbid(ForbidMove) && flags.IsForbid(ForbidSkill) && flags.IsForbid(ForbidHurt));

    Cast({"type=1004 n1=$owner i1=0", "type=1004 n1=$owner i1=2"});
    EXPECT_TRUE(flags.IsForbid(ForbidMove));
    EXPECT_TRUE(flags.IsForbid(ForbidAI)) << "held by another system";
}

TEST_F(RequestNodes, SteeringChangesOnlyWhatTheEffectFliesBy) {
    // The node aimed at nobody comes second and must not wipe the target set by the first. Both
    // kinds of effect get the same events, and each keeps just the component its moveType uses.
    const Events steer = {"type=2001 n1=$owner", "type=2001 n1=nobody", "type=2002 i1=1000 i2=2000 i3=3000"};
    const Entity homing = Launch(steer, "moveType=3");
    EXPECT_EQ(world.Get<SFXMoveTarget>(homing).value, caster);
    EXPECT_FALSE(world.Has<SFXMoveTargetPos>(homing));
    const Entity lob = Launch(steer, "moveType=4");
    EXPECT_THAT(world.Get<SFXMoveTargetPos>(lob).value, IsNear(Vec3(1, 2, 3)));
    EXPECT_FALSE(world.Has<SFXMoveTarget>(lob));
    // An ordinary cast is no flying effect, so it gets no override.
    EXPECT_FALSE(world.Has<SFXRotateOverride>(Cast({"type=2003 i1=90"})));

    // Turns at different frames add up, but the stored angle may differ from the sum by a full
    // circle: 90 and -90 give 360, 180 and 180 give 0. In the last row both run at frame 0 and the
    // second replaces the first, giving 30 and not 120.
    const std::tuple<int, int, int, float> turns[] = {
        {90, 9, 90, 180}, {90, 9, -90, 360}, {180, 9, 180, 0}, {-90, 9, 0, -90}, {90, 0, 30, 30}};
    for (const auto& [first, frame, second, degrees] : turns) {
        const Entity effect =
            Launch({fmt::format("type=2003 i1={}", first), fmt::format("on=0 t1={} type=2003 i1={}", frame, second)});
        // Enough steps to pass frame 9, where the second turn is due.
        Step(11);
        EXPECT_NEAR(world.Get<SFXRotateOverride>(effect).radians, degrees * kDegToRad, 1e-5f) << first << " " << second;
    }
}

}  // namespace
}  // namespace rr
