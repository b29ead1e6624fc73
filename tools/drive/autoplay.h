#pragma once

namespace rr {

class Driver;

// Plays the running level as a sensible player would: it buys whenever it can, picks the offer that comes nearest to a
// merge, summons and merges, sells its weakest spare unit when the train is full, and takes what the shop and the slot
// machine give. It reads the game's state, but acts only by tapping. It stops at the result or the continue screen,
// when the level is left, or after about `maxFrames`.
void Autoplay(Driver& driver, int maxFrames);

}  // namespace rr
