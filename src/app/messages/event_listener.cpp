/*
 * Hands landed messages to the listener systems registered for their ids, after the group's
 * systems have updated.
 */
#include "app/messages/event_listener.h"

namespace rr {

std::span<const EventMessage> ListenerSystem::TakeMessages() {
    taken_.clear();
    // The two vectors trade places, which empties the inbox and lets their storage be used again.
    taken_.swap(recievedEvents_);
    return taken_;
}

void EventListenerSystemGroup::OnUpdate(Frame& frame) {
    SystemGroup::OnUpdate(frame);

    const std::span<const EventMessage> messages = inbox_->Take();
    if (messages.empty()) return;
    for (System* member : Members()) {
        auto* listener = dynamic_cast<ListenerSystem*>(member);
        if (!listener) continue;
        for (const EventMessage& message : messages) {
            // A message is added once, even if the listener names its id twice.
            if (std::ranges::count(listener->registedMessageIDs_, message.msgID))
                listener->recievedEvents_.push_back(message);
        }
    }
}

}  // namespace rr
