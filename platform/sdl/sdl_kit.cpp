/*
 * Drives the SDL2 window, renderer, sounds and keys behind the kit calls, handing images to
 * ImageTable, sounds to SoundTable and key state to KeyTracker. Startup takes the single-copy
 * lock, starts SDL video, opens the window and audio, then attaches key tracking. Any failure runs
 * Shutdown, which tears down in the reverse order and runs again at destruction. PumpMessages
 * turns window events into the close and focus flags. Drawing does nothing and key reads answer
 * false before Startup or after Shutdown.
 */
#include "sdl_kit.h"

#include <SDL_image.h>

#include <cstdio>

#include "icon_resource.h"
#include "message_box.h"
#include "platform/kit.h"

namespace {
void SetIcon(SDL_Window* window, int resourceId)
{
    const auto png = IconResource(resourceId);
    if (png.empty()) return;
    // The last argument lets IMG_Load_RW close the memory stream itself, whether or not decoding
    // succeeds.
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

int SdlKit::Startup(const KitSettings& settings)
{
    // A second Startup without a Shutdown in between is refused.
    if (m_started) return -1;
    // A second copy ends silently: nothing is opened and nothing is said.
    if (!m_lock.Acquire(settings.caption)) return -1;
    // Set before SDL_Init so that Shutdown runs SDL_Quit even after a failed start.
    m_sdlUp = true;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kit: cannot start video: %s\n", SDL_GetError());
        Shutdown();
        return -1;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!OpenWindow(settings)) {
        std::fprintf(stderr, "kit: cannot open the window: %s\n", SDL_GetError());
        Shutdown();
        return -1;
    }
    if (!m_sounds.OpenAudio()) {
        std::fprintf(stderr, "kit: cannot start sound: %s\n", Mix_GetError());
        Shutdown();
        return -1;
    }
    // Key watching starts last, once the window exists, with every key forgotten.
    m_keys.Attach();
    m_active = true;
    m_closeRequested = false;
    m_started = true;
    return 0;
}

bool SdlKit::OpenWindow(const KitSettings& settings)
{
    const Uint32 flags = settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(settings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
    if (!m_window) return false;
    SetIcon(m_window, settings.iconResource);
    // The game paces itself; presenting must not wait for the display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    // SDL's dummy video driver, for one, has only the software renderer.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer) return false;
    // Full screen keeps the game's coordinates whatever the desktop's size.
    if (!settings.windowed) SDL_RenderSetLogicalSize(m_renderer, settings.width, settings.height);
    return true;
}

int SdlKit::PumpMessages()
{
    // Before Startup, or after Shutdown, the game is told to end.
    if (!m_started) return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Note(event);
    // An inactive window holds the game still until it is active again; the
    // clock runs on meanwhile.
    while (!m_active && !m_closeRequested) {
        // Waits up to 100 ms at a time; focus or close events reach the flags through Note and end
        // the loop.
        if (SDL_WaitEventTimeout(&event, 100)) Note(event);
    }
    // Marks this millisecond as pumped, so a key read right after needs no pump of its own.
    m_keys.Pumped();
    return m_closeRequested ? 1 : 0;
}

void SdlKit::Note(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        m_closeRequested = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: m_closeRequested = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_active = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_active = true; break;
        default: break;
        }
    }
}

void SdlKit::Shutdown()
{
    // Keys, sounds and textures go first, the textures while their renderer still exists. The lock
    // is freed last, so a new copy can start only once everything is closed.
    m_keys.Detach();
    m_sounds.CloseAudio();
    m_images.Clear();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_renderer = nullptr;
    m_window = nullptr;
    if (m_sdlUp) {
        IMG_Quit();
        SDL_Quit();
    }
    m_sdlUp = false;
    m_started = false;
    m_lock.Release();
}

void SdlKit::ShowCursor(bool show)
{
    if (m_started) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlKit::MovePointer(int x, int y)
{
    if (m_window) SDL_WarpMouseInWindow(m_window, x, y);
}

void SdlKit::SelectTarget(int target)
{
    // The back buffer is the only target there is.
    if (m_renderer && target == kBackBuffer) SDL_SetRenderTarget(m_renderer, nullptr);
}

void SdlKit::Wipe()
{
    if (!m_renderer) return;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlKit::Present()
{
    if (m_renderer) SDL_RenderPresent(m_renderer);
}

void SdlKit::Blit(int x, int y, int image, bool transparent)
{
    if (m_renderer) m_images.Blit(m_renderer, x, y, image, transparent);
}

void SdlKit::BlitStretched(int x1, int y1, int x2, int y2, int image, bool transparent)
{
    if (m_renderer) m_images.BlitStretched(m_renderer, x1, y1, x2, y2, image, transparent);
}

// Before Startup the renderer is null and ImageTable::Open answers -1.
int SdlKit::OpenImage(const char* fileName) { return m_images.Open(m_renderer, fileName); }

int SdlKit::CutImage(int x, int y, int width, int height, int image)
{
    return m_images.Cut(x, y, width, height, image);
}

int SdlKit::OpenSound(const char* fileName, int playBuffers) { return m_sounds.Open(fileName, playBuffers); }

int SdlKit::SetVolume(int volume, int sound) { return m_sounds.SetVolume(volume, sound); }

// Every start is from the beginning: a play buffer holds no position to
// resume from.
int SdlKit::Play(int sound, int playType, bool /*fromStart*/) { return m_sounds.Play(sound, playType); }

int SdlKit::Halt(int sound) { return m_sounds.Halt(sound); }

// False before Startup, so no key read pumps SDL while it is down.
bool SdlKit::KeyDown(int scanCode) { return m_started && m_keys.IsDown(scanCode); }

// Keeps the low 31 bits of the 64-bit tick count, so the clock returns to 0 after 2147483648 ms,
// about 24.8 days.
int SdlKit::Clock() { return static_cast<int>(SDL_GetTicks64() & 0x7fffffffu); }

void SdlKit::Sleep(int milliseconds)
{
    // Zero or negative waits return at once.
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void SdlKit::ShowMessage(const char* text, const char* caption) { ShowKitMessage(text, caption); }
