/*
 * Maps sound ids to loaded handles and plays them. Effects play once at a fixed volume, while
 * RequestMusic keeps a single looping track in CurrentMusic and halts the old one before starting
 * the new. SoundHandle indexes SoundList by id, so its entries line up with SoundFiles.
 */
#include "sounds.h"

#include "platform/kit.h"

// Blast and Blast2 name the same file.
const char* const SoundFiles[SoundId::Count] = {
    "sound_play.mp3",     "sound_stage.mp3",     "sound_clear.mp3",    "sound_put_bomb.mp3",
    "sound_blast.mp3",    "sound_blast.mp3",     "sound_get_item.mp3", "sound_out_enemy.mp3",
    "sound_out_girl.mp3", "sound_alarm.mp3",     "sound_click.mp3",
};

std::vector<int32_t> SoundList;
int32_t CurrentMusic = -1;

namespace {
constexpr int kVolume = 127;
}

int32_t SoundHandle(int soundId)
{
    // An id outside the list gives -1, and so does every id while SoundList is still empty.
    if (soundId < 0 || soundId >= static_cast<int>(SoundList.size())) return -1;
    return SoundList[soundId];
}

void PlayEffect(int soundId)
{
    const int32_t handle = SoundHandle(soundId);
    SetSoundLevel(kVolume, handle);
    StartSoundPlayback(handle, kPlayOnce, 1);
}

void RequestMusic(int soundId)
{
    const int32_t handle = SoundHandle(soundId);
    // Asking for the music already playing leaves it running instead of restarting it.
    if (handle == CurrentMusic) return;
    HaltSound(CurrentMusic, 0);
    CurrentMusic = handle;
    SetSoundLevel(kVolume, handle);
    StartSoundPlayback(handle, kPlayLoop, 1);
}
