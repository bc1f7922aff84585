// Sounds decoded whole into memory, each with its own few mixer channels as
// play buffers, so a sound started again while it plays overlaps itself.
#pragma once

#include <SDL_mixer.h>

#include <vector>

class SoundTable {
public:
    SoundTable() = default;
    SoundTable(const SoundTable&) = delete;
    SoundTable& operator=(const SoundTable&) = delete;
    ~SoundTable() { CloseAudio(); }

    // Opens the audio device; without one, SDL's dummy driver, so the game
    // still loads its sounds and runs silently. False when neither opens.
    bool OpenAudio();
    // Stops and frees every sound and closes the device.
    void CloseAudio();

    // Handles are -1 on failure; the other operations give 0, or -1 for an
    // unknown handle or play type.
    int Open(const char* fileName, int playBuffers);
    int SetVolume(int volume, int sound);  // volume 0..255
    int Play(int sound, int playType);
    int Halt(int sound);

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        int firstChannel = 0;
        int buffers = 0;
        int next = 0;  // the buffer that the next start takes
    };

    Sound* Find(int sound);

    std::vector<Sound> m_sounds;
    int m_channels = 0;
    bool m_open = false;
};
