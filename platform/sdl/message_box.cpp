#include "message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
bool HeadlessVideo()
{
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}
}  // namespace

void ShowKitMessage(const char* text, const char* caption)
{
    if (!text) text = "";
    if (!caption) caption = "";
    // Without a display SDL may still find an X server to show the box on;
    // a run on the dummy driver must never block on a dialog.
    if (!HeadlessVideo() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
