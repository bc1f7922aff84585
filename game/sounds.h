// The sound list, effects and the looping music.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundId {
enum : int32_t {
    Play = 0,
    Stage = 1,
    Clear = 2,
    PutBomb = 3,
    Blast = 4,
    Blast2 = 5,
    GetItem = 6,
    OutEnemy = 7,
    OutGirl = 8,
    Alarm = 9,
    Click = 10,
    Count = 11,
};
}

// The file of each SoundId, in load order.
extern const char* const SoundFiles[SoundId::Count];

extern std::vector<int32_t> SoundList;
// The handle of the music now playing; -1 until the first stage start.
extern int32_t CurrentMusic;

// The handle of a sound; a sound that was never loaded has -1, which the
// kit ignores.
int32_t SoundHandle(int soundId);

// Every effect plays at volume 127, once, from the start.
void PlayEffect(int soundId);
// Makes the sound the looping music unless it already is.
void RequestMusic(int soundId);
