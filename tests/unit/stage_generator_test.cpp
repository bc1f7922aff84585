/*
 * Feeds GenerateRandomStage scripted or seeded random draws and checks the arena it writes into
 * StageGrid. The tests cover where the exit and items land after the shuffle, how many enemy
 * spawns appear, what short candidate lists keep, and, over 400 seeds, the walls, sizes and hidden
 * contents. ScriptSmallArena lays out every draw for a 15 x 11 arena, so a test can choose which
 * cells become soft blocks. The tests then check that every draw was used up. ShuffleGenerator
 * keeps its own state, which the shuffle advances once per step.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "game/stage_generator.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "test_support.h"

namespace {
class StageGeneratorTest : public GameTest {
protected:
    // Scripts the draws of a 15 x 11 arena whose first `softBlocks` soft-block
    // cells (in row order) get an even draw and the rest an odd one, then the
    // enemy draws.
    void ScriptSmallArena(int softBlocks, const std::vector<int>& enemyDraws = {})
    {
        // Two zero draws come first, ahead of the per-cell draws.
        fake.scriptedRandom = {0, 0};
        // Even draws (4) make a cell a soft block and odd draws (7) do not, so the first
        // softBlocks candidates in row order become soft blocks.
        for (int i = 0; i < kSmallArenaDraws; ++i) fake.scriptedRandom.push_back(i < softBlocks ? 4 : 7);
        for (int d : enemyDraws) fake.scriptedRandom.push_back(d);
    }

    // 13 x 9 inner cells, 58 with x + y odd, four of them in the start corner.
    static constexpr int kSmallArenaDraws = 54;
};

std::map<int32_t, int> CountCodes()
{
    std::map<int32_t, int> counts;
    for (auto& column : StageGrid) {
        for (int32_t code : column) ++counts[code];
    }
    return counts;
}

// The items hidden per stage are indexed by stage % 12; stage 19 uses index 7.
const std::vector<std::vector<int32_t>> kItemsByRow = {
    {2149},       {2150, 2152}, {2153, 2154},       {2149, 2155}, {2150, 2152, 2156}, {2153, 2157},
    {2149, 2154}, {2150, 2152, 2155, 2156}, {2153, 2157}, {2149}, {2150, 2156, 2158}, {2151, 2157},
};
}  // namespace

TEST_F(StageGeneratorTest, ShuffleGeneratorStartsAt41)
{
    ShuffleGenerator g;
    // The expected start of the sequence, with no seeding.
    EXPECT_EQ(g.Next(), 41);
    EXPECT_EQ(g.Next(), 18467);
    EXPECT_EQ(g.Next(), 6334);
}

TEST_F(StageGeneratorTest, FiveSoftBlocksShuffleIntoExitAndItems)
{
    // The first five soft-block cells in row order: A (6, 1), B (8, 1),
    // C (10, 1), D (12, 1), E (3, 2); the start corner draws nothing.
    // Shuffled: E, B, D, C, A. Stage 19 hides four items.
    ScriptSmallArena(5);
    GenerateRandomStage(19);
    // Any draw left over means the generator read fewer draws than scripted.
    EXPECT_TRUE(fake.scriptedRandom.empty()) << "draws left: " << fake.scriptedRandom.size();
    // The first cell after the shuffle, E, gets the exit (2148). B, D and C get stage 19's items
    // in list order, and the last cell, A, gets 2156.
    EXPECT_EQ(StageGrid[3][2], 2148);
    EXPECT_EQ(StageGrid[8][1], 2150);
    EXPECT_EQ(StageGrid[12][1], 2152);
    EXPECT_EQ(StageGrid[10][1], 2155);
    EXPECT_EQ(StageGrid[6][1], 2156);
    EXPECT_EQ(CountCodes()[TileCode::SoftBlock], 0);
    // Four shuffle steps, one draw each here; the state runs on.
    ShuffleGenerator g;
    for (int i = 0; i < 4; ++i) g.Next();
    // Four steps of a fresh generator give the state the stage shuffle must have reached.
    EXPECT_EQ(StageShuffle.state, g.state);
}

TEST_F(StageGeneratorTest, EnemyCountFollowsTheCandidateCount)
{
    struct Case {
        int softBlocks;
        int enemies;
    };
    // Enemies are the candidates beyond 10, up to 5. So 11 gives 1, 14 gives 4, and 15 or 40 gives
    // 5.
    for (const Case& c : std::vector<Case>{{10, 0}, {11, 1}, {14, 4}, {15, 5}, {40, 5}}) {
        ResetGameGlobals();
        ScriptSmallArena(c.softBlocks, std::vector<int>(c.enemies, 1));
        GenerateRandomStage(12);
        EXPECT_TRUE(fake.scriptedRandom.empty()) << c.softBlocks << " soft blocks";
        auto counts = CountCodes();
        EXPECT_EQ(counts[TileCode::SpawnPumpkin], c.enemies) << c.softBlocks << " soft blocks";
        // Stage 12 hides the exit and one item, which use up two soft blocks, and each spawn
        // replaces one more.
        EXPECT_EQ(counts[TileCode::SoftBlock], c.softBlocks - 2 - c.enemies) << c.softBlocks << " soft blocks";
    }
    // Draws 0 to 3: soft block, pumpkin, skeleton, ghost.
    ResetGameGlobals();
    // With 20 candidates, 5 enemy draws are made. Draw 0 leaves a soft block, so 4 spawns appear
    // and 14 soft blocks remain.
    ScriptSmallArena(20, {0, 1, 2, 3, 3});
    GenerateRandomStage(12);
    auto counts = CountCodes();
    EXPECT_EQ(counts[TileCode::SoftBlock], 20 - 2 - 4);
    EXPECT_EQ(counts[TileCode::SpawnPumpkin], 1);
    EXPECT_EQ(counts[TileCode::SpawnSkeleton], 1);
    EXPECT_EQ(counts[TileCode::SpawnGhost], 2);
}

TEST_F(StageGeneratorTest, ShortCandidateListsKeepTheExit)
{
    struct Case {
        int softBlocks;
        std::vector<int32_t> hidden;  // what the stage holds, whatever the places
    };
    // Short lists keep the exit first, then items in list order. With 4 candidates, stage 19's
    // fourth item (2156) has no place and does not appear.
    const std::vector<Case> cases = {
        {0, {2148}},  // the far corner's corridor cell takes the exit
        {1, {2148}},
        {2, {2148, 2150}},
        {4, {2148, 2150, 2152, 2155}},
    };
    for (const Case& c : cases) {
        ResetGameGlobals();
        ScriptSmallArena(c.softBlocks);
        GenerateRandomStage(19);
        auto counts = CountCodes();
        std::vector<int32_t> hidden;
        for (auto [code, count] : counts) {
            // The Covered bit marks codes hidden under a block. The map gives them in ascending
            // code order.
            if (code & TileCode::Covered) hidden.insert(hidden.end(), count, code);
        }
        EXPECT_EQ(hidden, c.hidden) << c.softBlocks << " soft blocks";
        EXPECT_EQ(counts[TileCode::SoftBlock], 0) << c.softBlocks << " soft blocks";
    }
    ResetGameGlobals();
    ScriptSmallArena(0);
    GenerateRandomStage(19);
    // Even with no soft blocks the exit appears, at (12, 9).
    EXPECT_EQ(StageGrid[12][9], 2148);
}

TEST_F(StageGeneratorTest, EveryArenaIsClosedAndHoldsItsExitAndItems)
{
    std::map<int, int> widths, heights;
    for (int seed = 1; seed <= 400; ++seed) {
        SeedRandom(seed);
        // Seeds 1 to 400 cover stages 12 to 49.
        const int stage = 12 + seed % 38;
        GenerateRandomStage(stage);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", stage " << stage);

        int w = 0, h = 0;
        while (w < kGridColumns && StageGrid[w][0] == TileCode::HardWall) ++w;
        while (h < kGridRows && StageGrid[0][h] == TileCode::HardWall) ++h;
        // The top row's run of walls gives the width, which must be odd and between 15 and 35; the
        // height is 11 to 21.
        ASSERT_TRUE(w % 2 == 1 && w >= 15 && w <= 35) << w;
        ASSERT_TRUE(h % 2 == 1 && h >= 11 && h <= 21) << h;
        ++widths[w];
        ++heights[h];

        for (int x = 0; x < kGridColumns; ++x) {
            for (int y = 0; y < kGridRows; ++y) {
                const int32_t code = StageGrid[x][y];
                // Cells outside the arena stay floor. The border and every even-even pillar are
                // walls, and odd-odd cells are open floor. Cells with x + y odd are free to vary.
                if (x >= w || y >= h) {
                    ASSERT_EQ(code, TileCode::Floor) << "outside (" << x << ", " << y << ")";
                } else if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || (x % 2 == 0 && y % 2 == 0)) {
                    ASSERT_EQ(code, TileCode::HardWall) << "wall (" << x << ", " << y << ")";
                } else if (x % 2 == 1 && y % 2 == 1) {
                    ASSERT_EQ(code, TileCode::Floor) << "open (" << x << ", " << y << ")";
                }
            }
        }
        // These four cells of the start corner never get a block, spawn or item.
        for (auto [x, y] : {std::pair{1, 2}, {1, 4}, {2, 1}, {4, 1}}) {
            EXPECT_EQ(StageGrid[x][y], TileCode::Floor) << "start corner (" << x << ", " << y << ")";
        }

        auto counts = CountCodes();
        EXPECT_EQ(counts[TileCode::CoveredExit], 1);
        for (int32_t item : kItemsByRow[stage % 12]) EXPECT_EQ(counts[item], 1) << item;
        int hidden = 0, spawns = 0;
        for (auto [code, count] : counts) {
            if (code & TileCode::Covered) hidden += count;
            if (code == TileCode::SpawnPumpkin || code == TileCode::SpawnSkeleton || code == TileCode::SpawnGhost) {
                spawns += count;
            }
        }
        // Hidden cells are exactly the exit plus the stage's items.
        EXPECT_EQ(hidden, 1 + static_cast<int>(kItemsByRow[stage % 12].size()));
        EXPECT_LE(spawns, 5);
        EXPECT_EQ(counts[TileCode::SpawnDebug], 0);
    }
    // The extremes of both sizes come up.
    EXPECT_GT(widths[15], 0);
    EXPECT_GT(widths[35], 0);
    EXPECT_GT(heights[11], 0);
    EXPECT_GT(heights[21], 0);
}
