// The desktop's display going away under a running game, as when the X server quits or its connection breaks.
//
// Xlib's answer is to end the process from inside whatever call noticed, in the middle of a frame. The globals are then
// destroyed beneath the game objects that still use them, and nothing is saved. Once a display is watched, its loss is
// only noted: the calls on it fail from then on, and the window loop ends the game as though the player had closed it.
// A request that the display refuses, as one going down does, is logged in the same way rather than ending the game.
#pragma once

struct SDL_Window;

namespace rr {

// Watches the display that the window is on. A window of any other video driver has nothing to watch. Meanwhile a
// write to a closed connection fails rather than ending the process.
void WatchDisplay(SDL_Window* window);
// Puts back what Xlib did before. Call it before the video driver lets go of the display, since that puts back what
// it found in its turn.
void StopWatchingDisplay();

// Since the watched display was lost; false while none is watched.
bool DisplayLost();

// Marks a stretch in which the display is in the hands of code that cannot be told that it has gone: the graphics
// driver, which would go on drawing with the sizes that a lost display never sent, and the window's teardown, which
// would wait for ever for the display's answer. A loss noted meanwhile ends the process there, with the line that says
// why. The save is only ever replaced whole, so it stays as it was.
class DisplayInUse {
public:
    DisplayInUse();
    DisplayInUse(const DisplayInUse&) = delete;
    DisplayInUse& operator=(const DisplayInUse&) = delete;
    ~DisplayInUse();
};

}  // namespace rr
