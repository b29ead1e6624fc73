/*
 * Turns create and destroy messages into areas and keeps a list of the characters that stand in
 * them. A creation request first becomes a waiting entity, which is swapped for an instance once
 * its template has loaded. A parallel job then compares the agents with an area's list and reports
 * who came and who left. New areas and life times that have run out go through one command buffer,
 * played back at the end of the update, so a new area is first tested in the next one.
 */
#include "level/scene/polygon_area_system.h"

#include <ranges>

#include <fmt/core.h>

#include "app/util/reach.h"
#include "assets/entities/asset_load.h"
#include "engine/ecs/ecs.h"
#include "level/level_global_data.h"
#include "level/scene/geometry_checker.h"
#include "level/scene/polygon_area.h"
#include "skills/skill_agent.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

void RequestArea(World& world, const PolygonAreaCreateRequest& request) {
    const std::string path = fmt::format("Assets/Bundles/Prefabs/Areas/{}", request.fileName.View());
    // PolygonAreaInitPos is put on waiting entities alone. AgeAreas and OnDestroy tell them from
    // finished areas by it.
    const Entity waiting = world.Create(AssetLoadRequest{path}, PolygonAreaLifeTime{request.lifeTime},
                                        PolygonAreaInitPos{request.initPos});
    if (request.followEntity) world.Add(waiting, PolygonFollowEntity{request.followEntity});
}

// Exits are dispatched while the area and its list still exist, and only then is the hierarchy
// taken down. Areas that share the id are all destroyed.
void DestroyAreas(World& world, int32_t id) {
    world.Each<const PolygonAreaID, const Buffer<PolygonAreaCharacter>>().Run(
        [&](Entity area, const PolygonAreaID& areaID, const Buffer<PolygonAreaCharacter>& inside) {
            if (areaID.id != id) return;
            MarkRan("run-time area", "EventDestroyArea");
            for (const PolygonAreaCharacter& character : inside) {
                EventDispatcher::DispatchEvent(EventIDs::EventTriggerExitArea, TriggerParams{area, character.chaEntity},
                                               world);
            }

            // An area in a scene has no linked group of its own to take its pictures with it.
            std::vector<Entity> parts;
            CollectHierarchy(world, area, parts);
            for (const Entity part : parts) world.Destroy(part);
            // Destroy leaves a run-time area with nothing but its cleanup component, so the id is
            // put back for whoever handles the exits. A scene area has no such component and is
            // already gone here.
            if (world.Has<PolygonAreaDelayDelete>(area)) world.Add(area, PolygonAreaID{id});
        });
}

void SpawnLoadedAreas(World& world, CommandBuffer& commands) {
    world.Each<const AssetLoadResult, const PolygonAreaLifeTime, const PolygonAreaInitPos>().Run(
        [&](Entity waiting, const AssetLoadResult& loaded, const PolygonAreaLifeTime& life,
            const PolygonAreaInitPos& start) {
            MarkRan("run-time area", "EventCreateArea");
            const Entity area = commands.Instantiate(loaded.asset);
            commands.Add<PolygonAreaDelayDelete>(area);
            commands.Add(area, life);
            if (const auto* follow = world.Find<PolygonFollowEntity>(waiting)) commands.Add(area, *follow);
            // Only the position is replaced; the template's rotation and scale stay.
            commands.Modify<LocalTransform>(area, [start](LocalTransform& pose) { pose.position = start.position; });
            commands.Destroy(waiting);
        });
}

// The cleanup component has to go first. With it still on, Destroy would leave a remnant behind
// instead of freeing the entity.
void DestroyForGood(World& world, Entity area) {
    world.Remove<PolygonAreaDelayDelete>(area);
    world.Destroy(area);
}

void AgeRemnants(World& world) {
    // A living area still has its PolygonAreaFlag, so the filter leaves only destroyed ones. The
    // default delay of 4 counts 3, 2, 1, 0, and the remnant goes on the fourth pass. For an area
    // destroyed by message, the first pass is in that same update.
    world.Each<PolygonAreaDelayDelete>().Without<PolygonAreaFlag>().Run(
        [&](Entity remnant, PolygonAreaDelayDelete& delay) {
            if (--delay.delayFrame <= 0) DestroyForGood(world, remnant);
        });
}

// Finds a character in an area's list without searching it, which a crowd inside would make quadratic.
class OccupantIndex {
public:
    // Places left over from other lists do no harm: Find checks what it finds.
    void Learn(const Buffer<PolygonAreaCharacter>& inside) {
        // The table only grows, up to the highest entity index met, and is not cleared between
        // areas.
        for (size_t place = 0; place < inside.size(); ++place) {
            const auto index = static_cast<size_t>(inside[place].chaEntity.index);
            if (index >= places_.size()) places_.resize(index + 1);
            places_[index] = place;
        }
    }

    PolygonAreaCharacter* Find(Buffer<PolygonAreaCharacter>& inside, Entity character) const {
        const auto index = static_cast<size_t>(character.index);
        const size_t place = index < places_.size() ? places_[index] : inside.size();
        // A place may stem from another area's longer list or from another entity, hence both
        // checks. A place of 5 left over from elsewhere fails against a list of 2, and a place
        // within the list counts only if that very entity is there.
        return place < inside.size() && inside[place].chaEntity == character ? &inside[place] : nullptr;
    }

private:
    std::vector<size_t> places_;  // by entity index
};

struct AreaShape {
    Vec4 boundsLRTB;
    std::span<const Vec2> polygon;

    bool Overlaps(const SkillAgent& agent) const {
        const Vec3& at = agent.dynamicData.position;
        // The cheap test comes first, so that the polygon is walked only for characters whose
        // centre is within the bounds, edges included.
        const bool inBounds =
            at.x >= boundsLRTB.x && at.x <= boundsLRTB.y && at.z >= boundsLRTB.z && at.z <= boundsLRTB.w;
        return inBounds && GeometryChecker::IsCircleIntersectPolygon(ToGround(at), agent.radius, polygon);
    }
};

// Handles one area at a time on a worker thread. It writes only that area's list and stamp, reads
// the agents, and sends its events through the job's commands.
struct RangeJob {
    const World& world;
    const SkillAgentSharedDatas& agents;

    void operator()(Job job, Buffer<PolygonAreaCharacter>& inside, PolygonAreaVisitFlag& stamp,
                    const Buffer<PolygonAreaPoint>& points, const PolygonAreaBounds& bounds,
                    const PolygonAreaFlag& camp) const {
        // The storage is reused by the next area on this thread, so the old vertices must be
        // cleared. AreaShape merely points into it, so it must stay unchanged until the agents
        // have been tested.
        thread_local std::vector<Vec2> polygon;
        const Vec2 origin = ToGround(WorldPosition(world, job.entity));
        polygon.clear();
        for (const PolygonAreaPoint& vertex : points) polygon.push_back(origin + vertex.point);

        // The y of a ground vector is the world's z. An area at x 10, z 20 with bounds (-2, 2, -3,
        // 3) gets (8, 12, 17, 23).
        const AreaShape shape{bounds.boundsLRTB + Vec4(origin.x, origin.x, origin.y, origin.y), polygon};
        StampOrAdmit(job, inside, shape, camp.flag, stamp.visitFlag);
        DismissUnstamped(job, inside, stamp.visitFlag);
        // Everyone left in the list now carries the current stamp, so flipping it makes them all
        // stale for the next update without a pass to reset them. If this update's stamp was true,
        // the next one looks for false, and whoever still holds true by then has left.
        stamp.visitFlag = !stamp.visitFlag;
    }

    void StampOrAdmit(const Job& job, Buffer<PolygonAreaCharacter>& inside, const AreaShape& shape, CharacterCamp camp,
                      bool stamp) const {
        thread_local OccupantIndex occupants;
        occupants.Learn(inside);
        for (const auto* list : {&agents.friendAgentArray, &agents.enemyAgentArray}) {
            for (const SkillAgent& agent : *list) {
                // The camp is read from the agent and not from the list that it is in, which is
                // why both lists are walked.
                if (agent.camp != camp || !shape.Overlaps(agent)) continue;
                const Entity character = agent.dynamicData.entity;
                if (PolygonAreaCharacter* known = occupants.Find(inside, character)) {
                    known->visitFlag = stamp;
                    continue;
                }
                // A newcomer gets the current stamp, or DismissUnstamped would throw it out again
                // in this same update.
                inside.push_back({character, stamp});
                EventDispatcher::DispatchEvent(EventIDs::EventTriggerEnterArea, TriggerParams{job.entity, character},
                                               job.commands);
            }
        }
    }

    // A character that has dropped out of the agent lists is not stamped either, so it leaves like
    // one that walked out. The events must precede the removal, which discards the entities that
    // they name.
    static void DismissUnstamped(const Job& job, Buffer<PolygonAreaCharacter>& inside, bool stamp) {
        const auto hasLeft = [stamp](const PolygonAreaCharacter& character) { return character.visitFlag != stamp; };
        for (const PolygonAreaCharacter& character : std::views::reverse(inside.Items())) {
            if (!hasLeft(character)) continue;
            EventDispatcher::DispatchEvent(EventIDs::EventTriggerExitArea,
                                           TriggerParams{job.entity, character.chaEntity}, job.commands);
        }
        inside.RemoveIf(hasLeft);
    }
};

// Waiting entities carry a life time too, so the time spent loading counts, and the area starts
// with what is left. A life time of exactly 0 is not endless: it ends on the first pass.
void AgeAreas(const Frame& frame, CommandBuffer& commands) {
    frame.Each<PolygonAreaLifeTime>().Run([&](Entity area, PolygonAreaLifeTime& life) {
        if (life.lifeTime < 0) return;
        life.lifeTime -= frame.deltaTime;
        if (life.lifeTime > 0) return;
        // What still waits for its template must end through DestroyRequester, as in OnDestroy.
        if (!frame.world.Has<PolygonAreaInitPos>(area)) return commands.Destroy(area);
        commands.Defer([waiting = area](World& later) { DestroyRequester(later, waiting); });
    });
}

// Copies the position only. An area whose followed entity has no LocalTransform any more stays
// where it last was. As this runs after the range job, characters are tested against the place
// that was set in an earlier update.
void FollowEntities(World& world) {
    world.Each<LocalTransform, const PolygonFollowEntity>().Run(
        [&](LocalTransform& area, const PolygonFollowEntity& follow) {
            if (const auto* followed = world.Find<LocalTransform>(follow.followEntity))
                area.position = followed->position;
        });
}

}  // namespace

PolygonAreaSystem::PolygonAreaSystem() : ListenerSystem({EventIDs::EventCreateArea, EventIDs::EventDestroyArea}) {}

void PolygonAreaSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventCreateArea) {
            RequestArea(world, message.GetEventBody<PolygonAreaCreateRequest>());
        } else {
            DestroyAreas(world, message.GetEventBody<PolygonAreaDestroyRequest>().id);
        }
    }

    CommandBuffer commands(world);
    SpawnLoadedAreas(world, commands);
    AgeRemnants(world);
    frame
        .Each<Buffer<PolygonAreaCharacter>, PolygonAreaVisitFlag, const Buffer<PolygonAreaPoint>,
              const PolygonAreaBounds, const PolygonAreaFlag>()
        .InBatchesOf(1)
        .Parallel(commands, RangeJob{world, SkillAgentSharedDatas::Instance()});
    if (!LevelGlobalData::Instance().levelPause) AgeAreas(frame, commands);
    FollowEntities(world);
    commands.Playback();
}

void PolygonAreaSystem::OnDestroy(World& world) {
    // Waiting entities come first because they also have a PolygonAreaLifeTime, and the next loop
    // would destroy them without DestroyRequester. The last loop catches remnants, which have kept
    // only their cleanup component.
    world.Each<>().With<PolygonAreaInitPos>().Run([&](Entity waiting) { DestroyRequester(world, waiting); });
    const auto destroy = [&](Entity area) { DestroyForGood(world, area); };
    world.Each<>().With<PolygonAreaLifeTime>().Run(destroy);
    world.Each<>().With<PolygonAreaDelayDelete>().Run(destroy);
}

}  // namespace rr
