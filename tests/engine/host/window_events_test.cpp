// What the window makes of the desktop's events, posted to it as the desktop would post them, however late its frames.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/host/window.h"
#include "engine/input/input.h"

namespace rr {
namespace {

void PostClicks(int count) {
    for (int i = 0; i < count; ++i) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.button = {.type = type, .button = SDL_BUTTON_LEFT, .state = Uint8(type == SDL_MOUSEBUTTONDOWN)};
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }
}

// Presses of the left button, a frame at a time, until none waits.
int PressesSeen(Input& input) {
    int presses = 0;
    for (int frame = 0; frame < 1000 && input.HasPendingEvents(); ++frame) {
        input.BeginFrame();
        presses += input.WasPressed(MouseButton::Left);
    }
    return presses;
}

// Clicks far quicker than a hand, all of them in before the next frame: only the first few are seen, and once they
// have been, a click counts again.
TEST(WindowEvents, ABurstOfClicksIsCutShortAndTheNextClickCounts) {
    Window window(Window::Kind::Offscreen, "test", {320, 200});
    Input input;
    PostClicks(60);
    ASSERT_TRUE(window.PumpEvents(input));
    EXPECT_EQ(PressesSeen(input), 4);

    PostClicks(2);
    ASSERT_TRUE(window.PumpEvents(input));
    EXPECT_EQ(PressesSeen(input), 2);
}

}  // namespace
}  // namespace rr
