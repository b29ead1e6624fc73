// What the `reach` line tells: for each family of behaviour, which of its members have run since the program started.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rr {

struct ReachMember {
    std::string_view name;  // as the code spells it
    bool ran = false;
};

struct ReachFamily {
    std::string_view name;
    std::vector<ReachMember> members;
};

// Every family, its members in the order of their declaration. Values that stand for nothing, such as None, and
// members that nothing in the game can reach are left out.
std::vector<ReachFamily> ReachSoFar();

// One line for each family: "reach skill event: 52 of 54 ran; not run: ClampOp FloatRandom".
std::string DescribeReach(const std::vector<ReachFamily>& families);

}  // namespace rr
