/*
 * Runs a part's hooks as its enabled flag and its object's activity change, and keeps the scene's
 * list of running parts in step.
 */
#include "engine/scene/part.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace rr {

void Part::SetEnabled(bool enabled) {
    enabled_ = enabled;
    StartOrStop();
}

void Part::SetActive(bool active) const { object_->SetActive(active); }

void Part::CreateIfDue() {
    if (created_ || !object_->IsActiveInHierarchy()) return;
    // Set before the hook runs, so that a call back into here from OnCreate does not run it twice.
    created_ = true;
    awaitsDestroy_ = true;
    Guarded(type_->Name(), [this] { OnCreate(); });
}

void Part::StartOrStop() {
    CreateIfDue();
    const bool shouldRun = enabled_ && object_->IsActiveInHierarchy();
    if (shouldRun == IsRunning()) return;

    std::vector<Part*>& running = object_->scene_->running_;
    if (shouldRun) {
        runningIndex_ = static_cast<int>(running.size());
        running.push_back(this);
        Guarded(type_->Name(), [this] { OnEnable(); });
    } else {
        // The slot is emptied, not erased, so the indices held by other parts stay right.
        running[std::exchange(runningIndex_, kNotRunning)] = nullptr;
        Guarded(type_->Name(), [this] { OnDisable(); });
    }
}

}  // namespace rr
