#pragma once

#include <map>

#include "app/messages/system_groups.h"
#include "characters/riding.h"

namespace rr {

// Answers EventRideToEntityBySpawnID: pairs the rider with the newest mountable character of that row, as soon as
// there is one. The mount then neither thinks nor can be picked or hurt. Nobody ever gets off.
class RideSystem : public ListenerSystem {
public:
    using Group = CharacterSystemGroup;

    RideSystem() : ListenerSystem({EventIDs::EventRideToEntityBySpawnID}) {}

    void OnUpdate(Frame& frame) override;

private:
    std::map<int32_t, RideToEntityBySpawnID> rideToEntityBySpawnIDs_;  // the first waiting request for each row
};

}  // namespace rr
