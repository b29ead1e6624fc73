#include "presentation/effects/skill_warning_system.h"

#include <algorithm>
#include <set>
#include <span>

#include "app/pools/entity_pool.h"
#include "app/util/reach.h"
#include "assets/authoring/baker.h"
#include "assets/entities/asset_load.h"
#include "blackboard/base_vars.h"
#include "blackboard/blackboard.h"
#include "engine/math/rotation.h"
#include "skills/skill_context.h"

namespace rr {

// On the root of a warning's template, beside its MeshRenderer.
struct SkillWarningAuthoring {
    Vec4 param{0};
    RR_FIELDS(param)

    void Bake(Baker& baker) const { baker.Add(SkillWarningParam{param}); }
};
RR_REGISTER_AUTHORING(SkillWarningAuthoring);

namespace {

// A warning that follows and turns is asked for without saying whom it follows or what it faces. It keeps to the caster
// of the newest run of its skill that no other such warning of that skill follows yet, and turns to that run's target,
// so that a charge is marked from the charger towards where it is going. A warning that was told whom to follow leaves
// that caster free.
class FollowChooser {
public:
    // Warnings of the sorted `destroyedIDs` go in this update and follow nobody from now on; those still waiting for
    // their template already have their caster.
    FollowChooser(World& world, std::span<const int32_t> destroyedIDs) : world_(world) {
        world.Each<const SkillWarningInfo, const SkillWarningFollowTarget>().Run(
            [&](const SkillWarningInfo& info, const SkillWarningFollowTarget& follow) {
                if (!std::ranges::binary_search(destroyedIDs, info.id)) Note(info.id, info.pose, follow.target);
            });
        world.Each<const SkillWarningCreateRequest>().Run(
            [&](const SkillWarningCreateRequest& waiting) { Note(waiting.id, waiting.pose, waiting.target); });
    }

    void Choose(SkillWarningCreateRequest& request) {
        if (request.pose != SkillWarningPoseType::FollowTargetAndLookAt || request.target) return;
        const SkillContext* newest = nullptr;
        const Blackboard* newestVariables = nullptr;
        world_.Each<const SkillContext, const Blackboard>().template With<SkillTag>().Run(
            [&](const SkillContext& run, const Blackboard& variables) {
                if (run.skillID != request.id || !run.owner || followed_.contains({request.id, run.owner})) return;
                if (newest && newest->skillIndex > run.skillIndex) return;
                newest = &run;
                newestVariables = &variables;
            });
        if (!newest) return;
        request.target = newest->owner;
        request.lookAtTarget = newestVariables->Get<Entity>(SkillBlackboardBaseVar::BaseEntity_Target);
        Note(request.id, request.pose, newest->owner);
    }

private:
    void Note(int32_t id, SkillWarningPoseType pose, Entity target) {
        if (pose == SkillWarningPoseType::FollowTargetAndLookAt && target) followed_.insert({id, target});
    }

    World& world_;
    std::set<std::pair<int32_t, Entity>> followed_;
};

void CreateSkillWarning(World& world, const SkillWarningCreateRequest& request) {
    world.Create(AssetLoadRequest{"Assets/Bundles/Prefabs/SkillWarning/" + request.fileName.Str()}, request);
}

struct InstantiateSkillWarningJob {
    World& world;
    CommandBuffer& commands;
    EntityPool pool{world};

    void operator()(Entity requester, const AssetLoadResult& loaded, const SkillWarningCreateRequest& request) {
        using enum SkillWarningPoseType;
        MarkRan(request.pose);
        const Entity warning = pool.Spawn(loaded.asset, commands);
        commands.Add(warning, SkillWarningInfo{request.id, request.type, loaded.asset, request.pose});
        commands.Set(warning, SkillWarningParam{request.param});
        commands.SetName(warning, "SkillWarning");

        // One from the pool still follows whomever it followed last.
        commands.Remove<SkillWarningFollowTarget, SkillWarningSyncDirection>(warning);
        if (request.pose == FollowTarget || request.pose == FollowTargetAndLookAt) {
            commands.Add(warning, SkillWarningFollowTarget{request.target});
        }
        if (request.pose == FollowTargetAndLookAt) {
            commands.Add(warning, SkillWarningSyncDirection{request.lookAtTarget});
        }
        if (request.pose != FollowTarget) {
            commands.Set(warning, LocalTransform{request.position, 1, LookRotation(FromGround(request.direction))});
        }
        commands.Destroy(requester);
    }
};

template <class Predicate>
void DestroySkillWarnings(World& world, CommandBuffer& commands, Predicate chosen) {
    EntityPool pool(world);
    world.Each<const SkillWarningInfo>().Run([&](Entity warning, const SkillWarningInfo& info) {
        if (chosen(info.id)) pool.Despawn(info.prefab, warning, commands);
    });
}

// A warning whose pool was made in the frame the level was left cannot be given back, and nothing would ever take it
// off the screen after that, so it is destroyed.
void DestroyAllSkillWarnings(World& world, CommandBuffer& commands) {
    EntityPool pool(world);
    world.Each<const SkillWarningInfo>().Run([&](Entity warning, const SkillWarningInfo& info) {
        pool.TryGetPool(info.prefab) ? pool.Despawn(info.prefab, warning, commands) : commands.Destroy(warning);
    });
}

struct SkillWarningFollowTargetJob {
    const World& world;

    void operator()(Job job, const SkillWarningFollowTarget& follow) const {
        const auto* target = world.Find<LocalTransform>(follow.target);
        if (!target) return;
        const auto* sync = world.Find<SkillWarningSyncDirection>(job.entity);
        const auto* faced = sync ? world.Find<LocalTransform>(sync->lookAtTarget) : nullptr;
        const Quat rotation =
            faced ? LookRotation(GroundDirection(target->position, faced->position)) : target->rotation;
        job.commands.Set(job.entity, LocalTransform{target->position, 1, rotation});
    }
};

}  // namespace

SkillWarningSystem::SkillWarningSystem()
    : ListenerSystem({EventIDs::EventCreateSkillWarning, EventIDs::EventDestroySkillWarning}) {}

void SkillWarningSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    CommandBuffer& commands = world.StartCommands();

    std::vector<int32_t> destroyedIDs;
    std::vector<SkillWarningCreateRequest> createRequests;
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventDestroySkillWarning) {
            destroyedIDs.push_back(message.GetEventBody<SkillWarningDestroyRequest>().id);
        } else {
            createRequests.push_back(message.GetEventBody<SkillWarningCreateRequest>());
        }
    }
    std::ranges::sort(destroyedIDs);
    if (!createRequests.empty()) {
        FollowChooser chooser(world, destroyedIDs);
        for (SkillWarningCreateRequest& request : createRequests) {
            chooser.Choose(request);
            CreateSkillWarning(world, request);
        }
    }

    frame.Each<const AssetLoadResult, const SkillWarningCreateRequest>().Run(
        InstantiateSkillWarningJob{world, commands});
    if (!destroyedIDs.empty()) {
        DestroySkillWarnings(world, commands, [&](int32_t id) { return std::ranges::binary_search(destroyedIDs, id); });
    }
    frame.Each<const SkillWarningFollowTarget>().Parallel(commands, SkillWarningFollowTargetJob{world});
}

// At playback, so that the warnings spawned in the last update go too.
void SkillWarningSystem::OnDestroy(World& world) {
    world.StartCommands().Defer([](World& later) {
        later.Each<>().With<SkillWarningCreateRequest>().Run([&](Entity waiting) { DestroyRequester(later, waiting); });
        CommandBuffer commands(later);
        DestroyAllSkillWarnings(later, commands);
        commands.Playback();
    });
}

}  // namespace rr
