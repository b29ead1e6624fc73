/*
 * Turns elapsed world time into numbered frames and queues the events that those frames trigger.
 * AdvanceSkillClocks visits the runs without a finish tag: FollowPause moves their times past a
 * pause, a Timeline steps the counter frame by frame, and then the end is checked.
 * SkillFrameCounter carries the progress between calls, and queued entries point into the run's
 * shared trigger lists. The command buffer must be played back between calls, or a finished run
 * would queue its End events again.
 */
#include "skills/runtime/skill_clock.h"

#include "app/util/reach.h"
#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

void FollowPause(SkillFrameCounter& counter, bool paused, float now) {
    if (paused && !counter.levelPause) counter.levelPauseTime = now;
    if (!paused && counter.levelPause) {
        const float span = now - counter.levelPauseTime;
        // With a pause from 10 s to 13 s, a start at 8 s becomes 11 s, so the run is at frame 120
        // both before and after. A negative end means none and must stay negative.
        counter.startTime += span;
        if (counter.endTime >= 0) counter.endTime += span;
    }
    counter.levelPause = paused;
}

// One run's triggers, and the queue that they fill.
struct Timeline {
    const SkillContext& context;
    const Blackboard& blackboard;
    const SkillTriggers& triggers;
    Buffer<SkillEvent>& queue;

    // A stalled run queues no frames, but its end time and isBreak still count. If the target can
    // be selected again, AdvanceTo works through the frames that were missed.
    bool IsStalled(const World& world, const SkillVariableKeys& keys) const {
        if (!HasTrait(context.skillTraitType, SkillTraitType::FinishOnTargetDead)) return false;
        const Entity target = blackboard.Get<Entity>(keys.target);
        const bool isStalled = !target || world.ValueOr<ForbidFlag>(target).IsForbid(ForbidFlagType::ForbidSelected);
        if (isStalled) MarkRan(SkillTraitType::FinishOnTargetDead);
        return isStalled;
    }

    void QueueAll(const std::vector<SkillEventConfig>& events) const {
        for (const SkillEventConfig& event : events) queue.push_back({&event});
    }

    void QueueLoops(int32_t frame) const {
        for (const SkillEventConfig& event : triggers.triggersLoop) {
            const int32_t first = event.triggerIntParam1.Read(blackboard);
            const int32_t last = event.triggerIntParam3.Read(blackboard);
            // Both bounds are included, and a negative last means no end: first 10, interval 5 and
            // last 20 fire at 10, 15 and 20.
            if (frame < first || (last >= 0 && frame > last)) continue;
            const int32_t interval = event.triggerIntParam2.Read(blackboard);
            if (interval <= 0) {
                LogError("[SkillProcessJob.Execute] Interval frame is zero. Skill id is {}. Skill event id {}.",
                         context.skillID, event.id);
            } else if ((int64_t{frame} - first) % interval == 0) {
                queue.push_back({&event});
            }
        }
    }

    // A trigger whose frame never comes holds back those after it.
    void QueueFrameTriggers(int32_t frame, int32_t& cursor) const {
        const auto& events = triggers.triggersFrame;
        // The cursor only moves forward: with triggers at frames 3, 3 and 7, frame 3 queues two
        // and leaves the cursor at 2.
        while (cursor < std::ssize(events) && events[cursor].triggerIntParam1.Read(blackboard) == frame) {
            queue.push_back({&events[cursor++]});
        }
    }

    void AdvanceTo(int32_t frame, SkillFrameCounter& counter, const Job& job) const {
        // Handles the frames one at a time, so a slow update skips none: from 4 to 7 it takes 5, 6
        // and 7. The counter starts at -1, so the Begin events are queued ahead of the others of
        // frame 0.
        while (counter.frameID < frame) {
            if (++counter.frameID == 0) {
                QueueAll(triggers.triggersBegin);
                job.commands.Add<SkillRunningTag>(job.entity);
            }
            QueueLoops(counter.frameID);
            QueueFrameTriggers(counter.frameID, counter.bufferIndex);
        }
    }
};

}  // namespace

SkillFrameCounter SkillFrameCounter::Starting(float now, int32_t durationFrames) {
    const auto frames = static_cast<float>(durationFrames);
    // For example, 90 frames from 10 s end at 11.5 s.
    return {.startTime = now, .endTime = frames < 0 ? frames : now + frames * (1 / kSkillFramesPerSecond)};
}

void AdvanceSkillClocks(World& world, const SkillVariableKeys& keys, CommandBuffer& commands) {
    const auto now = static_cast<float>(world.Time().elapsedTime);
    const bool paused = LevelGlobalData::Instance().levelPause;
    world.Each<SkillFrameCounter, Buffer<SkillEvent>, const SkillContext, const Blackboard, const SkillEventData>()
        .Without<SkillFinishTag>()
        .Parallel(commands, [&](Job job, SkillFrameCounter& counter, Buffer<SkillEvent>& queue,
                                const SkillContext& context, const Blackboard& blackboard, const SkillEventData& data) {
            FollowPause(counter, paused, now);
            if (paused) return;

            const Timeline timeline{context, blackboard, *data.triggers, queue};
            if (!timeline.IsStalled(world, keys)) {
                timeline.AdvanceTo(FloorToInt((now - counter.startTime) * kSkillFramesPerSecond), counter, job);
            }
            // Checked after the frames, so the End events go into the queue behind the others of
            // this update.
            if (context.isBreak || (counter.endTime >= 0 && now > counter.endTime)) {
                timeline.QueueAll(data.triggers->triggersEnd);
                job.commands.Add<SkillFinishTag>(job.entity);
            }
        });
}

}  // namespace rr
