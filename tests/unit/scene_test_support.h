// Helpers for scene tests: small map files, whole frames and reading glyph
// text back from the blits of a frame.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

// A map file of twelve stages, each "Z" line ending in CR LF. Stage texts
// are rows separated by '\n'; stages not given are a closed empty room.
std::string MapOf(const std::vector<std::string>& stages);

// One frame as the frame loop runs it: wipe, the current scene, present;
// then 16 ms pass.
void RunFrame(CGameMain& game, FakeBackend& fake);

// The characters drawn in glyph set `set` at (x + step * i, y), i from 0 up to
// the first place where no such glyph was drawn.
std::string GlyphTextAt(const std::vector<BlitRecord>& blits, int x, int y, int step, int set);

// Whether the image was blitted at (x, y).
bool DrawnAt(const std::vector<BlitRecord>& blits, int image, int x, int y);

// How many times the sound was started.
int PlayCount(const FakeBackend& fake, int soundId);
