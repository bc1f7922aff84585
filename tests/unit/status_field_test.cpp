/*
 * Checks what DrawStatus and DrawField blit through the fake kit: the status bar text and icons,
 * the countdown, the grid cells, the exit reveal and the Q+W view of hidden contents. The helpers
 * turn recorded blits back into strings. GlyphLine maps each glyph of one set to a character by
 * its 16-pixel column, and IconStrip maps one bar row's icon sprites to letters.
 */
#include <string>
#include <vector>

#include "blit_names.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "test_support.h"

namespace {
class StatusFieldTest : public GameTest {
protected:
    StatusFieldTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
    }

    // The glyphs drawn in the bar's row of 16-pixel columns ('.' = none).
    std::string GlyphLine(int set) const
    {
        std::string line(70, '.');
        for (const BlitRecord& b : fake.blits) {
            const int glyph = GlyphNumber(b);
            if (glyph < 0 || glyph / 100 != set) continue;
            EXPECT_EQ(b.y, 0);
            EXPECT_EQ(b.x % 16, 0);
            line.at(b.x / 16) = static_cast<char>(glyph % 100 + 32);
        }
        return line.substr(0, line.find_last_not_of('.') + 1);
    }

    // The icons of one half of the bar from x = 688 on, one letter per
    // 16-pixel place ('.' = none, '?' = drawn twice).
    std::string IconStrip(int y) const
    {
        static const char letters[] = "LrbEfdi";  // sprites 117..123
        std::string strip(22, '.');
        for (const BlitRecord& b : fake.blits) {
            const int sprite = SpriteNumber(b);
            if (sprite < 117 || b.y != y) continue;
            // The place is the offset from x = 688 in 16-pixel steps, so x = 720 is place 2.
            char& place = strip.at((b.x - 688) / 16);
            place = place == '.' ? letters[sprite - 117] : '?';
        }
        return strip;
    }
};
}  // namespace

TEST_F(StatusFieldTest, StatusBarShowsTheRecord)
{
    // Stage index 49 shows as 50, and both scores are padded to seven digits.
    player.m_stage = 49;
    player.m_hiScore = 12345;
    player.m_score = 700;
    player.m_lives = 3;
    player.m_detonator = true;
    player.m_invincible = true;
    player.m_redBombs = 2;
    player.m_blueBombs = 5;
    player.m_fire = 3;
    player.DrawStatus();
    EXPECT_EQ(GlyphLine(0), ".STAGE 50..HI-SCORE 0012345..SCORE 0000700");
    // In the upper row, place 0 shows the detonator, place 1 invincibility and places 8 to 12 blue
    // bombs. In the lower row come lives, then red bombs at 8 to 12 and fire at 14 to 21; E fills
    // the empty bomb and fire places.
    EXPECT_EQ(IconStrip(0), "di......bbbbb.........");
    EXPECT_EQ(IconStrip(16), "LL......rrEEE.fffEEEEE");
    for (const BlitRecord& b : fake.blits) EXPECT_TRUE(b.transparent);
}

TEST_F(StatusFieldTest, StatusBarIconRows)
{
    struct Case {
        int lives, red, blue, fire;
        bool detonator, invincible;
        const char* upper;
        const char* lower;
    };
    // Lives show one icon fewer than the count, and the 9-lives case shows only five.
    const std::vector<Case> cases = {
        {1, 0, 0, 3, false, false, "........EEEEE.........", "........EEEEE.fffEEEEE"},
        {3, 1, 0, 8, false, true, ".i......EEEEE.........", "LL......rEEEE.ffffffff"},
        {9, 5, 2, 8, true, false, "d.......bbEEE.........", "LLLLL...rrrrr.ffffffff"},
    };
    for (const Case& c : cases) {
        player.m_lives = c.lives;
        player.m_redBombs = c.red;
        player.m_blueBombs = c.blue;
        player.m_fire = c.fire;
        player.m_detonator = c.detonator;
        player.m_invincible = c.invincible;
        fake.blits.clear();
        player.DrawStatus();
        EXPECT_EQ(IconStrip(0), c.upper) << c.lives << " lives";
        EXPECT_EQ(IconStrip(16), c.lower) << c.lives << " lives";
    }
}

TEST_F(StatusFieldTest, CountdownRunsFrom120To0)
{
    struct Case {
        int elapsed;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {0, "120"}, {999, "120"}, {1000, "119"}, {119999, "001"}, {120000, "000"}, {500000, "000"},
    };
    game.m_sceneTime = 70000;
    for (const Case& c : cases) {
        fake.SetClock(70000 + c.elapsed);
        fake.blits.clear();
        game.DrawField();
        EXPECT_EQ(GlyphLine(1), std::string(66, '.') + c.shown) << c.elapsed << " ms";
    }
}

TEST_F(StatusFieldTest, FieldDrawsEveryCellRowByRow)
{
    FillGridWithWalls(TileCode::Floor);
    StageGrid[3][1] = TileCode::CoveredExit;
    StageGrid[5][1] = TileCode::Covered + TileCode::FireUp;
    StageGrid[7][1] = TileCode::BombUp;
    StageGrid[9][1] = TileCode::UsedExit;
    StageGrid[11][1] = TileCode::SoftBlock;
    game.DrawField();

    // 735 cells are 35 columns by 21 rows, drawn row by row from y = 32 below the bar, then three
    // more blits, as many as the countdown digits.
    ASSERT_EQ(fake.blits.size(), 735u + 3u);
    for (int i = 0; i < 735; ++i) {
        const int column = i % 35, row = i / 35;
        const BlitRecord& b = fake.blits[i];
        ASSERT_EQ(b.x, 32 * column) << i;
        ASSERT_EQ(b.y, 32 + 32 * row) << i;
        EXPECT_TRUE(b.transparent);
        int32_t expected = StageGrid[column][row];
        // Covered cells draw as a soft block; any other cell draws the sprite numbered by its tile
        // code.
        if (expected & TileCode::Covered) expected = TileCode::SoftBlock;
        EXPECT_EQ(SpriteNumber(b), expected) << "(" << column << ", " << row << ")";
    }
    EXPECT_EQ(StageGrid[3][1], TileCode::CoveredExit);
}

TEST_F(StatusFieldTest, ExitOpensOnceEveryEnemyIsGone)
{
    FillGridWithWalls(TileCode::Floor);
    StageGrid[3][1] = TileCode::CoveredExit;
    StageGrid[5][1] = TileCode::Covered + TileCode::FireUp;
    // Cells are blitted row by row, so the blit for (column, row) is at index 35 * row + column.
    const auto spriteAt = [&](int column, int row) { return SpriteNumber(fake.blits.at(35 * row + column)); };

    player.m_exitOpen = true;
    // With m_exitOpen set, DrawField writes Exit into the covered exit's grid cell, while the
    // covered item at (5, 1) stays hidden.
    game.DrawField();
    EXPECT_EQ(spriteAt(3, 1), TileCode::Exit);
    EXPECT_EQ(StageGrid[3][1], TileCode::Exit);
    EXPECT_EQ(spriteAt(5, 1), TileCode::SoftBlock);
    EXPECT_EQ(StageGrid[5][1], TileCode::Covered + TileCode::FireUp);

    player.m_exitOpen = false;  // the exit stays open for good
    fake.blits.clear();
    game.DrawField();
    EXPECT_EQ(spriteAt(3, 1), TileCode::Exit);
}

TEST_F(StatusFieldTest, QAndWTogetherShowWhatSoftBlocksHide)
{
    FillGridWithWalls(TileCode::Floor);
    StageGrid[3][1] = TileCode::CoveredExit;
    StageGrid[5][1] = TileCode::Covered + TileCode::ExtraLife;
    StageGrid[7][1] = TileCode::SoftBlock;

    // The extra images, each right after its own cell.
    const auto extras = [&] {
        std::vector<std::vector<int>> found;  // {column, row, sprite}
        for (size_t i = 0; i + 1 < fake.blits.size(); ++i) {
            const BlitRecord& cell = fake.blits[i];
            const BlitRecord& next = fake.blits[i + 1];
            // A blit at the same spot as the one before it is a hidden-content image; y / 32 - 1
            // removes the bar offset to give the row.
            if (next.x == cell.x && next.y == cell.y) {
                found.push_back({cell.x / 32, cell.y / 32 - 1, SpriteNumber(next)});
                ++i;
            }
        }
        return found;
    };

    struct Case {
        bool q, w, exitOpen;
        std::vector<std::vector<int>> shown;
    };
    const std::vector<Case> cases = {
        {true, true, false, {{3, 1, 100}, {5, 1, 110}}},
        {true, false, false, {}},
        {false, true, false, {}},
        {true, true, true, {{5, 1, 110}}},  // the revealed exit gets no second image
    };
    for (const Case& c : cases) {
        // The exit cell is reset each round because drawing with the exit open rewrites it to
        // Exit.
        StageGrid[3][1] = TileCode::CoveredExit;
        player.m_exitOpen = c.exitOpen;
        fake.ReleaseAllKeys();
        fake.SetKey(ScanCode::Q, c.q);
        fake.SetKey(ScanCode::W, c.w);
        fake.blits.clear();
        game.DrawField();
        EXPECT_EQ(extras(), c.shown) << "Q " << c.q << " W " << c.w << " open " << c.exitOpen;
        EXPECT_EQ(StageGrid[5][1], TileCode::Covered + TileCode::ExtraLife);
    }
}
