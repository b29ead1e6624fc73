#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace rr {

// A script line, taken word by word. Asking for what is not there throws DriveError.
class Words {
public:
    explicit Words(std::string_view line);

    bool AtEnd() const { return rest_.empty(); }
    bool NextIsNumber() const;

    std::string_view Next();
    float NextNumber();
    int NextCount();  // whole, and not negative
    Vec2 NextPoint();
    // All that is left, without the double quotes that may stand around it.
    std::string Rest();

private:
    std::string_view rest_;
};

}  // namespace rr
