// The search that the SearchTarget state and the timeline event of that name share.
#pragma once

#include <functional>
#include <optional>

#include "ai/fsm_agent.h"

namespace rr {

struct TargetSearch {
    Entity reference;  // whose opponents are searched, and from where
    SearchType searchType = SearchType::Player;
    TargetLocationType location = TargetLocationType::All;
    // Asked by the random and the nearest search, once the reference has shown that it can search: the range to a
    // candidate's edge, or nothing for none. The range circle's search has the circle's own.
    std::function<std::optional<float>()> askRange;
    bool bodilessMayBeDrawn = false;  // a random search takes those without a skill agent untested

    // Makes what it finds the agent's target, or clears the target when it finds nobody.
    void Run(FSMAgent& agent) const;
};

}  // namespace rr
