/*
 * Keeps a world's systems and updates them in groups. The schedule owns the systems and enters
 * each in its group, if that exists. A group sorts its members whenever one comes or goes. Groups
 * are systems too, so an update runs down through nested groups, and systems may be created or
 * destroyed in the middle of it.
 */
#include "engine/ecs/system.h"

#include <chrono>

#include "engine/core/log.h"

namespace rr {

void SystemGroup::OnUpdate(Frame& frame) {
    Schedule& schedule = frame.world.Systems();
    ++schedule.updateDepth_;
    // Walks a copy, since a member may create or destroy systems and so have order_ sorted anew. A
    // destroyed one is still in the copy but has lost its group_, so the check below passes over
    // it. One just created waits for the next pass.
    for (System* system : std::vector(order_)) {
        const auto exists = [&](const auto findSingleton) { return static_cast<bool>(findSingleton(frame.world)); };
        if (system->group_ != this || !std::ranges::all_of(system->required_, exists)) continue;

        const auto update = [system, &frame] { Guarded(system->Name(), [&] { system->OnUpdate(frame); }); };
        system->isGroup_ ? update() : schedule.Measure(system->Name(), update);
    }
    --schedule.updateDepth_;
}

void FixedStepSimulationSystemGroup::OnUpdate(Frame& frame) {
    reached_ += frame.deltaTime;
    if (step_ <= 0) return;
    // With a step of 0.5 and frames of 1.25 and 0.25 seconds, the first frame runs the steps due
    // at 0.5 and 1.0, and the second the one due at 1.5.
    while (due_ + step_ <= reached_) {
        due_ += step_;
        Frame step{frame.world, step_, due_};
        SystemGroup::OnUpdate(step);
    }
}

void SystemGroup::Add(System& system) {
    system.group_ = this;
    members_.push_back(&system);
    Sort();
}

void SystemGroup::Remove(System& system) {
    system.group_ = nullptr;
    std::erase(members_, &system);
    Sort();
}

// Takes, again and again, the oldest member that waits for no other.
void SystemGroup::Sort() {
    std::vector<System*> waiting = members_;
    // With A, B and C created in that order and A after C, B is taken first, then C, then A.
    const auto isReady = [&](const System* system) {
        return std::ranges::none_of(waiting, [&](const System* other) {
            return std::ranges::count(system->after_, other->id_) || std::ranges::count(other->before_, system->id_);
        });
    };

    order_.clear();
    while (!waiting.empty()) {
        auto next = std::ranges::find_if(waiting, isReady);
        if (next == waiting.end()) {
            LogError("[{}] The update order of {} is circular", Name(), waiting.front()->Name());
            // Taking the oldest anyway shortens the list, so the loop ends and every member still
            // gets a place.
            next = waiting.begin();
        }
        order_.push_back(*next);
        waiting.erase(next);
    }
}

Schedule::Schedule(World& world) : world_(world) {
    simulation_ = &Create<SimulationSystemGroup>();
    presentation_ = &Create<PresentationSystemGroup>();
    // Its group is the simulation, which Adopt must be able to find, so that one is created first.
    Create<FixedStepSimulationSystemGroup>();
}

System& Schedule::Adopt(std::unique_ptr<System> owned, SystemId id, const std::string& name, SystemId group,
                        std::vector<SystemId> after, std::vector<SystemId> before) {
    System& system = *systems_.emplace_back(id, std::move(owned)).second;
    system.id_ = id;
    system.name_ = name;
    system.after_ = std::move(after);
    system.before_ = std::move(before);
    // Groups publish nothing, and without entities of theirs a new world is empty.
    if (!system.isGroup_) system.self_ = world_.Create(EntityName{name});
    if (auto* parent = dynamic_cast<SystemGroup*>(Find(group))) parent->Add(system);
    Guarded(name, [&] { system.OnCreate(world_); });
    return system;
}

System* Schedule::Find(SystemId id) const {
    for (const auto& [candidate, system] : systems_) {
        if (candidate == id) return system.get();
    }
    return nullptr;
}

void Schedule::Destroy(SystemId id) {
    System* system = Find(id);
    if (!system) return;

    if (system->group_) system->group_->Remove(*system);
    Guarded(system->Name(), [&] { system->OnDestroy(world_); });
    world_.Destroy(system->Self());
    if (auto* group = dynamic_cast<SystemGroup*>(system)) {
        for (System* member : group->members_) member->group_ = nullptr;
    }

    // Looked up only now, since OnDestroy may have added or removed entries.
    const auto entry = std::ranges::find_if(systems_, [&](const auto& candidate) { return candidate.first == id; });
    std::unique_ptr<System> owned = std::move(entry->second);
    systems_.erase(entry);
    // During an update the system may be the one now running, so it is kept until
    // ReleaseDestroyed. Otherwise it dies at the end of this function.
    if (updateDepth_ > 0) destroyed_.push_back(std::move(owned));
}

void Schedule::DestroyAll() {
    while (!systems_.empty()) Destroy(systems_.back().first);
}

void Schedule::Measure(std::string_view name, const std::function<void()>& work) {
    if (!profiling_) return work();
    const auto start = std::chrono::steady_clock::now();
    work();
    costs_[std::string(name)] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace rr
