#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/ecs/query.h"

namespace rr {

// What a system is given for one update.
struct Frame {
    World& world;
    float deltaTime = 0;     // seconds
    double elapsedTime = 0;  // seconds

    template <class... Components>
    Query<Components...> Each() const {
        return world.Each<Components...>();
    }
};

// Names a system's type. The type need only be declared.
using SystemId = const void*;
template <class T>
inline constexpr char kSystemMark = 0;
template <class T>
inline constexpr SystemId kSystemId = &kSystemMark<T>;

template <class... Ts>
struct Systems {
    static std::vector<SystemId> Ids() { return {kSystemId<Ts>...}; }
};

class SimulationSystemGroup;
class SystemGroup;

// Behaviour that runs once a frame. A system states its place by redeclaring the three aliases:
//
//     class SkillHurtSystem : public System {
//     public:
//         using Group = SkillSystemGroup;
//         using After = Systems<class SkillSystem>;
//         void OnUpdate(Frame& frame) override;
//     };
//
// A constraint that names a system of another group has no effect. Ties go by creation.
class System {
public:
    using Group = SimulationSystemGroup;  // void for a system that never updates
    using After = Systems<>;
    using Before = Systems<>;

    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    virtual void OnCreate(World&) {}
    virtual void OnUpdate(Frame&) {}
    virtual void OnDestroy(World&) {}

    // The system's own entity, for the singletons it publishes. It exists from OnCreate until after OnDestroy.
    Entity Self() const { return self_; }
    const std::string& Name() const { return name_; }

protected:
    // The system updates only while each of these is on some enabled entity.
    template <class... Singletons>
    void RequireForUpdate() {
        (required_.push_back([](const World& world) { return world.SingletonEntity<Singletons>(); }), ...);
    }

private:
    friend class Schedule;
    friend class SystemGroup;

    SystemId id_ = nullptr;
    std::string name_;
    Entity self_;
    SystemGroup* group_ = nullptr;
    std::vector<SystemId> after_;
    std::vector<SystemId> before_;
    std::vector<Entity (*)(const World&)> required_;
    bool isGroup_ = false;
};

// A system that updates its members in order. An exception from one member is logged and the others still run.
class SystemGroup : public System {
public:
    SystemGroup() { isGroup_ = true; }
    void OnUpdate(Frame& frame) override;

    // In update order.
    std::span<System* const> Members() const { return order_; }

private:
    friend class Schedule;
    void Add(System& system);
    void Remove(System& system);
    void Sort();

    std::vector<System*> members_;  // in order of creation
    std::vector<System*> order_;
};

class SimulationSystemGroup : public SystemGroup {
public:
    using Group = void;
};

class PresentationSystemGroup : public SystemGroup {
public:
    using Group = void;
};

// A group of the simulation that runs its members at a fixed rate of its own: once for each whole step that the
// frames' time has reached, with the step as their delta time, so a frame may run them several times or not at all.
// Every world has one, at the head of the simulation.
class FixedStepSimulationSystemGroup : public SystemGroup {
public:
    void SetFixedStep(float seconds) { step_ = seconds; }
    float FixedStep() const { return step_; }
    void OnUpdate(Frame& frame) override;

private:
    float step_ = 1.0f / 60;
    double due_ = 0;      // the time the steps run so far have reached
    double reached_ = 0;  // the time the frames have reached
};

// A world's systems: at most one of each type.
class Schedule {
public:
    explicit Schedule(World& world);

    // Returns the system that already exists, if there is one. A system whose group does not exist never updates.
    template <std::derived_from<System> T, class... Args>
    T& Create(Args&&... args) {
        if (T* existing = Find<T>()) return *existing;
        return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...), kSystemId<T>, TypeName<T>(),
                                     kSystemId<typename T::Group>, T::After::Ids(), T::Before::Ids()));
    }

    template <std::derived_from<System> T>
    T* Find() const {
        return static_cast<T*>(Find(kSystemId<T>));
    }

    // A component on a system's own entity; null when there is no such system or it has no such component.
    template <class TSystem, class Component>
    Component* FindComponent() const {
        const System* system = Find(kSystemId<TSystem>);
        return system ? world_.Find<Component>(system->Self()) : nullptr;
    }

    // Does nothing when there is no such system. Safe during an update.
    template <class T>
    void Destroy() {
        Destroy(kSystemId<T>);
    }

    SystemGroup& Simulation() const { return *simulation_; }
    SystemGroup& Presentation() const { return *presentation_; }

    // While profiling, Costs sums the seconds spent in each system by name.
    void SetProfiling(bool on) { profiling_ = on; }
    std::map<std::string, double, std::less<>>& Costs() { return costs_; }

private:
    friend class SystemGroup;
    friend class World;

    System& Adopt(std::unique_ptr<System> system, SystemId id, const std::string& name, SystemId group,
                  std::vector<SystemId> after, std::vector<SystemId> before);
    System* Find(SystemId id) const;
    void Destroy(SystemId id);
    void DestroyAll();
    void ReleaseDestroyed() { destroyed_.clear(); }
    void Measure(std::string_view name, const std::function<void()>& work);

    World& world_;
    std::vector<std::pair<SystemId, std::unique_ptr<System>>> systems_;  // in order of creation
    std::vector<std::unique_ptr<System>> destroyed_;  // kept to the end of the update that may still be inside them
    SystemGroup* simulation_;
    SystemGroup* presentation_;
    int updateDepth_ = 0;
    bool profiling_ = false;
    std::map<std::string, double, std::less<>> costs_;
};

}  // namespace rr
