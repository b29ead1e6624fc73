#pragma once

namespace rr {

class Driver;

// Random taps, drags, pinches and keys for this many frames, aimed mostly at what can be pressed. The same seed,
// begun in the same frame, does the same things.
void PlayLikeAMonkey(Driver& driver, int frames);

}  // namespace rr
