/*
 * Turns requests into buffer elements on their characters and steps those elements once a frame.
 * An element goes from Ready through Runing to Finish and is then removed; Break is the way out
 * for one that a newer action of its kind replaces. Requests are stored even while the level is
 * paused, and wait as Ready until it resumes. What the actions queue as commands lands after the
 * walk over the characters, so the actions of one frame do not see each other's queued changes.
 */
#include "characters/actions/action_system.h"

#include "app/constants/global_constant.h"
#include "characters/actions/action_kinds.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

using enum CharacterAction::RunStatus;

// Actions of one kind that arrive together run side by side: only those already running give way.
void CreateAction(World& world, const ActionRequest& request) {
    auto* stored = world.FindBuffer<CharacterAction>(request.characterEntity);
    if (!stored) return;
    const CharacterAction created{request.actionDatas};
    for (CharacterAction& older : *stored) {
        if (older.Type() == created.Type() && older.runing == Runing) older.runing = Break;
    }
    stored->push_back(created);
}

template <class Kind>
void Advance(Kind& action, CharacterAction::RunStatus& runing, Entity character, const ActionParameters& parameters) {
    if (runing == Ready) {
        runing = Runing;
        actions::Enter(action, character, parameters);
    }
    // A superseded action skips Update and goes straight to its Exit.
    if (runing != Break && actions::Update(action, character, parameters)) return;
    // Set before Exit, because EndForcedMove searches the character's buffer for moves that are
    // still Runing and must not find the one that is ending.
    runing = Finish;
    if constexpr (requires { actions::Exit(action, character, parameters); }) {
        actions::Exit(action, character, parameters);
    }
}

// The newest first, so an action has taken over before the one it supersedes exits.
void RunActions(Entity character, Buffer<CharacterAction>& stored, const ActionParameters& parameters) {
    // Going backwards, a removal disturbs only places that have been visited already. The test
    // reads i before lowering it, so the unsigned index also copes with an empty buffer.
    for (size_t i = stored.size(); i-- > 0;) {
        CharacterAction& action = stored[i];
        std::visit([&](auto& kind) { Advance(kind, action.runing, character, parameters); }, action.payload);
        if (action.runing == Finish) stored.RemoveAt(i);
    }
}

}  // namespace

void ActionSystem::OnCreate(World&) {
    RequireForUpdate<NeighborsEdge, LevelGlobalDataTag, ORCAFlagLut>();
    hitColorAlpha_ = GlobalConstant::GetFloat("HitAlpha").value_or(0);
    hitColorDuration_ = GlobalConstant::GetFloat("HitDuration").value_or(0);
}

void ActionSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    for (const EventMessage& message : TakeMessages()) CreateAction(world, message.GetEventBody<ActionRequest>());
    if (LevelGlobalData::Instance().levelPause) return;

    CommandBuffer commands(world);
    const ActionParameters parameters{.world = world,
                                      .commands = commands,
                                      .deltaTime = frame.deltaTime,
                                      .hitColorAlpha = hitColorAlpha_,
                                      .hitColorDuration = hitColorDuration_,
                                      .neighborsEdge = world.Singleton<NeighborsEdge>()->neighborsEdge,
                                      .agentFlags = *world.Singleton<ORCAFlagLut>()};
    frame.Each<Buffer<CharacterAction>>().Run(
        [&](Entity character, Buffer<CharacterAction>& stored) { RunActions(character, stored, parameters); });
    commands.Playback();
}

}  // namespace rr
