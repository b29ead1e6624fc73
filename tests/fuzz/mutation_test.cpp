// Each fuzz target on its seeds and on a fixed series of damaged copies of them.
#include <random>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/fuzz_targets.h"

namespace rr {
namespace {

using namespace std::string_view_literals;

constexpr int kMutations = 500;
// The entries with zero bytes need the sv suffix: made from a plain pointer, a string_view would
// stop at the first zero.
constexpr std::string_view kAwkward[] = {"\xff\xff\xff\x7f",
                                         "\xff\xff\xff\xff",
                                         "\0\0\0\0"sv,
                                         "\1\0\0\0"sv,
                                         "-1",
                                         "99999999999",
                                         "1e39",
                                         "\"",
                                         "\r\n",
                                         "[{"};

// Makes one random change in place. The position may equal the size: there replace and insert
// append and erase removes nothing, so an empty string is fine too.
void Damage(std::string& bytes, std::mt19937& random) {
    // The limit must not be 0, which is why sizes are passed with 1 added.
    const auto below = [&](size_t limit) { return random() % limit; };
    const size_t at = below(bytes.size() + 1);
    const std::string_view awkward = kAwkward[below(std::size(kAwkward))];
    switch (below(5)) {
        case 0: bytes.replace(at, 1, 1, static_cast<char>(random())); break;
        case 1: bytes.replace(at, awkward.size(), awkward); break;
        case 2: bytes.insert(at, awkward); break;
        // The random divisor makes short cuts more likely than long ones: a draw of 640 divided by
        // 64 erases 1 + 10 = 11 bytes. An erase past the end is clipped.
        case 3: bytes.erase(at, 1 + below(bytes.size() + 1) / (1 + below(64))); break;
        case 4: bytes.insert(at, bytes.substr(below(bytes.size() + 1), 16)); break;
    }
}

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& entry : FuzzTargets::All()) names.push_back(entry.first);
    return names;
}

using Fuzz = testing::TestWithParam<std::string>;

TEST_P(Fuzz, SurvivesItsSeedsAndDamagedCopiesOfThem) {
    const LogCapture quiet;
    const FuzzTarget& target = *FuzzTargets::Find(GetParam());
    const Seeds seeds = target.seeds();
    // An empty list would make the index below a division by zero.
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) target.read(seed);

    // Left with its default seed, so that each run damages the seeds in the same way and a failure
    // can be repeated.
    std::mt19937 random;
    for (int i = 0; i < kMutations; ++i) {
        std::string input = seeds[i % seeds.size()];
        // One to three changes by turns: i = 5 gives 1 + 5 % 3 = 3.
        for (int times = 1 + i % 3; times > 0; --times) Damage(input, random);
        ASSERT_NO_THROW(target.read(input)) << testing::PrintToString(input);
    }
}

// The parameter becomes part of the test's name, so a target's name may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Readers, Fuzz, testing::ValuesIn(TargetNames()), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace rr
