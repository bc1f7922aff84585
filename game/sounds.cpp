#include "sounds.h"

const char* const SoundFiles[SoundId::Count] = {};
std::vector<int32_t> SoundList;
int32_t CurrentMusic = -1;
void PlayEffect(int) {}
void RequestMusic(int) {}
