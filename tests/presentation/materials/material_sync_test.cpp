/*
 * Puts material-property components on entities, runs frames of a world that holds the two
 * material systems, and reads what arrived in the renderers' slotProperties. The usual probe is
 * Writes(), which empties the sprite's first block, runs one frame and takes any entry found
 * afterwards as a write. A false result therefore means that the systems left the value alone in
 * that frame, not that the block still holds it. The whole suite runs once with one worker and
 * once with four, so no expectation may depend on how the work is shared out.
 */
#include <gtest/gtest.h>

#include "characters/character_colors.h"
#include "engine/ecs/ecs.h"
#include "engine/jobs/jobs.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "presentation/effects/skill_warning.h"
#include "presentation/materials/material_systems.h"
#include "presentation/tweens/tween_base_color.h"

namespace rr {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// With one worker the properties are compared one after another, with more side by side.
class MaterialSync : public testing::TestWithParam<int> {
protected:
    MaterialSync() {
        SetWorkerCount(GetParam());
        world.Systems().Create<ObjectMaterialPropertiesSystem>();
        world.Systems().Create<ObjectMaterialChangedSystem>();
    }
    // The count is set by a free function, not held by the world, so the fixture puts it back
    // itself. This body runs before the members are destroyed: the world goes away with the count
    // already at 0.
    ~MaterialSync() override { SetWorkerCount(0); }

    Entity CreateSprite(auto component) {
        return world.Create(SpriteRenderer(), ObjectRenderGraphics{RendererType::SpriteRenderer}, component);
    }

    // Runs a frame, and says whether it wrote to the sprite's renderer.
    bool Writes(Entity sprite) {
        PropertyBlock& block = world.Get<SpriteRenderer>(sprite).slotProperties[0];
        // Without this, an entry from an earlier frame would make a frame that wrote nothing look
        // like one that wrote.
        block.Clear();
        world.Update(0.1f);
        return !block.Entries().empty();
    }

    World world;
};

TEST_P(MaterialSync, WritesAValueOnlyWhenItChanges) {
    const Entity sprite = CreateSprite(DraggingModelAlpha{0});
    // Zero as a first value counts as no change. The zero set at the end is written, because it
    // follows 0.5.
    EXPECT_FALSE(Writes(sprite)) << "a first value of zero";
    world.Set(sprite, DraggingModelAlpha{0.5f});
    EXPECT_TRUE(Writes(sprite));
    EXPECT_EQ(world.Get<SpriteRenderer>(sprite).slotProperties[0].Get(kAlphaProperty), Vec4(0.5f, 0, 0, 0));
    EXPECT_FALSE(Writes(sprite));
    world.Set(sprite, DraggingModelAlpha{0});
    EXPECT_TRUE(Writes(sprite));
}

TEST_P(MaterialSync, ForgetsAnEntityThatItDidNotSee) {
    const Entity first = CreateSprite(CharacterColor{kRed});
    EXPECT_TRUE(Writes(first));
    // One frame without the entity is enough to drop the value remembered for it. Were it kept,
    // the same red would compare equal on return and the cleared block would stay empty.
    world.SetEnabled(first, false);
    EXPECT_FALSE(Writes(first));
    world.SetEnabled(first, true);
    EXPECT_TRUE(Writes(first));

    world.Destroy(first);
    const Entity second = CreateSprite(CharacterColor{kRed});
    // No frame runs between Destroy and Create, so the systems never see the index empty. A memory
    // that went by index alone would find red again and write nothing; the assertion makes sure
    // that the index really is reused.
    ASSERT_EQ(second.index, first.index);
    EXPECT_TRUE(Writes(second));
}

TEST_P(MaterialSync, ReachesTheNamedMaterialOrEveryOne) {
    MeshRenderer renderer;
    renderer.materials.resize(3);
    const Entity mesh = world.Create(renderer, ObjectRenderGraphics{RendererType::MeshRenderer}, CharacterColor2{kRed},
                                     CharacterColor4{kRed}, SkillWarningParam{Vec4{2}});
    world.Update(0.1f);

    const auto& slots = world.Get<MeshRenderer>(mesh).slotProperties;
    // With three materials, the lerp colour belongs in slot 2 alone and the warning parameter in
    // slots 0 to 2. A slot beyond the materials must hold neither.
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        EXPECT_EQ(slots[slot].Get(kLerpColorProperty) == kRed, slot == 2) << slot;
        EXPECT_EQ(slots[slot].Get(kWarningParamProperty) == Vec4{2}, slot < 3) << slot;
    }
}

TEST_P(MaterialSync, FollowsTheRendererTag) {
    const ObjectRenderGraphics particles{RendererType::ParticleSystemRenderer};
    const Entity emitter = world.Create(ParticleSystem{}, particles, CharacterBaseColor{kRed});
    // Neither sprite gets its colour, though both have a SpriteRenderer: one has no tag, the other
    // has the tag of particles. The frames run by these two calls are also the ones that write the
    // emitter's colour, checked last.
    EXPECT_FALSE(Writes(world.Create(SpriteRenderer{}, CharacterColor{kRed})));
    EXPECT_FALSE(Writes(world.Create(SpriteRenderer{}, particles, CharacterColor{kRed})));
    EXPECT_EQ(world.Get<ParticleSystem>(emitter).slotProperties[0].Get(kBaseColorProperty), kRed);
}

TEST_P(MaterialSync, AppliesTwoPropertiesOfOneNameInTheOrderOfTheirComponents) {
    // The tween's colour, of every material, is applied after the character's own, of the first.
    const Entity sprite = world.Create(SpriteRenderer(), ObjectRenderGraphics{RendererType::SpriteRenderer},
                                       CharacterBaseColor{kRed}, TweenBaseColor{kBlue});
    // The two colours swap every frame: frame 0 has red below blue and expects blue, frame 1 has
    // blue below red and expects red. The expected colour is the tween's each time, so a reversed
    // or varying order fails.
    for (int frame = 0; frame < 3; ++frame) {
        world.Set(sprite, CharacterBaseColor{frame % 2 ? kBlue : kRed});
        world.Set(sprite, TweenBaseColor{frame % 2 ? kRed : kBlue});
        world.Update(0.1f);
        EXPECT_EQ(world.Get<SpriteRenderer>(sprite).slotProperties[0].Get(kBaseColorProperty), frame % 2 ? kRed : kBlue)
            << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkerCounts, MaterialSync, testing::Values(1, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Workers";
                         });

}  // namespace
}  // namespace rr
