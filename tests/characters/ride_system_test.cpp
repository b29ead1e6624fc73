/*
 * Tests how a request to ride is matched with a mount. A rider asks by spawn id, the request waits
 * until a monster spawned as a mount appears, and the pair is then linked through their companion
 * records and announced by a trigger event. The tests post requests, step the arena, and read the
 * records, flags, events and logged errors.
 */
#include "characters/ride_system.h"

#include "characters/arena.h"
#include "characters/character_motion.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;
using enum ForbidFlagType;

class Riding : public Arena {
protected:
    void AskToRide(Entity rider) {
        Post(EventIDs::EventRideToEntityBySpawnID, RideToEntityBySpawnID{77, rider, kSlime});
    }
    Entity SpawnMount() { return Spawn({.id = kSlime, .isRider = true}); }
    std::vector<TriggerParams> Mountings() const { return Posted<TriggerParams>(EventIDs::EventTriggerGetOnMount); }
};

TEST_F(Riding, TheFirstRequestWaitsForAMountAndTheNewestMountIsTaken) {
    const Entity rider = Spawn(kElite, {3, 0, 4});
    AskToRide(rider);
    AskToRide(Spawn(kElite));
    // This slime has the wanted spawn id but was not spawned as a mount, so the requests go on
    // waiting.
    Spawn(kSlime);
    EXPECT_THAT(Mountings(), IsEmpty());

    Post(EventIDs::EventSpawnEnemy, SpawnMonsterRequest{.id = kSlime, .count = 1, .isRider = true});
    const Entity mount = SpawnMount();
    Step(3);
    EXPECT_THAT(Mountings(), ElementsAre(FieldsAre(rider, mount)));
    EXPECT_THAT(world.Get<RidingCompanion>(rider), FieldsAre(RideType::Owner, mount));
    EXPECT_THAT(world.Get<RidingCompanion>(mount), FieldsAre(RideType::Mount, rider));
    // The target is the rider's place on the ground, its x and z: {3, 0, 4} becomes (3, 4).
    EXPECT_EQ(world.Get<MountMoveCommand>(mount).targetPos, Vec2(3, 4));
    for (const auto flag : {ForbidAI, ForbidSelected, ForbidHurt}) EXPECT_TRUE(Forbids(mount, flag));
}

TEST_F(Riding, ARiderThatIsMissingOrCannotWalkIsReported) {
    const Entity keep = SpawnKeep();
    const Entity mount = SpawnMount();
    for (const Entity rider : {kNullEntity, keep}) {
        AskToRide(rider);
        Step(3);
    }
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("Fail to find character status"),
                                          AllOf(StartsWith("Fail to find MonsterMove"), EndsWith("at skill 77"))));
    // The keep already names the mount as its companion when the ride is refused, but the mount
    // gets no flags and no trigger is posted.
    EXPECT_EQ(world.Get<RidingCompanion>(keep).companion, mount);
    EXPECT_FALSE(Forbids(mount, ForbidHurt));
    EXPECT_THAT(Mountings(), IsEmpty());
}

}  // namespace
}  // namespace rr
