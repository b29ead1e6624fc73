/*
 * Bakes small JSON entities into a fresh World and looks at what comes out: refusals, log entries
 * and components. Bake passes SampleAsset to the baker as its source of assets, so the paths in
 * the JSON resolve to objects built here. The first test also runs the systems and follows a clip
 * from its sheet to a shader property of the renderer.
 */
#include <gmock/gmock.h>

#include "assets/authoring/baking.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/render/renderers.h"
#include "presentation/animation/animation_systems.h"
#include "presentation/animation/frame_sheet.h"
#include "presentation/materials/material_systems.h"

namespace rr {
namespace {

std::shared_ptr<Asset> SampleAsset(const std::string& path) {
    if (path == "mesh") return std::make_shared<Mesh>();
    if (path == "warning") {
        const auto material = std::make_shared<Material>();
        material->shader = Shader::WarningFan;
        return material;
    }
    // Other paths, not just "sheet", end here. The sheet has frames 0 to 14, and Idle covers the
    // last ten.
    const auto sheet = std::make_shared<FrameSheet>();
    sheet->frames.resize(15);
    sheet->frameRate = 20;
    sheet->clips = {{"Idle", 5, 14, AnimationWrapType::Loop}};
    return sheet;
}

// Joins the messages without a separator; an empty string means that nothing was refused.
std::string Bake(const char* json, World& world) {
    std::string errors;
    for (const BakeError& error : BakeEntities(Json::Parse(json), {"toy", WorldKind::Scene, SampleAsset}, world)) {
        errors += error.message;
    }
    return errors;
}

TEST(AnimationBaking, ABodyPlaysItsSheetsDefaultClipOnItsRendererInTheFirstFrame) {
    World world;
    world.Systems().Create<ObjectMaterialPropertiesSystem>();
    world.Systems().Create<ObjectMaterialChangedSystem>();
    CreateAnimationSystems(world);
    ASSERT_EQ(
        Bake(
            R"({"SpriteRenderer": {"flipbook": "sheet"}, "FrameAnimationAuthoring": {"defaultAnimationName": "Idle"}})",
            world),
        "");

    // Ten frames at 20 per second last 0.5 s, and the length is negative because the sprite is not
    // mirrored. One update has to carry the value all the way to the slot.
    world.Update(0.25f);
    EXPECT_EQ(world.Singleton<SpriteRenderer>()->slotProperties[0].Get(kAnimTimeAndLenProperty),
              Vec4(0.25f, -0.5f, 5, 14));
}

TEST(AnimationBaking, RefusesClipsThatCouldNotPlay) {
    // The first two have no sheet to take a clip or a frame rate from. In the third, the last of
    // the 15 frames is 14, so an endFrame of 15 is one too far.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"FrameAnimationAuthoring": {"defaultAnimationName": "Idle"}})", "no clip \"Idle\""},
        {R"({"FrameAnimationAuthoring": {"animationClips": [{}]}})", "frameRate"},
        {R"({"SpriteRenderer": {"flipbook": "sheet"}, "FrameAnimationAuthoring": {"animationClips": [{"endFrame": 15}]}})",
         "do not exist"},
    };
    for (const auto& [json, message] : faults) {
        World world;
        EXPECT_THAT(Bake(json, world), testing::HasSubstr(message));
    }
}

TEST(RendererBaking, TagsEachKindOfRenderer) {
    const struct {
        const char* json;
        std::optional<RendererType> tag;
        bool reported = false;
    } cases[] = {
        {R"({"ParticleSystem": {}})", RendererType::ParticleSystemRenderer},
        {R"({"MeshRenderer": {"mesh": "mesh"}})", RendererType::MeshRenderer},
        {R"({"MeshRenderer": {"materials": ["warning"]}})", RendererType::MeshRenderer},
        {R"({"MeshRenderer": {}, "DontBakeMeshRenderer": {}})", std::nullopt},
        {R"({"MeshRenderer": {}})", std::nullopt, true},
        {R"({"MeshRenderer": {}, "SkeletonPlayer": {}})", RendererType::MeshRenderer},  // it plays its own mesh
    };
    for (const auto& [json, tag, reported] : cases) {
        World world;
        // A fresh capture for each case. The bare MeshRenderer is reported in the log and not as a
        // BakeError, so Bake returns an empty string there too.
        const LogCapture log;
        EXPECT_EQ(Bake(json, world), "") << json;
        EXPECT_EQ(log.Errors(),
                  reported ? std::vector<std::string>{"MeshBaker is missing a MeshFilter"} : std::vector<std::string>{})
            << json;
        const auto* graphics = world.Singleton<ObjectRenderGraphics>();
        EXPECT_EQ(graphics ? std::optional(graphics->rendererType) : std::nullopt, tag) << json;
    }
}

}  // namespace
}  // namespace rr
