// The sheets' cell grids, numbers and glyph text.
#include <cstdio>
#include <string>
#include <vector>

#include "game/sprites.h"
#include "test_support.h"

namespace {
struct Cell {
    int x, y, width, height;
};

// Where each sprite lies on "ptn_chara.png".
Cell CharaCell(int index)
{
    // Indices 0 to 111 form 14 rows of 8 cells, 32 px square; for example, index 9 is at (32, 32).
    if (index < 112) return {32 * (index % 8), 32 * (index / 8), 32, 32};
    // Indices 112 to 116 share one 32 px row at y 448.
    if (index < 117) return {32 * (index - 112), 448, 32, 32};
    // Every later index is a 16 px cell in the row at y 480.
    return {16 * (index - 117), 480, 16, 16};
}

// Where each glyph lies on "ptn_font.png".
Cell FontCell(int index)
{
    // Glyph sets are numbered in hundreds, and each set lies 224 px below the one before.
    const int set = index / 100;
    const int i = index % 100;
    const int top = 224 * set;
    // The first 96 glyphs of a set form 6 rows of 16. For example, 133 is set 1, i 33, at (16, 224
    // + 64 = 288).
    if (i < 96) return {16 * (i % 16), top + 32 * (i / 16), 16, 32};
    // Glyphs 96 and up sit in one more row, 192 px below the top of their set.
    return {16 * (i - 96), top + 192, 16, 32};
}

class SpritesTest : public GameTest {
protected:
    SpritesTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
    }

    // The glyph numbers of the blits drawn since the last wipe.
    std::vector<int> DrawnGlyphs() const
    {
        std::vector<int> glyphs;
        for (const BlitRecord& b : fake.blits) {
            int found = -1;
            for (int g = 0; g < kFontGlyphCount; ++g) {
                // A blit that is not a glyph is reported as -1.
                if (FontGlyphs[g] == b.image) found = g;
            }
            glyphs.push_back(found);
        }
        return glyphs;
    }
};

TEST_F(SpritesTest, SheetsAreCutIntoTheirGrids)
{
    for (int i = 0; i < kCharaSpriteCount; ++i) {
        const FakeImage& img = fake.Image(CharaSprites[i]);
        const Cell c = CharaCell(i);
        EXPECT_EQ(img.file, "ptn_chara.png") << i;
        EXPECT_EQ(img.x, c.x) << i;
        EXPECT_EQ(img.y, c.y) << i;
        EXPECT_EQ(img.width, c.width) << i;
        EXPECT_EQ(img.height, c.height) << i;
    }
    for (int i = 0; i < kFontGlyphCount; ++i) {
        const FakeImage& img = fake.Image(FontGlyphs[i]);
        const Cell c = FontCell(i);
        EXPECT_EQ(img.file, "ptn_font.png") << i;
        EXPECT_EQ(img.x, c.x) << i;
        EXPECT_EQ(img.y, c.y) << i;
        EXPECT_EQ(img.width, c.width) << i;
        EXPECT_EQ(img.height, c.height) << i;
    }
    // Cut in index order: every handle follows the one before it.
    for (int i = 1; i < kCharaSpriteCount; ++i) EXPECT_EQ(CharaSprites[i], CharaSprites[i - 1] + 1);
    for (int i = 1; i < kFontGlyphCount; ++i) EXPECT_EQ(FontGlyphs[i], FontGlyphs[i - 1] + 1);
}

TEST_F(SpritesTest, AMissingSheetThrowsMinusOne)
{
    // With both sheet files removed, each loader must throw the int -1.
    std::remove("ptn_chara.png");
    std::remove("ptn_font.png");
    for (int (*load)() : {LoadCharaSprites, LoadFontGlyphs}) {
        try {
            load();
            ADD_FAILURE() << "no throw";
        } catch (int code) {
            EXPECT_EQ(code, -1);
        }
    }
}

TEST_F(SpritesTest, NumbersAreClampedRightAlignedAndZeroPadded)
{
    struct Case {
        int value, digits;
        bool set0;
        std::string shown;  // empty: nothing drawn
    };
    // The cases show the rules. Negatives show zeros, zero or negative digits draw nothing, and
    // twelve digits show only nine. Values too large for their cells show all nines.
    const Case cases[] = {
        {7, 3, true, "007"},
        {120, 3, true, "120"},
        {0, 3, true, "000"},
        {-5, 3, true, "000"},
        {5, 0, true, ""},
        {5, -1, true, ""},
        {12345, 12, true, "000012345"},
        {2000000000, 9, true, "999999999"},
        {1234567, 7, true, "1234567"},
        // Longer than its cells: the largest number that fits.
        {12345678, 7, true, "9999999"},
        {42, 2, false, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.digits));
        fake.blits.clear();
        DrawNumber(100, 50, c.value, c.digits, c.set0);
        std::vector<int> expected;
        // The expected glyph is ch - 32, plus 100 when set 1 is used.
        for (char ch : c.shown) expected.push_back(ch - 32 + (c.set0 ? 0 : 100));
        EXPECT_EQ(DrawnGlyphs(), expected);
        for (size_t i = 0; i < fake.blits.size(); ++i) {
            // Digits sit 16 px apart, starting from the given x.
            EXPECT_EQ(fake.blits[i].x, 100 + 16 * static_cast<int>(i));
            EXPECT_EQ(fake.blits[i].y, 50);
            EXPECT_TRUE(fake.blits[i].transparent);
            EXPECT_FALSE(fake.blits[i].stretched);
        }
    }
}

TEST_F(SpritesTest, GlyphTextSkipsCharactersWithoutAGlyph)
{
    // Codes 32..127 have glyphs; anything else leaves its cell empty.
    const char text[] = {' ', 'A', '\x1f', '~', '\x7f', '\x80', '\xff', 'z', '\0'};
    DrawGlyphText(10, 20, text, 1);
    // Each character takes a 16 px cell even when it has no glyph. Space (100) is at x 10 and 'A'
    // (133) at x 26. '~' (194) and 127 (195) are at x 58 and 74. 'z' (190), the eighth character,
    // is at 10 + 7 * 16 = 122.
    EXPECT_EQ(DrawnGlyphs(), (std::vector<int>{100, 133, 194, 195, 190}));
    const int xs[] = {10, 26, 58, 74, 122};
    ASSERT_EQ(fake.blits.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fake.blits[i].x, xs[i]);
        EXPECT_EQ(fake.blits[i].y, 20);
        EXPECT_TRUE(fake.blits[i].transparent);
    }
}

TEST_F(SpritesTest, StretchedTextFillsBoxesAtAFixedStep)
{
    const char text[] = {'G', '\x01', 'O', '\0'};
    // The arguments used here are a step of 100 and a box of 90 by 80. So 'G' fills (200, 300) to
    // (290, 380), '\x01' leaves its cell empty, and 'O' starts at 200 + 2 * 100.
    DrawGlyphTextStretched(200, 300, 100, 90, 80, text, 0);
    EXPECT_EQ(DrawnGlyphs(), (std::vector<int>{'G' - 32, 'O' - 32}));
    ASSERT_EQ(fake.blits.size(), 2u);
    EXPECT_TRUE(fake.blits[0].stretched);
    EXPECT_EQ(fake.blits[0].x, 200);
    EXPECT_EQ(fake.blits[0].y, 300);
    EXPECT_EQ(fake.blits[0].x2, 290);
    EXPECT_EQ(fake.blits[0].y2, 380);
    EXPECT_EQ(fake.blits[1].x, 400);
    EXPECT_EQ(fake.blits[1].x2, 490);
    EXPECT_TRUE(fake.blits[1].transparent);
}
}  // namespace
