#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_message_manager.h"
#include "engine/ecs/system.h"

namespace rr {

// A system that receives messages. Its group must be an EventListenerSystemGroup.
//
//     RideSystem::RideSystem() : ListenerSystem({EventIDs::EventRideToEntityBySpawnID}) {}
//     for (const EventMessage& message : TakeMessages()) Mount(message.GetEventBody<RideToEntityBySpawnID>());
class ListenerSystem : public System {
protected:
    explicit ListenerSystem(std::vector<int32_t> messageIDs) : registedMessageIDs_(std::move(messageIDs)) {}

    // What the group has handed over since the last call, in order of arrival. Good until the next call.
    std::span<const EventMessage> TakeMessages();

private:
    friend class EventListenerSystemGroup;

    std::vector<int32_t> registedMessageIDs_;
    std::vector<EventMessage> recievedEvents_;
    std::vector<EventMessage> taken_;
};

// A group that updates its systems and then hands them the messages that have landed since it last did.
class EventListenerSystemGroup : public SystemGroup {
public:
    void OnCreate(World& world) override { inbox_.emplace(world); }
    void OnUpdate(Frame& frame) override;

private:
    std::optional<EventMessageManager> inbox_;
};

}  // namespace rr
