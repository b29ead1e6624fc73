/*
 * Posts requests for one-shot sounds into a battle and watches the sound manager's list of those
 * playing. The two table rows share a sound file and differ in their limit, so a difference in the
 * number of copies comes from the row.
 */
#include "presentation/sound/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "support/battle.h"
#include "tables/rows/sound_rows.h"

namespace rr {
namespace {

class Sounds : public testing::Test {
protected:
    static constexpr int32_t kTwoAtOnce = 9001;
    static constexpr int32_t kUnlimited = 9002;

    Sounds() {
        battle.tables.Put<ExcelSoundList>("id=9001 path=victory.wav maxCount=2");
        battle.tables.Put<ExcelSoundList>("id=9002 path=victory.wav");
    }

    // Returns after four frames, by which time the requests have been handled and `playing` can be
    // checked.
    void Play(const PlaySoundOneShotRequest& request, int times = 1) {
        while (times-- > 0) battle.Post(EventIDs::EventPlaySoundOneShot, request);
        battle.RunFrames(4);
    }

    Battle battle;
    // A reference to the manager's own list, not a copy, so it shows each change without being
    // fetched again.
    const std::vector<Handle<OneShotAudioSource>>& playing = SoundManager::Instance()->PlayingOneShots();
};

TEST_F(Sounds, ARowLimitsItsCopiesUntilTheyEndAndALoopNeverDoes) {
    Play({.soundID = kTwoAtOnce, .loop = true});
    // The loop holds one of the two places, so one of these three starts.
    Play({.soundID = kTwoAtOnce}, 3);
    ASSERT_EQ(playing.size(), 2u);
    const Handle<OneShotAudioSource> once = playing[1];
    EXPECT_TRUE(once->audioSource->IsPlaying());

    battle.Run(once->duration * 1s);
    EXPECT_EQ(playing.size(), 1u);
    Play({.soundID = kTwoAtOnce}, 3);
    ASSERT_EQ(playing.size(), 2u);
    // The place that came free is filled by the same source object as before.
    EXPECT_EQ(playing[1].get(), once.get());

    // Five more beside the two make seven: the limit of the other row does not count here.
    Play({.soundID = kUnlimited}, 5);
    EXPECT_EQ(playing.size(), 7u);
}

TEST_F(Sounds, ASoundFollowsItsEntityAndStaysWhereThatWentAway) {
    World& world = battle.GetWorld();
    const Entity source = world.Create(LocalTransform{}, LocalToWorld{});
    Play({.playOneShotMode = PlayOneShotMode::Entity, .source = source, .soundID = kUnlimited});
    // Moved after the sound began, so a sound that had only taken its starting position would be
    // found at the origin. The two frames before Destroy let it catch up.
    world.Get<LocalTransform>(source).position = {3, 0, 4};
    battle.RunFrames(2);
    world.Destroy(source);
    battle.RunFrames(2);
    EXPECT_EQ(playing.at(0)->Object().WorldPosition(), Vec3(3, 0, 4));
}

TEST_F(Sounds, AnUnknownRowIsReported) {
    Play({.soundID = 9999});
    EXPECT_TRUE(playing.empty());
    EXPECT_EQ(battle.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace rr
