/*
 * Checks bombs as the game drives them: laying takes stock and marks the grid, the fuse and blast
 * run on the fake clock, blast arms list cells in a set order and change tiles only when the blast
 * ends, neighbours catch fire one per frame in slot order, and the detonator and freeing follow
 * their own rules. Each test works through the ActorTest fixture, sets time with At or
 * fake.Advance, and reads back per-frame draws and sound plays, so records are cleared before each
 * step.
 */
#include <vector>

#include "actor_test_support.h"
#include "game/bomb.h"
#include "platform/kit.h"

namespace {

using BombTest = ActorTest;

// The expected draw list for a blast frame in which every cell shows the same sprite.
std::vector<int> Repeat(int sprite, int count) { return std::vector<int>(count, sprite); }

// A blast cell in grid terms plus its reveal flag; the defaulted == lets whole vectors be compared
// by EXPECT_EQ.
struct CellPos {
    int column;
    int row;
    bool reveal;
    bool operator==(const CellPos&) const = default;
};

// Turns pixel positions into cells by dividing by 32, e.g. x 544 gives column 17, and checks that
// every cell starts on sprite 96 right after StartBlast.
std::vector<CellPos> CellsOf(const CBomb& bomb)
{
    std::vector<CellPos> cells;
    for (const BlastCell& c : bomb.m_blast) {
        EXPECT_EQ(c.sprite, 96);
        cells.push_back({c.x / 32, c.y / 32, c.reveal});
    }
    return cells;
}

// Runs a started blast through its four ticks.
void RunBlastToEnd(FakeBackend& fake, CBomb& bomb)
{
    // Ticks are 71 ms apart, the same spacing as 5076, 5147, 5218 and 5289 in the red bomb test,
    // so four advances end in Done.
    for (int tick = 0; tick < 4; ++tick) {
        fake.Advance(71);
        bomb.Update();
    }
}

TEST_F(BombTest, RedBombBurnsItsFuseThenBlastsAndLeavesFloor)
{
    // Fire 2 gives power 2: the centre plus one cell on each arm, the five cells checked at the
    // end.
    player.m_fire = 2;
    player.m_redBombs = 2;
    // Pixel 320 is cell 10, so the red bomb's sprite 88 goes into StageGrid[10][10] and the red
    // stock drops from 2 to 1.
    game.LayBomb({320, 320, BombKind::Red});
    ASSERT_NE(game.m_bombs[0], nullptr);
    const CBomb& bomb = *game.m_bombs[0];
    EXPECT_EQ(StageGrid[10][10], 88);
    EXPECT_EQ(player.m_redBombs, 1);
    EXPECT_EQ(SoundPlays(SoundId::PutBomb), 1);

    // Each neighbouring pair of times pins a switch to one millisecond: Armed to Fuse past 1000,
    // each fuse sprite about 1001 ms after the last, Blast past 5000, then 71 ms blast ticks from
    // 5005, the first of which plays the blast sound.
    struct Step {
        int time;
        int state;
        std::vector<int> drawn;
        int blastSounds;
    };
    const Step steps[] = {
        {0, BombState::Armed, {88}, 0},
        {1000, BombState::Armed, {88}, 0},
        {1001, BombState::Fuse, {88}, 0},
        {2001, BombState::Fuse, {88}, 0},
        {2002, BombState::Fuse, {89}, 0},
        {3003, BombState::Fuse, {90}, 0},
        {4004, BombState::Fuse, {91}, 0},
        {5004, BombState::Fuse, {91}, 0},
        {5005, BombState::Blast, {88}, 0},  // more than 5000 ms after laying
        {5075, BombState::Blast, Repeat(96, 5), 0},
        {5076, BombState::Blast, Repeat(97, 5), 1},
        {5147, BombState::Blast, Repeat(98, 5), 0},
        {5218, BombState::Blast, Repeat(99, 5), 0},
        {5289, BombState::Done, {}, 0},
    };
    // At clears the records, so DrawnSprites and SoundPlays count this one frame only.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        At(step.time);
        game.UpdateBombs();
        EXPECT_EQ(bomb.m_state, step.state);
        EXPECT_EQ(DrawnSprites(), step.drawn);
        EXPECT_EQ(SoundPlays(SoundId::Blast), step.blastSounds);
        // The bomb's cell keeps sprite 88 through the whole blast and is only cleared when the
        // bomb reaches Done.
        if (step.state != BombState::Done) {
            EXPECT_EQ(StageGrid[10][10], 88);
        }
    }
    EXPECT_TRUE(bomb.m_blast.empty());
    EXPECT_FALSE(BlastSoundOn);
    // The centre and its four neighbours, every cell a power-2 blast touched, are floor again.
    for (auto [c, r] : {std::pair{10, 10}, {10, 11}, {9, 10}, {10, 9}, {11, 10}}) EXPECT_EQ(StageGrid[c][r], 0);
}

TEST_F(BombTest, BlastCellsAreDrawnBelowTheStatusBar)
{
    // Pixel (64, 96) is cell (2, 3); the blits come out one cell lower, at y 128, and power 2
    // gives five of them.
    CBombBlue bomb(64, 96, 2);
    bomb.StartBlast();
    fake.ClearRecords();
    bomb.Update();
    ASSERT_EQ(fake.blits.size(), 5u);
    EXPECT_EQ(fake.blits[0].x, 64);
    EXPECT_EQ(fake.blits[0].y, 128);
    // Arms follow the order down, left, up, right, the same as dx and dy in the next test.
    EXPECT_EQ(fake.blits[1].x, 64);  // the down arm comes first
    EXPECT_EQ(fake.blits[1].y, 160);
}

TEST_F(BombTest, ArmsOfEveryPowerRunInDirectionOrder)
{
    // Each arm lists power minus one cells, so the count is 1 + 4 * (power - 1): 9 for power 3 and
    // 29 for power 8.
    for (int power : {3, 8}) {
        SCOPED_TRACE(power);
        CBombBlue bomb(32 * 17, 32 * 10, power);
        bomb.StartBlast();
        std::vector<CellPos> expected{{17, 10, false}};
        const int dx[4] = {0, -1, 0, 1};
        const int dy[4] = {1, 0, -1, 0};
        for (int d = 0; d < 4; ++d) {
            for (int i = 1; i < power; ++i) expected.push_back({17 + i * dx[d], 10 + i * dy[d], false});
        }
        EXPECT_EQ(CellsOf(bomb), expected);
        EXPECT_EQ(bomb.m_blast.size(), power == 8 ? 29 : 9);
    }
}

TEST_F(BombTest, ArmMeetsEachKindOfTile)
{
    // listed: the tile gets a blast cell; reveal: that cell uncovers something; goesOn: the arm
    // passes to the next cell; after: the tile once the blast ends.
    struct Case {
        int32_t code;
        bool listed;
        bool reveal;
        bool goesOn;
        int32_t after;
    };
    const Case cases[] = {
        {TileCode::Floor, true, false, true, TileCode::Floor},
        {TileCode::RedBomb, true, false, true, TileCode::Floor},
        {TileCode::BlueBomb, true, false, true, TileCode::Floor},
        {TileCode::SoftBlock, true, false, false, TileCode::Floor},
        {TileCode::Covered + TileCode::FireUp, true, true, false, TileCode::FireUp},
        {TileCode::Covered + TileCode::ExtraLife, true, true, false, TileCode::ExtraLife},
        {TileCode::CoveredExit, true, true, false, TileCode::Exit},
        {TileCode::HardWall, false, false, false, TileCode::HardWall},
        {TileCode::Exit, false, false, false, TileCode::Exit},
        {TileCode::BombDown, false, false, false, TileCode::BombDown},
        {TileCode::UsedExit, false, false, false, TileCode::UsedExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Filling every cell with hard wall leaves only the row set below open, so the other three
        // arms list nothing and only the right arm is tested.
        FillGridWithWalls(TileCode::HardWall);
        // Bomb at (5, 5); its right arm: floor, the tile, a soft block behind.
        StageGrid[5][5] = TileCode::BlueBomb;
        StageGrid[6][5] = TileCode::Floor;
        StageGrid[7][5] = c.code;
        StageGrid[8][5] = TileCode::SoftBlock;
        // A second soft block shows that an arm going on past the tested tile still stops at the
        // first soft block it meets.
        StageGrid[9][5] = TileCode::SoftBlock;
        CBombBlue bomb(160, 160, 8);
        bomb.StartBlast();

        // Pixel 160 is cell 5; the centre and the plain floor at (6, 5) are always listed.
        std::vector<CellPos> expected{{5, 5, false}, {6, 5, false}};
        if (c.listed) expected.push_back({7, 5, c.reveal});
        if (c.goesOn) expected.push_back({8, 5, false});
        EXPECT_EQ(CellsOf(bomb), expected);
        EXPECT_EQ(StageGrid[7][5], c.code);  // starting a blast changes no cell

        // Tiles change only now: soft blocks and bombs become floor, covered tiles show what they
        // hid, and the block at (9, 5) and the wall at (4, 5) stay as they were.
        RunBlastToEnd(fake, bomb);
        EXPECT_EQ(bomb.m_state, BombState::Done);
        EXPECT_EQ(StageGrid[5][5], TileCode::Floor);
        EXPECT_EQ(StageGrid[6][5], TileCode::Floor);
        EXPECT_EQ(StageGrid[7][5], c.after);
        EXPECT_EQ(StageGrid[8][5], c.goesOn ? TileCode::Floor : TileCode::SoftBlock);
        EXPECT_EQ(StageGrid[9][5], TileCode::SoftBlock);
        EXPECT_EQ(StageGrid[4][5], TileCode::HardWall);
    }
}

TEST_F(BombTest, ArmNeverLeavesAnOpenGrid)
{
    // No outline of walls: the edge itself ends the arms.
    FillGridWithWalls(TileCode::Floor);
    // Overwriting the outline too leaves nothing but floor, so only the grid's edge can stop an
    // arm.
    for (int x = 0; x < kGridColumns; ++x) StageGrid[x][0] = StageGrid[x][kGridRows - 1] = TileCode::Floor;
    for (int y = 0; y < kGridRows; ++y) StageGrid[0][y] = StageGrid[kGridColumns - 1][y] = TileCode::Floor;
    // Pixel (1088, 0) is cell (34, 0); the count of 15 shows that the up and right arms list no
    // cell from this corner.
    CBombBlue bomb(32 * 34, 0, 8);
    bomb.StartBlast();
    for (const BlastCell& c : bomb.m_blast) {
        EXPECT_TRUE(InGrid(c.x / 32, c.y / 32)) << c.x << "," << c.y;
    }
    EXPECT_EQ(bomb.m_blast.size(), 1 + 7 + 7);  // down and left only
    RunBlastToEnd(fake, bomb);
    EXPECT_EQ(bomb.m_state, BombState::Done);
}

TEST_F(BombTest, ChainIgnitionFollowsSlotOrder)
{
    // Three blue bombs two cells apart; each blast of power 3 reaches only
    // its neighbours.
    const int columns[3] = {5, 7, 9};
    struct Case {
        const char* name;
        int layOrder[3];  // indices into columns, in slot order
        // The frame in which the bomb in each column should be blasting.
        int framesToStart[3];
    };
    const Case cases[] = {
        {"slots along the chain", {0, 1, 2}, {0, 1, 1}},
        {"slots against the chain", {2, 1, 0}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillGridWithWalls();
        player.m_fire = 3;
        CBomb* bombs[3] = {};
        for (int i : c.layOrder) {
            game.LayBomb({32 * columns[i], 160, BombKind::Blue});
        }
        // bombs is indexed by column, whatever slot each bomb landed in.
        for (int slot = 0; slot < 3; ++slot) bombs[c.layOrder[slot]] = game.m_bombs[slot];
        bombs[0]->StartBlast();
        for (int frame = 1; frame <= 2; ++frame) {
            fake.ClearRecords();
            game.IgniteBombs();
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                const bool started = c.framesToStart[i] <= frame;
                EXPECT_EQ(bombs[i]->m_state, started ? BombState::Blast : BombState::Armed) << frame;
            }
            // Sprite 92 is drawn once for each bomb that caught fire in frame 1: two along the
            // chain, one against it.
            if (frame == 1) {
                EXPECT_EQ(DrawnSprites(), Repeat(92, c.framesToStart[2] == 1 ? 2 : 1));
            }
        }
        // Emptying the slots lets the next case lay into slots 0 to 2 again.
        for (int slot = 0; slot < 3; ++slot) game.FreeBomb(slot);
    }
}

TEST_F(BombTest, BlastIgnitesOneBombAFrame)
{
    // Both neighbours lie in slots after the blast; the first is taken.
    player.m_fire = 2;
    // Slot 0 at (10, 10) with power 2 reaches both slot 1 at (9, 10) and slot 2 at (11, 10), yet
    // only slot 1 catches in the first pass.
    game.LayBomb({320, 320, BombKind::Blue});
    game.LayBomb({288, 320, BombKind::Blue});
    game.LayBomb({352, 320, BombKind::Red});
    game.m_bombs[0]->StartBlast();
    game.IgniteBombs();
    EXPECT_EQ(game.m_bombs[1]->m_state, BombState::Blast);
    EXPECT_EQ(game.m_bombs[2]->m_state, BombState::Armed);
    game.IgniteBombs();
    EXPECT_EQ(game.m_bombs[2]->m_state, BombState::Blast);
}

TEST_F(BombTest, HoldingCSetsOffEveryLyingBlueBomb)
{
    player.m_detonator = true;
    player.m_blueBombs = 5;
    game.LayBomb({96, 96, BombKind::Blue});
    game.LayBomb({160, 96, BombKind::Red});
    game.LayBomb({224, 96, BombKind::Blue});
    game.LayBomb({288, 96, BombKind::Blue});
    // Three blue bombs took three from the stock of 5; the red one took none of it.
    EXPECT_EQ(player.m_blueBombs, 2);
    fake.SetKey(ScanCode::C, true);

    game.CheckDetonator();
    game.UpdateBombs();
    // One frame with C held moves the blue bombs to Detonate; the next moves them into Blast,
    // while the red bomb stays Armed.
    for (int slot : {0, 2, 3}) EXPECT_EQ(game.m_bombs[slot]->m_state, BombState::Detonate) << slot;
    EXPECT_EQ(game.m_bombs[1]->m_state, BombState::Armed);

    game.CheckDetonator();
    game.UpdateBombs();
    for (int slot : {0, 2, 3}) EXPECT_EQ(game.m_bombs[slot]->m_state, BombState::Blast) << slot;
    EXPECT_EQ(game.m_bombs[1]->m_state, BombState::Armed);
    EXPECT_TRUE(player.m_detonator);
}

TEST_F(BombTest, EmptyDetonatorReachesOnlyTheLowestSlot)
{
    player.m_detonator = true;
    player.m_blueBombs = 0;
    // Bombs made with new are not marked on the grid, so their cells are set by hand below.
    game.m_bombs[2] = new CBombBlue(96, 96, 3);
    game.m_bombs[5] = new CBombBlue(32 * 20, 32 * 15, 3);
    StageGrid[3][3] = StageGrid[20][15] = TileCode::BlueBomb;
    fake.SetKey(ScanCode::C, true);

    // With no blue stock left, only the lowest occupied slot, 2, is asked to go off and the
    // detonator is used up.
    game.CheckDetonator();
    EXPECT_TRUE(game.m_bombs[2]->m_detonate);
    EXPECT_FALSE(game.m_bombs[5]->m_detonate);
    EXPECT_FALSE(player.m_detonator);
    game.UpdateBombs();
    // Bomb 5 lies far out of reach of bomb 2's power 3 and the detonator is gone, so it stays
    // Armed though C is still held.
    for (int frame = 0; frame < 3; ++frame) {
        game.CheckDetonator();
        game.UpdateBombs();
        game.IgniteBombs();
    }
    EXPECT_EQ(game.m_bombs[2]->m_state, BombState::Blast);
    EXPECT_EQ(game.m_bombs[5]->m_state, BombState::Armed);
}

TEST_F(BombTest, DetonateRequestNeedsAPlayingPlayerTheDetonatorAndC)
{
    struct Case {
        int state;
        bool detonator;
        bool c;
        bool request;
    };
    const Case cases[] = {
        {PlayerState::Playing, true, true, true},
        {PlayerState::Out, true, true, false},
        {PlayerState::Playing, false, true, false},
        {PlayerState::Playing, true, false, false},
    };
    game.m_bombs[0] = new CBombBlue(96, 96, 3);
    game.m_bombs[1] = new CBombRed(160, 96, 3);
    player.m_blueBombs = 3;
    // The same bombs serve every case with no reset, so CheckDetonator must set m_detonate to
    // false as well as true.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << c.detonator << c.c);
        player.m_state = c.state;
        player.m_detonator = c.detonator;
        fake.SetKey(ScanCode::C, c.c);
        game.CheckDetonator();
        EXPECT_EQ(game.m_bombs[0]->m_detonate, c.request);
        EXPECT_EQ(game.m_bombs[1]->m_detonate, c.request);  // red bombs ignore it
        EXPECT_EQ(player.m_detonator, c.detonator);
    }
    // The red bomb's m_detonate may be set, but updating it still leaves it Armed.
    game.UpdateBombs();
    EXPECT_EQ(game.m_bombs[1]->m_state, BombState::Armed);
}

TEST_F(BombTest, LayingTakesFromTheStock)
{
    struct Case {
        int kind;
        int red, blue;
        int redAfter, blueAfter;
    };
    const Case cases[] = {
        {BombKind::Red, 3, 2, 2, 2},
        {BombKind::Red, 0, 2, 0, 2},
        {BombKind::Red, 7, 2, 5, 2},
        {BombKind::Blue, 3, 1, 3, 0},
        {BombKind::Blue, 3, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.red << " " << c.blue);
        player.m_redBombs = c.red;
        player.m_blueBombs = c.blue;
        player.m_fire = 5;
        game.LayBomb({64, 64, c.kind});
        ASSERT_NE(game.m_bombs[0], nullptr);
        const CBomb& bomb = *game.m_bombs[0];
        EXPECT_EQ(bomb.m_kind, c.kind);
        EXPECT_EQ(bomb.m_sprite, c.kind == BombKind::Red ? 88 : 92);
        EXPECT_EQ(StageGrid[2][2], bomb.m_sprite);
        EXPECT_EQ(bomb.m_power, 5);
        EXPECT_EQ(player.m_redBombs, c.redAfter);
        EXPECT_EQ(player.m_blueBombs, c.blueAfter);
        // Freeing slot 0 by hand lets each case lay into it again.
        delete game.m_bombs[0];
        game.m_bombs[0] = nullptr;
    }
}

TEST_F(BombTest, LayingIntoFullSlotsDoesNothing)
{
    // The slots are filled across row 1, so cell (2, 2) stays free for the last lay.
    for (int i = 0; i < kBombSlots; ++i) game.LayBomb({32 + 32 * i, 32, BombKind::Red});
    player.m_redBombs = 3;
    fake.ClearRecords();
    game.LayBomb({64, 64, BombKind::Red});
    EXPECT_EQ(player.m_redBombs, 3);
    EXPECT_TRUE(fake.sounds.empty());
    EXPECT_EQ(StageGrid[2][2], TileCode::Floor);
}

TEST_F(BombTest, FreeingRefundsRedBombsUpToFive)
{
    struct Case {
        int kind;
        int red, blue;
        int redAfter, blueAfter;
    };
    const Case cases[] = {
        {BombKind::Red, 0, 2, 1, 2},
        {BombKind::Red, 4, 2, 5, 2},
        {BombKind::Red, 5, 2, 5, 2},
        {BombKind::Blue, 2, 3, 2, 3},
        {BombKind::Blue, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.red << " " << c.blue);
        game.m_bombs[4] = c.kind == BombKind::Red ? static_cast<CBomb*>(new CBombRed(64, 64, 3))
                                                  : new CBombBlue(64, 64, 3);
        player.m_redBombs = c.red;
        player.m_blueBombs = c.blue;
        game.FreeBomb(4);
        EXPECT_EQ(game.m_bombs[4], nullptr);
        EXPECT_EQ(player.m_redBombs, c.redAfter);
        EXPECT_EQ(player.m_blueBombs, c.blueAfter);
    }
}

TEST_F(BombTest, FreeingARunningBlastLeavesTheGrid)
{
    player.m_fire = 3;
    game.LayBomb({320, 320, BombKind::Blue});
    StageGrid[11][10] = TileCode::SoftBlock;
    game.m_bombs[0]->StartBlast();
    // Freeing mid-blast skips the end-of-blast clearing, so the bomb's cell and the soft block in
    // its arm stay as they were.
    game.FreeBomb(0);
    EXPECT_EQ(StageGrid[10][10], TileCode::BlueBomb);
    EXPECT_EQ(StageGrid[11][10], TileCode::SoftBlock);
}

TEST_F(BombTest, ALaterBlastStartsTheSoundAtItsLastTick)
{
    game.m_bombs[0] = new CBombBlue(96, 96, 2);
    game.m_bombs[1] = new CBombBlue(320, 320, 2);
    game.m_bombs[0]->StartBlast();
    game.m_bombs[1]->StartBlast();
    std::vector<int> plays;
    for (int tick = 0; tick < 4; ++tick) {
        fake.Advance(71);
        fake.ClearRecords();
        game.UpdateBombs();
        plays.push_back(SoundPlays(SoundId::Blast));
    }
    // The first blast's end clears the flag, so the second one plays again.
    EXPECT_EQ(plays, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_FALSE(BlastSoundOn);
    EXPECT_EQ(game.m_bombs[1]->m_state, BombState::Done);
}

}  // namespace
