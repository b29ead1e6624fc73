#pragma once

#include <cstdint>

#include "engine/math/integer.h"

namespace rr {

class Json;
class JsonReader;

// A length or a time as a state machine holds it: whatever is stored is rounded to a thousandth. Content writes it in
// world units or seconds.
class Thousandths {
public:
    Thousandths() = default;
    Thousandths(float value) : count_(RoundToThousandths(value)) {}
    operator float() const { return FromThousandths(count_); }

    void ReadJson(const Json& json, JsonReader& reader);

private:
    int32_t count_ = 0;
};

}  // namespace rr
