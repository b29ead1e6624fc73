#include <gtest/gtest.h>

#include "characters/character_colors.h"
#include "engine/ecs/ecs.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "presentation/effects/skill_warning.h"
#include "presentation/materials/material_systems.h"

namespace rr {
namespace {

const Color kRed{1, 0, 0, 1};

class MaterialSync : public testing::Test {
protected:
    MaterialSync() {
        world.Systems().Create<ObjectMaterialPropertiesSystem>();
        world.Systems().Create<ObjectMaterialChangedSystem>();
    }

    Entity CreateSprite(auto component) {
        return world.Create(SpriteRenderer(), ObjectRenderGraphics{RendererType::SpriteRenderer}, component);
    }

    // Runs a frame, and says whether it wrote to the sprite's renderer.
    bool Writes(Entity sprite) {
        PropertyBlock& block = world.Get<SpriteRenderer>(sprite).slotProperties[0];
        block.Clear();
        world.Update(0.1f);
        return !block.Entries().empty();
    }

    World world;
};

TEST_F(MaterialSync, WritesAValueOnlyWhenItChanges) {
    const Entity sprite = CreateSprite(DraggingModelAlpha{0});
    EXPECT_FALSE(Writes(sprite)) << "a first value of zero";
    world.Set(sprite, DraggingModelAlpha{0.5f});
    EXPECT_TRUE(Writes(sprite));
    EXPECT_EQ(world.Get<SpriteRenderer>(sprite).slotProperties[0].Get(kAlphaProperty), Vec4(0.5f, 0, 0, 0));
    EXPECT_FALSE(Writes(sprite));
    world.Set(sprite, DraggingModelAlpha{0});
    EXPECT_TRUE(Writes(sprite));
}

TEST_F(MaterialSync, ForgetsAnEntityThatItDidNotSee) {
    const Entity first = CreateSprite(CharacterColor{kRed});
    EXPECT_TRUE(Writes(first));
    world.SetEnabled(first, false);
    EXPECT_FALSE(Writes(first));
    world.SetEnabled(first, true);
    EXPECT_TRUE(Writes(first));

    world.Destroy(first);
    const Entity second = CreateSprite(CharacterColor{kRed});
    ASSERT_EQ(second.index, first.index);
    EXPECT_TRUE(Writes(second));
}

TEST_F(MaterialSync, ReachesTheNamedMaterialOrEveryOne) {
    MeshRenderer renderer;
    renderer.materials.resize(3);
    const Entity mesh = world.Create(renderer, ObjectRenderGraphics{RendererType::MeshRenderer}, CharacterColor2{kRed},
                                     CharacterColor4{kRed}, SkillWarningParam{Vec4{2}});
    world.Update(0.1f);

    const auto& slots = world.Get<MeshRenderer>(mesh).slotProperties;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        EXPECT_EQ(slots[slot].Get(kLerpColorProperty) == kRed, slot == 2) << slot;
        EXPECT_EQ(slots[slot].Get(kWarningParamProperty) == Vec4{2}, slot < 3) << slot;
    }
}

TEST_F(MaterialSync, FollowsTheRendererTag) {
    const ObjectRenderGraphics particles{RendererType::ParticleSystemRenderer};
    const Entity emitter = world.Create(ParticleSystem{}, particles, CharacterBaseColor{kRed});
    EXPECT_FALSE(Writes(world.Create(SpriteRenderer{}, CharacterColor{kRed})));
    EXPECT_FALSE(Writes(world.Create(SpriteRenderer{}, particles, CharacterColor{kRed})));
    EXPECT_EQ(world.Get<ParticleSystem>(emitter).slotProperties[0].Get(kBaseColorProperty), kRed);
}

}  // namespace
}  // namespace rr
