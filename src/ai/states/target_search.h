// The search that the SearchTarget state and the timeline event of that name share.
#pragma once

#include <optional>

#include "ai/fsm_agent.h"

namespace rr {

struct TargetSearch {
    Entity reference;  // whose opponents are searched, and from where
    SearchType searchType = SearchType::Player;
    TargetLocationType location = TargetLocationType::All;
    std::optional<float> range;       // to a candidate's edge; the range circle's own for the search of that name
    bool bodilessMayBeDrawn = false;  // a random search takes those without a skill agent untested

    // Makes what it finds the agent's target, or clears the target when it finds nobody.
    void Run(FSMAgent& agent) const;
};

}  // namespace rr
