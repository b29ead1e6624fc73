#pragma once

#include <memory>
#include <span>

#include "app/messages/event_message.h"

namespace rr {

class World;
struct EventListenerSharedDatas;

// One receiving end of a world's bus: a listener group or the managed end. Every end sees every message posted since it
// was made. They all read one shared list, so a post costs one append however many there are.
class EventMessageManager {
public:
    explicit EventMessageManager(World& world);
    ~EventMessageManager();
    EventMessageManager(const EventMessageManager&) = delete;
    EventMessageManager& operator=(const EventMessageManager&) = delete;

    // The messages that landed since the last call, oldest first. Good until the next post or Take on any end.
    std::span<const EventMessage> Take();

private:
    friend struct EventListenerSharedDatas;

    std::shared_ptr<EventListenerSharedDatas> bus_;
    size_t taken_ = 0;  // how far into the shared list this end has read
};

}  // namespace rr
