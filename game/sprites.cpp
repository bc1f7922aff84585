#include "sprites.h"

int32_t CharaSprites[kCharaSpriteCount];
int32_t FontGlyphs[kFontGlyphCount];
int LoadCharaSprites() { return 0; }
int LoadFontGlyphs() { return 0; }
void DrawNumber(int, int, int, int, bool) {}
void DrawGlyphText(int, int, const char*, int) {}
void DrawGlyphTextStretched(int, int, int, int, int, const char*, int) {}
