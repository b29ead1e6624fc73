// Tells the simulation that the tables have loaded. Systems and jobs read the rows themselves (ExcelSkill::Find).
#pragma once

#include <atomic>

#include "engine/ecs/system.h"

namespace rr {

// Whether the simulation may read the tables: from the creation of ExcelSystem, once every row has loaded, until its
// destruction. Readers that are not held back by ExcelExistComponent ask this instead. Jobs may ask.
struct ExcelSharedDatas {
    std::atomic<bool> isValid = false;

    static ExcelSharedDatas& Instance() {
        static ExcelSharedDatas instance;
        return instance;
    }
    bool IsValid() const { return isValid; }
};

class ExcelSystem : public System {
public:
    using Group = void;

    // A singleton for as long as the system exists. A system that reads tables requires it for its update.
    struct ExcelExistComponent {};

    void OnCreate(World& world) override {
        ExcelSharedDatas::Instance().isValid = true;
        world.Add<ExcelExistComponent>(Self());
    }
    void OnDestroy(World& world) override {
        world.Remove<ExcelExistComponent>(Self());
        ExcelSharedDatas::Instance().isValid = false;
    }
};

}  // namespace rr
