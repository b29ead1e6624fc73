/*
 * Draws small scenes into an offscreen window and checks pixels of the screenshot. Place puts
 * renderers into the world, Draw renders the world, the scene and the overlay together and stores
 * the shot, and At and AtPixel read from it. The camera looks straight down, so x runs to the
 * right of the picture, z runs up it, and height decides what covers what. What a test places or
 * adds to the overlay stays there for later draws until it is destroyed, disabled or cleared.
 */
#include "engine/render/renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ecs/ecs.h"
#include "engine/ecs/transform.h"
#include "engine/host/window.h"
#include "engine/io/asset_types.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_update_system.h"
#include "engine/render/renderer_parts.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

constexpr int kSide = 200;  // pixels; the camera sees -10..10 on both axes
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

Vec3 Rgb(Pixel pixel) { return {pixel.r, pixel.g, pixel.b}; }
Color ColorOf(Pixel pixel) { return {Rgb(pixel) / 255.0f, 1}; }

// Each channel may be off by 2, which leaves room for rounding in sampling and blending, and alpha
// is not compared. The sums are done in int, so 0 - 2 does not wrap round.
testing::Matcher<Pixel> Shows(Pixel wanted) {
    const auto near = [](uint8_t value) { return testing::AllOf(testing::Ge(value - 2), testing::Le(value + 2)); };
    return testing::FieldsAre(near(wanted.r), near(wanted.g), near(wanted.b), testing::_);
}

// The density follows from the wanted width, so a sprite is that many units wide whatever its
// bitmap: 16 pixels over 8 units make 2 pixels per unit.
std::shared_ptr<Sprite> SpriteOf(Bitmap bitmap, float units) {
    const float pixelsPerUnit = bitmap.width / units;
    return Sprite::Whole(std::make_shared<Texture>(std::move(bitmap)), pixelsPerUnit);
}

std::shared_ptr<Sprite> Square(Pixel color, float units = 4) { return SpriteOf(Bitmap(4, 4, color), units); }

// Red at the top left, green at the top right, blue below.
std::shared_ptr<Sprite> Flag(float units = 8) {
    Bitmap bitmap(16, 16, kBlue);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) bitmap.At(x, y) = x < 8 ? kRed : kGreen;
    }
    return SpriteOf(std::move(bitmap), units);
}

std::shared_ptr<Material> MaterialOf(std::string_view json) {
    return std::static_pointer_cast<Material>(DecodeAsset<Material>(json, nullptr));
}

class RendererTest : public testing::Test {
protected:
    // The members, scene_ among them, are built before this body runs, so the camera's object has
    // a scene to go into.
    RendererTest() {
        SceneObject& object = SceneObject::Create("Camera");
        object.SetLocalRotation(Euler({90, 0, 0}));
        object.SetLocalPosition({0, 10, 0});
        Camera& camera = object.Add<Camera>();
        camera.isMain = true;
        // This is half the height of the view: 20 units on 200 pixels make the 10 pixels per unit
        // that At counts on.
        camera.orthographicSize = 10;
    }

    template <class R>
    Entity Place(R component, Vec3 position = {}, Quat rotation = {}) {
        const Entity entity = world_.Create(std::move(component));
        AddTransform(world_, entity, {.position = position, .rotation = rotation});
        return entity;
    }

    Entity Place(const std::shared_ptr<Sprite>& sprite, Vec3 position = {}) {
        return Place(SpriteRenderer{.sprite = sprite}, position);
    }

    void Draw() {
        renderer_->Draw(world_, scene_, overlay_, kSide, kSide);
        shot_ = renderer_->Screenshot();
    }

    // The screenshot's rows start at the top while y counts from the bottom, so the row is turned
    // over. At(-7, 7), for example, is x = 30, y = 170, which is row 29.
    Pixel AtPixel(int x, int y) const { return shot_.At(x, kSide - 1 - y); }
    Pixel At(float x, float z) const { return AtPixel(kSide / 2 + x * 10, kSide / 2 + z * 10); }

    // Members are built in this order and destroyed in reverse. The window comes first because the
    // renderer needs its graphics context from start to end. The renderer is optional so that a
    // test can replace it with emplace.
    Window window_{Window::Kind::Offscreen, "test", {kSide, kSide}};
    std::optional<Renderer> renderer_{std::in_place};
    World world_;
    Scene scene_;
    DrawList overlay_;
    Bitmap shot_;
};

TEST_F(RendererTest, ASpriteLiesFlatAndFollowsItsPose) {
    Place(Flag(), {-5, 0, 5});
    Place(SpriteRenderer{.sprite = Flag(), .flipX = true}, {5, 0, 5});
    // A quarter turn clockwise takes the red top left corner to the top right, which is (-3, -3)
    // in the world.
    Place(SpriteRenderer{.sprite = Flag()}, {-5, 0, -5}, Yaw(90));
    // The area spans x from 1.5 to 8.5 and a tile is 4 wide, so the second one starts at 5.5 and
    // is cut after 3 units. That puts 6.5 in its red half and 9 outside.
    Place(SpriteRenderer{.sprite = Flag(4), .size = {7, 8}, .tiled = true}, {5, 0, -5});
    Draw();
    EXPECT_THAT(At(-7, 7), Shows(kRed));
    EXPECT_THAT(At(-3, 7), Shows(kGreen));
    EXPECT_THAT(At(-5, 3), Shows(kBlue));
    EXPECT_THAT(At(3, 7), Shows(kGreen)) << "mirrored";
    EXPECT_THAT(At(-3, -3), Shows(kRed)) << "turned clockwise";
    EXPECT_THAT(At(6.5f, -6), Shows(kRed)) << "the second tile";
    EXPECT_THAT(At(9, -6), Shows(kBlack)) << "which is cut off";
}

TEST_F(RendererTest, TrimmingAndPivotLeaveThePictureWhereItWas) {
    const auto sprite = Flag();
    // Only the green quarter is left in the texture's rectangle, and trim says that 8 pixels were
    // cut from its left. The pivot still refers to the whole picture, at its bottom centre, which
    // therefore covers x from -4 to 4 and z from 0 to 8. The quarter must appear at x from 0 to 4
    // and z from 4 to 8.
    sprite->rect = {{8, 0}, {16, 8}};
    sprite->trim = {8, 0};
    sprite->pivot = {0.5f, 0};
    Place(sprite);
    Draw();
    EXPECT_THAT(At(2, 6), Shows(kGreen));
    EXPECT_THAT(At(-2, 6), Shows(kBlack));
    EXPECT_THAT(At(2, 2), Shows(kBlack));
}

// Also when the picture was drawn whole first, and so was uploaded without its smaller levels.
TEST_F(RendererTest, AShrunkPictureIsAveraged) {
    Bitmap stripes(160, 160, kBlack);
    // The width divides by 4, so the white pixels line up as columns. The average is 255 / 4, or
    // about 64, whereas picking single pixels would give black or white.
    for (size_t i = 0; i < stripes.pixels.size(); i += 4) stripes.pixels[i] = kWhite;
    for (const bool wholeFirst : {false, true}) {
        const auto texture = std::make_shared<Texture>(stripes);
        if (wholeFirst) {
            // At 10 pixels per unit one texture pixel covers one screen pixel, so no smaller level
            // is needed. Screen column 100 then shows texture column 80, a white one. The 40 per
            // unit below shrinks the same texture to a quarter.
            const Entity whole = Place(Sprite::Whole(texture, 10));
            Draw();
            EXPECT_THAT(At(0.05f, 0.05f), Shows(kWhite));
            world_.Destroy(whole);
        }
        const Entity shrunk = Place(Sprite::Whole(texture, 40));
        Draw();
        EXPECT_THAT(At(0, 0), Shows({64, 64, 64})) << wholeFirst;
        world_.Destroy(shrunk);
    }
}

TEST_F(RendererTest, HigherCoversLowerAcrossKindsAndTiesGoToTheLater) {
    // Placed from high to low, so drawing in the order of creation would leave the white square on
    // top. The camera also shows what lies above its own height of 10.
    Place(Square(kRed), {0, 110, 0});
    Place(Square(kGreen, 8), {0, 20, 0});
    Place(Square(kWhite, 12), {0, 0, 0});
    // At the same height as the white square, but placed later, so it must win the tie.
    Place(Square(kBlue, 2), {5, 0, 5});
    SceneObject& mask = SceneObject::Create("Mask");
    mask.SetLocalPosition({0, 60, 0});
    // A part of a scene object is sorted by height among the world's entities: at 60 it covers the
    // green square at 20 but not the red one at 110.
    mask.Add<SpritePart>().sprite = Square(kBlue, 6);
    Draw();
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_THAT(At(2.5f, 0), Shows(kBlue));
    EXPECT_THAT(At(3.5f, 0), Shows(kGreen));
    EXPECT_THAT(At(5, 5), Shows(kBlue));

    mask.SetActive(false);
    Draw();
    EXPECT_THAT(At(2.5f, 0), Shows(kGreen));
}

TEST_F(RendererTest, WhatIsHiddenOrOffScreenCostsNothing) {
    const auto sprite = Square(kRed);
    world_.SetEnabled(Place(sprite), false);
    world_.MarkTemplate(Place(sprite));
    FindRenderer(world_, Place(sprite))->enabled = false;
    // The square at x = 13 starts at 11, beyond the view's edge at 10. The NaN position fails
    // every comparison, so a test that only asks whether something lies outside would let it
    // through.
    for (const Vec3& position : {Vec3{0, -100, 0}, Vec3{0, 400, 0}, Vec3{13, 0, 0}, Vec3{NAN}}) Place(sprite, position);
    Draw();
    EXPECT_EQ(renderer_->Stats().triangles, 0);
}

TEST_F(RendererTest, CharacterProperties) {
    // _BaseColor multiplies the picture, and its alpha fades it: half of (200, 100, 0) over blue
    // is (100, 50, 127). An alpha of 0 hides the sprite when the tint is white, but with another
    // tint the sprite shows in full, which does not hold for _Color. In _LerpColor the last number
    // is the share of the picture that is kept: 0 gives the pure colour, 1 the plain picture, and
    // 0.5 with green makes 100 into 177. _SrcBlend changes nothing.
    const struct {
        const char* property;
        Vec4 value;
        Pixel shows;  // of (200, 100, 0) over blue
    } kCases[] = {
        {"_BaseColor", {0.5f, 1, 1, 1}, {100, 100, 0}},
        {"_BaseColor", {1, 1, 1, 0.5f}, {100, 50, 127}},
        {"_BaseColor", {1, 1, 1, 0}, kBlue},
        {"_BaseColor", {1, 0.5f, 1, 0}, {200, 50, 0}},
        {"_Color", {1, 0.5f, 1, 0}, kBlue},
        {"_Alpha", {0.5f, 0, 0, 0}, {100, 50, 127}},
        {"_LerpColor", {1, 1, 1, 0}, kWhite},
        {"_LerpColor", {0, 1, 0, 0.5f}, {100, 177, 0}},
        {"_LerpColor", {0, 1, 0, 1}, {200, 100, 0}},
        {"_SrcBlend", {5, 0, 0, 0}, {200, 100, 0}},
    };
    Camera::Main()->backgroundColor = ColorOf(kBlue);
    Bitmap picture(16, 16, {200, 100, 0, 255});
    // The top four rows are transparent but white underneath, and reach from z = 2 to 4. A
    // property that ignored the picture's alpha would make them visible at z = 3.
    std::fill_n(picture.pixels.begin(), 16 * 4, Pixel{255, 255, 255, 0});
    PropertyBlock& block = FindRenderer(world_, Place(SpriteOf(picture, 8)))->slotProperties[0];
    for (const auto& [property, value, shows] : kCases) {
        // The same block serves all cases, so it is emptied first; otherwise the last case's
        // property would mix into this one.
        block.Clear();
        block.Set(PropertyId(property), value);
        Draw();
        EXPECT_THAT(At(0, 0), Shows(shows)) << property << " " << value.y << " " << value.w;
        EXPECT_THAT(At(0, 3), Shows(kBlue)) << property << " must stay within the silhouette";
    }
}

TEST_F(RendererTest, MaterialsBlendAndGrey) {
    Camera::Main()->backgroundColor = ColorOf(kBlue);
    Place(SpriteRenderer{.sprite = Square(kRed), .material = MaterialOf(R"({"blend": "Additive"})")}, {-5, 0, 0});
    Place(SpriteRenderer{.sprite = Square(kRed), .material = MaterialOf(R"({"shader": "Grey"})")}, {0, 0, 0});
    // An opaque material ignores alpha, so even an alpha of 0 leaves this square fully red.
    Place(
        SpriteRenderer{.sprite = Square(kRed), .material = MaterialOf(R"({"blend": "Opaque"})"), .color = {1, 1, 1, 0}},
        {5, 0, 0});
    Draw();
    // Additive red keeps the blue behind it. Grey goes by brightness, of which red carries about
    // 0.299, and 255 * 0.299 is 76.
    EXPECT_THAT(At(-5, 0), Shows({255, 0, 255}));
    EXPECT_THAT(At(0, 0), Shows({76, 76, 76}));
    EXPECT_THAT(At(5, 0), Shows(kRed));
}

TEST_F(RendererTest, TheAnimationClockPicksAndMirrorsTheFrame) {
    const auto flipbook = std::make_shared<Flipbook>();
    flipbook->frames = {*Square(kWhite, 8), *Square(kBlue, 8), *Flag()};
    RendererBase& renderer = *FindRenderer(world_, Place(SpriteRenderer{.flipbook = flipbook}));
    // The first number moves through the frames: with 1 and 2 at the end, 0.49 still shows frame 1
    // and 0.5 shows frame 2. A second number of 1 mirrors the frame, which swaps the flag's red
    // and green. A time past 1 must not start over, and a frame number past the end, such as 7,
    // shows the last frame.
    const std::pair<Vec4, Pixel> kCases[] = {{{0, 0, 0, 0}, kWhite},    {{0.49f, -1, 1, 2}, kBlue},
                                             {{0.5f, -1, 1, 2}, kRed},  {{0.5f, 1, 1, 2}, kGreen},
                                             {{1.2f, -1, 0, 1}, kBlue}, {{0, -1, 7, 9}, kRed}};
    for (const auto& [clock, shows] : kCases) {
        renderer.slotProperties[0].Set(kAnimTimeAndLenProperty, clock);
        Draw();
        EXPECT_THAT(At(-2, 2), Shows(shows)) << clock.x << " " << clock.y << " " << clock.z;
    }
}

TEST_F(RendererTest, EachSubmeshHasItsOwnSlotAndAMeshMayChangeAnyFrame) {
    const auto mesh = std::make_shared<Mesh>();
    for (const float x : {-6.0f, 0.0f, 6.0f}) {
        const uint32_t first = mesh->positions.size();
        mesh->positions.insert(mesh->positions.end(), {{x - 2, 0, -2}, {x, 0, 4}, {x + 2, 0, -2}});
        mesh->submeshes.push_back({first, first + 1, first + 2});
    }
    // This submesh names a vertex that the mesh does not have; the others must be drawn all the
    // same.
    mesh->submeshes.push_back({0, 1, 999});
    MeshRenderer& renderer = world_.Get<MeshRenderer>(
        Place(MeshRenderer{.mesh = mesh, .materials = {MaterialOf(R"({"properties": {"_Color": "#ff0000"}})")}}));
    renderer.slotProperties[1].Set(kColorProperty, ColorOf(kGreen));
    Draw();
    EXPECT_THAT(At(-6, 0), Shows(kRed));
    EXPECT_THAT(At(0, 0), Shows(kGreen));

    // A slot's own value wins over the renderer's, which wins over the material's. Slot 1
    // therefore stays green, while slot 0 loses the material's red.
    renderer.properties.Set(kColorProperty, ColorOf(kWhite));
    // There is one colour for each of the nine vertices, and it multiplies the slot's colour. The
    // mesh is changed in place after it was drawn, and the next Draw has to pick that up without
    // being told.
    mesh->colors.assign(9, ColorOf(kWhite));
    std::fill_n(mesh->colors.begin(), 3, ColorOf(kBlue));
    Draw();
    EXPECT_THAT(At(-6, 0), Shows(kBlue));
    EXPECT_THAT(At(0, 0), Shows(kGreen));
    EXPECT_THAT(At(6, 0), Shows(kWhite));
}

TEST_F(RendererTest, WarningsCoverTheAreaOfTheirParameters) {
    const struct {
        Shader shader;
        Vec4 param;
        Vec2 inside, outside;  // with the warning facing +x
    } kCases[] = {
        {Shader::WarningCircle, {5, 0, 0, 0}, {-3, -3}, {4, 4}},
        {Shader::WarningFan, {8, 90, 0, 0}, {5, 4}, {4, 5}},
        {Shader::WarningFan, {8, 270, 0, 0}, {-4, -5}, {-5, -4}},
        {Shader::WarningFan, {8, 360, 0, 0}, {-5, 0}, {7, 7}},
        {Shader::WarningRect, {2, 8, 0.2f, 0}, {7, 0.5f}, {-1, 0}},
    };
    const auto material = std::make_shared<Material>();
    // No mesh is given: the area has to come from the shader's parameter alone. The yaw of 90
    // makes the warning face +x.
    RendererBase& renderer = *FindRenderer(world_, Place(MeshRenderer{.materials = {material}}, {}, Yaw(90)));
    for (const auto& [shader, param, inside, outside] : kCases) {
        material->shader = shader;
        renderer.slotProperties[0].Set(kWarningParamProperty, param);
        Draw();
        EXPECT_GT(At(inside.x, inside.y).r, 60) << EnumName(shader) << " " << param.y;
        EXPECT_THAT(At(outside.x, outside.y), Shows(kBlack)) << EnumName(shader) << " " << param.y;
    }
}

TEST_F(RendererTest, ARangeBandIsDashed) {
    const auto band = std::make_shared<Mesh>();
    band->positions = {{0, 0, -1}, {0, 0, 1}, {8, 0, 1}, {8, 0, -1}};
    // The first coordinate grows by 1 every 5 units and sets the dashes: x = 4 gives 0.8, within a
    // dash, and x = 2 gives 0.4, in a gap.
    band->uvs = {{0, 0}, {0, 1}, {1.6f, 1}, {1.6f, 0}};
    band->submeshes = {{0, 1, 2, 0, 2, 3}};
    MeshPart& part = SceneObject::Create("Ring").Add<MeshPart>();
    part.mesh = band;
    part.materials = {MaterialOf(R"({"shader": "RangeRing"})")};
    // The pixels are read from the copy at z = 5, so the clone must have taken over the mesh and
    // the materials.
    SceneObject& copy = part.Object().Clone();
    copy.SetLocalPosition({0, 0, 5});
    Draw();
    EXPECT_THAT(At(4, 5), Shows(kWhite));
    EXPECT_LT(At(2, 5).r, 100);
}

TEST_F(RendererTest, ALineHasItsWidthAndPictureAndADebugLineLastsOneFrame) {
    const auto material = std::make_shared<Material>();
    material->sprite = Flag();
    // The points of a line are world positions: the entity stands far outside the view at (50, 30,
    // 50), and the line must not move with it. The picture is stretched once over the whole
    // length, so its colours change at x = 0 and not at each point.
    Place(
        LineRenderer{
            .positions = {{-8, 0, 0}, {0, 0, 0}, {8, 0, 0}}, .startWidth = 4, .endWidth = 4, .material = material},
        {50, 30, 50});
    // z = -5.05 runs through the middle of a row of pixels, so a thin line does not fall between
    // two rows.
    renderer_->DrawDebugLine({-9, 0, -5.05f}, {9, 0, -5.05f}, Color{1});
    Draw();
    EXPECT_THAT(At(-4, 1), Shows(kRed));
    EXPECT_THAT(At(4, 1), Shows(kGreen));
    EXPECT_THAT(At(0, -1), Shows(kBlue));
    EXPECT_THAT(At(0, 2.5f), Shows(kBlack));
    EXPECT_THAT(At(0, -5.05f), Shows(kWhite));
    Draw();
    EXPECT_THAT(At(0, -5.05f), Shows(kBlack));
}

TEST_F(RendererTest, PausedParticlesStayDrawnAndThoseOfAnEarlierUseDoNot) {
    world_.Systems().Create<ParticleUpdateSystem>();
    ParticleSystem puff;
    puff.bursts = {{0, 1}};
    puff.speed = Vec2{0};
    puff.size = Vec2{2};
    // The sprite is 9 units wide by itself, but the particle's size of 2 counts, so it covers x
    // from 4 to 6.
    puff.sprite = Square(kGreen, 9);
    const Entity entity = Place(puff, {5, 30, 0});
    world_.Update(0.1f);
    world_.Get<ParticleSystem>(entity).Pause();
    world_.Update(5);
    Draw();
    EXPECT_THAT(At(5.5f, 0), Shows(kGreen));
    EXPECT_THAT(At(6.5f, 0), Shows(kBlack));

    // The world is not updated between enabling and drawing, so the particle of the earlier use
    // must be left out by then and not just at the next update.
    world_.SetEnabled(entity, false);
    world_.SetEnabled(entity, true);
    Draw();
    EXPECT_THAT(At(5.5f, 0), Shows(kBlack));
}

TEST_F(RendererTest, TheOverlayCoversTheWorldWithinItsClips) {
    Place(Square(kWhite, 20), {0, 110, 0});
    const auto flag = Flag();
    // Nested clips cut each other down: what remains is 50 to 150 on both axes. The far edge is
    // excluded, so pixel 149 shows the flag and 150 the white square behind it.
    overlay_.PushClip({{0, 50}, {150, 200}});
    overlay_.PushClip({{50, 0}, {200, 150}});
    overlay_.Add(DrawQuad::Of(flag->texture.get(), {{0, 0}, {200, 200}}, flag->Uv()));
    overlay_.PopClip();
    overlay_.PopClip();
    DrawQuad grey = DrawQuad::Of(nullptr, {{0, 0}, {20, 20}}, {}, ColorOf(kGreen));
    // Green carries about 0.587 of the brightness, and 255 * 0.587 is 150.
    grey.grey = true;
    overlay_.Add(grey);
    Draw();
    EXPECT_THAT(AtPixel(50, 149), Shows(kRed));
    EXPECT_THAT(AtPixel(149, 110), Shows(kGreen));
    EXPECT_THAT(AtPixel(149, 50), Shows(kBlue));
    for (const auto& [x, y] : {std::pair{49, 100}, {150, 100}, {100, 49}, {100, 150}}) {
        EXPECT_THAT(AtPixel(x, y), Shows(kWhite));
    }
    EXPECT_THAT(AtPixel(10, 10), Shows({150, 150, 150}));
}

// A renderer that comes later uploads the page afresh, with the glyphs that were added to it for the one before.
TEST_F(RendererTest, AGlyphFirstNeededInALaterFrameIsDrawnOverItsOutline) {
    const auto font = Font::Default();
    const auto write = [&](char32_t character, float outline, Pixel color) {
        const Glyph glyph = font->GetGlyph(character, 100, outline);
        overlay_.Add(DrawQuad::Of(glyph.texture, glyph.area.Moved({50, 60}), glyph.uv, ColorOf(color)));
    };
    // Drawing the A first brings the font's page to the graphics card. The glyphs written next are
    // added to a page that is already in use and must still reach it by the following Draw.
    write(U'A', 0, kWhite);
    Draw();
    overlay_.Clear();
    // Quads are drawn in the order they are added, so the wide outline goes in before the fill
    // that covers its middle.
    write(U'十', 6, kRed);
    write(U'十', 0, kWhite);
    for (const bool newRenderer : {false, true}) {
        // Emplace destroys the old renderer before it builds the new one. The font keeps its
        // glyphs meanwhile, so the new renderer has to upload a page it did not see being filled.
        if (newRenderer) renderer_.emplace();
        Draw();
        EXPECT_THAT(AtPixel(100, 70), Shows(kWhite)) << newRenderer;
        EXPECT_THAT(AtPixel(109, 70), Shows(kRed)) << newRenderer;
        EXPECT_THAT(AtPixel(125, 70), Shows(kBlack)) << newRenderer;
    }
}

TEST_F(RendererTest, RegroupingSavesDrawCallsAndLeavesThePictureAsItWas) {
    constexpr int kCount = 300;
    const std::pair<Pixel, std::shared_ptr<Sprite>> kinds[] = {
        {kRed, Square(kRed, 1)}, {kGreen, Square(kGreen, 1)}, {kBlue, Square(kBlue, 1)}};
    Bitmap expected(kSide, kSide, kBlack);
    Random random(7);
    for (int i = 0; i < kCount; ++i) {
        // Neighbours in height have different textures, so drawing strictly from low to high would
        // change texture 300 times. Squares may be regrouped only where they do not overlap, or
        // the picture would change.
        const auto& [color, sprite] = kinds[i % 3];
        const int left = random.NextInt(kSide - 10);
        const int top = random.NextInt(kSide - 10);
        // The centre is chosen so that the edges fall on pixel borders: a left of 0 gives a centre
        // of -9.5 and covers pixels 0 to 9. That allows an exact comparison. Rows count downwards
        // while z counts upwards, hence the subtraction.
        Place(sprite, {(left + 5) / 10.0f - 10, i * 0.1f, 10 - (top + 5) / 10.0f});
        // Each square is higher than the one before, so painting over the earlier ones in the same
        // order gives the expected picture.
        for (int y = top; y < top + 10; ++y) std::fill_n(&expected.At(left, y), 10, color);
    }
    Draw();
    EXPECT_TRUE(shot_.pixels == expected.pixels);
    EXPECT_LT(renderer_->Stats().drawCalls, kCount / 10);
}

TEST_F(RendererTest, TintedAndFlashingSpritesOfOneAtlasShareADrawCall) {
    const auto sprite = Flag();
    for (int i = 0; i < 100; ++i) {
        // The sprites share a texture but have a hundred different values, spread over two
        // properties. They must travel with each sprite's own data, since a setting changed
        // between sprites would split the draw call.
        FindRenderer(world_, Place(sprite, {0, i, 0}))
            ->properties.Set(i % 2 ? kBaseColorProperty : kLerpColorProperty, Vec4{0.5f + i / 200.0f});
    }
    Draw();
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
}

TEST_F(RendererTest, ATextureMayGoBeforeOrAfterTheRenderer) {
    const Entity brief = Place(Square(kRed), {5, 0, 5});
    Place(Square(kGreen));
    Draw();
    const int withBoth = renderer_->LiveGlObjects();
    // The entity held the last reference to the red sprite, so its texture goes too. By the end of
    // the next Draw the renderer must have freed exactly the one object that belonged to it.
    world_.Destroy(brief);
    Draw();
    EXPECT_EQ(renderer_->LiveGlObjects(), withBoth - 1);

    // The green texture outlives the renderer that uploaded it, so the new renderer must upload it
    // again and not rely on what the old one left.
    renderer_.emplace();
    Draw();
    EXPECT_THAT(At(0, 0), Shows(kGreen));
}

}  // namespace
}  // namespace rr
