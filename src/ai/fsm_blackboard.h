// A working copy of the numbers among a character's machine variables, to read and change by name.
#pragma once

#include <vector>

#include "blackboard/variable_configs.h"
#include "engine/ecs/world.h"

namespace rr {

class FSMBlackboard {
public:
    void Startup(const Buffer<FSMBlackboardElement>& buffer);

    int32_t GetInt(const BlackboardKey& name, int32_t defaultValue) const;
    float GetFloat(const BlackboardKey& name, float defaultValue) const;
    void SetInt(const BlackboardKey& name, int32_t value);
    void SetFloat(const BlackboardKey& name, float value);

    // Empties itself into the buffer, the ints first. Variables of other types are lost from the buffer.
    void Flush(Buffer<FSMBlackboardElement>& buffer);

private:
    std::vector<FSMBlackboardElement> intVars_;
    std::vector<FSMBlackboardElement> floatVars_;
};

}  // namespace rr
