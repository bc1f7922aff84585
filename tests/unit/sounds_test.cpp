// Sound effects and the looping music.
#include "game/sounds.h"
#include "platform/kit.h"
#include "test_support.h"

namespace {
using SoundTest = GameTest;

TEST_F(SoundTest, EffectsPlayOnceAtVolume127FromTheStart)
{
    WriteFakeAssets(dir);
    LoadFakeSounds();
    fake.sounds.clear();
    PlayEffect(SoundId::Click);
    // One effect makes two records: the volume is set, then the sound is played.
    ASSERT_EQ(fake.sounds.size(), 2u);
    EXPECT_EQ(fake.sounds[0].op, SoundRecord::Volume);
    EXPECT_EQ(fake.sounds[0].sound, SoundList[SoundId::Click]);
    EXPECT_EQ(fake.sounds[0].value, 127);
    EXPECT_EQ(fake.sounds[1].op, SoundRecord::Play);
    EXPECT_EQ(fake.sounds[1].sound, SoundList[SoundId::Click]);
    // kPlayOnce together with fromStart plays the effect once from its beginning.
    EXPECT_EQ(fake.sounds[1].value, kPlayOnce);
    EXPECT_TRUE(fake.sounds[1].fromStart);
}

TEST_F(SoundTest, UnloadedOrUnknownSoundsUseTheRejectedHandle)
{
    // No sounds were loaded in this test, so Blast has no handle. The ids -1, Count and 1000 lie
    // outside the list. Every one of them comes out as handle -1.
    const int ids[] = {SoundId::Blast, -1, SoundId::Count, 1000};
    for (int id : ids) {
        fake.sounds.clear();
        PlayEffect(id);
        ASSERT_EQ(fake.sounds.size(), 2u);
        EXPECT_EQ(fake.sounds[0].sound, -1);
        EXPECT_EQ(fake.sounds[1].sound, -1);
    }
    RequestMusic(SoundId::Play);
    // Music requested without loaded sounds also leaves -1 as the current music.
    EXPECT_EQ(CurrentMusic, -1);
}

TEST_F(SoundTest, MusicSwitchesOnlyWhenItChanges)
{
    WriteFakeAssets(dir);
    LoadFakeSounds();
    const int stage = SoundList[SoundId::Stage];
    const int play = SoundList[SoundId::Play];
    fake.sounds.clear();

    RequestMusic(SoundId::Stage);
    // A repeated request for the music already playing adds no records.
    RequestMusic(SoundId::Stage);
    RequestMusic(SoundId::Play);
    // Each switch halts the current music (-1 before any was started), then sets the volume and
    // starts the new track looping from the start.
    const std::vector<SoundRecord> expected = {
        {SoundRecord::Halt, -1, 0, false},   {SoundRecord::Volume, stage, 127, false},
        {SoundRecord::Play, stage, kPlayLoop, true}, {SoundRecord::Halt, stage, 0, false},
        {SoundRecord::Volume, play, 127, false},     {SoundRecord::Play, play, kPlayLoop, true},
    };
    ASSERT_EQ(fake.sounds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fake.sounds[i].op, expected[i].op) << i;
        EXPECT_EQ(fake.sounds[i].sound, expected[i].sound) << i;
        EXPECT_EQ(fake.sounds[i].value, expected[i].value) << i;
        EXPECT_EQ(fake.sounds[i].fromStart, expected[i].fromStart) << i;
    }
    EXPECT_EQ(CurrentMusic, play);
}
}  // namespace
