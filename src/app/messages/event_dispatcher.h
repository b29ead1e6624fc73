#pragma once

#include "app/messages/event_ids.h"
#include "app/messages/event_message.h"
#include "engine/ecs/command_buffer.h"

namespace rr {

// Posts a message to every listener system and managed listener of its id.
//
// A listener system acts on it in the update after its group's next hand-over: next frame if it lands before the group
// has finished this frame, else the frame after. Managed listeners hear it at the first poll after it lands.
struct EventDispatcher {
    // Lands at once. Main thread only.
    static void DispatchEvent(const EventMessage& message, World& world);

    template <MessageBody T>
    static void DispatchEvent(int32_t msgID, const T& body, World& world) {
        DispatchEvent(EventMessage::Pack(msgID, body), world);
    }

    // Lands when the commands are played back.
    template <MessageBody T>
    static void DispatchEvent(int32_t msgID, const T& body, CommandBuffer& commands) {
        commands.Defer([msgID, body](World& world) { DispatchEvent(msgID, body, world); });
    }
};

}  // namespace rr
