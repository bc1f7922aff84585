// The sprite and glyph tables cut from the two sheets, glyph text and numbers.
#pragma once

#include <cstdint>

constexpr int kCharaSpriteCount = 124;
constexpr int kFontGlyphCount = 200;

extern int32_t CharaSprites[kCharaSpriteCount];
extern int32_t FontGlyphs[kFontGlyphCount];

// Both throw the integer -1 when their sheet does not load.
int LoadCharaSprites();
int LoadFontGlyphs();

// value right-aligned and zero-padded in digits cells of 16 pixels.
void DrawNumber(int x, int y, int value, int digits, bool set0);

// Text at native size, character i at (x + 16 i, y), in glyph set 0 or 1.
void DrawGlyphText(int x, int y, const char* text, int set);
// Text stretched, character i into the box (x + step i, y) to
// (x + step i + width, y + height).
void DrawGlyphTextStretched(int x, int y, int step, int width, int height, const char* text, int set);
