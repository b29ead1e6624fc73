// The dates that daily quests count down to. There is no server: they come from the device's clock and time zone.
#pragma once

#include "app/nodes/manager_node.h"
#include "engine/core/clock.h"

namespace rr {

class ServerTimeManager : public ManagerNode<ServerTimeManager> {
public:
    ServerTimeManager() : ManagerNode("ServerTimeManager") {}

    UnixTime GetServerTime() const;
    // 08:00 local time of the next calendar day, also when it is not yet 08:00 today.
    UnixTime GetDailyQuestRefreshTime() const;
};

}  // namespace rr
