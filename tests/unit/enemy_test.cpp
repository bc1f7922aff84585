/*
 * Unit tests for enemy behaviour: whether a pixel position may step in a direction on StageGrid,
 * how each kind picks its direction, spawning from grid codes, blast hits and combo scoring, the
 * spin and score-popup sequence, freeing slots and opening the exit, and enemies bumping into each
 * other. Each test puts enemies straight into game.m_enemies, runs one game step (UpdateEnemies,
 * HitEnemies, FreeEnemies or BumpEnemies), then checks position, direction, drawn sprites, score
 * and how many scripted random rolls were used. Loops that reuse slot 0 delete the enemy and null
 * the slot between cases.
 */
#include <deque>
#include <vector>

#include "actor_test_support.h"
#include "game/enemy.h"

namespace {

using EnemyTest = ActorTest;

// Plain ints, so they can sit in the case tables and index kStepX and kStepY directly.
constexpr int kDown = Direction::Down;
constexpr int kLeft = Direction::Left;
constexpr int kUp = Direction::Up;
constexpr int kRight = Direction::Right;

// The slot takes the raw pointer and any enemy already there is overwritten without being deleted,
// so looping tests free and null the slot before placing again.
template <class Kind>
Kind* Place(CGameMain& game, int slot, int x, int y, int dir = kDown)
{
    auto* enemy = new Kind;
    enemy->m_x = x;
    enemy->m_y = y;
    enemy->m_dir = dir;
    game.m_enemies[slot] = enemy;
    return enemy;
}

// A blast of the given power, running, in a bomb slot.
CBomb* PlaceBlast(CGameMain& game, int slot, int column, int row, int power)
{
    // The bomb is built at pixel (32 * column, 32 * row), and StartBlast puts it into the running
    // blast that HitEnemies tests against; a bomb left in Detonate hits nothing.
    game.m_bombs[slot] = new CBombBlue(32 * column, 32 * row, power);
    game.m_bombs[slot]->StartBlast();
    return game.m_bombs[slot];
}

// The wall at cell (12, 10) sits at pixel (384, 320), right of cell (11, 10) at (352, 320). At x
// 360 the enemy overlaps cells 11 and 12, so right reaches the wall and up and down are refused
// off the lattice. At x 330 it overlaps cells 10 and 11, so right is free. Pixel 1088 is column 34
// and pixel 640 is row 20, the last of each.
TEST_F(EnemyTest, CanMoveOnlyOntoFloorInsideTheGrid)
{
    // An open field, outline included, with one wall at (12, 10).
    FillGridWithWalls(TileCode::Floor);
    // The outline is opened too, so the outer-ring cases are refused only by the grid's bounds and
    // not by a wall.
    for (int x = 0; x < kGridColumns; ++x) StageGrid[x][0] = StageGrid[x][kGridRows - 1] = TileCode::Floor;
    for (int y = 0; y < kGridRows; ++y) StageGrid[0][y] = StageGrid[kGridColumns - 1][y] = TileCode::Floor;
    StageGrid[12][10] = TileCode::HardWall;
    struct Case {
        int x, y, dir;
        bool free;
    };
    const Case cases[] = {
        {352, 320, kRight, false}, {352, 320, kLeft, true},  {352, 320, kUp, true},   {352, 320, kDown, true},
        // Between two cells of a row: left and right name the cells it overlaps.
        {360, 320, kRight, false}, {360, 320, kLeft, true},  {360, 320, kUp, false},  {360, 320, kDown, false},
        {330, 320, kRight, true},
        // Between two cells of a column.
        {352, 330, kLeft, false},  {352, 330, kRight, false}, {352, 330, kUp, true},  {352, 330, kDown, true},
        // From the outer ring toward the outside.
        {0, 320, kLeft, false},    {1088, 320, kRight, false}, {320, 0, kUp, false},  {320, 640, kDown, false},
        {0, 320, kDown, true},     {1088, 640, kUp, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnemyCanMove(c.x, c.y, c.dir), c.free) << c.x << "," << c.y << " dir " << c.dir;
    }
}

// Cell (11, 11) is directly below pixel (352, 320), so down stays free only for code 0.
TEST_F(EnemyTest, EveryCodeButFloorBlocks)
{
    for (int32_t code : {0, 1, 2, 4, 40, 88, 92, 100, 101, 110, 116, 0x800 + 100, 0x800 + 105}) {
        StageGrid[11][11] = code;
        EXPECT_EQ(EnemyCanMove(352, 320, kDown), code == 0) << code;
    }
}

// The pumpkin stands on cell (10, 10) facing right, and only the listed neighbours are floor.
// Holding its left hand it turns up at a crossing and keeps straight when up is shut; holding its
// right hand it turns down. A dead end sends it back left whichever hand it holds, and when fully
// shut in it keeps facing right and still steps one pixel into the wall.
TEST_F(EnemyTest, PumpkinFollowsItsWallHand)
{
    struct Case {
        const char* name;
        bool leftFirst;
        std::vector<int> open;  // free neighbours of (10, 10)
        int dir;                // it faces right before
    };
    const Case cases[] = {
        {"crossing, left hand", true, {kUp, kRight, kDown}, kUp},
        {"crossing, right hand", false, {kUp, kRight, kDown}, kDown},
        {"straight before the right turn", true, {kRight, kDown}, kRight},
        {"right turn", true, {kDown}, kDown},
        {"dead end", true, {kLeft}, kLeft},
        {"dead end, right hand", false, {kLeft}, kLeft},
        {"shut in: goes on into the wall", true, {}, kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillGridWithWalls(TileCode::HardWall);
        StageGrid[10][10] = TileCode::Floor;
        for (int d : c.open) StageGrid[10 + kStepX[d]][10 + kStepY[d]] = TileCode::Floor;
        PumpkinLeftFirst = c.leftFirst;
        // Each decision on the lattice draws one roll; 3 is not the flipping roll, so the hand
        // stays as set, which the last check confirms.
        fake.scriptedRandom = {3};
        CEnemyPumpkin* pumpkin = Place<CEnemyPumpkin>(game, 0, 320, 320, kRight);
        fake.ClearRecords();
        game.UpdateEnemies();
        EXPECT_EQ(pumpkin->m_dir, c.dir);
        EXPECT_EQ(pumpkin->m_x, 320 + kStepX[c.dir]);
        EXPECT_EQ(pumpkin->m_y, 320 + kStepY[c.dir]);
        // The first walking frame always draws sprite 41, whatever direction was chosen.
        EXPECT_EQ(DrawnSprites(), std::vector<int>{41});
        EXPECT_TRUE(fake.scriptedRandom.empty());
        EXPECT_EQ(PumpkinLeftFirst, c.leftFirst);
        delete pumpkin;
        game.m_enemies[0] = nullptr;
    }
}

// Only a roll of 0 flips the hand; 1 and 5 leave it as it was.
TEST_F(EnemyTest, PumpkinFlipsItsHandOnceInSixDecisions)
{
    for (int roll : {0, 1, 5}) {
        PumpkinLeftFirst = true;
        fake.scriptedRandom = {roll};
        CEnemyPumpkin pumpkin;
        pumpkin.m_x = pumpkin.m_y = 320;
        pumpkin.Update(0, 0);
        EXPECT_EQ(PumpkinLeftFirst, roll != 0) << roll;
    }
    // Off the lattice nothing is decided and nothing is drawn from the generator.
    fake.scriptedRandom = {0};
    // At x 321 the pumpkin is off the lattice: the roll stays queued and it simply goes on one
    // pixel to 322.
    CEnemyPumpkin between;
    between.m_x = 321;
    between.m_y = 320;
    between.m_dir = kRight;
    between.Update(0, 0);
    EXPECT_EQ(fake.scriptedRandom.size(), 1u);
    EXPECT_EQ(between.m_x, 322);
}

// One call draws one frame of the 41, 42, 43, 40 cycle. The blit sits at the position after this
// frame's one-pixel move, 32 pixels lower on screen.
TEST_F(EnemyTest, PumpkinWalksThroughItsFourCells)
{
    CEnemyPumpkin* pumpkin = Place<CEnemyPumpkin>(game, 0, 320, 320, kRight);
    for (int expected : {41, 42, 43, 40, 41}) {
        fake.ClearRecords();
        game.UpdateEnemies();
        ASSERT_EQ(fake.blits.size(), 1u);
        EXPECT_EQ(DrawnSprites()[0], expected);
        EXPECT_EQ(fake.blits[0].x, pumpkin->m_x);
        EXPECT_EQ(fake.blits[0].y, pumpkin->m_y + 32);
    }
}

// From (320, 320), traced through the cases: when the player is within 65 pixels of its column (dx
// 30, 65 and -20) it goes up or down toward the player, and from dx 66 on, the exact diagonal
// included, it goes left or right toward the player's side.
TEST_F(EnemyTest, SkeletonRunsAtAPlayerInLine)
{
    struct Case {
        int playerX, playerY;
        int dir;  // it faces right before
    };
    const Case cases[] = {
        {350, 100, kUp},    {385, 100, kUp},       // dx 30, 65
        {386, 100, kRight}, {420, 420, kRight},    // dx 66; exactly diagonal
        {100, 380, kLeft},  {300, 600, kDown},     // ay 60; below
        {600, 330, kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << "," << c.playerY);
        CEnemySkeleton* skeleton = Place<CEnemySkeleton>(game, 0, 320, 320, kRight);
        player.m_x = c.playerX;
        player.m_y = c.playerY;
        game.UpdateEnemies();
        EXPECT_EQ(skeleton->m_dir, c.dir);
        EXPECT_EQ(skeleton->m_x, 320 + kStepX[c.dir]);
        EXPECT_EQ(skeleton->m_y, 320 + kStepY[c.dir]);
        delete skeleton;
        game.m_enemies[0] = nullptr;
    }
}

// From (320, 320) facing up, traced through the cases: with the player 300 above, it moves
// sideways, toward the player's side at dx ±200, away from it at dx ±100 and 128, and right at dx
// 0. With the player far to a side it moves up or down, away from the player's row, and down when
// level with it or on the same spot.
TEST_F(EnemyTest, GhostMovesCrosswiseToThePlayer)
{
    struct Case {
        int playerX, playerY;
        int dir;
    };
    const Case cases[] = {
        {520, 20, kRight}, {420, 20, kLeft}, {448, 20, kLeft}, {120, 20, kLeft}, {220, 20, kRight},
        {620, 320, kDown}, {20, 420, kUp},   {320, 20, kRight}, {320, 320, kDown}, {420, 420, kUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << "," << c.playerY);
        CEnemyGhost* ghost = Place<CEnemyGhost>(game, 0, 320, 320, kUp);
        player.m_x = c.playerX;
        player.m_y = c.playerY;
        game.UpdateEnemies();
        EXPECT_EQ(ghost->m_dir, c.dir);
        EXPECT_EQ(ghost->m_x, 320 + kStepX[c.dir]);
        EXPECT_EQ(ghost->m_y, 320 + kStepY[c.dir]);
        delete ghost;
        game.m_enemies[0] = nullptr;
    }
}

// Up is shut in every case, so each kind has to fall back. Rolls are redrawn until one names an
// open direction: in the first case one roll is left over after three were drawn, and a cell with
// no exit draws nothing and keeps facing up.
TEST_F(EnemyTest, BlockedChoiceFallsToARandomFreeDirection)
{
    struct Case {
        const char* name;
        std::vector<int> open;
        std::deque<int> rolls;
        int dir;
        size_t rollsLeft;
    };
    const Case cases[] = {
        // The refused direction itself may come up and is drawn again.
        {"one way out", {kRight}, {2, 1, 3, 0}, kRight, 1},
        {"two ways out", {kLeft, kDown}, {0}, kDown, 0},
        {"shut in: no roll, goes on", {}, {1}, kUp, 1},
    };
    for (bool ghost : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (ghost ? "ghost " : "skeleton ") << c.name);
            FillGridWithWalls(TileCode::HardWall);
            StageGrid[10][10] = TileCode::Floor;
            for (int d : c.open) StageGrid[10 + kStepX[d]][10 + kStepY[d]] = TileCode::Floor;
            CEnemy* enemy = ghost ? static_cast<CEnemy*>(Place<CEnemyGhost>(game, 0, 320, 320))
                                  : Place<CEnemySkeleton>(game, 0, 320, 320);
            // Both kinds choose up: the skeleton runs at a player above it,
            // the ghost flees a player to its side and a little below.
            player.m_x = ghost ? 100 : 330;
            player.m_y = ghost ? 330 : 100;
            fake.scriptedRandom = c.rolls;
            game.UpdateEnemies();
            EXPECT_EQ(enemy->m_dir, c.dir);
            EXPECT_EQ(fake.scriptedRandom.size(), c.rollsLeft);
            EXPECT_EQ(enemy->m_x, 320 + kStepX[c.dir]);
            EXPECT_EQ(enemy->m_y, 320 + kStepY[c.dir]);
            delete enemy;
            game.m_enemies[0] = nullptr;
        }
    }
}

// On the outer ring a shut-in pumpkin keeps its place and direction instead of stepping past the
// grid's edge, though it still draws its walking sprite. Inside the grid a shut-in pumpkin steps
// into the wall instead.
TEST_F(EnemyTest, ShutInEnemyNeverStepsOffTheGrid)
{
    struct Case {
        int x, y, dir;
    };
    const Case cases[] = {{0, 320, kLeft}, {1088, 320, kRight}, {320, 0, kUp}, {320, 640, kDown}};
    FillGridWithWalls(TileCode::HardWall);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        StageGrid[c.x / 32][c.y / 32] = TileCode::Floor;
        CEnemyPumpkin* pumpkin = Place<CEnemyPumpkin>(game, 0, c.x, c.y, c.dir);
        fake.ClearRecords();
        game.UpdateEnemies();
        EXPECT_EQ(pumpkin->m_dir, c.dir);
        EXPECT_EQ(pumpkin->m_x, c.x);
        EXPECT_EQ(pumpkin->m_y, c.y);
        EXPECT_EQ(DrawnSprites(), std::vector<int>{41});
        delete pumpkin;
        game.m_enemies[0] = nullptr;
    }
}

// Codes are read column by column and top to bottom within a column, so (2, 10) fills slot 0
// before (3, 5) and (3, 6), and (7, 1) comes last. Each kind has its own sprite (ghost 72, pumpkin
// 40, skeleton 56, debug 40), and all start alive, facing down, at speed 1.
TEST_F(EnemyTest, SpawningFollowsGridOrder)
{
    StageGrid[3][5] = TileCode::SpawnPumpkin;
    StageGrid[2][10] = TileCode::SpawnGhost;
    StageGrid[3][6] = TileCode::SpawnSkeleton;
    StageGrid[7][1] = TileCode::SpawnDebug;
    StageGrid[8][1] = TileCode::SoftBlock;
    game.SpawnEnemies();
    struct Expected {
        int sprite, x, y;
    };
    const Expected expected[] = {{72, 64, 320}, {40, 96, 160}, {56, 96, 192}, {40, 224, 32}};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const CEnemy* enemy = game.m_enemies[slot];
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->m_state, EnemyState::Alive);
        EXPECT_EQ(enemy->m_sprite, expected[slot].sprite);
        EXPECT_EQ(enemy->m_x, expected[slot].x);
        EXPECT_EQ(enemy->m_y, expected[slot].y);
        EXPECT_EQ(enemy->m_dir, kDown);
        EXPECT_EQ(enemy->m_speed, 1);
    }
    EXPECT_NE(dynamic_cast<CEnemyGhost*>(game.m_enemies[0]), nullptr);
    EXPECT_NE(dynamic_cast<CEnemyPumpkin*>(game.m_enemies[1]), nullptr);
    EXPECT_NE(dynamic_cast<CEnemySkeleton*>(game.m_enemies[2]), nullptr);
    EXPECT_NE(dynamic_cast<CEnemyDebug*>(game.m_enemies[3]), nullptr);
    EXPECT_EQ(game.m_enemies[4], nullptr);
    // Each spawn cell is reset to 0, while the soft block next to the debug spawn keeps its code.
    for (auto [c, r] : {std::pair{3, 5}, {2, 10}, {3, 6}, {7, 1}}) EXPECT_EQ(StageGrid[c][r], 0);
    EXPECT_EQ(StageGrid[8][1], TileCode::SoftBlock);
}

// Eleven pumpkin codes on row 2: the slots take the first codes in column order, and every code
// with no free slot left is still turned to floor.
TEST_F(EnemyTest, SpawnCodesPastTheTenthBecomeFloor)
{
    for (int i = 0; i < 11; ++i) StageGrid[1 + i][2] = TileCode::SpawnPumpkin;
    game.SpawnEnemies();
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        ASSERT_NE(game.m_enemies[slot], nullptr);
        EXPECT_EQ(game.m_enemies[slot]->m_x, 32 * (1 + slot));
    }
    for (int i = 0; i < 11; ++i) EXPECT_EQ(StageGrid[1 + i][2], TileCode::Floor);
}

// The debug enemy at cell (5, 5), pixel 160, draws sprite 40 on every frame and never moves. A
// power-2 blast one cell to its right hits it for 100 points.
TEST_F(EnemyTest, DebugKindStandsStillAndDiesLikeAnyOther)
{
    StageGrid[5][5] = TileCode::SpawnDebug;
    game.SpawnEnemies();
    CEnemy* debug = game.m_enemies[0];
    ASSERT_NE(debug, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        fake.ClearRecords();
        game.UpdateEnemies();
        EXPECT_EQ(DrawnSprites(), std::vector<int>{40});
    }
    EXPECT_EQ(debug->m_x, 160);
    EXPECT_EQ(debug->m_y, 160);
    PlaceBlast(game, 0, 6, 5, 2);
    game.HitEnemies();
    EXPECT_EQ(debug->m_state, EnemyState::Hit);
    EXPECT_EQ(player.m_score, 100);
}

// The power-3 blast at (10, 10) reaches the enemies two cells out on each arm. The enemy at (10,
// 12) is inside both blasts and is still scored once. Every hit is stamped with the clock, 777,
// and plays the enemy sound once.
TEST_F(EnemyTest, SixKillsInOneFrameCountAsACombo)
{
    // A second blast reaches the first enemy too; it is counted once.
    PlaceBlast(game, 0, 10, 10, 3);
    PlaceBlast(game, 1, 10, 12, 2);
    const int cells[6][2] = {{10, 12}, {10, 10}, {9, 10}, {8, 10}, {10, 8}, {12, 10}};
    for (int slot = 0; slot < 6; ++slot) {
        // Within 23 pixels of a cell is near enough.
        Place<CEnemyPumpkin>(game, slot, 32 * cells[slot][0] + (slot == 5 ? 23 : 0), 32 * cells[slot][1]);
    }
    Place<CEnemyPumpkin>(game, 6, 32 * 12 + 24, 320);  // 24 pixels off is not
    fake.SetClock(777);
    game.HitEnemies();
    // The popup sprite rises by one per kill in the frame and stops at 116. The 2000 points match
    // 100, 200, 300, 400, 500 and 500 for these popups.
    const int popups[6] = {112, 113, 114, 115, 116, 116};
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(game.m_enemies[slot]->m_state, EnemyState::Hit);
        EXPECT_EQ(game.m_enemies[slot]->m_popup, popups[slot]);
        EXPECT_EQ(game.m_enemies[slot]->m_time, 777);
    }
    EXPECT_EQ(game.m_enemies[6]->m_state, EnemyState::Alive);
    EXPECT_EQ(player.m_score, 2000);
    EXPECT_EQ(SoundPlays(SoundId::OutEnemy), 6);
}

// Each HitEnemies call counts its kills from one again, so each single kill earns 100 and popup
// 112. The first blast is still running during the second call, but enemy 0 is already Hit and
// earns nothing more.
TEST_F(EnemyTest, KillsInLaterFramesStartTheComboAgain)
{
    Place<CEnemyPumpkin>(game, 0, 320, 320);
    Place<CEnemyPumpkin>(game, 1, 640, 320);
    PlaceBlast(game, 0, 10, 10, 2);
    game.HitEnemies();
    PlaceBlast(game, 1, 20, 10, 2);
    game.HitEnemies();
    EXPECT_EQ(player.m_score, 200);
    EXPECT_EQ(game.m_enemies[0]->m_popup, 112);
    EXPECT_EQ(game.m_enemies[1]->m_popup, 112);
}

// A bomb in the Detonate state has not started its blast yet.
TEST_F(EnemyTest, BombAboutToBlastHitsNothingYet)
{
    CEnemy* pumpkin = Place<CEnemyPumpkin>(game, 0, 320, 320);
    game.m_bombs[0] = new CBombBlue(320, 320, 3);
    game.m_bombs[0]->m_state = BombState::Detonate;
    game.HitEnemies();
    EXPECT_EQ(pumpkin->m_state, EnemyState::Alive);
    EXPECT_EQ(player.m_score, 0);
}

// The skeleton hit in slot 3 spins through 60, 64 and 68 up to time 1000. At 1001 it enters Popup
// and draws its own sprite 56 once, then draws its score, 112, through 1501. At 1502 it becomes
// Done, and only then does FreeEnemies empty the slot and open the exit. It is drawn at (320,
// 352), 32 pixels below its position.
TEST_F(EnemyTest, HitEnemySpinsShowsItsScoreThenFreesTheExit)
{
    CEnemy* skeleton = Place<CEnemySkeleton>(game, 3, 320, 320);
    PlaceBlast(game, 0, 10, 10, 2);
    game.HitEnemies();
    delete game.m_bombs[0];
    game.m_bombs[0] = nullptr;

    struct Step {
        int time;
        int state;
        int drawn;
    };
    const Step steps[] = {
        {0, EnemyState::Hit, 60},      {500, EnemyState::Hit, 64},     {1000, EnemyState::Hit, 68},
        {1001, EnemyState::Popup, 56}, {1002, EnemyState::Popup, 112}, {1501, EnemyState::Popup, 112},
        {1502, EnemyState::Done, 112},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        At(step.time);
        game.UpdateEnemies();
        EXPECT_EQ(skeleton->m_state, step.state);
        EXPECT_EQ(DrawnSprites(), std::vector<int>{step.drawn});
        EXPECT_EQ(fake.blits[0].x, 320);
        EXPECT_EQ(fake.blits[0].y, 352);
        // The Done step skips the in-loop FreeEnemies, which expects the slot to stay filled, and
        // leaves the removal to the call after the loop.
        if (step.state == EnemyState::Done) break;
        game.FreeEnemies();
        EXPECT_EQ(game.m_enemies[3], skeleton);
        EXPECT_FALSE(player.m_exitOpen);
    }
    game.FreeEnemies();
    EXPECT_EQ(game.m_enemies[3], nullptr);
    EXPECT_TRUE(player.m_exitOpen);
    EXPECT_EQ(EnemySpinCounter, 4);
}

// With every slot empty the exit opens at once. An enemy still showing its score in slot 9 keeps
// the exit shut.
TEST_F(EnemyTest, ExitOpensOnlyWhenEverySlotIsEmpty)
{
    game.FreeEnemies();
    EXPECT_TRUE(player.m_exitOpen);

    player.m_exitOpen = false;
    Place<CEnemyPumpkin>(game, 9, 320, 320)->m_state = EnemyState::Popup;
    game.FreeEnemies();
    EXPECT_FALSE(player.m_exitOpen);
}

// The two enemies are 20 pixels apart, so they meet. All four rolls are used between them, and
// neither moves: bumping changes only directions.
TEST_F(EnemyTest, EnemiesThatMeetTakeNewDirections)
{
    // 20 pixels apart on one row; the second stands between two cells.
    CEnemy* a = Place<CEnemyPumpkin>(game, 0, 320, 320, kDown);
    CEnemy* b = Place<CEnemyGhost>(game, 1, 340, 320, kLeft);
    fake.scriptedRandom = {2, 0, 2, 3};
    game.BumpEnemies();
    EXPECT_EQ(a->m_dir, kUp);
    EXPECT_EQ(b->m_dir, kRight);  // only left or right between cells
    EXPECT_TRUE(fake.scriptedRandom.empty());
    EXPECT_EQ(a->m_x, 320);
    EXPECT_EQ(b->m_x, 340);
}

// A gap of 24 pixels is not a meeting, and an enemy that is Hit or showing its score is passed
// over. In each case no roll is drawn and both directions stay.
TEST_F(EnemyTest, OnlyNearAliveEnemiesBump)
{
    struct Case {
        const char* name;
        int otherX;
        int otherState;
    };
    const Case cases[] = {
        {"24 pixels apart", 344, EnemyState::Alive},
        {"spinning", 330, EnemyState::Hit},
        {"showing its score", 330, EnemyState::Popup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy* a = Place<CEnemyPumpkin>(game, 0, 320, 320, kDown);
        CEnemy* b = Place<CEnemyGhost>(game, 1, c.otherX, 320, kLeft);
        b->m_state = c.otherState;
        fake.scriptedRandom = {2, 2, 2};
        game.BumpEnemies();
        EXPECT_EQ(a->m_dir, kDown);
        EXPECT_EQ(b->m_dir, kLeft);
        EXPECT_EQ(fake.scriptedRandom.size(), 3u);
        for (int slot : {0, 1}) {
            delete game.m_enemies[slot];
            game.m_enemies[slot] = nullptr;
        }
    }
}

}  // namespace
