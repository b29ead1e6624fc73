// The keep and Ironclaw, from their real content, in a level.
#include <gmock/gmock.h>

#include "characters/actions/character_action.h"
#include "characters/boss_part.h"
#include "characters/character.h"
#include "characters/character_colors.h"
#include "characters/character_life.h"
#include "characters/character_view.h"
#include "engine/render/renderers.h"
#include "level/level_messages.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/skinned/skinned_clip.h"
#include "support/battle.h"

namespace rr {
namespace {

using namespace testing;

constexpr int kIronclaw = 3002;

// A character and its visible body are separate entities. Hits and attributes go to the character,
// or to one of its parts, while the renderer, the shader components and the animation requests
// belong to the body. Drawn gives the mesh in its present pose, so the tests judge an animation by
// its vertices.
class RiggedCharacters : public Test {
protected:
    Entity Body(Entity character) { return battle.Get<CharacterBody>(character).body; }
    MeshRenderer& Drawn(Entity character) { return battle.Get<MeshRenderer>(Body(character)); }

    // The z of the highest vertex in the mesh's own coordinates, whatever the character's
    // position. The mesh must not be empty.
    float Height(Entity character) { return std::ranges::max(Drawn(character).mesh->positions, {}, &Vec3::z).z; }

    // The flash lasts 0.25 s, so a test that wants to see it has to look before then, as the ones
    // below do after 0.15 s.
    void Hit(Entity character) {
        battle.Post(EventIDs::EventRequestChaAction,
                    ActionRequest{character, HitColorAction{.duration = 0.25f, .lerpValue = 0.5f}});
    }

    std::vector<int> FlashingSlots(Entity boss) {
        std::vector<int> slots;
        for (int slot = 0; slot < kMaxMaterialSlots; ++slot) {
            // A slot whose flash colour was never set counts as not flashing. A flash shows as a w
            // below kNoFlash.
            const Color flash = Drawn(boss).slotProperties[slot].Get(kLerpColorProperty).value_or(Color{kNoFlash});
            if (flash.w < kNoFlash) slots.push_back(slot);
        }
        return slots;
    }

    // Far enough from the keep that it is still walking in, and casts nothing of its own, while a test plays its clips.
    Entity SpawnIronclaw() {
        const Entity boss = battle.Spawn(kIronclaw, {8, -2});
        battle.Run(0.3s);
        return boss;
    }
    Entity Part(Entity boss, int index) { return battle.Get<Buffer<BossPartElement>>(boss)[index].partEntity; }

    Battle battle;
};

TEST_F(RiggedCharacters, TheKeepWavesFlashesFallsAndStandsAgain) {
    const Entity keep = battle.Keep();
    battle.Run(0.1s);
    // This has to be a copy, as the mesh is read again later to see whether its vertices have
    // moved.
    const std::vector<Vec3> before = Drawn(keep).mesh->positions;
    Hit(keep);
    battle.Run(0.15s);
    EXPECT_NE(Drawn(keep).mesh->positions, before);
    EXPECT_LT(Drawn(keep).properties.Get(kLerpColorProperty)->w, kNoFlash);

    battle.SetAtb(keep, AtbType::Hp, 0);
    battle.Run(0.8s);
    // Death recolours at least some vertices; the revive has to turn each one white again.
    EXPECT_THAT(Drawn(keep).mesh->colors, Contains(Ne(Color{1})));
    battle.Post(EventIDs::EventPlayerRevive, PlayerReviveMessage{kPlayerIndex, 1});
    battle.Run(0.1s);
    EXPECT_THAT(Drawn(keep).mesh->colors, Each(Color{1}));
}

// Its skeleton's renderer is tagged like any other, so the shader properties of the battle reach it too.
TEST_F(RiggedCharacters, TheKeepTakesTheBattlesShaderProperties) {
    const Entity body = Body(battle.Keep());
    battle.GetWorld().Add(body, DraggingModelAlpha{0.5f});
    battle.GetWorld().Add(body, CharacterSrcBlend{5});
    battle.RunFrames(2);
    EXPECT_EQ(Drawn(battle.Keep()).slotProperties[0].Get(kAlphaProperty), Vec4(0.5f, 0, 0, 0));
    EXPECT_EQ(Drawn(battle.Keep()).slotProperties[0].Get(PropertyId{"_SrcBlend"}), Vec4(5, 0, 0, 0));
}

TEST_F(RiggedCharacters, IronclawsPartsRideItsBonesAndFlashByThemselves) {
    const Entity boss = SpawnIronclaw();
    const Entity claw = Part(boss, 1);
    // Measured from the boss, which may still be walking, and read afresh at each call.
    const auto clawHeight = [&] { return battle.Position(claw).z - battle.Position(boss).z; };
    EXPECT_GT(clawHeight(), 1.2f);
    EXPECT_GT(battle.Position(claw).x, battle.Position(boss).x + 1);

    battle.GetWorld().Append(Body(boss), PlayAnimationRequest{SkinnedClipPath("Ironclaw", "Attack"), 2, 1, 0,
                                                              BoneMaskPath("Ironclaw", "UpperBody")});
    // Far enough into Attack for the claw to have come down. The part is an entity of its own, so
    // this shows that it follows the bone and not just the boss.
    battle.Run(0.7s);
    EXPECT_LT(clawHeight(), 0.7f);

    Hit(claw);
    battle.Run(0.15s);
    // The part struck has index 1 but is drawn in material slot 2, and no other slot may light up
    // with it.
    EXPECT_THAT(FlashingSlots(boss), ElementsAre(2));
    // By now the flash is 0.65 s old and Attack began 1.35 s ago, so both are over and the claw is
    // up again.
    battle.Run(0.5s);
    EXPECT_THAT(FlashingSlots(boss), IsEmpty());
    EXPECT_GT(clawHeight(), 1.2f);
}

TEST_F(RiggedCharacters, NoDeathLeavesAPartFlashingAndIronclawComesBackWholeFromThePool) {
    const Entity boss = SpawnIronclaw();
    // First a part is struck and dies itself, then a part is struck and its boss dies. Both pairs
    // are looked up before the loop starts, so the second part is found before the first is
    // killed. The boss must come last, as the checks after the loop need it dead.
    for (const auto& [struck, killed] : {std::pair{Part(boss, 0), Part(boss, 0)}, {Part(boss, 1), boss}}) {
        Hit(struck);
        // Death comes in the middle of the flash, which must not stay frozen on the slot.
        battle.Run(0.1s);
        battle.SetAtb(killed, AtbType::Hp, 0);
        battle.Run(0.4s);
        EXPECT_THAT(FlashingSlots(boss), IsEmpty());
    }
    battle.Run(1.5s);
    EXPECT_LT(Height(boss), 0.3f);

    // Getting the same entity back proves that it came from the pool, so the height below shows
    // that the collapsed pose was undone.
    ASSERT_EQ(SpawnIronclaw(), boss);
    EXPECT_GT(Height(boss), 2.5f);
}

}  // namespace
}  // namespace rr
