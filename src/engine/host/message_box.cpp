/*
 * Paints a message, a frame and a button into a bitmap, then shows that picture in an SDL window
 * of its own until the player answers or the game has to end. The text is styled, broken into
 * lines and copied glyph by glyph from the font's texture pages. The picture is finished before
 * the window is made, because the window takes its size from it, copies it again on later window
 * events and tests clicks against the button's rectangle in it. While the box is up, its loop
 * takes the events of all the game's windows.
 */
#include "engine/host/message_box.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <SDL.h>

#include "engine/canvas/widgets/text_layout.h"
#include "engine/core/log.h"
#include "engine/host/display_loss.h"
#include "engine/host/end_request.h"
#include "engine/render/font.h"

namespace rr {
namespace {

constexpr int kFontPixels = 20;
constexpr int kWidths[] = {560, 880};  // the narrower unless the text would make it taller than kTallest
constexpr int kTallest = 640;
constexpr int kPadding = 32;        // from the edge to the text
constexpr int kFrameInset = 8;      // from the edge to the frame
constexpr int kFrameThickness = 2;  // the frame's line
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 40;
constexpr int kButtonGap = 24;  // between the text and the button
constexpr std::string_view kButtonText = "确定";
constexpr int kWaitMilliseconds = 100;  // between looks at the display and at requests to end

constexpr Pixel kBackground{40, 44, 56, 255};
constexpr Pixel kFrame{200, 160, 80, 255};
constexpr Pixel kInk{240, 240, 240, 255};
constexpr Pixel kButtonFill{70, 120, 200, 255};

// The metric is relative to the font's size: a line height of 1.3 gives 26 pixels at size 20.
int LineHeight(const Font& font) { return static_cast<int>(std::lround(font.Metrics().lineHeight * kFontPixels)); }

// Whole pixels, those whose top left corner lies inside.
void Fill(Bitmap& bitmap, const Rect& area, Pixel color) {
    // Clipping first keeps At within the bitmap. Rounding up then finds the first pixel: from 10.5
    // to 13, columns 11 and 12 are filled.
    const Rect clipped = area.Intersection(Rect::FromSize(Vec2(0), Vec2(bitmap.width, bitmap.height)));
    for (int y = static_cast<int>(std::ceil(clipped.min.y)); y < clipped.max.y; ++y) {
        for (int x = static_cast<int>(std::ceil(clipped.min.x)); x < clipped.max.x; ++x) bitmap.At(x, y) = color;
    }
}

// The four strips lie inside `area`. They overlap at the corners, which does not show because Fill
// overwrites rather than blends.
void DrawFrame(Bitmap& bitmap, const Rect& area, Pixel color) {
    const float t = kFrameThickness;
    Fill(bitmap, {area.min, {area.max.x, area.min.y + t}}, color);
    Fill(bitmap, {{area.min.x, area.max.y - t}, area.max}, color);
    Fill(bitmap, {area.min, {area.min.x + t, area.max.y}}, color);
    Fill(bitmap, {{area.max.x - t, area.min.y}, area.max}, color);
}

// Coverage 0 gives `under` and 255 gives `over`; between them the division rounds down. Mixing 40
// and 240 at coverage 128 gives 35800 / 255, so 140. The result is opaque whatever the alpha of
// either colour.
Pixel Blend(Pixel under, Pixel over, uint8_t coverage) {
    const auto mix = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((a * (255 - coverage) + b * coverage) / 255);
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

// With the pen on the baseline at (x, baseline), y down. Whatever would fall outside `clip` is left out.
void DrawGlyph(Bitmap& bitmap, const Glyph& glyph, int x, int baseline, const Rect& clip) {
    // A glyph without a picture draws nothing, but DrawLine still moves the pen past it.
    if (!glyph.texture) return;
    const Texture& page = *glyph.texture;
    // A page of glyphs keeps one byte of opacity a pixel; any other picture has its alpha.
    const auto coverageAt = [&](int x, int y) {
        return page.IsCoverage() ? page.Opacity().At(x, y) : page.Pixels().At(x, y).a;
    };
    const int left = static_cast<int>(std::lround(glyph.uv.min.x * page.Width()));
    // The glyph's top edge is at uv.max.y, and the page's rows are read downwards from there. The
    // glyph's area has y up from the baseline, so its max.y is subtracted to find the top row in
    // the bitmap.
    const int top = static_cast<int>(std::lround(glyph.uv.max.y * page.Height()));
    const int width = static_cast<int>(std::lround(glyph.area.max.x - glyph.area.min.x));
    const int height = static_cast<int>(std::lround(glyph.area.max.y - glyph.area.min.y));
    const int toX = x + static_cast<int>(std::lround(glyph.area.min.x));
    const int toY = baseline - static_cast<int>(std::lround(glyph.area.max.y));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int px = toX + column;
            const int py = toY + row;
            // This is the only bounds check before At, so `clip` has to lie within the bitmap.
            if (!clip.Contains(Vec2(px, py))) continue;
            const uint8_t coverage = coverageAt(left + column, top + row);
            if (coverage > 0) bitmap.At(px, py) = Blend(bitmap.At(px, py), kInk, coverage);
        }
    }
}

void DrawLine(Bitmap& bitmap, std::span<const StyledCharacter> line, Font& font, int x, int baseline,
              const Rect& clip) {
    // The pen keeps its fraction and is rounded only for drawing, so that errors do not add up.
    // Advances of 10.6 pixels put glyphs at 0, 11, 21 and 32, where rounding each advance would
    // reach 33.
    float pen = static_cast<float>(x);
    for (const StyledCharacter& character : line) {
        DrawGlyph(bitmap, font.GetGlyph(character.code, kFontPixels), static_cast<int>(std::lround(pen)), baseline,
                  clip);
        pen += character.advance * kFontPixels;
    }
}

// No taller than the display that the box opens on, less a margin.
int TallestBox(SDL_Window* over) {
    SDL_Rect usable{0, 0, 0, kTallest};
    // SDL answers with a negative index when it fails, which is taken as the first display below.
    const int display = over ? SDL_GetWindowDisplayIndex(over) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0) return kTallest;
    // A usable height of 600 gives 536, and one of 720 is held to 640. The lower bound of 144
    // keeps a tiny display from giving a negative height.
    return std::clamp(usable.h - 2 * kPadding, 2 * (kPadding + kButtonHeight), kTallest);
}

MessageBoxPicture DrawMessageBox(std::string_view text, Font& font, int tallest) {
    const std::vector<StyledCharacter> characters = StyleText(text, false, font);
    const int lineHeight = LineHeight(font);
    const int chrome = 2 * kPadding + kButtonGap + kButtonHeight;  // all but the lines
    int width = 0;
    std::vector<TextLine> lines;
    // Stops at the first width whose lines fit. When neither does, the wider one's lines stay and
    // are cut below. The widths leave 23.8 and 39.8 times the font size for a line.
    for (const int candidate : kWidths) {
        width = candidate;
        // Less the room for a closing mark, which may hang past the end of a full line.
        lines = BreakLines(characters, static_cast<float>(width - 2 * kPadding) / kFontPixels - 1);
        if (chrome + static_cast<int>(lines.size()) * lineHeight <= tallest) break;
    }
    // With 640 pixels and lines of 26, (640 - 128) / 26 leaves room for 19, and further lines are
    // dropped. Empty text still gets the height of one line, and the inner max keeps clamp's upper
    // bound from falling below its lower one.
    const int shown = std::clamp((tallest - chrome) / lineHeight, 1, std::max(static_cast<int>(lines.size()), 1));
    lines.resize(std::min(lines.size(), static_cast<size_t>(shown)));

    MessageBoxPicture picture;
    const int height = chrome + shown * lineHeight;
    const Vec2 size(width, height);
    picture.pixels = Bitmap(width, height, kBackground);
    picture.text = Rect::FromSize(Vec2(kPadding), {width - 2 * kPadding, shown * lineHeight});
    picture.button =
        Rect::FromSize({(width - kButtonWidth) / 2, height - kPadding - kButtonHeight}, {kButtonWidth, kButtonHeight});
    picture.lines = static_cast<int>(lines.size());
    const Rect frame{Vec2(kFrameInset), size - float{kFrameInset}};
    // Text is clipped to the inside of the frame rather than to `picture.text`, so a mark hanging
    // past a full line can use the padding but not paint over the frame.
    const Rect inside = frame.Expanded(Vec2(-kFrameThickness));
    DrawFrame(picture.pixels, frame, kFrame);

    // The baseline sits so that the line's ascent and descent are centred in its height.
    const FontMetrics metrics = font.Metrics();
    // With a line height of 26, an ascent of 0.9 and a descent of 0.2, this is (26 + 14) / 2 = 20:
    // 2 pixels to spare, then 18 of ascent.
    const int baselineInLine =
        static_cast<int>(std::lround((lineHeight + (metrics.ascent - metrics.descent) * kFontPixels) / 2));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are index ranges into `characters`, which must stay unchanged while they are
        // drawn.
        const std::span<const StyledCharacter> line(characters.data() + lines[i].begin, lines[i].end - lines[i].begin);
        DrawLine(picture.pixels, line, font, kPadding, kPadding + static_cast<int>(i) * lineHeight + baselineInLine,
                 inside);
    }

    Fill(picture.pixels, picture.button, kButtonFill);
    const std::vector<StyledCharacter> label = StyleText(kButtonText, false, font);
    float labelWidth = 0;
    for (const StyledCharacter& character : label) labelWidth += character.advance * kFontPixels;
    DrawLine(picture.pixels, label, font, static_cast<int>(std::lround(picture.button.Center().x - labelWidth / 2)),
             static_cast<int>(picture.button.min.y) + (kButtonHeight - lineHeight) / 2 + baselineInLine,
             picture.button);
    return picture;
}

// Owns the SDL window but only refers to the picture, which must outlive it. When creation fails
// the window is null, so check IsOpen before using the rest.
class BoxWindow {
public:
    BoxWindow(const std::string& title, const MessageBoxPicture& picture, SDL_Window* over)
        : picture_(picture),
          window_(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.pixels.width,
                                   picture.pixels.height, SDL_WINDOW_HIDDEN),
                  SDL_DestroyWindow) {
        // The window is created hidden, so that it is already in place over the game's window when
        // it first appears.
        if (!window_) return;
        if (over) {
            int x = 0, y = 0, width = 0, height = 0;
            SDL_GetWindowPosition(over, &x, &y);
            SDL_GetWindowSize(over, &width, &height);
            SDL_SetWindowPosition(window_.get(), x + (width - picture.pixels.width) / 2,
                                  y + (height - picture.pixels.height) / 2);
            SDL_SetWindowModalFor(window_.get(), over);
        }
        SDL_ShowWindow(window_.get());
        SDL_RaiseWindow(window_.get());
        Present();
    }

    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;
    // Closing it would wait for ever on a display that has gone.
    ~BoxWindow() {
        // Releasing the pointer without destroying the window skips SDL_DestroyWindow.
        if (DisplayLost()) window_.release();
    }

    bool IsOpen() const { return window_ != nullptr; }
    Uint32 Id() const { return SDL_GetWindowID(window_.get()); }
    const Rect& Button() const { return picture_.button; }

    void Present() const {
        // Fetched anew each time, since SDL's window surface becomes invalid when the window is
        // resized.
        SDL_Surface* const target = SDL_GetWindowSurface(window_.get());
        const Bitmap& pixels = picture_.pixels;
        // This surface borrows the bitmap's memory instead of copying it. The const_cast is only
        // to suit SDL's signature, as the blit just reads from it.
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> source(
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.pixels.data()), pixels.width, pixels.height,
                                               32, pixels.width * static_cast<int>(sizeof(Pixel)),
                                               SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface);
        if (!target || !source || SDL_BlitSurface(source.get(), nullptr, target, nullptr) != 0) return;
        SDL_UpdateWindowSurface(window_.get());
    }

private:
    const MessageBoxPicture& picture_;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_;
};

// Events of the game's own window arrive here too, so each case compares window ids. Mouse
// positions are relative to the window, which has the picture's size, so they can be tested
// against the button directly.
bool ClosesTheBox(const SDL_Event& event, const BoxWindow& box) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID == box.Id() && event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID == box.Id() && event.button.button == SDL_BUTTON_LEFT &&
                   box.Button().Contains(Vec2(event.button.x, event.button.y));
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            return event.key.windowID == box.Id() &&
                   (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE);
        }
    }
    return false;
}

}  // namespace

MessageBoxPicture DrawMessageBox(std::string_view text, Font& font) { return DrawMessageBox(text, font, kTallest); }

MessageBoxEnd ShowMessageBox(const std::string& title, std::string_view text, SDL_Window* over) {
    const std::shared_ptr<Font> font = Font::Default();
    const MessageBoxPicture picture = DrawMessageBox(text, *font, TallestBox(over));
    // Declared after the picture, so that it is destroyed before the picture it refers to.
    const BoxWindow box(title, picture, over);
    if (!box.IsOpen()) {
        LogWarning("Cannot show the player a message: {}", SDL_GetError());
        return MessageBoxEnd::NotShown;
    }
    // The display is looked at between waits, so that losing it, or a request to end, is never waited out.
    while (!DisplayLost() && !EndRequested()) {
        SDL_Event event;
        // A timeout returns 0 and goes back to the loop's condition, so a lost display or a
        // request to end is noticed within about 100 milliseconds even when no event comes.
        if (!SDL_WaitEventTimeout(&event, kWaitMilliseconds)) continue;
        // A request to end, as an interrupt makes, closes the box and ends the game; so does closing its window.
        const bool closesAnother = event.type == SDL_WINDOWEVENT && event.window.windowID != box.Id() &&
                                   event.window.event == SDL_WINDOWEVENT_CLOSE;
        if (event.type == SDL_QUIT || closesAnother) return MessageBoxEnd::QuitAsked;
        if (ClosesTheBox(event, box)) return MessageBoxEnd::Closed;
        // Any event of the box's window repaints it, which covers being uncovered or resized.
        // Events that match nothing here are dropped, so the game never sees them.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == box.Id()) box.Present();
    }
    // Reached when the display is lost or an end is requested; the caller gets the same answer as
    // when the player quits.
    return MessageBoxEnd::QuitAsked;
}

}  // namespace rr
