// What a backend of the kit must provide. kit.cpp forwards every kit call to
// the installed backend; the settings recorded before start-up are handed
// over in one piece.
#pragma once

#include <string>

struct KitSettings {
    std::string caption;
    int iconResource = 0;
    int width = 640;
    int height = 480;
    int colorBits = 32;
    int refreshRate = 60;
    bool windowed = true;
};

class KitBackend {
public:
    virtual ~KitBackend() = default;

    virtual int Startup(const KitSettings& settings) = 0;
    virtual int PumpMessages() = 0;
    virtual void Shutdown() = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual void MovePointer(int x, int y) = 0;

    virtual void SelectTarget(int target) = 0;
    virtual void Wipe() = 0;
    virtual void Present() = 0;
    virtual void Blit(int x, int y, int image, bool transparent) = 0;
    virtual void BlitStretched(int x1, int y1, int x2, int y2, int image, bool transparent) = 0;
    virtual int OpenImage(const char* fileName) = 0;
    virtual int CutImage(int x, int y, int width, int height, int image) = 0;

    virtual int OpenSound(const char* fileName, int playBuffers) = 0;
    virtual int SetVolume(int volume, int sound) = 0;
    virtual int Play(int sound, int playType, bool fromStart) = 0;
    virtual int Halt(int sound) = 0;

    virtual bool KeyDown(int scanCode) = 0;
    virtual int Clock() = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual void ShowMessage(const char* text, const char* caption) = 0;

    // Random numbers come from the kit's own MT19937 unless a backend
    // overrides this to script them; return false to fall through.
    virtual bool ScriptedRandom(int n, int& value)
    {
        (void)n;
        (void)value;
        return false;
    }
};

// The backend that the kit calls; the caller keeps ownership.
void InstallKitBackend(KitBackend* backend);
KitBackend* InstalledKitBackend();
