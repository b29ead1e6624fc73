#pragma once

#include "engine/io/json.h"

namespace rr {

class Driver;

// Wears the whole game for about this many frames. Each round sets the monkey on the lobby, then on a stage, at some
// frame rate and window size, and ends with the way back to the lobby. In the stage the monkey takes turns with the
// sensible player, since alone it would seldom see a shop or a late wave. Throws DriveError at a logged error or a dead
// end. Returns the frames spent with each screen in front.
Json Soak(Driver& driver, int frames);

}  // namespace rr
