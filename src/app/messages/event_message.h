#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/fixed_list.h"
#include "engine/core/plain_record.h"

namespace rr {

template <class T>
concept MessageBody = PlainRecord<T> && sizeof(T) <= sizeof(FixedBlob254);

// One of the EventIDs with its body. Nothing records the body's type: the receiver knows it from the id.
struct EventMessage {
    int32_t msgID = 0;
    FixedBlob254 eventData{};  // the body's bytes, then zeroes

    template <MessageBody T>
    static EventMessage Pack(int32_t msgID, const T& body) {
        EventMessage message{msgID};
        if constexpr (!std::is_empty_v<T>) std::memcpy(message.eventData.data(), &body, sizeof body);
        return message;
    }

    template <MessageBody T>
    T GetEventBody() const {
        T body{};
        std::memcpy(static_cast<void*>(&body), eventData.data(), sizeof body);
        return body;
    }
};

}  // namespace rr
