#include "engine/math/random.h"

#include <random>

namespace rr {
namespace {

// Xorshift carries a small seed into its first draws, so the bits are spread first.
Random FromAnySeed(uint32_t seed) {
    uint32_t state = 0;
    std::seed_seq{seed}.generate(&state, &state + 1);
    return Random(state == 0 ? 1 : state);
}

}  // namespace

Random& GlobalRandom() {
    static Random random = FromAnySeed(std::random_device{}());
    return random;
}

void SeedGlobalRandom(uint32_t seed) { GlobalRandom() = FromAnySeed(seed); }

}  // namespace rr
