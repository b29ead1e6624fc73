/*
 * Converts renderers into window-pixel quads and triangles with a paint, and hands them to the
 * batcher. Add first finds an anchor, and SortAt uses it both to reject the renderer and to set
 * the batcher's order, so it must run before AddShapes adds anything. Sprites, warnings and
 * particles are flat pictures laid on a pose's x-z plane through Plane. Meshes and lines are built
 * corner by corner in corners_, a scratch list that is cleared before each use. Paint comes from
 * PaintOf, which looks properties up through Slot.
 */
#include "engine/render/gl/world_painter.h"

#include <algorithm>

#include "engine/math/integer.h"
#include "engine/math/matrix.h"
#include "engine/render/draw_list.h"

namespace rr {
namespace {

constexpr float kWarningMargin = 0.1f;  // world units of room for a warning's smooth edge
constexpr int kMaxTilesPerSide = 256;

// Maps a flat picture's (x, y) to window pixels.
struct Plane {
    Vec2 origin, xAxis, yAxis;

    Vec2 At(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    std::array<Vec2, 4> Corners(const Rect& area) const {
        std::array<Vec2, 4> corners = CornersOf(area);
        for (Vec2& corner : corners) corner = At(corner);
        return corners;
    }
};

// The x-z plane of a pose.
Plane GroundPlane(const Mat4& toScreen, const Mat4& pose) {
    // Column 3 is the position; columns 0 and 2 are directions, whose w of 0 keeps the camera's
    // translation out of them. The picture's y therefore runs along the pose's z.
    return {Vec2(toScreen * pose[3]), Vec2(toScreen * pose[0]), Vec2(toScreen * pose[2])};
}

// One material slot of a renderer.
struct Slot {
    const RendererBase& renderer;
    size_t index;
    const Material* material;

    // The first block that holds the property wins whole: the slot's, then the renderer's, then
    // the material's, then `otherwise`. `index` is not checked here, so callers keep it below
    // kMaxMaterialSlots.
    Vec4 Property(PropertyId id, Vec4 otherwise) const {
        if (const auto value = renderer.slotProperties[index].Get(id)) return *value;
        if (const auto value = renderer.properties.Get(id)) return *value;
        return material ? material->properties.Get(id).value_or(otherwise) : otherwise;
    }
};

Color BaseColorOf(const Slot& slot) {
    Color color = slot.Property(kBaseColorProperty, Color{1});
    // An alpha of 0 with any colour but white counts as a tint given without opacity: (0.5, 0, 0,
    // 0) becomes (0.5, 0, 0, 1). White with alpha 0 stays as it is.
    const bool isTint = color.w == 0 && Vec3(color) != Vec3{1};
    if (isTint) color.w = 1;
    return color;
}

void SetBlend(Paint& paint, Blend blend) {
    paint.additive = blend == Blend::Additive;
    paint.brush.opaque = blend == Blend::Opaque;
}

Paint PaintOf(const Slot& slot, const Texture* texture) {
    Paint paint{.brush = {.texture = texture},
                .color = BaseColorOf(slot) * slot.Property(kColorProperty, Color{1}),
                .flash = slot.Property(kLerpColorProperty, Vec4{1})};
    paint.color.w *= slot.Property(kAlphaProperty, Vec4{1}).x;
    if (slot.material) {
        SetBlend(paint, slot.material->blend);
        paint.grey = slot.material->shader == Shader::Grey;
        if (!paint.grey) paint.brush.shader = slot.material->shader;
    }
    return paint;
}

// What a material shows on a mesh or a line, and where the shape's own texture coordinates fall in it.
struct MaterialPicture {
    const Texture* texture = nullptr;
    Rect uv{{0, 0}, {1, 1}};

    explicit MaterialPicture(const Material* material) {
        if (!material) return;
        texture = material->texture.get();
        // A sprite with a texture takes precedence over the material's own texture. Its pixel
        // rectangle becomes a fraction of the texture: x from 64 to 128 in a texture 256 wide is
        // 0.25 to 0.5.
        if (const Sprite* sprite = material->sprite.get(); sprite && sprite->texture) {
            texture = sprite->texture.get();
            uv = {sprite->rect.min / texture->Size(), sprite->rect.max / texture->Size()};
        }
    }
};

// The ground that a warning shader paints; nothing for any other shader.
std::optional<Rect> WarningArea(Shader shader, Vec4 param) {
    switch (shader) {
        case Shader::WarningCircle: return Rect{Vec2{-param.x}, Vec2{param.x}};
        case Shader::WarningFan: {
            // Past a half opening of 90 degrees the fan gets no wider, but its back reaches behind
            // the origin. Radius 2 with opening 90 gives x from -1.41 to 1.41 and y from 0;
            // opening 270 gives x from -2 to 2 and y from -1.41.
            const float halfOpening = Clamp(param.y, 0.0f, 360.0f) * 0.5f * kDegToRad;
            const float side = param.x * std::sin(std::min(halfOpening, kPi / 2));
            return Rect{{-side, std::min(0.0f, param.x * std::cos(halfOpening))}, {side, param.x}};
        }
        case Shader::WarningRect: return Rect{{-param.x / 2, 0}, {param.x / 2, param.y}};
        default: return std::nullopt;
    }
}

// Slots past the end of the list share the last material: with two materials, slot 3 gets
// materials[1].
const Material* MaterialOf(const MeshRenderer& renderer, size_t slot) {
    return renderer.materials.empty() ? nullptr
                                      : renderer.materials[std::min(slot, renderer.materials.size() - 1)].get();
}

// Copies of the picture from the bottom left of `whole`; those that stick out are cut off.
void AddTiles(const Sprite& sprite, const Rect& whole, const Plane& plane, const Paint& paint, Batcher& batcher) {
    const Vec2 tileSize = sprite.size / sprite.pixelsPerUnit;
    const int columns = std::min(CeilToInt(whole.Width() / tileSize.x), kMaxTilesPerSide);
    const int rows = std::min(CeilToInt(whole.Height() / tileSize.y), kMaxTilesPerSide);
    const Rect uv = sprite.Uv();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec2 cell{column, row};
            const Rect tile = sprite.KeptPart({whole.min + cell * tileSize, whole.min + (cell + 1.0f) * tileSize});
            // Tiles at the far sides may be cut, and their texture area shrinks in proportion: of
            // untrimmed tiles 1 wide over a width of 2.5, the third shows its left half.
            const Rect shown = tile.Intersection(whole);
            if (shown.IsEmpty()) continue;
            batcher.AddQuad(paint, plane.Corners(shown), CornersOf({uv.min, uv.PointAt(shown.Size() / tile.Size())}));
        }
    }
}

Vec2 LeftOf(Vec2 direction) { return NormalizeSafe(Vec2{-direction.y, direction.x}); }

}  // namespace

// Takes the centre of the bounding box, as the corners may lie far from the mesh's origin. It is
// measured anew at each call because the positions may change between frames.
Vec3 WorldPainter::AnchorOf(const MeshRenderer& renderer, const Mat4& localToWorld) {
    if (!renderer.mesh || renderer.mesh->positions.empty()) return PositionOf(localToWorld);
    Vec3 low{kFloatMax};
    Vec3 high{-kFloatMax};
    for (const Vec3& position : renderer.mesh->positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    return TransformPoint(localToWorld, (low + high) * 0.5f);
}

bool WorldPainter::SortAt(Vec3 anchor, uint32_t tieBreak) {
    const float depth = TransformPoint(worldToScreen_, anchor).z;
    // The whole condition is negated so that a NaN height or depth is rejected too.
    if (!(anchor.y >= kLowestDrawnY && depth >= camera_.nearClipPlane && depth <= camera_.farClipPlane)) return false;
    batcher_.SetOrder(anchor.y, tieBreak);
    return true;
}

void WorldPainter::AddShapes(const SpriteRenderer& renderer, const Mat4& localToWorld) {
    const Slot slot{renderer, 0, renderer.material.get()};
    const Sprite* sprite = renderer.sprite.get();
    bool mirrored = renderer.flipX;
    if (renderer.flipbook && !renderer.flipbook->frames.empty()) {
        const std::vector<Sprite>& frames = renderer.flipbook->frames;
        const Vec4 clock = slot.Property(kAnimTimeAndLenProperty, Vec4{0});
        sprite = &frames[std::min<size_t>(FrameAt(clock), frames.size() - 1)];
        // A positive clock.y mirrors the picture as well, so together with flipX the two cancel
        // out.
        mirrored ^= clock.y > 0;
    }
    if (!sprite || !sprite->texture) return;

    Plane plane = GroundPlane(worldToScreen_, localToWorld);
    if (mirrored) plane.xAxis = -plane.xAxis;
    // A size of zero means the picture's own: 100 pixels at 50 per unit are 2 units. With pivot
    // 0.5, `whole` then runs from -1 to 1.
    const Vec2 size = renderer.size == Vec2{0} ? sprite->size / sprite->pixelsPerUnit : renderer.size;
    const Rect whole{-sprite->pivot * size, (1.0f - sprite->pivot) * size};
    const std::array<Vec2, 4> corners = plane.Corners(renderer.tiled ? whole : sprite->KeptPart(whole));
    if (!batcher_.IsOnScreen(BoundsOf(corners))) return;

    Paint paint = PaintOf(slot, sprite->texture.get());
    paint.color *= renderer.color;
    if (renderer.tiled) {
        AddTiles(*sprite, whole, plane, paint, batcher_);
    } else {
        batcher_.AddQuad(paint, corners, CornersOf(sprite->Uv()));
    }
}

void WorldPainter::AddShapes(const MeshRenderer& renderer, const Mat4& localToWorld) {
    // Slot 0 alone decides whether this is a warning, and a warning ignores the mesh.
    if (const Slot slot{renderer, 0, MaterialOf(renderer, 0)}; slot.material) {
        const Vec4 param = slot.Property(kWarningParamProperty, Vec4{0});
        if (const auto area = WarningArea(slot.material->shader, param)) {
            Paint paint = PaintOf(slot, nullptr);
            paint.brush.param = param;
            // The texture coordinates are the ground coordinates themselves, not 0 to 1, so the
            // shader gets positions in the same units as the radius or width in `param`.
            const Rect ground = area->Expanded(Vec2{kWarningMargin});
            batcher_.AddQuad(paint, GroundPlane(worldToScreen_, localToWorld).Corners(ground), CornersOf(ground));
            return;
        }
    }
    if (!renderer.mesh) return;
    const Mat4 localToScreen = worldToScreen_ * localToWorld;
    const size_t slots = std::min<size_t>(renderer.mesh->submeshes.size(), kMaxMaterialSlots);
    for (size_t slot = 0; slot < slots; ++slot) AddSubmesh(renderer, slot, localToScreen);
}

void WorldPainter::AddSubmesh(const MeshRenderer& renderer, size_t slot, const Mat4& localToScreen) {
    const Mesh& mesh = *renderer.mesh;
    const Material* material = MaterialOf(renderer, slot);
    const MaterialPicture picture(material);
    Paint paint = PaintOf({renderer, slot, material}, picture.texture);

    corners_.clear();
    for (const uint32_t i : mesh.submeshes[slot]) {
        // Nothing has reached the batcher yet, so one position number out of range drops the whole
        // submesh.
        if (i >= mesh.positions.size()) return;
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0.5f};
        paint.brush.repeat |= LeavesTexture(uv);
        corners_.push_back({Vec2(TransformPoint(localToScreen, mesh.positions[i])), picture.uv.PointAt(uv),
                            i < mesh.colors.size() ? mesh.colors[i] : Color{1}});
    }
    // Drops a last triangle that lacks corners: 8 become 6.
    corners_.resize(corners_.size() / 3 * 3);
    batcher_.AddTriangles(paint, corners_);
}

void WorldPainter::AddShapes(const LineRenderer& renderer, const Mat4& localToWorld) {
    const size_t count = renderer.positions.size();
    if (count < 2) return;
    const Mat4 toScreen = renderer.useWorldSpace ? worldToScreen_ : worldToScreen_ * localToWorld;
    const auto pointAt = [&](size_t i) { return Vec2(TransformPoint(toScreen, renderer.positions[i])); };
    // The length of the matrix row that yields screen x is the number of pixels a world unit
    // covers. It leaves localToWorld out, so an entity's scale does not change the line's width.
    const float pixelsPerUnit = glm::length(Vec3{worldToScreen_[0].x, worldToScreen_[1].x, worldToScreen_[2].x});
    const MaterialPicture picture(renderer.material.get());

    // The ribbon's two edges at a point, square to the way from the point before to the point after.
    const auto edgesAt = [&](size_t i) {
        // Counts points, not distance: the middle one of three has 0.5 however unevenly they are
        // spaced. At least two points are needed, or the divisor would be 0.
        const float along = static_cast<float>(i) / (count - 1);
        const float halfWidth = Lerp(renderer.startWidth, renderer.endWidth, along) * pixelsPerUnit / 2;
        const Vec2 left = LeftOf(pointAt(std::min(i + 1, count - 1)) - pointAt(i == 0 ? 0 : i - 1)) * halfWidth;
        const Color color = Lerp(renderer.startColor, renderer.endColor, along);
        return std::pair{ShapeCorner{pointAt(i) + left, picture.uv.PointAt({along, 0}), color},
                         ShapeCorner{pointAt(i) - left, picture.uv.PointAt({along, 1}), color}};
    };

    corners_.clear();
    auto from = edgesAt(0);
    for (size_t i = 1; i < count; ++i) {
        const auto to = edgesAt(i);
        // The two triangles share a diagonal, and the next segment starts from the same two
        // corners, so the ribbon has no gaps at its bends.
        corners_.insert(corners_.end(), {from.first, to.first, to.second, from.first, to.second, from.second});
        from = to;
    }
    batcher_.AddTriangles(PaintOf({renderer, 0, renderer.material.get()}, picture.texture), corners_);
}

void WorldPainter::AddShapes(const ParticleSystem& system, const Mat4& localToWorld) {
    if (system.Particles().empty()) return;
    const Sprite* sprite = system.sprite.get();
    const Rect area = sprite ? sprite->Bounds() : Rect::FromCenter(Vec2{0}, Vec2{1});
    const float ownWidth = sprite ? sprite->size.x / sprite->pixelsPerUnit : 1;
    const std::array<Vec2, 4> uvs = CornersOf(sprite ? sprite->Uv() : kWholeTexture);
    // World particles were moved into world space when they were emitted, so the emitter's pose
    // must not be applied again.
    const Mat4 toScreen = system.space == ParticleSpace::World ? worldToScreen_ : worldToScreen_ * localToWorld;

    Paint paint = PaintOf({system, 0, nullptr}, sprite ? sprite->texture.get() : nullptr);
    SetBlend(paint, system.blend);
    const Color tint = paint.color;
    for (const Particle& particle : system.Particles()) {
        // Dividing by the picture's own width makes the particle's size its drawn width: size 3
        // with a picture 2 wide scales by 1.5.
        const Mat4 pose = Trs(particle.position, Yaw(particle.rotation), system.SizeOf(particle) / ownWidth);
        paint.color = tint * system.ColorOf(particle);
        batcher_.AddQuad(paint, GroundPlane(toScreen, pose).Corners(area), uvs);
    }
}

void WorldPainter::AddHairline(Vec3 from, Vec3 to, Color color) {
    const Vec2 start(TransformPoint(worldToScreen_, from));
    const Vec2 along = Vec2(TransformPoint(worldToScreen_, to)) - start;
    // The x axis spans the whole line and the y axis is one pixel long, so -0.5 to 0.5 centres the
    // stroke on the line.
    batcher_.AddQuad({.color = color}, Plane{start, along, LeftOf(along)}.Corners({{0, -0.5f}, {1, 0.5f}}), {});
}

}  // namespace rr
