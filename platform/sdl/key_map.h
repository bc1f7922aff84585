// The keyboard's scan codes as the game numbers them (the classic PC driver's
// set) translated to SDL's physical key codes.
#pragma once

#include <SDL_scancode.h>

// SDL_SCANCODE_UNKNOWN for a code with no key.
SDL_Scancode SdlScancodeFor(int scanCode);
