// Tells the simulation that the tables have loaded. Systems and jobs read the rows themselves (ExcelSkill::Find).
#pragma once

#include "engine/ecs/system.h"

namespace rr {

class ExcelSystem : public System {
public:
    using Group = void;

    // A singleton for as long as the system exists. A system that reads tables requires it for its update.
    struct ExcelExistComponent {};

    void OnCreate(World& world) override { world.Add<ExcelExistComponent>(Self()); }
};

}  // namespace rr
