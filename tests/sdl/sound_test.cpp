/*
 * Exercises the kit's sound calls against the real SDL_mixer running on the dummy audio driver,
 * reading the mixer's own state back through Mix_Playing and Mix_Volume. Each test opens tone.mp3
 * with three buffers and checks both what OpenSoundFile, StartSoundPlayback, SetSoundLevel and
 * HaltSound return and what they leave the mixer doing. The volume test relies on sounds taking
 * mixer channels in the order they are opened, so the second sound owns channels 3 to 5.
 */
#include <SDL_mixer.h>

#include "sdl_kit_test.h"

namespace {
const char* const kTone = KABLOOMIX_SDL_FIXTURE_DIR "/tone.mp3";

// Mix_Playing with -1 counts every mixer channel that is playing, whichever sound it belongs to.
int PlayingChannels() { return Mix_Playing(-1); }

using SoundTest = SdlKitTest;

TEST_F(SoundTest, Mp3LoadsAndMissingFilesFail)
{
    EXPECT_GE(OpenSoundFile(kTone, 3, -1), 0);
    // Both a missing file and an existing file that is not audio must give -1, not a handle.
    EXPECT_EQ(OpenSoundFile("no_such_sound.mp3", 3, -1), -1);
    EXPECT_EQ(OpenSoundFile(KABLOOMIX_SDL_FIXTURE_DIR "/README.md", 3, -1), -1);
}

// The tone lasts 1.5 s, far longer than these checks take.
TEST_F(SoundTest, EachStartWhilePlayingTakesTheNextOfThreeBuffers)
{
    const int tone = OpenSoundFile(kTone, 3, -1);
    ASSERT_GE(tone, 0);
    // Each start made while the earlier ones still play takes a free buffer, so the count grows 1,
    // 2, 3.
    for (int started = 1; started <= 3; ++started) {
        ASSERT_EQ(StartSoundPlayback(tone, kPlayOnce, 1), 0);
        EXPECT_EQ(PlayingChannels(), started);
    }
    ASSERT_EQ(StartSoundPlayback(tone, kPlayOnce, 1), 0);
    EXPECT_EQ(PlayingChannels(), 3);  // the fourth start cuts the first short

    // A second handle on the same file gets its own three channels, so its looping start adds a
    // fourth playing channel.
    const int other = OpenSoundFile(kTone, 3, -1);
    ASSERT_EQ(StartSoundPlayback(other, kPlayLoop, 1), 0);
    EXPECT_EQ(PlayingChannels(), 4);

    // Halting one sound stops only its own channels: four playing drop to the other sound's one.
    EXPECT_EQ(HaltSound(tone, 0), 0);
    EXPECT_EQ(PlayingChannels(), 1);
    EXPECT_EQ(HaltSound(other, 0), 0);
    EXPECT_EQ(PlayingChannels(), 0);
}

// Sounds take mixer channels in the order they are opened, three each.
TEST_F(SoundTest, VolumeMapsToTheMixerScaleOnEveryBufferOfTheSound)
{
    ASSERT_GE(OpenSoundFile(kTone, 3, -1), 0);
    const int second = OpenSoundFile(kTone, 3, -1);
    ASSERT_GE(second, 0);
    const struct {
        int level, mixer;
    } levels[] = {{255, MIX_MAX_VOLUME}, {0, 0}, {127, 64}, {1, 1}, {300, MIX_MAX_VOLUME}, {-5, 0}};
    for (const auto& l : levels) {
        ASSERT_EQ(SetSoundLevel(l.level, second), 0);
        for (int channel = 3; channel < 6; ++channel) EXPECT_EQ(Mix_Volume(channel, -1), l.mixer) << l.level;
    }
    // The first sound's channels 0 to 2 must keep full volume, so a level change touches only its
    // own sound.
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

TEST_F(SoundTest, InvalidHandlesAndPlayTypesAreRefusedWithoutEffect)
{
    const int tone = OpenSoundFile(kTone, 3, -1);
    ASSERT_GE(tone, 0);
    // Below zero, one past the only opened handle, and far out of range all count as bad handles.
    for (int bad : {-1, tone + 1, 1 << 30}) {
        EXPECT_EQ(SetSoundLevel(0, bad), -1);
        EXPECT_EQ(StartSoundPlayback(bad, kPlayOnce, 1), -1);
        EXPECT_EQ(HaltSound(bad, 0), -1);
    }
    // Play types 0 and 2 are refused, and the check after shows nothing started.
    EXPECT_EQ(StartSoundPlayback(tone, 0, 1), -1);
    EXPECT_EQ(StartSoundPlayback(tone, 2, 1), -1);
    EXPECT_EQ(PlayingChannels(), 0);
    // Asking for zero buffers is refused.
    EXPECT_EQ(OpenSoundFile(kTone, 0, -1), -1);
}
}  // namespace
