// The timeline's clock, and the triggers that listen to it.
#include <algorithm>

#include "ai/fsm_agent.h"
#include "ai/fsm_tables.h"
#include "app/util/reach.h"

namespace rr {

void FSMActionState::Enter(FSMAgent& agent) {
    startTime = agent.data.elapsedTime;
    // The entry frame is offered, but the loop's start frame is only stored. A trigger that
    // answers to both therefore fires once on entry, not twice.
    Offer(agent, FirstEnterFrame);
    frameID = StartFrameEveryLoop;
}

// However late the tick, no frame is dropped.
void FSMActionState::Update(FSMAgent& agent) {
    // Whole frames since the loop began. The line below catches up one frame at a time, since
    // Offer moves frameID on, and stops at totalFrames: with 8 frames in total and 10 due, it
    // offers up to 8 and then ends the loop.
    const int32_t due = FloorToInt((agent.data.elapsedTime - startTime) * FramePerSecond);
    while (frameID >= StartFrameEveryLoop && frameID < std::min(due, totalFrames)) Offer(agent, frameID + 1);
    if (due < totalFrames) return;

    Offer(agent, EndFrameEveryLoop);
    if (!isLoop) return;
    // The next loop is timed from this tick, not from the moment the last one should have ended,
    // so lateness is not carried over.
    startTime = agent.data.elapsedTime;
    Offer(agent, StartFrameEveryLoop);
}

void FSMActionState::Exit(FSMAgent& agent) { Offer(agent, FinalExitFrame); }

void FSMActionState::Offer(FSMAgent& agent, int32_t frame) {
    // Stored before the lookup, so the clock advances even for a state that has no compiled
    // actions.
    frameID = frame;
    const CompiledState* compiled = agent.data.machines.Find({agent.context.fsmID, agent.state.id});
    if (!compiled) return;
    for (const FSMStateAction& action : compiled->actions) action.TriggerAndDoEvent(agent, frame);
}

void FSMStateAction::TriggerAndDoEvent(FSMAgent& agent, int32_t frame) const {
    if (skip.Read(agent.blackboard)) return;
    const auto fires = [&](const auto& trigger) { return trigger.FiresAt(frame, agent.blackboard); };
    if (!std::visit(fires, actionTrigger)) return;
    // Reached only by an action that is neither skipped nor silent. Both marks derive from variant
    // indices, so the order of the variants' alternatives must match the enum and its table.
    MarkRan(static_cast<FSMStateActionTriggerType>(actionTrigger.index()));
    MarkRan(TableOfEnum(FSMStateActionEventType{}).values[actionEvent.index()]);
    std::visit([&](const auto& event) { event.EventCallback(agent); }, actionEvent);
}

bool FSMTriggerFrame::FiresAt(int32_t offered, const Blackboard& blackboard) const {
    return offered == frame.Read(blackboard);
}

bool FSMTriggerOnEnter::FiresAt(int32_t offered, const Blackboard& blackboard) const {
    return offered == FSMActionState::FirstEnterFrame ||
           (offered == FSMActionState::StartFrameEveryLoop && invokeEveryLoop.Read(blackboard));
}

bool FSMTriggerOnExit::FiresAt(int32_t offered, const Blackboard& blackboard) const {
    return offered == FSMActionState::FinalExitFrame ||
           (offered == FSMActionState::EndFrameEveryLoop && invokeEveryLoop.Read(blackboard));
}

bool FSMTriggerOnLoop::FiresAt(int32_t offered, const Blackboard& blackboard) const {
    const int32_t start = startFrame.Read(blackboard);
    const int32_t interval = intervalFrame.Read(blackboard);
    const int32_t end = endFrame.Read(blackboard);
    // A start of 5, an interval of 10 and an end of 25 fire at 5, 15 and 25. A negative end means
    // no end. The zero test must come before the modulo, which would otherwise divide by zero.
    return interval != 0 && offered >= start && (end < 0 || offered <= end) &&
           WrapMod(WrapSub(offered, start), interval) == 0;
}

}  // namespace rr
