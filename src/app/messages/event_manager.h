#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/messages/event_ids.h"
#include "app/messages/event_message.h"
#include "app/messages/event_message_manager.h"

namespace rr {

class IMessageListener {
public:
    virtual void OnDispatchMsg(const EventMessage& msg) = 0;

protected:
    ~IMessageListener() = default;
};

// The managed end of the message bus: logic nodes and screens listen here. Main thread only. The static functions do
// nothing while there is no bus.
class EventManager {
public:
    explicit EventManager(World& world) : msgMgr_(world) {}

    // Creates the bus on the default world.
    static void Initialize();
    static void Uninitialize() { instance_.reset(); }
    static EventManager* Instance() { return instance_.get(); }
    static bool IsValid() { return instance_ != nullptr; }

    // Listeners are called in the order they were attached, once for each attachment. MessageSubscription pairs the
    // two.
    static void AttachListener(int32_t msgID, IMessageListener* listener);
    static void DetachListener(int32_t msgID, IMessageListener* listener);
    // How many attachments hear the id now.
    static size_t ListenerCount(int32_t msgID);

    // Immediately: the managed listeners run before this returns, and the simulation never sees the message.
    // Otherwise it is posted like any other (see EventDispatcher).
    template <MessageBody T>
    static void Dispatch(int32_t msgID, const T& body, bool immediately) {
        (immediately ? DispatchMsgImmediately : Queue)(EventMessage::Pack(msgID, body));
    }
    static void DispatchMsgImmediately(const EventMessage& message);

    // Delivers what has landed since the last poll. What the listeners queue meanwhile waits for the next.
    void Poll();

private:
    using Listeners = std::vector<IMessageListener*>;

    static void Queue(const EventMessage& message);

    static inline std::unique_ptr<EventManager> instance_;

    std::unordered_map<int32_t, std::shared_ptr<Listeners>> id2MsgLists_;  // shared with the dispatches walking them
    EventMessageManager msgMgr_;
    std::vector<EventMessage> polled_;
};

// Keeps a listener attached to some ids until it is reset, replaced or destroyed.
class MessageSubscription {
public:
    MessageSubscription() = default;
    MessageSubscription(IMessageListener& listener, std::vector<int32_t> msgIDs);
    MessageSubscription(MessageSubscription&& other) noexcept { *this = std::move(other); }
    MessageSubscription& operator=(MessageSubscription&& other) noexcept;
    ~MessageSubscription() { Reset(); }

    void Reset();

private:
    IMessageListener* listener_ = nullptr;
    std::vector<int32_t> msgIDs_;
};

}  // namespace rr
