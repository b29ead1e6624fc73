// The box that tells the player of a damaged save or install, drawn by the game itself.
#include "engine/host/message_box.h"

#include <functional>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/host/window.h"
#include "engine/input/input.h"
#include "engine/render/font.h"

namespace rr {
namespace {

// The text's colour is near white; the frame, the background and the button are not.
bool IsInk(const Pixel& pixel) { return pixel.r > 150 && pixel.g > 150 && pixel.b > 150; }

// How many pixels of ink lie where `counts` says.
int Ink(const Bitmap& bitmap, const std::function<bool(Vec2)>& counts) {
    int ink = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) ink += IsInk(bitmap.At(x, y)) && counts(Vec2(x, y));
    }
    return ink;
}

// What the player was shown as ASCII garbage, and a path that ran past the box's edge.
TEST(MessageBox, ChineseTextAndALongPathAreDrawnInsideTheFrame) {
    const std::shared_ptr<Font> font = Font::Default();
    const std::string sentence = "存档已损坏，将开始新的游戏。损坏的存档保留为 ";
    const std::string path = "/home/player/.local/share/Ringrail/a-folder-whose-name-goes-on-and-on/GameProfile.dat";
    const MessageBoxPicture chinese = DrawMessageBox(sentence, *font);
    EXPECT_GT(Ink(chinese.pixels, [&](Vec2 at) { return chinese.text.Contains(at); }), 500) << "Chinese is drawn";
    for (const std::string& text : {sentence + path, sentence + "\n\n" + sentence + sentence + path + path}) {
        const MessageBoxPicture picture = DrawMessageBox(text, *font);
        EXPECT_GE(picture.lines, 3) << text;
        // A glyph may reach a pixel or two past its pen's place.
        const Rect lines = picture.text.Expanded(Vec2(2));
        EXPECT_GT(Ink(picture.pixels, [&](Vec2 at) { return lines.Contains(at); }), 1000) << "the text is drawn";
        EXPECT_EQ(Ink(picture.pixels, [&](Vec2 at) { return !lines.Contains(at) && !picture.button.Contains(at); }), 0)
            << "nothing runs past the text's area";
        EXPECT_GT(Ink(picture.pixels, [&](Vec2 at) { return picture.button.Contains(at); }), 50)
            << "the button is labelled";
    }
}

// A box that stands until the player closes it must not also outstand an interrupt: the game ends.
TEST(MessageBox, ARequestToEndClosesIt) {
    Window window(Window::Kind::Offscreen, "Ringrail", {320, 200});
    SDL_Event quit{.type = SDL_QUIT};
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(ShowMessageBox("Ringrail", "存档已损坏", nullptr), MessageBoxEnd::QuitAsked);
}

}  // namespace
}  // namespace rr
