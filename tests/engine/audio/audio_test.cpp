/*
 * Checks sound from the raw bytes of a clip up to the sources that play it. The first test decodes
 * WAV data, the second drives an Audio by hand through Play and Update, and the last two let an
 * Engine run, with a source on a scene object and one on an entity. Where a test needs a clip to
 * play, its length is what matters, so Silence supplies it.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/host/engine.h"
#include "engine/scene/scene_object.h"

namespace rr {
namespace {

using namespace std::string_literals;

std::shared_ptr<AudioClip> Silence(float seconds) {
    // The vector counts single samples, not frames, so the length is multiplied by the channels
    // too; its elements start at zero, which is silence.
    return std::make_shared<AudioClip>(std::vector<int16_t>(seconds * AudioClip::kSampleRate * AudioClip::kChannels));
}

TEST(AudioClip, AnyWavFormatKeepsItsLength) {
    // Half a second of 8-bit mono at 8000 Hz.
    const std::string wav =
        "RIFF\xc4\x0f\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\xa0\x0f\0\0"s +
        std::string(4000, '\xc0');
    // The byte 0xc0 is 192, and 8-bit WAV has its zero at 128, so each sample is 64 above it, or
    // 64 * 256 = 0x4000 in 16 bits. The 4000 bytes at 8000 Hz last half a second.
    const auto clip = AudioClip::Decode(wav);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    EXPECT_NEAR(clip->Samples()[clip->Samples().size() / 2], 0x4000, 400);

    // Offset 40 holds the size of the data chunk and offset 24 the sample rate. The second
    // replacement contains a zero byte, so it needs the s suffix to keep its two bytes.
    const std::string claimsFourGigabytes = std::string(wav).replace(40, 4, "\x58\x29\xf5\xff");
    const std::string atOneHertz = std::string(wav).replace(24, 2, "\1\0"s);
    for (const std::string& broken : {""s, "not a sound"s, wav.substr(0, 30), claimsFourGigabytes, atOneHertz}) {
        EXPECT_THROW(AudioClip::Decode(broken), DataError);
    }
}

TEST(Audio, VoicesBehaveAlikeWithADeviceAndWithout) {
    for (const std::string driver : {"dummy", "none-such"}) {
        // SDL picks its driver from this variable, so it has to be set before the Audio is built.
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        const LogCapture log;
        Audio audio(Audio::Output::Device);
        EXPECT_EQ(log.Warnings().size(), driver == "dummy" ? 0 : 1);

        const Voice loop = audio.Play(Silence(0.1f), true);
        const Voice shortest = audio.Play(Silence(0.5f));
        std::vector<Voice> crowd;
        // With the loop and the half-second clip, this makes one voice more than kMaxVoices. The
        // loop survives although its clip is the shortest, so a looping sound is not judged by the
        // length of its clip.
        for (const auto clip = Silence(1); crowd.size() < Audio::kMaxVoices - 1;) crowd.push_back(audio.Play(clip));
        EXPECT_FALSE(shortest.IsPlaying()) << "it gives way to the last of the crowd";

        // Dropping a Voice ends its sound, which is why the handles are kept in the vector until
        // here.
        crowd.pop_back();
        EXPECT_EQ(audio.PlayingCount(), Audio::kMaxVoices - 1);
        audio.Update(1);
        EXPECT_EQ(audio.PlayingCount(), 1);
        EXPECT_TRUE(loop.IsPlaying());
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSource, StopsWithItsObject) {
    Engine engine;
    AudioSource& source = SceneObject::Create("speaker").Add<AudioSource>();
    source.clip = Silence(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    // A Play on an inactive source is lost: it isn't remembered for when the source becomes active
    // again.
    source.SetActive(false);
    source.Play();
    source.SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, OnAnEntityPlaysOnceEachTimeThatIsEnabled) {
    Engine engine;
    World& world = engine.GetWorld();
    const auto playingAfterFrame = [&] {
        engine.RunFrame(0.1);
        return engine.GetAudio().PlayingCount();
    };
    const Entity original = world.Create(EntityAudioSource{.clip = Silence(0.15f)});
    world.MarkTemplate(original);
    EXPECT_EQ(playingAfterFrame(), 0);

    const Entity entity = world.Instantiate(original);
    // The 0.15 s clip starts in the first frame, is 0.1 s old after the second and has run out by
    // the third.
    for (const int playing : {1, 1, 0}) EXPECT_EQ(playingAfterFrame(), playing);

    // Going off and on between two frames still counts as a new start, and the copy adds a second
    // sound.
    world.SetEnabled(entity, false);
    world.SetEnabled(entity, true);
    const Entity copy = world.Instantiate(entity);
    EXPECT_EQ(playingAfterFrame(), 2);

    // Both sounds would outlast one more frame, so the zero shows that disabling and destroying
    // cut them off.
    world.SetEnabled(entity, false);
    world.Destroy(copy);
    EXPECT_EQ(playingAfterFrame(), 0);
}

}  // namespace
}  // namespace rr
