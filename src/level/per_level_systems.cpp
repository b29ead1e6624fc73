/*
 * Creates and destroys the systems of a level from a single table. Each row pairs a create and a
 * destroy function with a number: CreatePerLevelSystems walks the table as it is written, and
 * DestroyPerLevelSystems sorts a copy by the numbers and walks that. The two orders are therefore
 * independent, and moving a row changes creation but not destruction.
 */
#include "level/per_level_systems.h"

#include <algorithm>
#include <vector>

#include "ai/fsm_manager.h"
#include "ai/fsm_system.h"
#include "assets/scenes/scene_systems.h"
#include "characters/actions/action_system.h"
#include "characters/avoidance/monster_move_system.h"
#include "characters/avoidance/orca_debug_view.h"
#include "characters/avoidance/orca_systems.h"
#include "characters/character_dead_system.h"
#include "characters/player_move_system.h"
#include "characters/ride_system.h"
#include "characters/spawning/monster_system.h"
#include "characters/spawning/player_system.h"
#include "characters/view/character_localmotion_system.h"
#include "characters/view/character_render_sort_system.h"
#include "characters/view/character_slot_system.h"
#include "characters/view/low_device_systems.h"
#include "engine/ecs/system.h"
#include "level/control/camera_system.h"
#include "level/scene/bunker_system.h"
#include "level/scene/marker_spawner_system.h"
#include "level/scene/polygon_area_system.h"
#include "level/scene/scene_prop_system.h"
#include "level/train/train_match_system.h"
#include "level/train/train_system.h"
#include "presentation/effects/sfx_system.h"
#include "presentation/effects/sfx_update_system.h"
#include "presentation/effects/skill_warning_system.h"
#include "presentation/hud/floating_word_systems.h"
#include "presentation/tweens/tween_system.h"
#include "skills/hits/skill_hurt_system.h"
#include "skills/runtime/skill_cd_system.h"
#include "skills/runtime/skill_config.h"
#include "skills/runtime/skill_finish_system.h"
#include "skills/runtime/skill_system.h"
#include "skills/targets/auto_skill_range_creator_system.h"
#include "skills/targets/auto_skill_system.h"
#include "skills/targets/skill_agent_system.h"
#include "triggers/character_state_system.h"
#include "triggers/trigger_system.h"

namespace rr {
namespace {

// Plain function pointers rather than std::function, so that the whole table can be a compile-time
// constant. A row may also hold functions that are not about a system, as the one for SkillManager
// does.
struct Row {
    int destroyedAs;  // 1 goes first
    void (*create)(World&);
    void (*destroy)(World&);
};

// The lambdas capture nothing, which is what allows them to become function pointers; the system's
// type is fixed in them by the template argument.
template <class T>
constexpr Row Of(int destroyedAs) {
    return {destroyedAs, [](World& world) { world.Systems().Create<T>(); },
            [](World& world) { world.Systems().Destroy<T>(); }};
}

// Only the creation depends on the device. The destroy function stays that of Of and runs on every
// device, including those where the system was never created.
template <class T>
constexpr Row OnLowDevices(int destroyedAs) {
    Row row = Of<T>(destroyedAs);
    row.create = [](World& world) {
        // Asked when the level is built, not when the table is, since the table is fixed at
        // compile time.
        if (IsLowDevice()) world.Systems().Create<T>();
    };
    return row;
}

// The handle is set up directly after the system is created, as one row, so no other row can come
// between the two steps.
void CreateFSMSystem(World& world) {
    world.Systems().Create<FSMSystem>();
    FSMManager::InitFSMSystemHandle(world);
}

// Created from the top down, which is also the order of update within a group wherever no constraint says otherwise.
// Destroyed by the numbers: nearly from the bottom up, but a system that others clean up through outlasts them.
// clang-format off
constexpr Row kPerLevelSystems[] = {
    Of<CameraSystem>(44),
    Of<TrainSystem>(42),
    Of<TrainMatchSystem>(43),
    Of<MarkerSpawnerSystem>(41),
    OnLowDevices<CharacterShadowSystem>(40),
    Of<CharacterLowDeviceSystem>(39),
    Of<SkillFinishSystem>(19),

    Of<PlayerSystem>(38),
    Of<MonsterSystem>(37),
    Of<AutoSkillSystem>(36),
    Of<PlayerMoveSystem>(35),
    Of<MonsterMoveSystem>(34),
    Of<CharacterSlotSystem>(33),
    Of<CharacterDeadSystem>(32),
    Of<CharacterLocalmotionSystem>(31),
    Of<ActionSystem>(30),
    Of<CharacterStateSystem>(29),
    Of<RideSystem>(28),
    Of<AutoSkillRangeCreatorSystem>(27),
    Of<BossPartSystem>(26),
    Of<Character2DRenderSortSystem>(25),

    {24, CreateFSMSystem, Of<FSMSystem>(24).destroy},

    Of<ORCAObstacleSystem>(23),
    Of<ORCASimulatorSystem>(22),
    Of<ORCADebugSystem>(21),

    Of<ComponentObjectPauseSystem>(20),
    Of<SFXSystem>(18),
    Of<SFXUpdateSystem>(17),
    Of<SFXOverrideUpdateSystem>(16),
    Of<SFXCurveSystem>(15),
    Of<SkillSystem>(14),
    Of<SkillAgentSystem>(13),
    Of<SkillCDSystem>(12),
    Of<SkillHurtSystem>(11),
    Of<SkillWarningSystem>(10),
    {9, SkillManager::Initialize, SkillManager::Uninitialize},

    Of<ScenePropSystem>(8),
    Of<TweenSystem>(7),
    Of<FloatingUpWordSystem>(5),
    Of<FloatingUpWordSpawnSystem>(6),

    Of<TriggerSystem>(2),
    Of<BunkerSystem>(4),
    Of<PolygonAreaSystem>(3),
    Of<SceneSettingsSystem>(1),
};
// clang-format on

}  // namespace

// A system that needs another one in its OnCreate has to stand below it in the table. CameraSystem
// is created first and SceneSettingsSystem last.
void CreatePerLevelSystems(World& world) {
    for (const Row& row : kPerLevelSystems) row.create(world);
}

void DestroyPerLevelSystems(World& world) {
    // A copy, because the table is constant and the sort works in place.
    std::vector<Row> rows(std::begin(kPerLevelSystems), std::end(kPerLevelSystems));
    // The numbers must differ, since this sort does not keep the order of equal ones; gaps would
    // do no harm. SceneSettingsSystem (1) goes first, then TriggerSystem (2), PolygonAreaSystem
    // (3) and BunkerSystem (4), and CameraSystem (44) goes last. SkillFinishSystem is created
    // early, yet with 19 it goes after SkillSystem (14) and before the character systems.
    std::ranges::sort(rows, {}, &Row::destroyedAs);
    for (const Row& row : rows) row.destroy(world);
}

}  // namespace rr
