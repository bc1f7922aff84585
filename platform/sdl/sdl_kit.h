// The kit on SDL2: one window with an accelerated renderer where there is
// one, PNG sheets as textures, MP3 sounds on SDL_mixer channels, and keys
// from SDL's events.
#pragma once

#include <SDL.h>

#include "image_table.h"
#include "instance_lock.h"
#include "key_tracker.h"
#include "platform/backend.h"
#include "sound_table.h"

class SdlKit : public KitBackend {
public:
    SdlKit() = default;
    SdlKit(const SdlKit&) = delete;
    SdlKit& operator=(const SdlKit&) = delete;
    ~SdlKit() override { Shutdown(); }

    int Startup(const KitSettings& settings) override;
    int PumpMessages() override;
    void Shutdown() override;
    void ShowCursor(bool show) override;
    void MovePointer(int x, int y) override;

    void SelectTarget(int target) override;
    void Wipe() override;
    void Present() override;
    void Blit(int x, int y, int image, bool transparent) override;
    void BlitStretched(int x1, int y1, int x2, int y2, int image, bool transparent) override;
    int OpenImage(const char* fileName) override;
    int CutImage(int x, int y, int width, int height, int image) override;

    int OpenSound(const char* fileName, int playBuffers) override;
    int SetVolume(int volume, int sound) override;
    int Play(int sound, int playType, bool fromStart) override;
    int Halt(int sound) override;

    bool KeyDown(int scanCode) override;
    int Clock() override;
    void Sleep(int milliseconds) override;
    void ShowMessage(const char* text, const char* caption) override;

    // The renderer behind the back buffer while the kit runs, else null.
    SDL_Renderer* Renderer() const { return m_renderer; }
    // How many times key reads have pumped SDL's events.
    uint64_t KeyPumps() const { return m_keys.Pumps(); }

private:
    bool OpenWindow(const KitSettings& settings);
    void Note(const SDL_Event& event);

    InstanceLock m_lock;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    ImageTable m_images;
    SoundTable m_sounds;
    KeyTracker m_keys;
    bool m_sdlUp = false;    // SDL to be shut down
    bool m_started = false;  // Startup went through
    bool m_active = true;
    bool m_closeRequested = false;
};
