/*
 * Lays pictures out in rows on pages and copies them there with their edges repeated round them.
 * PackAtlas first has Shelve choose the places and page sizes, then creates pages of just those
 * sizes, and last pastes the pictures in.
 */
#include "content/bake/atlas_packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rr {
namespace {

int Padded(int length) { return length + 2 * kAtlasGutter; }

// About square, so that a small atlas is not one long strip.
int PageWidth(std::span<const Bitmap> pictures) {
    constexpr double kShelfWaste = 1.2;
    double area = 0;
    int widest = 0;
    for (const Bitmap& picture : pictures) {
        area += Padded(picture.width) * Padded(picture.height);
        widest = std::max(widest, Padded(picture.width));
    }
    // Four pictures of 92 by 92 pad to 100 each: their area of 40000, times 1.2, has the root 219,
    // so two fit in a row. The clamp needs `widest` to be within the page size.
    return std::clamp(static_cast<int>(std::sqrt(area * kShelfWaste)), widest, kAtlasPageSize);
}

// Tallest first, in rows. Returns the size of each page.
std::vector<glm::ivec2> Shelve(std::span<const Bitmap> pictures, std::span<AtlasPlace> places) {
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](size_t i) { return pictures[i].height; });

    const int pageWidth = PageWidth(pictures);
    std::vector<glm::ivec2> pages;
    glm::ivec2 cursor{0};
    for (const size_t i : order) {
        const glm::ivec2 cell{Padded(pictures[i].width), Padded(pictures[i].height)};
        // A row's first cell is its tallest, so the page's height so far is where the next row
        // starts. The very first cell never wraps, as pageWidth is at least its width, so `pages`
        // is not empty here.
        if (cursor.x + cell.x > pageWidth) cursor = {0, pages.back().y};
        if (pages.empty() || cursor.y + cell.y > kAtlasPageSize) {
            pages.emplace_back(0);
            cursor = {0, 0};
        }
        places[i] = {static_cast<int>(pages.size()) - 1, cursor.x + kAtlasGutter, cursor.y + kAtlasGutter};
        pages.back() = glm::max(pages.back(), cursor + cell);
        cursor.x += cell.x;
    }
    return pages;
}

void Paste(const Bitmap& picture, const AtlasPlace& place, Bitmap& page) {
    for (int y = -kAtlasGutter; y < picture.height + kAtlasGutter; ++y) {
        // Rows above and below the picture clamp to its first and last, which fills the corners
        // too. A picture needs at least one pixel each way.
        const Pixel* from = &picture.At(0, std::clamp(y, 0, picture.height - 1));
        Pixel* to = &page.At(place.x, place.y + y);
        std::fill_n(to - kAtlasGutter, kAtlasGutter, from[0]);
        std::copy_n(from, picture.width, to);
        std::fill_n(to + picture.width, kAtlasGutter, from[picture.width - 1]);
    }
}

}  // namespace

PackedAtlas PackAtlas(std::span<const Bitmap> pictures) {
    PackedAtlas atlas;
    atlas.places.resize(pictures.size());
    for (const glm::ivec2& size : Shelve(pictures, atlas.places)) atlas.pages.emplace_back(size.x, size.y);
    for (size_t i = 0; i < pictures.size(); ++i) {
        Paste(pictures[i], atlas.places[i], atlas.pages[atlas.places[i].page]);
    }
    return atlas;
}

}  // namespace rr
