/*
 * Turns the waiting requests into runs, then moves all runs forward by one update. OnUpdate
 * creates first, advances the clocks next and executes the due events last, with one
 * SkillEventHandle and command buffer shared by these steps. The template and the recorder entity
 * made in OnCreate live until OnDestroy.
 */
#include "skills/runtime/skill_system.h"

#include "level/train/train.h"
#include "skills/runtime/skill_clock.h"
#include "skills/runtime/skill_creator.h"
#include "skills/skill_hurt.h"
#include "skills/targets/minion_pos_system.h"

namespace rr {
namespace {

// A fixed start: each new SkillSystem begins its BeforeSkill seeds from the same state.
constexpr uint32_t kFirstBeforeSkillState = 0x98A68941;

}  // namespace

SkillSystem::SkillSystem()
    : ListenerSystem({EventIDs::EventRequestSkill, EventIDs::EventRequestSFX}),
      beforeSkillSeeds_(Random::FromState(kFirstBeforeSkillState)) {}

void SkillSystem::OnCreate(World& world) {
    RequireForUpdate<SkillAllData, TrainProperties, SkillEffectManager, SceneSettings, Buffer<MinionPosInfo>>();

    emptySFXPrefab_ = world.Create(LocalTransform{});
    world.MarkTemplate(emptySFXPrefab_);
    world.SetName(emptySFXPrefab_, "Prefab&EmptySFX");

    sfxBBRecorder_ = world.Create(Buffer<SFXBlackboardRecorder>{}, GlobalSkillIndex{});
    world.SetName(sfxBBRecorder_, "SFXBlackboardRecorder");
}

void SkillSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    const SkillAllData& data = world.Get<SkillAllData>(Self());
    CommandBuffer commands(world);
    SkillEventHandle handle{.world = world,
                            .commands = commands,
                            .keys = data.keys,
                            .sfxBBRecorder = sfxBBRecorder_,
                            .skillEffectManager = world.SingletonEntity<SkillEffectManager>()};

    // Must precede the requests: with isFresh_ still set from the last update, a caster that
    // appeared since would not be looked for.
    owners_.BeginUpdate();
    SkillCreator creator(handle, data, owners_, beforeSkillSeeds_, emptySFXPrefab_);
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventRequestSkill) {
            creator.CreateSkillEntity(message.GetEventBody<RequestSkill>());
        } else {
            // The constructor subscribes to two IDs, so what is left is EventRequestSFX; a third
            // ID would need its own branch.
            creator.CreateSFXEntity(message.GetEventBody<RequestSFX>());
        }
    }

    AdvanceSkillClocks(world, data.keys, commands);
    // Replaced after creation, so draws made while creating runs do not shift the stream for the
    // events below.
    handle.random = Random::ForUpdate(static_cast<float>(frame.elapsedTime));
    ExecuteSkillEvents(handle);
    commands.Playback();
}

void SkillSystem::OnDestroy(World& world) {
    if (const auto* unclaimed = world.FindBuffer<SFXBlackboardRecorder>(sfxBBRecorder_)) {
        for (const SFXBlackboardRecorder& entry : *unclaimed) DiscardSnapshot(world, entry.entity);
    }
    world.Destroy(sfxBBRecorder_);
    world.Destroy(emptySFXPrefab_);
}

}  // namespace rr
