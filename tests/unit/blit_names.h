// Names the recorded blits of the fake kit by the tables that the real
// loaders filled (LoadFakeSheets after WriteFakeAssets).
#pragma once

#include <string>
#include <vector>

#include "game/sprites.h"
#include "platform/fake/fake_backend.h"

// The CharaSprites number whose handle a blit drew, or -1.
inline int SpriteNumber(const BlitRecord& blit)
{
    for (int i = 0; i < kCharaSpriteCount; ++i) {
        if (CharaSprites[i] == blit.image) return i;
    }
    return -1;
}

// The FontGlyphs number whose handle a blit drew, or -1.
inline int GlyphNumber(const BlitRecord& blit)
{
    for (int i = 0; i < kFontGlyphCount; ++i) {
        if (FontGlyphs[i] == blit.image) return i;
    }
    return -1;
}
