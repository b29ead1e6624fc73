#pragma once

#include "engine/math/random.h"

namespace rr {

class Driver;

// Random numbers apart from the game's own, which follow from the seed and the present frame.
Random WhimsOf(const Driver& driver);

// Random taps, drags, pinches and keys for this many frames, aimed mostly at what can be pressed. The same seed,
// begun in the same frame, does the same things.
void PlayLikeAMonkey(Driver& driver, int frames);

}  // namespace rr
