// The box that tells the player what went wrong before the game has screens to say it on. It is a small window of its
// own, drawn by the game with the game's font, so that it reads in every language whatever the desktop has, and its
// text is wrapped to stay inside its frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace rr {

class Font;

// Areas are in pixels from the top left.
struct MessageBoxPicture {
    Bitmap pixels;
    Rect text;      // where the lines may go, inside the frame
    Rect button;    // the one button, which closes the box
    int lines = 0;  // drawn; a text too long for the tallest box loses its last lines
};

// The text breaks at line feeds, between Chinese characters and between words, and a word longer than a line is cut.
MessageBoxPicture DrawMessageBox(std::string_view text, Font& font);

enum class MessageBoxEnd {
    Closed,     // by its button, a key, or the window's own close button
    QuitAsked,  // by an interrupt or a request to end, or by closing the window that it stands over
    NotShown,   // there is no display that could show it
};

// Stands over `over`, if it is given, until the player closes it. Main thread only; the video driver must be running.
MessageBoxEnd ShowMessageBox(const std::string& title, std::string_view text, SDL_Window* over);

}  // namespace rr
