// A parameter of a skill node, trigger, state effect or AI node: the variable of its name when the blackboard holds
// one of its type, else its literal. Make it once from the authored columns and read it as often as needed:
//
//     const SharedFloatData radius = FloatParam(row.eventIntName2, row.eventIntParams2);
//     ... radius.Read(blackboard) ...
//
// The empty name is looked up like any other. A parameter that is only written is just a BlackboardKey.
#pragma once

#include <type_traits>

#include "blackboard/blackboard.h"
#include "engine/math/integer.h"

namespace rr {

template <class T>
struct SharedVariableData {
    BlackboardKey key;
    T value{};

    T Read(const Blackboard& blackboard) const {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(blackboard.Get(key, static_cast<int32_t>(value)));
        } else {
            return blackboard.Get(key, value);
        }
    }
};

using SharedBoolData = SharedVariableData<bool>;
using SharedIntData = SharedVariableData<int32_t>;
using SharedFloatData = SharedVariableData<float>;
using SharedVector2Data = SharedVariableData<Vec2>;
using SharedVector3Data = SharedVariableData<Vec3>;
using SharedVector4Data = SharedVariableData<Vec4>;
using SharedStringData = SharedVariableData<FixedText128>;
using SharedEntityData = SharedVariableData<Entity>;
template <class Enum>
using SharedEnumIntData = SharedVariableData<Enum>;  // its variable is an int

// Content writes literals as integers: a bool is true above 0, floats and vector components are thousandths, and an
// entity has none.
inline SharedBoolData BoolParam(const BlackboardKey& name, int32_t literal) { return {name, literal > 0}; }
inline SharedIntData IntParam(const BlackboardKey& name, int32_t literal) { return {name, literal}; }
inline SharedFloatData FloatParam(const BlackboardKey& name, int32_t literal) {
    return {name, FromThousandths(literal)};
}
inline SharedStringData StringParam(const BlackboardKey& name, std::string_view literal) { return {name, literal}; }
inline SharedEntityData EntityParam(const BlackboardKey& name) { return {name, kNullEntity}; }

template <class Enum>
SharedEnumIntData<Enum> EnumParam(const BlackboardKey& name, int32_t literal) {
    return {name, static_cast<Enum>(literal)};
}

inline SharedVector2Data Vector2Param(const BlackboardKey& name, int32_t x, int32_t y) {
    return {name, {FromThousandths(x), FromThousandths(y)}};
}

inline SharedVector3Data Vector3Param(const BlackboardKey& name, int32_t x, int32_t y, int32_t z) {
    return {name, {FromThousandths(x), FromThousandths(y), FromThousandths(z)}};
}

inline SharedVector4Data Vector4Param(const BlackboardKey& name, int32_t x, int32_t y, int32_t z, int32_t w) {
    return {name, {FromThousandths(x), FromThousandths(y), FromThousandths(z), FromThousandths(w)}};
}

// A position whose literal lies on the ground.
inline SharedVector3Data GroundParam(const BlackboardKey& name, int32_t x, int32_t z) {
    return Vector3Param(name, x, 0, z);
}

}  // namespace rr
