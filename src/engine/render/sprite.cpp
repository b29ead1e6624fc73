/*
 * Converts between a sprite's trimmed pixels in the atlas and the whole picture they were cut
 * from, and picks the frame of an animation clock.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/io/asset_types.h"

namespace rr {

RR_REGISTER_ASSET(Sprite);
RR_REGISTER_ASSET(Flipbook);

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = texture->Size();
    sprite->rect = {Vec2{0}, sprite->size};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

Rect Sprite::Uv() const {
    const Vec2 atlas = texture ? texture->Size() : Vec2{1};
    return {Vec2{rect.min.x, rect.max.y} / atlas, Vec2{rect.max.x, rect.min.y} / atlas};
}

Rect Sprite::KeptPart(const Rect& whole) const {
    // Trim counts from the top but `whole` has y up: in a picture 100 high with 10 cut from the
    // top and 60 kept, the kept part starts 30 above the bottom.
    const Vec2 bottomLeft{trim.x, size.y - trim.y - rect.Height()};
    return {whole.PointAt(bottomLeft / size), whole.PointAt((bottomLeft + rect.Size()) / size)};
}

Rect Sprite::Bounds() const {
    const Vec2 units = size / pixelsPerUnit;
    return KeptPart({-pivot * units, (1.0f - pivot) * units});
}

int FrameAt(Vec4 timeAndLen) {
    constexpr float kLastFrame = 1 << 20;
    const float start = timeAndLen.z;
    const float end = std::max(timeAndLen.w, start);
    const float progress = timeAndLen.y == 0 ? 0 : timeAndLen.x / std::abs(timeAndLen.y);
    // For frames 4 to 7, progress 0.5 gives 6, and progress 1 gives 8, which the clamp brings back
    // to 7.
    const float frame = std::clamp(start + std::floor(progress * (end - start + 1)), start, end);
    return frame > 0 ? static_cast<int>(std::min(frame, kLastFrame)) : 0;
}

}  // namespace rr
