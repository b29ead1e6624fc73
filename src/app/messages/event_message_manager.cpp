#include "app/messages/event_message_manager.h"

#include "app/messages/event_dispatcher.h"

namespace rr {

struct EventListenerSharedDatas {
    std::vector<EventMessage> messages;
    std::vector<EventMessageManager*> eventMessageManagers;

    // Waits until half the list is spent, so that each message is moved about once.
    void DropTakenMessages() {
        const size_t spent = std::ranges::min(eventMessageManagers, {}, &EventMessageManager::taken_)->taken_;
        if (spent < messages.size() - spent) return;
        messages.erase(messages.begin(), messages.begin() + spent);
        for (EventMessageManager* manager : eventMessageManagers) manager->taken_ -= spent;
    }
};

namespace {

// The singleton through which senders find a world's bus. The bus lasts as long as its receiving ends.
struct MessageBus {
    std::weak_ptr<EventListenerSharedDatas> shared;
};

std::shared_ptr<EventListenerSharedDatas> FindBus(const World& world) {
    const auto* bus = world.Singleton<MessageBus>();
    return bus ? bus->shared.lock() : nullptr;
}

}  // namespace

EventMessageManager::EventMessageManager(World& world) : bus_(FindBus(world)) {
    if (!bus_) {
        bus_ = std::make_shared<EventListenerSharedDatas>();
        world.Destroy(world.SingletonEntity<MessageBus>());
        world.Create(MessageBus{bus_}, EntityName{"EventMessageListener"});
    }
    taken_ = bus_->messages.size();
    bus_->eventMessageManagers.push_back(this);
}

EventMessageManager::~EventMessageManager() { std::erase(bus_->eventMessageManagers, this); }

std::span<const EventMessage> EventMessageManager::Take() {
    bus_->DropTakenMessages();
    return std::span(bus_->messages).subspan(std::exchange(taken_, bus_->messages.size()));
}

void EventDispatcher::DispatchEvent(const EventMessage& message, World& world) {
    if (const auto bus = FindBus(world)) bus->messages.push_back(message);
}

}  // namespace rr
