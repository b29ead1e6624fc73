// Draws two scenes offscreen at 1280x720 and prints one JSON line for each.
#include <chrono>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bench.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/ecs/transform.h"
#include "engine/host/window.h"
#include "engine/io/file.h"
#include "engine/math/random.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_update_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace rr {
namespace {

constexpr ScreenSize kScreen;
// The view is 32 by 18 units, the same 16:9 as the picture, which makes 40 pixels to a unit.
constexpr Vec2 kHalfView{16, 9};  // world units
constexpr int kWarmUpFrames = 30;
// A fixed step, so the scene moves on by the same amount each frame however long the drawing
// takes.
constexpr float kFrameSeconds = 1 / 60.0f;
constexpr Pixel kOutline{0x2b, 0x21, 0x40, 255};

// An outlined disc in a texture of its own.
std::shared_ptr<Sprite> Disc(int pixels, float units) {
    Bitmap bitmap(pixels, pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            // The distance of the pixel's center from the disc's, where 1 reaches the edge of the
            // bitmap. For 32 pixels, the first one in a middle row is at about 0.97, outside the
            // disc.
            const float fromCenter = glm::length((Vec2{x, y} + 0.5f) / (pixels / 2.0f) - 1.0f);
            // White up to 0.85, the outline up to 0.95, and beyond that the bitmap stays as it was
            // created.
            if (fromCenter < 0.95f) bitmap.At(x, y) = fromCenter < 0.85f ? Pixel{255, 255, 255, 255} : kOutline;
        }
    }
    // The second argument is pixels per unit: 32 pixels over 0.4 units are 80.
    return Sprite::Whole(std::make_shared<Texture>(std::move(bitmap)), pixels / units);
}

// Everything that one scene draws: the entities, the camera, and the labels laid over them. The
// Build functions fill it, and Measure then updates and draws it.
struct Stage {
    World world;
    Scene scene;
    DrawList overlay;
    // The fixed seed places and tints everything alike on each run, as long as the calls that draw
    // numbers keep their order.
    Random random{12345};
    std::shared_ptr<Font> font = Font::Default();
    std::shared_ptr<Sprite> panel = Disc(256, 1);

    Stage() {
        SceneObject& object = SceneObject::Create("Camera");
        // Turned to look along the y axis, so x and z span the picture and y is depth.
        object.SetLocalRotation(Euler({90, 0, 0}));
        Camera& camera = object.Add<Camera>();
        camera.isMain = true;
        camera.orthographicSize = kHalfView.y;
        world.Systems().Create<ParticleUpdateSystem>();
    }

    template <class R>
    R& Place(R renderer, const LocalTransform& pose) {
        const Entity entity = world.Create(std::move(renderer));
        AddTransform(world, entity, pose);
        // Looked up only after AddTransform, once the entity is complete. Use the reference at
        // once, as AddCharacter does, rather than keep it while more entities are added.
        return world.Get<R>(entity);
    }

    Vec3 AnywhereAt(float height) {
        // A braced list is evaluated from left to right, so x is drawn before z with every
        // compiler.
        return {random.NextFloat(-kHalfView.x, kHalfView.x), height, random.NextFloat(-kHalfView.y, kHalfView.y)};
    }

    void AddCharacter(const std::shared_ptr<Sprite>& sprite) {
        Vec3 position = AnywhereAt(0);
        // Height falls as z grows, from 16.5 at z = -9 to 13.5 at z = 9, so characters in
        // different rows also differ in depth. All of them stay between the ground at 0 and the
        // sparks at 30.
        position.y = 15 - position.z / 6;
        const Color tint{random.NextFloat(), random.NextFloat(), random.NextFloat(), 1};
        // The tint belongs to the one renderer, so all characters can share a sprite and its
        // texture.
        Place(SpriteRenderer{.sprite = sprite}, {position}).slotProperties[0].Set(kBaseColorProperty, tint);
    }

    void AddWarning(Shader shader, Vec4 param, Vec3 position) {
        const auto material = std::make_shared<Material>();
        material->shader = shader;
        material->properties.Set(kColorProperty, Color{0.94f, 0.32f, 0.25f, 1});
        material->properties.Set(kWarningParamProperty, param);
        Place(MeshRenderer{.materials = {material}}, {.position = position, .rotation = Yaw(60)});
    }

    void AddLabel(Vec2 corner) {
        constexpr int kFontSize = 24;
        // The quad is given a bare pointer, so the panel member has to keep the texture alive
        // while the overlay is drawn.
        overlay.Add(
            DrawQuad::Of(panel->texture.get(), Rect::FromSize(corner, {200, 70}), panel->Uv(), {0.3f, 0.6f, 1, 1}));
        // The outlined glyphs are added first and the plain ones after them, to lie on top. The
        // pen starts again at the same place for each pass, so the two line up.
        for (const float outline : {2.5f, 0.0f}) {
            Vec2 pen = corner + Vec2{40, 26};
            for (const char32_t character : std::u32string_view(U"购买 Lv.120")) {
                const Glyph glyph = font->GetGlyph(character, kFontSize, outline);
                const Color color = outline > 0 ? Color{0.17f, 0.13f, 0.25f, 1} : Color{1};
                // Only the drawn position is rounded to whole pixels. The pen keeps its fraction,
                // so rounding errors do not add up along the text.
                overlay.Add(DrawQuad::Of(glyph.texture, glyph.area.Moved(glm::round(pen)), glyph.uv, color));
                pen.x += font->Advance(character) * kFontSize;
            }
        }
    }
};

void BuildCrowd(Stage& stage) {
    const auto sprite = Disc(32, 0.4f);
    for (int i = 0; i < 10'000; ++i) stage.AddCharacter(sprite);
}

// As much as a busy moment of a level has: ground, characters of three atlases, warnings, effects and labels.
void BuildBattle(Stage& stage) {
    // 256 pixels at 64 to a unit make a tile of 4 units, repeated over 48 by 27 units, which is
    // more than the view.
    const auto grass = Sprite::Whole(std::make_shared<Texture>(Bitmap(256, 256, {0x7c, 0xc4, 0x5a, 255})), 64);
    stage.Place(SpriteRenderer{.sprite = grass, .size = kHalfView * 3.0f, .tiled = true}, {});

    const std::shared_ptr<Sprite> atlases[] = {Disc(128, 1.5f), Disc(128, 1.2f), Disc(128, 1.8f)};
    // Taking the atlases in turn means that characters created one after another differ in
    // texture.
    for (int i = 0; i < 200; ++i) stage.AddCharacter(atlases[i % std::size(atlases)]);

    stage.AddWarning(Shader::WarningCircle, {3, 0, 0, 0}, {-10, 1, 0});
    stage.AddWarning(Shader::WarningFan, {7, 70, 0, 0}, {-4, 1, -3});
    stage.AddWarning(Shader::WarningRect, {2, 9, 0.2f, 0}, {5, 1, -3});

    ParticleSystem sparks;
    sparks.looping = true;
    sparks.rate = 30;
    sparks.size = {0.3f, 0.6f};
    sparks.colorOverLife = {{0, {1, 0.8f, 0.2f, 1}}, {1, {1, 0, 0, 0}}};
    sparks.sprite = Disc(32, 1);
    sparks.blend = Blend::Additive;
    // Place takes its renderer by value, so each of the ten emitters is a copy of its own.
    // Together they emit 300 particles a second.
    for (int i = 0; i < 10; ++i) stage.Place(sparks, {stage.AnywhereAt(30)});

    // Two rows of six. The last label starts at (1060, 640) and, being 200 by 70, ends at (1260,
    // 710), just inside the picture.
    for (int i = 0; i < 12; ++i) stage.AddLabel({i % 6 * 210 + 10, i / 6 * 630 + 10});
}

void Measure(const char* name, void (*build)(Stage&), int frames, const std::filesystem::path& shots) {
    // The window is made before the renderer and the stage with its textures, and so is destroyed
    // after them.
    Window window(Window::Kind::Offscreen, name, kScreen);
    Renderer renderer;
    Stage stage;
    build(stage);

    // The screenshot at the end waits for every frame to be finished.
    const auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            stage.world.Update(kFrameSeconds);
            renderer.Draw(stage.world, stage.scene, stage.overlay, kScreen.width, kScreen.height);
            window.Present();
        }
        return renderer.Screenshot();
    };
    // The picture is thrown away, but reading it back finishes the warm-up frames, so none of
    // their work falls into the timed run.
    run(kWarmUpFrames);
    const auto start = std::chrono::steady_clock::now();
    // Processor time of all threads together, so cpu_ms can exceed frame_ms.
    const std::clock_t cpuStart = std::clock();
    // The one screenshot is inside the timed span, and its cost is spread over all the frames.
    const Bitmap picture = run(frames);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double cpuMilliseconds = (std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;

    fmt::print(R"({{"scene": "{}", "draw_calls": {}, "triangles": {}, "frame_ms": {:.2f}, "cpu_ms": {:.2f}}})"
               "\n",
               name, renderer.Stats().drawCalls, renderer.Stats().triangles, elapsed.count() / frames,
               cpuMilliseconds / frames);
    if (shots.empty()) return;
    // A picture that cannot be saved is only logged: the figures are printed already, and the next
    // scene still runs.
    if (const auto error = ReplaceFile(shots / fmt::format("{}.png", name), EncodePng(picture))) {
        LogError("Cannot save the picture: {}", error.message());
    }
}

int RunRenderBench(int argc, char** argv) {
    int frames = 200;
    std::string shots;
    CLI::App options;
    options.add_option("--frames", frames, "How many frames to time")->check(CLI::PositiveNumber);
    options.add_option("--shots", shots, "A folder for a picture of each scene")->check(CLI::ExistingDirectory);
    CLI11_PARSE(options, argc, argv);

    Measure("crowd", BuildCrowd, frames, shots);
    Measure("battle", BuildBattle, frames, shots);
    return 0;
}

}  // namespace

RR_BENCH("render", "10,000 tinted sprites, and a busy battle, drawn offscreen", RunRenderBench);

}  // namespace rr
