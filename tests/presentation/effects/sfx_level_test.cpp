// Effects from their rows to their visuals, in a real level.
#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/character_dead_system.h"
#include "presentation/animation/frame_animation.h"
#include "presentation/effects/sfx.h"
#include "presentation/sound/play_sound_request.h"
#include "skills/skill_requests.h"
#include "support/battle.h"
#include "tables/rows/skill_rows.h"

namespace rr {
namespace {

// Requests go in as events and only the resulting visuals are looked at, so a test covers the
// whole path from table row to entity.
class EffectsInALevel : public testing::Test {
protected:
    static constexpr int32_t kBlink = 9001;
    static constexpr int32_t kBlast = 9002;

    void Ask(int32_t id) {
        battle.Post(EventIDs::EventRequestSFX,
                    RequestSFX{CastSkillEntityType::Player, kPlayerIndex, id, battle.Keep()});
    }
    std::vector<Entity> Visuals() { return battle.GetWorld().Each<SFXEntityRef>().Entities(); }

    // Durations count sixtieths of a second: 9001 lasts a single frame, 9002 half a second.
    Battle battle{{.tables = [](TestTables& tables) {
        tables.Put<ExcelSpecialEffects>("id=9001 path=Hits/Frost duration=1 scale=1");
        tables.Put<ExcelSpecialEffects>("id=9002 path=Blasts/Explosion duration=30 scale=1");
    }}};
};

TEST_F(EffectsInALevel, ThoseThatTheGameAsksForByNumberAreSeenAndHeard) {
    constexpr int32_t kRevived = 3, kPlaced = 4, kMerged = 5;
    for (const int32_t id : {CharacterDeadSystem::kDeadSfxID, kRevived, kPlaced, kMerged}) {
        const Heard<PlaySoundOneShotRequest> sounds(EventIDs::EventPlaySoundOneShot);
        Ask(id);
        battle.RunFrames(10);
        EXPECT_EQ(Visuals().size(), 1u) << id;
        EXPECT_EQ(sounds.size(), 1u) << id;
        // Two seconds let the effect end and its visual go, or the next number would find two
        // visuals instead of one.
        battle.Run(2s);
    }
}

TEST_F(EffectsInALevel, OneThatEndsOrIsLeftBeforeItsTemplateArrivesGoesQuietly) {
    Ask(kBlink);
    // The effect is over after one frame, so a template that arrives later must not bring up a
    // visual for it.
    battle.Run(0.3s);
    EXPECT_TRUE(Visuals().empty());

    Ask(kBlast);
    battle.RunFrames(2);
    battle.Leave();
    EXPECT_TRUE(Visuals().empty());
    EXPECT_TRUE(battle.GetWorld().Each<SFX>().Empty());
}

TEST_F(EffectsInALevel, AReusedVisualPlaysItsClipFromTheStart) {
    Ask(kBlast);
    battle.Run(0.4s);
    const Entity visual = Visuals().at(0);
    // 0.8 seconds have now passed and the blast lasts 0.5, so its visual is back in the pool
    // before the next request.
    battle.Run(0.4s);
    Ask(kBlast);
    battle.RunFrames(5);
    ASSERT_EQ(Visuals(), std::vector{visual});
    // The clip had already run for about 0.4 seconds on this entity; a small time shows it was
    // rewound.
    EXPECT_LT(battle.Get<AnimMapTimeAndLen>(visual).value.x, 0.1f);
}

}  // namespace
}  // namespace rr
