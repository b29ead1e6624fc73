#pragma once

#include <optional>
#include <string>

#include "drive/driver.h"
#include "drive/words.h"

namespace rr {

// What a script claims about the game: "gold >= 100", "UIPlayView/txtWave contains 1/10", "UIPlayView/btnBuy hidden".
class Expectation {
public:
    struct Relation;

    explicit Expectation(Words& words);

    bool Holds(Driver& driver) const;
    // Throws DriveError, with what was found instead, unless it holds.
    void Require(Driver& driver) const;

private:
    std::optional<std::string> Observe(Driver& driver) const;

    std::string subject_;
    const Relation* relation_;
    std::string operand_;
};

}  // namespace rr
