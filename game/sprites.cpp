/*
 * Cuts the character and font sheets into handle tables, then draws text and numbers from the font
 * table. Both loaders have to run before any drawing, because the draw functions index FontGlyphs
 * directly. GlyphOf maps a character to its slot, and glyph set 1 sits 100 slots after set 0.
 */
#include "sprites.h"

#include <string>

#include "platform/kit.h"

int32_t CharaSprites[kCharaSpriteCount];
int32_t FontGlyphs[kFontGlyphCount];

namespace {
constexpr int kSheetError = -1;
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 32;
constexpr int kGlyphsPerSet = 100;
constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 127;
constexpr int kMaxDigits = 9;
constexpr int kMaxNumber = 999999999;

int OpenSheet(const char* fileName)
{
    const int sheet = OpenImageFile(fileName, 0);
    // Failure is reported by throwing, so a loader returns only after every cell is cut.
    if (sheet == -1) throw kSheetError;
    return sheet;
}

// Cuts a row of cells left to right into table[first...]; returns the index
// after the last one.
int CutRow(int32_t* table, int first, int sheet, int y, int count, int width, int height)
{
    for (int column = 0; column < count; ++column) {
        table[first + column] = CutSubImage(width * column, y, width, height, sheet);
    }
    return first + count;
}

// The glyph of a character in a set, or -1 when the table has none for it.
int GlyphOf(unsigned char code, int set)
{
    if (code < kFirstGlyphCode || code > kLastGlyphCode || set < 0 || set > 1) return -1;
    // Example: 'A' (65) in set 1 gives 65 - 32 + 100 = 133. Codes 32 to 127 fill slots 0 to 95 of
    // a set.
    return code - kFirstGlyphCode + kGlyphsPerSet * set;
}
}  // namespace

int LoadCharaSprites()
{
    const int sheet = OpenSheet("ptn_chara.png");
    int next = 0;
    // Fourteen rows of eight 32-pixel cells fill slots 0 to 111. Five more fill 112 to 116, and
    // seven 16-pixel cells at y 480 fill 117 to 123, exactly kCharaSpriteCount.
    for (int row = 0; row < 14; ++row) next = CutRow(CharaSprites, next, sheet, 32 * row, 8, 32, 32);
    next = CutRow(CharaSprites, next, sheet, 448, 5, 32, 32);
    CutRow(CharaSprites, next, sheet, 480, 7, 16, 16);
    return 0;
}

int LoadFontGlyphs()
{
    const int sheet = OpenSheet("ptn_font.png");
    for (int set = 0; set < 2; ++set) {
        const int top = 224 * set;
        int next = kGlyphsPerSet * set;
        // Six rows of 16 glyphs plus a row of 4 give the 100 slots of a set. Slots 96 to 99 are
        // cut, but GlyphOf never chooses them. Set 1's rows start 224 pixels lower.
        for (int row = 0; row < 6; ++row) {
            next = CutRow(FontGlyphs, next, sheet, top + kGlyphHeight * row, 16, kGlyphWidth, kGlyphHeight);
        }
        CutRow(FontGlyphs, next, sheet, top + 192, 4, kGlyphWidth, kGlyphHeight);
    }
    return 0;
}

void DrawNumber(int x, int y, int value, int digits, bool set0)
{
    // value is clamped to 0..999999999 and digits to at most 9, so to_string never yields more
    // than nine characters.
    if (value < 0) value = 0;
    if (value > kMaxNumber) value = kMaxNumber;
    if (digits > kMaxDigits) digits = kMaxDigits;
    if (digits <= 0) return;

    std::string text = std::to_string(value);
    const int length = static_cast<int>(text.size());
    if (length > digits) {
        // Too big for its cells: show the largest number that fits, as a
        // counter that has run full would.
        text.assign(digits, '9');
    } else {
        // Example: 42 in 5 digits becomes "00042", and 123456 in 4 digits becomes "9999".
        text.insert(0, digits - length, '0');
    }
    const int set = set0 ? 0 : 1;
    for (int i = 0; i < digits; ++i) {
        BlitImage(x + kGlyphWidth * i, y, FontGlyphs[GlyphOf(text[i], set)], 1);
    }
}

void DrawGlyphText(int x, int y, const char* text, int set)
{
    for (int i = 0; text[i] != '\0'; ++i) {
        const int glyph = GlyphOf(static_cast<unsigned char>(text[i]), set);
        // A character without a glyph is skipped but still advances the position, leaving a
        // 16-pixel gap.
        if (glyph >= 0) BlitImage(x + kGlyphWidth * i, y, FontGlyphs[glyph], 1);
    }
}

void DrawGlyphTextStretched(int x, int y, int step, int width, int height, const char* text, int set)
{
    for (int i = 0; text[i] != '\0'; ++i) {
        const int glyph = GlyphOf(static_cast<unsigned char>(text[i]), set);
        if (glyph < 0) continue;
        const int left = x + step * i;
        BlitStretched(left, y, left + width, y + height, FontGlyphs[glyph], 1);
    }
}
