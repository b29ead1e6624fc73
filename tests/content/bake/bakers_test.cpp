/*
 * Builds small drawings, motions, sounds and rigs with the content builder and inspects what ends
 * up in the bundles it writes. The fixture holds a source folder with one atlas and one toy
 * drawing; a test adds its own sources, calls Build, then reads the results back with Load, which
 * searches the bundles in the output folder, so a build has to come first. Sprites are mostly
 * judged by the colour at a point in world units, which does not depend on how the picture was
 * trimmed or packed. The last test calls the atlas packer directly, without a build.
 */
#include <gmock/gmock.h>

#include "assets/bundles/asset_bundle.h"
#include "content/bake/atlas_packer.h"
#include "content/builder.h"
#include "engine/audio/audio_clip.h"
#include "engine/io/file.h"
#include "engine/render/rigs/skinned_mesh.h"
#include "presentation/animation/frame_sheet.h"
#include "presentation/animation/skinned/skinned_clip.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// A red square with a blue foot, a world unit high, that stands on the middle of its bottom edge.
constexpr const char* kToy =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 50" width="100" height="100" data-pivot="25 50">
  <g id="body" fill="#ff0000"><rect x="20" y="10" width="10" height="10"/></g>
  <g id="foot"><rect x="20" y="40" width="10" height="10" fill="#0000ff"/></g>
</svg>)";

class Bakers : public testing::Test {
protected:
    Bakers() {
        // Density 2 renders the toy at twice its declared size: the width of 100 becomes 200
        // pixels for 50 view box units, so one unit of the toy is 4 pixels and 0.02 of a world
        // unit. The sizes expected below count on this.
        source.Write("art/Atlases/all.atlas.json", R"({"density": 2, "folders": [""]})");
        source.Write("art/Toys/toy.svg", kToy);
    }

    BuildReport Build() { return BuildInto(out); }
    BuildReport BuildInto(const TempDir& folder) {
        return BuildContent({.source = source.Path(), .out = folder.Path(), .check = nullptr});
    }

    // Opens the bundles under the output folder one after another until one holds the path, and
    // gives null when none does. An asset may refer to another in a different bundle, so LoadAsset
    // gets a resolver that calls Find again.
    std::shared_ptr<Asset> Find(const std::string& path) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(out.Path())) {
            if (file.path().extension() != ".bundle") continue;
            const auto bundle = AssetBundle::OpenFile(file.path());
            if (auto asset = bundle->LoadAsset(path, [this](const std::string& other) { return Find(other); }))
                return asset;
        }
        return nullptr;
    }

    template <class T>
    T Load(const std::string& path) {
        // The cast also gives null for an asset of another type, so the exception covers a wrong
        // type as well as a missing path. A method that returns a value cannot use ASSERT;
        // GoogleTest reports the exception as a failure of the running test.
        const auto asset = std::dynamic_pointer_cast<T>(Find("Assets/Bundles/" + path));
        if (!asset) throw std::runtime_error("nothing was built at " + path);
        return *asset;
    }

    // What the sprite shows at a point, in world units from its pivot.
    static Pixel ColorAt(const Sprite& sprite, Vec2 point) {
        const Rect bounds = sprite.Bounds();
        // Trimming leaves no pixels outside the bounds, so a point there gives the same answer as
        // a transparent pixel inside them.
        if (!bounds.Contains(point)) return {};
        // The point becomes a fraction of the bounds, then a place in the sprite's part of the
        // atlas page, then a whole pixel of that page.
        const glm::ivec2 pixel = sprite.Uv().PointAt((point - bounds.min) / bounds.Size()) * sprite.texture->Size();
        return sprite.texture->Pixels().At(pixel.x, pixel.y);
    }

    TempDir source;
    TempDir out;
};

TEST_F(Bakers, ADrawingIsTrimmedWithoutMovingAndANineSliceIsKeptWhole) {
    source.Write("art/panel.svg",
                 R"(<svg viewBox="0 0 40 20" data-slice="1 2 3 4"><circle cx="9" cy="9" r="3"/></svg>)");
    ASSERT_THAT(Build().errors, IsEmpty());

    const auto toy = Load<Sprite>("Textures/Toys/toy.png");
    // The shapes span 10 by 40 units, which is 40 by 160 pixels. One transparent pixel is kept on
    // the left, right and top, but none at the bottom, where the foot touches the edge of the
    // drawing.
    EXPECT_EQ(toy.rect.Size(), Vec2(42, 161));
    // A height of 0.7 is 35 units above the pivot at y 50, so y 15, inside the body. A height of
    // 0.4 is y 30, in the gap. The third point is x 29.5 and y 49.5, just inside the foot's
    // corner, so a shift of a few pixels would show.
    EXPECT_EQ(ColorAt(toy, {0, 0.7f}), kRed);
    EXPECT_EQ(ColorAt(toy, {0, 0.4f}), Pixel{});
    EXPECT_EQ(ColorAt(toy, {0.09f, 0.01f}), kBlue);

    const auto panel = Load<Sprite>("Textures/panel.png");
    EXPECT_EQ(panel.texture.Path(), toy.texture.Path());
    // The circle alone would trim to a far smaller picture. The slice keeps the full 40 by 20
    // units, doubled by the density, and its borders are doubled with it.
    EXPECT_EQ(panel.rect.Size(), Vec2(80, 40));
    EXPECT_EQ(Vec4(panel.border.left, panel.border.top, panel.border.right, panel.border.bottom), Vec4(2, 4, 6, 8));
}

TEST_F(Bakers, VariantsRecolourAndHideGroups) {
    source.Write("art/Icons/toys.variants.json", R"({"svg": "Toys/toy.svg", "sprites": {
        "plain": {"groups": {"body": {"fill": "#0000ff"}, "foot": {"hide": true}}},
        "swapped": {"colors": {"#ff0000": "#0000ff", "#0000ff": "#ff0000"}}}})");
    ASSERT_THAT(Build().errors, IsEmpty());

    const auto plain = Load<Sprite>("Textures/Icons/plain.png");
    EXPECT_EQ(ColorAt(plain, {0, 0.7f}), kBlue);
    EXPECT_EQ(ColorAt(plain, {0, 0.1f}), Pixel{});
    const auto swapped = Load<Sprite>("Textures/Icons/swapped.png");
    EXPECT_EQ(ColorAt(swapped, {0, 0.7f}), kBlue);
    EXPECT_EQ(ColorAt(swapped, {0, 0.1f}), kRed);
}

TEST_F(Bakers, ClipsMoveGroupsBeyondTheDrawingAndShareEqualFrames) {
    // The toy has no group "tail". A motion in a file of its own may be shared by drawings with
    // different groups, so this is no error, whereas a group named in the clips file itself must
    // exist, as the faults below show.
    source.Write("art/Motions/jump.json",
                 R"({"seconds": 1, "groups": {"body": {"y": [0, -40, 0]}, "tail": {"x": 5}}})");
    source.Write("art/Toys/toy.clips.json", R"({"frameRate": 4, "clips": {"Run": "jump",
        "Die": ["jump", {"wrap": "Clamp", "groups": {"body": {"turn": [0, 90]}}}]}})");
    ASSERT_THAT(Build().errors, IsEmpty());

    const auto sheet = Load<FrameSheet>("Textures/Toys/toy.clips");
    // One second at 4 frames a second gives 4 frames for each of the two clips.
    ASSERT_EQ(sheet.frames.size(), 8u);
    // Offsets count in the declared size, where 100 is a world unit, so -40 lifts the body by 0.4,
    // from 0.7 to 1.1. That is above the top of the drawing, and it must not be cut off there.
    EXPECT_EQ(ColorAt(sheet.frames[2], {0, 1.1f}), kRed);
    EXPECT_EQ(ColorAt(sheet.frames[2], {0, 0.1f}), kBlue);
    // A looping clip samples at 0, 0.25, 0.5 and 0.75 seconds. The second and fourth samples both
    // lift the body by 20, so one picture in the atlas serves both.
    EXPECT_EQ(sheet.frames[1].rect, sheet.frames[3].rect);
    // A clamped clip reaches its end in the last frame. There the jump is back at 0 and the
    // quarter turn about the pivot has carried the body from 0.7 above it to 0.7 beside it.
    EXPECT_EQ(ColorAt(sheet.frames[7], {0.7f, 0}), kRed);

    using enum AnimationWrapType;
    using testing::FieldsAre;
    // Clips keep the order in which they were written, and the _M ones point at the same frames
    // rather than adding to the 8.
    EXPECT_THAT(sheet.clips, testing::ElementsAre(FieldsAre("Run", 0, 3, Loop), FieldsAre("Die", 4, 7, Clamp),
                                                  FieldsAre("Run_M", 0, 3, Loop), FieldsAre("Die_M", 4, 7, Clamp)));
}

TEST_F(Bakers, OnlyAChangedDrawingIsRenderedAgainAndTheBytesAreRepeatable) {
    source.Write("art/Toys/other.svg", kToy);
    // Noise would differ from build to build if it were not generated repeatably, which the
    // comparison at the end relies on.
    source.Write("sounds/hiss.sound.json", R"({"voices": [{"wave": "Noise"}]})");
    // Two drawings, their atlas and the sound.
    EXPECT_EQ(Build().baked, 4u);
    source.Write("art/Toys/other.svg", R"(<svg viewBox="0 0 9 9"><rect width="9" height="9" fill="red"/></svg>)");
    EXPECT_EQ(Build().baked, 2u) << "the drawing and its atlas";
    EXPECT_EQ(ColorAt(Load<Sprite>("Textures/Toys/other.png"), {0, 0}), kRed);

    const TempDir afresh;
    BuildInto(afresh);
    EXPECT_EQ(ReadFile(afresh / "Android/catalog.txt").value(), ReadFile(out / "Android/catalog.txt").value());
}

TEST_F(Bakers, ARecipeSoundsItsNotesInOrderAtItsVolume) {
    // Two notes half a second apart, each half a second long, fill exactly one second.
    source.Write("sounds/tune.sound.json",
                 R"({"volume": 0.5, "voices": [{"notes": ["A4", "A5"], "seconds": 0.5, "step": 0.5, "decay": 0.5}]})");
    ASSERT_THAT(Build().errors, IsEmpty());

    const auto clip = Load<AudioClip>("Sounds/tune.wav");
    EXPECT_FLOAT_EQ(clip.Length(), 1);
    const auto samples = clip.Samples();
    EXPECT_NEAR(std::ranges::max(samples), INT16_MAX / 2, 100);
    int cycles[2] = {};
    // Counts upward zero crossings, one per cycle, for each half of the clip. The integer division
    // gives 0 for the first half of the indices and 1 for the rest.
    for (size_t i = 1; i < samples.size(); ++i) cycles[i * 2 / samples.size()] += samples[i - 1] < 0 && samples[i] >= 0;
    // A4 is 440 Hz and A5 is 880 Hz, so half a second holds 220 and 440 cycles. Swapped notes
    // would swap the counts.
    EXPECT_NEAR(cycles[0], 220, 1);
    EXPECT_NEAR(cycles[1], 440, 1);
}

TEST_F(Bakers, FaultsNameTheirFileAndPlace) {
    const struct {
        const char *file, *text, *message;
    } faults[] = {
        {"art/a.svg", "<svg viewBox=\"0 0 9 9\">\n<g></svg>", "line 2"},
        {"art/a.svg", "<svg width=\"9\" height=\"9\"/>", "viewBox"},
        {"art/a.svg", "<svg viewBox=\"0 0 9 9\" data-slice=\"5 0 5 0\"/>", "data-slice"},
        {"art/a.svg", "<svg viewBox=\"0 0 9 9\">\n\n<g data-pivot=\"3\"/></svg>", "line 3: data-pivot"},
        {"art/a.svg", "<svg viewBox=\"0 0 90000 90000\"/>", "is the most"},
        {"art/a.variants.json", R"({"sprites": {"b": {"svg": "gone.svg"}}})", "sprites.b: there is no drawing"},
        {"art/a.variants.json", R"({"svg": "Toys/toy.svg", "sprites": {"b": {"groups": {"hat": {}}}}})",
         "no group \"hat\""},
        {"art/Toys/toy.clips.json", R"({"clips": {"Run": "skip"}})", "clips.Run: there is no motion"},
        {"art/Toys/toy.clips.json", R"({"clips": {"Run": {"seconds": 1, "groups": {"hat": {}}}}})", "no group \"hat\""},
        {"art/Toys/toy.clips.json", R"({"clips": {"Run": {"seconds": 0}}})", "0 frames"},
        {"art/Toys/toy.pieces.json", R"({"groups": ["hat"]})", "no group \"hat\""},
        {"rigs/a.skeleton.json", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "after its parent"},
        {"rigs/a.skeleton.json", R"({"clips": {"Run": {"seconds": 1, "slots": {"hat": {}}}}})", "no slot \"hat\""},
        {"rigs/a.skin.json", R"({"bones": "art/Atlases/all.atlas.json", "masks": {"Arms": ["arm"]}})",
         "no bone \"arm\""},
        {"art/Motions/a.json", R"({"groups": {"body": {"spin": 1}}})", "spin"},
        {"sounds/a.sound.json", R"({"voices": [{}, {"pitch": "H2"}]})", "voices[1].pitch"},
        {"sounds/a.sound.json", R"({"voices": [{"seconds": 1e9}]})", "30 seconds"},
        {"sounds/a.sound.json", R"({"voices": []})", "silent"},
    };
    for (const auto& [file, text, message] : faults) {
        const auto path = source.Write(file, text);
        const auto errors = Build().errors;
        // One mistake must give one error, so each faulty file is removed before the next is
        // written.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(errors[0].file, file);
        EXPECT_THAT(errors[0].message, HasSubstr(message));
        std::filesystem::remove(path);
    }
}

TEST_F(Bakers, APieceKeepsItsPlaceInTheDrawingAndLeavesOutThePiecesInsideIt) {
    // The raw string needs its own delimiter because the transform attribute contains a closing
    // parenthesis followed by a quote, which would end a plain one.
    source.Write("art/arm.svg", R"svg(<svg viewBox="0 0 100 100" data-pivot="0 100">
        <defs><rect id="tile" width="20" height="20"/></defs><use href="#tile"/>
        <g id="arm" fill="#ff0000" transform="translate(40 0)"><use href="#tile" y="80"/>
          <g id="hand"><use href="#tile" y="40"/></g></g></svg>)svg");
    source.Write("art/arm.pieces.json", R"({"groups": ["arm", "hand"]})");
    ASSERT_THAT(Build().errors, IsEmpty());

    // Both tiles are moved 40 units right by the arm's transform, so their middle is at 0.5. The
    // arm's own tile spans y 80 to 100, with its middle 0.1 above the pivot; the hand's spans 40
    // to 60, with its middle at 0.5. The hand's red also comes from the arm.
    for (const auto& [name, z] : {std::pair{"arm", 0.1f}, {"hand", 0.5f}}) {
        const auto piece = Load<Sprite>(std::string("Textures/arm/") + name + ".png");
        EXPECT_EQ(ColorAt(piece, {0.5f, z}), kRed) << name;
        // A tile is 40 pixels plus one on each side. Had the arm kept the hand, it would be 60
        // units high, not 20.
        EXPECT_EQ(piece.rect.Size(), Vec2(42, 42)) << name;
    }
}

TEST_F(Bakers, ARigBecomesAWeightedMeshAndClipsThatKeyEveryBone) {
    source.Write("art/Toys/toy.pieces.json", R"({"groups": ["body", "foot"]})");
    source.Write("templates/_bones.json", R"({"/hip": {"position": [0, 0.6], "/neck": {"position": [0, 0.2]}}})");
    source.Write("rigs/Toy.skin.json", R"({"pieces": "Toys/toy", "bones": "templates/_bones.json",
        "submeshes": [{"foot": ["hip"]}, {"body": ["hip", "neck"]}], "masks": {"UpperBody": ["neck"]},
        "clips": {"Nod": {"seconds": 2, "bones": {"neck": {"x": [0, 4]}}}}})");
    ASSERT_THAT(Build().errors, IsEmpty());

    const auto mesh = Load<SkinnedMesh>("Rigs/Toy.skin");
    EXPECT_EQ(mesh.rest.submeshes.size(), 2u);
    // The neck sits 0.2 above the hip, which is at 0.6. Its bind pose undoes the sum of the two,
    // 0.8.
    EXPECT_FLOAT_EQ(mesh.bindPoses[1][3].z, -0.8f);
    EXPECT_GT(mesh.weights.back()[1].weight, 0.9f);  // a top corner of the body
    EXPECT_FLOAT_EQ(mesh.weights.back()[0].weight + mesh.weights.back()[1].weight, 1);

    const auto nod = Load<SkinnedMeshAnimationClip>("AnimationAssets/Toy/Toy&Nod.asset");
    // The clip moves the neck alone, yet the hip has a curve too, holding its rest position with
    // the scale 1 in the last place.
    EXPECT_EQ(Interpolate(nod.posAndSclCurves[0].keyframes, 1), Vec4(0, 0, 0.6f, 1));
    // From 0 to 4 in 2 seconds is 2 a second, so 1.016 at 0.508 seconds.
    EXPECT_NEAR(Interpolate(nod.posAndSclCurves[1].keyframes, 0.508f).x, 1.016f, 1e-4f);
    // A mask holds bone indices: the hip is 0 and the neck is 1.
    EXPECT_THAT(Load<SkinnedMeshBoneMask>("AnimationMasks/Toy/Toy&UpperBody.asset").mask, testing::ElementsAre(1));
}

TEST(AtlasPacker, SpillsOntoMorePagesAndKeepsEveryPictureWithItsGutter) {
    std::vector<Bitmap> pictures;
    // Sizes run from 1469 by 1117 to 1128 by 1304, so no two are alike, and the red value tells
    // the pictures apart.
    for (uint8_t i = 1; i <= 12; ++i) pictures.emplace_back(1500 - 31 * i, 1100 + 17 * i, Pixel{i, 0, 0, 255});
    const PackedAtlas atlas = PackAtlas(pictures);

    EXPECT_EQ(atlas.pages.size(), 2u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto [page, x, y] = atlas.places[i];
        ASSERT_LE(std::max(atlas.pages[page].width, atlas.pages[page].height), kAtlasPageSize);
        // These offsets reach the outermost corners of the gutter, which must repeat the picture's
        // colour. A neighbour packed too close would have painted over one of them.
        for (const int dx : {-kAtlasGutter, pictures[i].width + kAtlasGutter - 1}) {
            for (const int dy : {-kAtlasGutter, pictures[i].height + kAtlasGutter - 1}) {
                EXPECT_EQ(atlas.pages[page].At(x + dx, y + dy), pictures[i].At(0, 0)) << i;
            }
        }
    }
}

}  // namespace
}  // namespace rr
