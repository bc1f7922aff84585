// Icon pictures built into the program, looked up by resource id.
#pragma once

#include <span>

constexpr int kGameIconResource = 101;

// The PNG bytes of an icon resource; empty for an id the program lacks.
std::span<const unsigned char> IconResource(int resourceId);
