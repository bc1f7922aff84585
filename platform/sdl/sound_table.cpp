/*
 * Owns the SDL_mixer device and the sounds loaded on it, and gives each sound its own contiguous
 * block of mixer channels as play buffers. OpenAudio must succeed before Open. Channels are only
 * added, so no block moves until CloseAudio frees every chunk. Play rotates through a sound's
 * block, while SetVolume and Halt act on the whole block.
 */
#include "sound_table.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/kit.h"

namespace {
constexpr int kMaxPlayBuffers = 32;

bool OpenDevice() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }
}  // namespace

bool SoundTable::OpenAudio()
{
    if (m_open) return true;
    Mix_Init(MIX_INIT_MP3);
    if (!OpenDevice()) {
        // SDL never picks its dummy driver by itself.
        std::fprintf(stderr, "kit: no audio device (%s); running without sound\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The override outranks any SDL_AUDIODRIVER setting for this one retry, and the hint is
        // reset afterwards.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = OpenDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            Mix_Quit();
            return false;
        }
    }
    // Starts with no channels, so every channel later belongs to exactly one sound's block.
    Mix_AllocateChannels(0);
    m_channels = 0;
    m_open = true;
    return true;
}

void SoundTable::CloseAudio()
{
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (Sound& sound : m_sounds) Mix_FreeChunk(sound.chunk);
    m_sounds.clear();
    Mix_CloseAudio();
    Mix_Quit();
    m_channels = 0;
    m_open = false;
}

int SoundTable::Open(const char* fileName, int playBuffers)
{
    if (!m_open || !fileName || playBuffers < 1 || playBuffers > kMaxPlayBuffers) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV(fileName);
    if (!chunk) return -1;
    const int first = m_channels;
    // For example, a first sound with 4 buffers takes channels 0 to 3 and a second with 2 takes 4
    // and 5. If growing fails, the channel count is set back and the chunk freed.
    if (Mix_AllocateChannels(first + playBuffers) != first + playBuffers) {
        Mix_AllocateChannels(first);
        Mix_FreeChunk(chunk);
        return -1;
    }
    m_channels = first + playBuffers;
    m_sounds.push_back({chunk, first, playBuffers, 0});
    return static_cast<int>(m_sounds.size()) - 1;
}

int SoundTable::SetVolume(int volume, int sound)
{
    const Sound* found = Find(sound);
    if (!found) return -1;
    // Maps 0..255 onto 0..MIX_MAX_VOLUME with rounding: 255 gives 128, 128 gives 64, 1 gives 1.
    const int level = (std::clamp(volume, 0, 255) * MIX_MAX_VOLUME + 127) / 255;
    for (int i = 0; i < found->buffers; ++i) Mix_Volume(found->firstChannel + i, level);
    return 0;
}

int SoundTable::Play(int sound, int playType)
{
    Sound* found = Find(sound);
    if (!found || (playType != kPlayOnce && playType != kPlayLoop)) return -1;
    const int channel = found->firstChannel + found->next;
    // With 3 buffers, successive starts take buffers 0, 1, 2, 0, so once all are busy a new start
    // cuts off the oldest play.
    found->next = (found->next + 1) % found->buffers;
    const int loops = playType == kPlayLoop ? -1 : 0;
    return Mix_PlayChannel(channel, found->chunk, loops) == channel ? 0 : -1;
}

int SoundTable::Halt(int sound)
{
    const Sound* found = Find(sound);
    if (!found) return -1;
    for (int i = 0; i < found->buffers; ++i) Mix_HaltChannel(found->firstChannel + i);
    return 0;
}

SoundTable::Sound* SoundTable::Find(int sound)
{
    if (sound < 0 || sound >= static_cast<int>(m_sounds.size())) return nullptr;
    return &m_sounds[static_cast<size_t>(sound)];
}
