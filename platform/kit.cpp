/*
 * Forwards each kit call to the installed backend. The screen settings set beforehand are kept
 * until StartupKit hands them over in one piece. Of the calls that use the backend, only
 * StartupKit, RandomUpTo and MessageBoxA allow none to be installed; the rest dereference it
 * directly. Random numbers come from the kit's generator unless the backend scripts them.
 */
#include "kit.h"

#include <cstdio>

#include "backend.h"
#include "kit_random.h"

namespace {
KitBackend* g_backend = nullptr;
KitSettings g_settings;
KitRandom g_random;
}  // namespace

void InstallKitBackend(KitBackend* backend) { g_backend = backend; }
KitBackend* InstalledKitBackend() { return g_backend; }

int KitRandom::UpTo(int n)
{
    // An n of zero or less gives 0 without drawing from the engine.
    if (n <= 0) return 0;
    // Rejection keeps every value of [0, n] equally likely.
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // limit is the largest multiple of range not above 2^32. With n = 5, range is 6 and limit is
    // 4294967292, so draws from there up are redrawn.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint64_t v;
    do {
        v = m_engine();
    } while (v >= limit);
    return static_cast<int>(v % range);
}

void SetWindowCaption(const char* caption) { g_settings.caption = caption ? caption : ""; }
void SetWindowIconResource(int resourceId) { g_settings.iconResource = resourceId; }
void ChooseScreenMode(int width, int height, int colorBits, int refreshRate)
{
    g_settings.width = width;
    g_settings.height = height;
    g_settings.colorBits = colorBits;
    g_settings.refreshRate = refreshRate;
}
void ChangeWindowMode(int windowed) { g_settings.windowed = windowed != 0; }

// Without a backend, start-up reports -1.
int StartupKit() { return g_backend ? g_backend->Startup(g_settings) : -1; }
int PumpWindowMessages() { return g_backend->PumpMessages(); }
void ShutdownKit() { g_backend->Shutdown(); }
void ShowMouseCursor(int show) { g_backend->ShowCursor(show != 0); }
void MoveMousePointer(int x, int y) { g_backend->MovePointer(x, y); }

void SelectDrawTarget(int target) { g_backend->SelectTarget(target); }
void WipeDrawTarget() { g_backend->Wipe(); }
void PresentFrame() { g_backend->Present(); }
void BlitImage(int x, int y, int image, int transparent) { g_backend->Blit(x, y, image, transparent != 0); }
void BlitStretched(int x1, int y1, int x2, int y2, int image, int transparent)
{
    g_backend->BlitStretched(x1, y1, x2, y2, image, transparent != 0);
}
int OpenImageFile(const char* fileName, int /*options*/) { return g_backend->OpenImage(fileName); }
int CutSubImage(int x, int y, int width, int height, int image)
{
    return g_backend->CutImage(x, y, width, height, image);
}

int OpenSoundFile(const char* fileName, int playBuffers, int /*shareWith*/)
{
    return g_backend->OpenSound(fileName, playBuffers);
}
int SetSoundLevel(int volume, int sound) { return g_backend->SetVolume(volume, sound); }
int StartSoundPlayback(int sound, int playType, int fromStart)
{
    return g_backend->Play(sound, playType, fromStart != 0);
}
int HaltSound(int sound, int /*flags*/) { return g_backend->Halt(sound); }

int IsKeyDown(int scanCode) { return g_backend->KeyDown(scanCode) ? 1 : 0; }
int ReadMillisecondClock() { return g_backend->Clock(); }

void SeedRandom(int seed) { g_random.Seed(static_cast<uint32_t>(seed)); }
int RandomUpTo(int n)
{
    int scripted = 0;
    // A scripted value is returned as given, without clamping it to 0..n.
    if (g_backend && g_backend->ScriptedRandom(n, scripted)) return scripted;
    return g_random.UpTo(n);
}

void Sleep(int milliseconds)
{
    // Waits of zero or less never reach the backend, so the test backend records no sleep for
    // them.
    if (milliseconds > 0) g_backend->Sleep(milliseconds);
}

int MessageBoxA(void* /*owner*/, const char* text, const char* caption, unsigned /*type*/)
{
    if (g_backend) {
        g_backend->ShowMessage(text, caption);
    } else {
        // With no backend the message goes to standard error. Either way the result is 1.
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    return 1;
}
