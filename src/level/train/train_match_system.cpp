/*
 * Carries a merge from the draw of its result to the new unit's pop, over many frames. CheckMatch
 * picks the result and StartMatch sets carriages sliding; TrainSystem moves them and runs down
 * their TrainNodeMatchTime, which CompleteMatches polls. When the time is up the old carriages go,
 * a new one is added, and a callback entity waits for its unit. Once that has spawned,
 * GreetResults starts the effect and hands the parts to PlayPops. The steps share three lists:
 * matchTrainNodes, createCallBacks_ and matchShowEffects_.
 */
#include "level/train/train_match_system.h"

#include <algorithm>

#include "app/constants/global_constant.h"
#include "assets/asset_adapter.h"
#include "characters/character_life.h"
#include "characters/character_view.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/log.h"
#include "engine/io/asset_types.h"
#include "level/train/train_system_extensions.h"
#include "progress/game_profile_manager.h"
#include "skills/skill_requests.h"
#include "tables/excel_index.h"
#include "tables/rows/unit_rows.h"

namespace rr {

RR_REGISTER_ASSET(TrainMatchSetting);

namespace {

using namespace TrainSystemExtensions;

constexpr std::string_view kSettingPath = "Assets/Bundles/Settings/TrainMatchSetting/TrainMatchSetting.asset";
constexpr float kSlideSeconds = 0.5f;

// A draw weighted by matchWeight among the units one quality up, where a unit without role info
// weighs 0. With weights 2, 0 and 3 the total is 5: a draw of 1 falls to -1 at the first unit,
// while a draw of 2 goes to 0, stays 0 and reaches -1 at the third.
std::optional<int32_t> GetNextSpawnID(int32_t quality) {
    const std::optional<int> maxQuality = GlobalConstant::GetInt("MaxQuality");
    const GameProfileManager* profile = GameProfileManager::Instance();
    if (!maxQuality || quality >= *maxQuality || !profile) return std::nullopt;

    const auto units = ExcelIndexReorganize::Instance().qualityToLevelSpawnLv.Find(quality + 1);
    if (units.empty()) return std::nullopt;
    const auto weightOf = [&](const ExcelLevelSpawnLv* unit) {
        return profile->GetRoleInfo(unit->id) ? unit->matchWeight : 0;
    };

    int32_t total = 0;
    for (const auto* unit : units) total += weightOf(unit);
    int32_t draw = GlobalRandom().NextInt(std::max(total, 0));
    for (const auto* unit : units) {
        draw -= weightOf(unit);
        if (draw < 0) return unit->id;
    }
    return std::nullopt;
}

void StopSlides(World& world, const TrainMatchSystem::MatchTrainNodeGroup& group) {
    for (const Entity carriage : group.others) {
        // A carriage that is gone, or that now slides onto some other target, is left as it is.
        if (world.ValueOr<TrainNodeMatchTarget>(carriage).matchTarget != group.targetEntity) continue;
        world.SetComponentEnabled<TrainNodeMatchTarget>(carriage, false);
    }
}

}  // namespace

void TrainMatchSystem::OnCreate(World&) {
    // Made before the load ends, so that Greet and PlayPops can read it from the first frame. A
    // load that ends after OnDestroy finds the weak pointer expired and writes nothing.
    trainMatchSetting_ = std::make_shared<TrainMatchSetting>();
    AssetAdapter::LoadAsync<TrainMatchSetting>(kSettingPath, [wanted = std::weak_ptr(trainMatchSetting_)](auto loaded) {
        if (const auto setting = wanted.lock(); setting && loaded) *setting = *loaded;
    });
}

void TrainMatchSystem::OnDestroy(World& world) {
    trainMatchSetting_.reset();
    for (const Entity callback : createCallBacks_) world.Destroy(callback);
}

void TrainMatchSystem::CheckMatch(World& world, int32_t spawnID, std::span<const TrainNode> trainNodes) {
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(spawnID);
    if (!unit || std::ssize(trainNodes) < kUnitsInAMerge) return;
    const std::optional<int32_t> next = GetNextSpawnID(unit->quality);
    if (!next) return;

    EventDispatcher::DispatchEvent(EventIDs::EventMonsterMatch3, EventMonsterMatch3{spawnID, *next}, world);
    StartMatch(world, {.spawnID = spawnID,
                       .groupID = unit->groupID,
                       .chassisLv = unit->itemLevel,
                       .nextSpawnID = *next,
                       .targetEntity = trainNodes[0].entity,
                       .others = {trainNodes[1].entity, trainNodes[2].entity}});
}

void TrainMatchSystem::StartMatch(World& world, const MatchTrainNodeGroup& group) {
    for (const Entity carriage : group.others) {
        auto* slide = world.Find<TrainNodeMatchTarget>(carriage);
        if (!slide || !world.Set(carriage, TrainNodeMatchTime{kSlideSeconds})) continue;
        slide->matchTarget = group.targetEntity;
        // Equal to the time left, so that TrainSystem's share starts at 1 and the slide begins
        // where the carriage stands.
        slide->matchTime = kSlideSeconds;
        world.SetComponentEnabled<TrainNodeMatchTarget>(carriage, true);
    }
    matchTrainNodes.push_back(group);
}

void TrainMatchSystem::SetPassengerDead(World& world, Entity carriage) {
    auto* share = world.Find<TrainNodeSpeedPct>(carriage);
    auto* bonus = world.Singleton<TrainSpeedPct>();
    // The share is zeroed as it is taken, so a second call takes nothing: with a bonus of 250 and
    // a share of 100, both calls leave 150.
    if (share && bonus) bonus->speedPct -= std::exchange(share->speedPct, 0);

    const Entity passenger = world.ValueOr<TrainPassenger>(carriage).passenger;
    world.SetComponentEnabled<ForceDead>(passenger, true);
    world.SetComponentEnabled<ShowHUD>(passenger, false);
}

void TrainMatchSystem::DestroyTrainNode(World& world, Entity carriage) {
    if (Buffer<TrainNode>* train = TryGetTrainNodes(world)) {
        train->RemoveIf([&](const TrainNode& node) { return node.entity == carriage; });
    }
    world.Destroy(carriage);
}

void TrainMatchSystem::RemoveCarriages(World& world, std::span<const Entity> carriages) {
    // The carriage itself goes last, because the steps before it still need its components.
    for (const Entity carriage : carriages) {
        SetPassengerDead(world, carriage);
        DestroyTrainChassis(world, carriage);
        DestroyTrainNode(world, carriage);
    }
    // Once for the whole batch, as ChaseSlot works out each carriage's slot from its index. If 1
    // and 2 leave a train of five, 3 and 4 become 1 and 2.
    RenumberTrainNodes(world);
}

void TrainMatchSystem::OnUpdate(Frame& frame) {
    if (!CompleteMatches(frame.world)) return;
    GreetResults(frame.world);
    PlayPops(frame);
}

// False when a merge had to be given up because one of its sliding carriages is gone.
bool TrainMatchSystem::CompleteMatches(World& world) {
    const auto isGone = [&](Entity carriage) { return !world.Has<TrainNodeMatchTime>(carriage); };
    const auto isSliding = [&](Entity carriage) { return world.Get<TrainNodeMatchTime>(carriage).time > 0; };

    for (auto i = std::ssize(matchTrainNodes) - 1; i >= 0; --i) {
        // A copy, because the group and the iterator into its others are still used after the
        // erase.
        const MatchTrainNodeGroup group = matchTrainNodes[i];
        const auto gone = std::ranges::find_if(group.others, isGone);
        // The test for gone comes first, since isSliding reads a component that must exist. A
        // group with no others has nothing to wait for and completes at once.
        if (gone == group.others.end() && std::ranges::any_of(group.others, isSliding)) continue;

        matchTrainNodes.erase(matchTrainNodes.begin() + i);
        if (gone != group.others.end()) {
            LogError("[NormalLevelController.UpdateMatch3] TrainNodeMatchTime doesn't exist TrainNode: ({}:{})",
                     gone->index, gone->version);
            StopSlides(world, group);
            return false;
        }
        CompleteMatch(world, group);
    }
    return true;
}

void TrainMatchSystem::CompleteMatch(World& world, const MatchTrainNodeGroup& group) {
    // Read before the removal destroys the target. If it stood at 2 with the others at 3 and 4,
    // the new carriage is asked for at 2; if it no longer has an index, at kAtTheEnd.
    const int32_t place = world.ValueOr(group.targetEntity, TrainNodeIndex{kAtTheEnd}).index;
    std::vector<Entity> carriages{group.targetEntity};
    carriages.insert(carriages.end(), group.others.begin(), group.others.end());
    RemoveCarriages(world, carriages);
    CreatMatchResult(world, place, group);
}

void TrainMatchSystem::CreatMatchResult(World& world, int32_t index, const MatchTrainNodeGroup& group) {
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(group.nextSpawnID);
    if (!unit) return LogError("[TrainMatchSystem.CreatMatchResult] Fail to find next spawn lv id {}", group.spawnID);
    const Entity carriage = AddTrainNode(world, ChassisLevel(*unit), unit->speedPct, index);
    if (!carriage) return;

    // The ChassisSpawner here remembers the carriage for GreetResults. TrainSystem's seating loop
    // passes this entity by, as it also wants an AssetLoadResult.
    createCallBacks_.push_back(world.Create(MonsterCreateCallback{}, ChassisSpawner{carriage}));
    RequestPassenger(world, *unit, carriage, createCallBacks_.back());
}

void TrainMatchSystem::GreetResults(World& world) {
    for (auto i = std::ssize(createCallBacks_) - 1; i >= 0; --i) {
        const Entity callback = createCallBacks_[i];
        const Entity unit = world.ValueOr<MonsterCreateCallback>(callback).monsterEntity;
        if (!unit) continue;

        Greet(world, unit, world.Get<ChassisSpawner>(callback).trainNode);
        createCallBacks_.erase(createCallBacks_.begin() + i);
        world.Destroy(callback);
    }
}

void TrainMatchSystem::Greet(World& world, Entity unit, Entity carriage) {
    const auto* pose = world.Find<LocalTransform>(unit);
    if (!pose) return;

    if (trainMatchSetting_->matchSfxID != 0) {
        const RequestSFX request{.entityType = CastSkillEntityType::Player,
                                 .characterIndex = kPlayerIndex,
                                 .sfxID = trainMatchSetting_->matchSfxID,
                                 .target = unit,
                                 .targetPos = pose->position};
        EventDispatcher::DispatchEvent(EventIDs::EventRequestSFX, request, world);
    }
    // Either part may still be missing, and then only the other pops. The scale is noted now
    // because PlayPops overwrites it.
    for (const Entity part :
         {world.ValueOr<TrainNodeChassis>(carriage).chassis, world.ValueOr<TrainPassenger>(carriage).passenger}) {
        if (const auto* partPose = world.Find<LocalTransform>(part))
            matchShowEffects_.push_back({part, partPose->scale});
    }
}

void TrainMatchSystem::PlayPops(Frame& frame) {
    const Curve& curve = trainMatchSetting_->curve;
    for (MatchShowEffect& pop : matchShowEffects_) pop.time += frame.deltaTime;
    std::erase_if(matchShowEffects_, [&](const MatchShowEffect& pop) {
        return pop.time >= curve.Duration() || !frame.world.Exists(pop.entity);
    });
    for (const MatchShowEffect& pop : matchShowEffects_) {
        // The factor applies to the noted scale, not the current one, so frames do not compound: a
        // scale of 2 with factors 1.2 and then 1.1 gives 2.4 and then 2.2.
        if (auto* pose = frame.world.Find<LocalTransform>(pop.entity))
            pose->scale = curve.Evaluate(pop.time) * pop.scale;
    }
}

}  // namespace rr
