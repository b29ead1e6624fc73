/*
 * Keeps a list of managed listeners for each message id and calls them, either at once or when
 * Poll collects what has landed in the world. The static calls share one instance and do nothing
 * until Initialize has found a default world.
 */
#include "app/messages/event_manager.h"

#include "app/messages/event_dispatcher.h"
#include "engine/core/log.h"

namespace rr {

void EventManager::Initialize() {
    // A new instance starts with no listeners, so whatever was attached to an earlier one has to
    // be attached again.
    if (World* world = World::Default()) instance_ = std::make_unique<EventManager>(*world);
}

void EventManager::AttachListener(int32_t msgID, IMessageListener* listener) {
    if (!instance_) return;
    auto& listeners = instance_->id2MsgLists_[msgID];
    if (!listeners) listeners = std::make_shared<Listeners>();
    // Duplicates are not filtered: a listener attached twice is called twice, and takes two
    // detaches to remove.
    listeners->push_back(listener);
}

void EventManager::DetachListener(int32_t msgID, IMessageListener* listener) {
    if (!instance_) return;
    const auto entry = instance_->id2MsgLists_.find(msgID);
    if (entry == instance_->id2MsgLists_.end()) return;

    Listeners& listeners = *entry->second;
    if (const auto found = std::ranges::find(listeners, listener); found != listeners.end()) listeners.erase(found);
    if (listeners.empty()) instance_->id2MsgLists_.erase(entry);
}

size_t EventManager::ListenerCount(int32_t msgID) {
    if (!instance_) return 0;
    const auto entry = instance_->id2MsgLists_.find(msgID);
    return entry == instance_->id2MsgLists_.end() ? 0 : entry->second->size();
}

void EventManager::DispatchMsgImmediately(const EventMessage& message) {
    if (!instance_) return;
    const auto entry = instance_->id2MsgLists_.find(message.msgID);
    if (entry == instance_->id2MsgLists_.end()) return;

    // By position over the live list: a listener that is attached meanwhile hears this message too.
    const std::shared_ptr<Listeners> listeners = entry->second;
    // The shared pointer keeps the list alive when a listener detaches the last entry and the map
    // drops it during the loop.
    for (size_t i = 0; i < listeners->size(); ++i) {
        if (IMessageListener* listener = (*listeners)[i])
            Guarded("EventManager", [&] { listener->OnDispatchMsg(message); });
    }
}

void EventManager::Queue(const EventMessage& message) {
    if (instance_ && World::Default()) EventDispatcher::DispatchEvent(message, *World::Default());
}

void EventManager::Poll() {
    const std::span<const EventMessage> landed = msgMgr_.Take();
    // Listeners must not call Poll themselves, since that would refill polled_ under the running
    // loop.
    polled_.assign(landed.begin(), landed.end());
    for (const EventMessage& message : polled_) DispatchMsgImmediately(message);
}

MessageSubscription::MessageSubscription(IMessageListener& listener, std::vector<int32_t> msgIDs)
    : listener_(&listener), msgIDs_(std::move(msgIDs)) {
    // The manager stores the bare pointer, so the listener has to outlive this subscription.
    for (const int32_t msgID : msgIDs_) EventManager::AttachListener(msgID, listener_);
}

MessageSubscription& MessageSubscription::operator=(MessageSubscription&& other) noexcept {
    Reset();
    listener_ = other.listener_;
    // Emptying the other's ids leaves it nothing to detach. The listener itself has not moved, so
    // nothing needs attaching again.
    msgIDs_ = std::exchange(other.msgIDs_, {});
    return *this;
}

void MessageSubscription::Reset() {
    // The ids are taken out first, so a second Reset does nothing.
    for (const int32_t msgID : std::exchange(msgIDs_, {})) EventManager::DetachListener(msgID, listener_);
}

}  // namespace rr
