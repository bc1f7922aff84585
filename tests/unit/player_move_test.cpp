/*
 * Drives CPlayer one frame at a time against the fake backend and the stage grid. The tests cover
 * lattice movement, turning, items, the exit, the end states, and the bomb and power-up keys. Hold
 * sets the pressed keys, Place sets position, direction and speed, and Frame runs Update and reads
 * back the one sprite drawn. Directions are numbered Down 0, Left 1, Up 2, Right 3. A drawn
 * sprite's number is the sprite base plus four times the direction plus the walk frame, for
 * example 8 + 4 * 3 + 1 for Right at frame 1.
 */
#include <initializer_list>
#include <vector>

#include "blit_names.h"
#include "game/player.h"
#include "game/sounds.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "test_support.h"

namespace {
// The fixture every test here runs in; its helpers only set or read fields of the shared player
// and fake backend, so tests may call them in any order.
class PlayerMoveTest : public GameTest {
protected:
    PlayerMoveTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        // The tests below rely on the cells around (64, 64) being passable after this; a test that
        // needs a block or an item writes it into StageGrid itself.
        FillGridWithWalls(TileCode::Floor);
    }

    void Hold(std::initializer_list<int> keys)
    {
        // Releasing first means no key from an earlier frame stays held; an empty list leaves
        // nothing pressed.
        fake.ReleaseAllKeys();
        for (int k : keys) fake.SetKey(k, true);
    }

    void Place(int x, int y, int dir, int speed = 1)
    {
        // m_moving and m_frame are left as they were, so a test that depends on them sets them
        // after calling Place.
        player.m_x = x;
        player.m_y = y;
        player.m_dir = dir;
        player.m_speed = speed;
    }

    int Plays(int soundId) const
    {
        int n = 0;
        for (const SoundRecord& s : fake.sounds) {
            // Only Play records count, and only those for the sound SoundList holds at soundId;
            // tests clear fake.sounds first to count the plays of one action.
            if (s.op == SoundRecord::Play && s.sound == SoundList[soundId]) ++n;
        }
        return n;
    }

    // One frame of the player; returns the sprite it drew, -1 for none.
    int Frame()
    {
        fake.blits.clear();
        player.Update();
        if (fake.blits.empty()) return -1;
        // Each frame the player draws at most one sprite, at its own x and 32 pixels below its y.
        EXPECT_EQ(fake.blits.size(), 1u);
        EXPECT_EQ(fake.blits.back().x, player.m_x);
        EXPECT_EQ(fake.blits.back().y, player.m_y + 32);
        return SpriteNumber(fake.blits.back());
    }
};

constexpr int kDown = ScanCode::Down, kLeft = ScanCode::Left, kUp = ScanCode::Up, kRight = ScanCode::Right;
}  // namespace

// The arrow keys are scanned from the current direction onward in the order Down, Left, Up, Right,
// wrapping round, and the last held key wins. From Down with every key held, the scan runs Down,
// Left, Up, Right and ends on Right (3). The current direction therefore loses to any other held
// key.
TEST_F(PlayerMoveTest, ArrowKeysAreTestedAfterTheCurrentDirection)
{
    struct Case {
        int dir;
        std::vector<int> keys;
        int newDir;
    };
    const std::vector<Case> cases = {
        {0, {kDown, kRight, kUp, kLeft}, 3},
        {0, {kDown, kUp}, 2},
        {0, {kDown, kLeft}, 1},
        {0, {kDown}, 0},
        {1, {kLeft, kRight, kUp, kDown}, 0},
        {1, {kLeft, kUp, kRight}, 3},
        {1, {kLeft, kUp}, 2},
        {2, {kUp, kRight, kLeft, kDown}, 1},
        {2, {kUp, kRight, kDown}, 0},
        {3, {kRight, kLeft, kDown, kUp}, 2},
        {3, {kRight, kDown, kLeft}, 1},
        {3, {kRight, kDown}, 0},
    };
    for (const Case& c : cases) {
        Place(64, 64, c.dir);
        // The walk frame goes from 2 to 3 on the step, so the sprite checked below shows the
        // advanced frame.
        player.m_frame = 2;
        fake.ReleaseAllKeys();
        for (int k : c.keys) fake.SetKey(k, true);
        const int sprite = Frame();
        EXPECT_EQ(player.m_dir, c.newDir) << "from " << c.dir;
        EXPECT_TRUE(player.m_moving);
        // At the default speed of 1, a step moves kStepX and kStepY of the new direction, one
        // pixel.
        EXPECT_EQ(player.m_x, 64 + kStepX[c.newDir]) << "from " << c.dir;
        EXPECT_EQ(player.m_y, 64 + kStepY[c.newDir]) << "from " << c.dir;
        EXPECT_EQ(player.m_frame, 3);
        EXPECT_EQ(sprite, 8 + 4 * c.newDir + 3);
    }
}

// Trace from (64, 64) facing Down: Right wins and walks to 80. There Down wins but x 80 is
// half-way, so the player only turns. Next frame Right wins and walks to 96, where Down wins and
// walks to y 80. There Right is refused at half-way, and Down then steps to y 81.
TEST_F(PlayerMoveTest, TwoHeldKeysAlternateAtEachLatticePoint)
{
    // Down and Right held from (64, 64): at each lattice point the other key
    // wins; a step across half a cell is refused and costs a frame.
    Place(64, 64, Direction::Down);
    Hold({kDown, kRight});
    struct Decision {
        int dir;
        bool moved;
        bool operator==(const Decision&) const = default;
    };
    std::vector<Decision> decisions;
    while (decisions.size() < 6) {
        // Taken before the frame, because keys are read only where both coordinates are multiples
        // of 16.
        const bool onLattice = player.m_x % 16 == 0 && player.m_y % 16 == 0;
        const int x = player.m_x, y = player.m_y;
        Frame();
        if (onLattice) decisions.push_back({player.m_dir, x != player.m_x || y != player.m_y});
    }
    const std::vector<Decision> expected = {{3, true}, {0, false}, {3, true}, {0, true}, {3, false}, {0, true}};
    EXPECT_TRUE(decisions == expected);
    // The position after the last decision: the final Down step moved y one pixel past 80.
    EXPECT_EQ(player.m_x, 96);
    EXPECT_EQ(player.m_y, 81);
}

TEST_F(PlayerMoveTest, KeysAreReadOnlyOnTheLattice)
{
    // Released between lattice points: walks on to the next one and stops.
    Place(64, 64, Direction::Right);
    Hold({kRight});
    Frame();
    Hold({});
    // Thirty frames is more than the 15 pixels left to x 80 at speed 1; after that the player
    // stands and m_moving is false.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(player.m_x, 80);
    EXPECT_FALSE(player.m_moving);

    // A key pressed between lattice points waits for the next one.
    Place(65, 64, Direction::Right);
    // Place leaves m_moving alone; it is set here so the player walks on from x 65, where no key
    // is read.
    player.m_moving = true;
    Hold({kDown});
    Frame();
    EXPECT_EQ(player.m_dir, Direction::Right);
    EXPECT_EQ(player.m_x, 66);
    while (player.m_x % 16 != 0) Frame();
    // Down wins at x 80, but a vertical step needs x on a multiple of 32, so this frame spends
    // itself on the turn.
    Frame();
    EXPECT_EQ(player.m_dir, Direction::Down);  // 80 is half-way: turned, not moved
    EXPECT_EQ(player.m_x, 80);
    EXPECT_EQ(player.m_y, 64);
}

TEST_F(PlayerMoveTest, RefusedStepTurnsWithoutMovingOrAnimating)
{
    // Column 3, row 2 is the cell to the right of (64, 64).
    StageGrid[3][2] = TileCode::SoftBlock;
    Place(64, 64, Direction::Down);
    player.m_frame = 1;
    Hold({kRight});
    // The sprite already faces Right, but keeps walk frame 1 because no step was taken.
    EXPECT_EQ(Frame(), 8 + 4 * 3 + 1);
    EXPECT_EQ(player.m_x, 64);
    EXPECT_EQ(player.m_frame, 1);

    // Half-way between two cells the crossing step is refused.
    Place(48, 64, Direction::Right);
    Hold({kDown});
    Frame();
    EXPECT_EQ(player.m_dir, Direction::Down);
    EXPECT_EQ(player.m_y, 64);
}

TEST_F(PlayerMoveTest, EverySpeedStopsOnTheLattice)
{
    // A speed of s moves s pixels a frame. After release, 20 frames reach x 48 from any start
    // here. Holding Right for 64 / s frames then covers exactly 64 pixels: at speed 8, eight
    // frames from 48 to 112.
    for (int speed : {1, 2, 4, 8}) {
        Place(32, 32, Direction::Down, speed);
        player.m_moving = false;
        Hold({kRight});
        Frame();
        EXPECT_EQ(player.m_x, 32 + speed);
        Hold({});
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_EQ(player.m_x, 48) << "speed " << speed;
        Hold({kRight});
        for (int i = 0; i < 64 / speed; ++i) Frame();
        EXPECT_EQ(player.m_x, 112) << "speed " << speed;
    }
}

TEST_F(PlayerMoveTest, PowerUpBetweenLatticePointsKeepsTheLattice)
{
    // Speed 2 taken at an odd position: the walk still ends on the lattice
    // instead of passing every lattice point and sticking half into the wall.
    StageGrid[4][1] = TileCode::HardWall;
    // Each direction takes one step at speed 1, to x 33 or 95, before speed 2 is taken. The walk
    // must still stop on 48 or 80, not on an odd coordinate.
    for (int dir : {Direction::Right, Direction::Left}) {
        Place(dir == Direction::Right ? 32 : 96, 32, dir);
        player.m_speed = 1;
        Hold({dir == Direction::Right ? kRight : kLeft});
        Frame();
        // Cleared so the P press is taken even if an earlier bomb or power-up key left the latch
        // set.
        BombKeyLatch = false;
        // Holding only P releases the arrow key, so the player walks on to the next lattice point
        // and stops there.
        Hold({ScanCode::P});
        BombRequest request;
        player.CheckBombKeys(request);
        ASSERT_EQ(player.m_speed, 2);
        for (int i = 0; i < 40; ++i) Frame();
        // From 33 at two pixels a frame, the walk reaches 48 only after realigning to the lattice;
        // from 95 leftwards it likewise ends on 80.
        EXPECT_EQ(player.m_x, dir == Direction::Right ? 48 : 80) << "dir " << dir;
        EXPECT_FALSE(player.m_moving);
    }
}

// The cell ahead depends on which of the two cells a half-way position straddles. From (48, 64)
// moving Right it is column 2, the cell the player is already half into. From (48, 64) moving Left
// it is column 1. A step across the other axis while off a multiple of 32 is always refused.
TEST_F(PlayerMoveTest, CheckMoveTestsTheCellAhead)
{
    struct Case {
        int x, y, dir;
        int column, row;  // -1: the step is never allowed
    };
    const std::vector<Case> cases = {
        {64, 64, Direction::Down, 2, 3},  {64, 48, Direction::Down, 2, 2},   {48, 64, Direction::Down, -1, -1},
        {64, 64, Direction::Left, 1, 2},  {48, 64, Direction::Left, 1, 2},   {64, 48, Direction::Left, -1, -1},
        {64, 64, Direction::Up, 2, 1},    {64, 48, Direction::Up, 2, 1},     {48, 64, Direction::Up, -1, -1},
        {64, 64, Direction::Right, 3, 2}, {48, 64, Direction::Right, 2, 2},  {64, 48, Direction::Right, -1, -1},
    };
    for (const Case& c : cases) {
        FillGridWithWalls(TileCode::Floor);
        // With only floor around, the step is allowed exactly when the case names a cell.
        EXPECT_EQ(player.CheckMove(c.x, c.y, c.dir), c.column >= 0) << c.x << "," << c.y << " dir " << c.dir;
        if (c.column < 0) continue;
        // Blocking the named cell must then refuse the step, which shows that this is the cell
        // CheckMove consults.
        StageGrid[c.column][c.row] = TileCode::SoftBlock;
        EXPECT_FALSE(player.CheckMove(c.x, c.y, c.dir)) << c.x << "," << c.y << " dir " << c.dir;
    }
    // Each of these codes refuses the step, and unlike an item it stays in the grid after the
    // check.
    for (int32_t blocking : {1, 2, 88, 92, 116, 0x864, 0x865, 0x86E, 4, 40}) {
        FillGridWithWalls(TileCode::Floor);
        StageGrid[3][2] = blocking;
        EXPECT_FALSE(player.CheckMove(64, 64, Direction::Right)) << blocking;
        EXPECT_EQ(StageGrid[3][2], blocking);
    }
}

TEST_F(PlayerMoveTest, NothingBeyondTheGridIsPassable)
{
    // A stage open to the grid's edge.
    FillGridWithWalls(TileCode::Floor);
    // Opens the outermost columns 0 and 34 and rows 0 and 20, so that only the grid's end, not a
    // wall, can refuse the steps tested below.
    for (int y = 0; y < kGridRows; ++y) StageGrid[0][y] = StageGrid[34][y] = TileCode::Floor;
    for (int x = 0; x < kGridColumns; ++x) StageGrid[x][0] = StageGrid[x][20] = TileCode::Floor;
    EXPECT_FALSE(player.CheckMove(0, 0, Direction::Left));
    EXPECT_FALSE(player.CheckMove(0, 0, Direction::Up));
    EXPECT_FALSE(player.CheckMove(34 * 32, 20 * 32, Direction::Right));
    EXPECT_FALSE(player.CheckMove(34 * 32, 20 * 32, Direction::Down));
    EXPECT_TRUE(player.CheckMove(0, 0, Direction::Right));

    BombRequest request;
    // Half-way between columns 34 and 35 facing Left, the trailing cell is column 35, past the
    // grid; the refused request leaves the latch clear.
    Place(34 * 32 + 16, 32, Direction::Left);  // trailing column 35
    Hold({ScanCode::Z});
    EXPECT_FALSE(player.CheckBombKeys(request));
    EXPECT_FALSE(BombKeyLatch);
}

TEST_F(PlayerMoveTest, ItemsAreTakenAtTheirLimitsToo)
{
    struct Case {
        int32_t item;
        // A pointer to the CPlayer field the item changes, so one table can cover fire, bombs,
        // speed and lives.
        int32_t CPlayer::*field;
        int before, after;
    };
    // Limits taken from the cases: fire runs from 3 to 8, red bombs up to 5 and down to 1 (0 stays
    // 0), and speed halves or doubles between 1 and 8. Lives rise to 5, but a count already above
    // 5 is left as it is.
    const std::vector<Case> cases = {
        {101, &CPlayer::m_fire, 3, 4},      {101, &CPlayer::m_fire, 8, 8},
        {102, &CPlayer::m_fire, 4, 3},      {102, &CPlayer::m_fire, 3, 3},
        {103, &CPlayer::m_fire, 3, 8},      {104, &CPlayer::m_redBombs, 4, 5},
        {104, &CPlayer::m_redBombs, 5, 5},  {105, &CPlayer::m_redBombs, 2, 1},
        {105, &CPlayer::m_redBombs, 1, 1},  {105, &CPlayer::m_redBombs, 0, 0},
        {106, &CPlayer::m_speed, 1, 2},     {106, &CPlayer::m_speed, 4, 8},
        {106, &CPlayer::m_speed, 8, 8},     {107, &CPlayer::m_speed, 8, 4},
        {107, &CPlayer::m_speed, 2, 1},     {107, &CPlayer::m_speed, 1, 1},
        {108, &CPlayer::m_blueBombs, 0, 5}, {108, &CPlayer::m_blueBombs, 2, 5},
        {110, &CPlayer::m_lives, 4, 5},     {110, &CPlayer::m_lives, 5, 5},
        {110, &CPlayer::m_lives, 6, 6},
    };
    for (const Case& c : cases) {
        // A fresh player each case, so only the field under test differs from the defaults.
        player = CPlayer{};
        player.*c.field = c.before;
        StageGrid[3][2] = c.item;
        fake.sounds.clear();
        // An item never blocks. It is taken during the check itself: it turns to floor and plays
        // GetItem once, even when the field is already at its limit.
        EXPECT_TRUE(player.CheckMove(64, 64, Direction::Right)) << c.item;
        EXPECT_EQ(player.*c.field, c.after) << "item " << c.item << " from " << c.before;
        EXPECT_EQ(StageGrid[3][2], TileCode::Floor);
        EXPECT_EQ(Plays(SoundId::GetItem), 1) << c.item;
    }
    // Item 108 also gives the detonator besides the blue bombs.
    player = CPlayer{};
    StageGrid[3][2] = 108;
    player.CheckMove(64, 64, Direction::Right);
    EXPECT_TRUE(player.m_detonator);
}

TEST_F(PlayerMoveTest, InvincibilityLastsThirtySeconds)
{
    fake.SetClock(1000);
    StageGrid[3][2] = 109;
    Place(64, 64, Direction::Right);
    Hold({kRight});
    // Taking the item switches to the invincible sprite base, 24, in the same frame: 24 + 4 * 3
    // for Right, plus walk frame 1.
    EXPECT_EQ(Frame(), 24 + 12 + 1);  // the invincible look at once
    EXPECT_TRUE(player.m_invincible);
    EXPECT_EQ(player.m_invincibleTime, 1000);

    Hold({});
    // The clock stands 30000 ms after the time taken; invincibility still holds at exactly that
    // difference.
    fake.SetClock(31000);
    Frame();
    EXPECT_TRUE(player.m_invincible);
    fake.sounds.clear();
    fake.SetClock(31001);
    // One millisecond later it ends, the sprite base returns to 8, and the Alarm plays once.
    Frame();
    EXPECT_FALSE(player.m_invincible);
    EXPECT_EQ(player.m_spriteBase, 8);
    EXPECT_EQ(Plays(SoundId::Alarm), 1);
}

TEST_F(PlayerMoveTest, TakingTheExitScoresAndUsesIt)
{
    StageGrid[3][2] = TileCode::Exit;
    player.m_score = 4600;
    Place(64, 64, Direction::Right);
    Hold({kRight});
    Frame();
    // The step onto the exit happens in the same frame it is checked.
    EXPECT_EQ(player.m_x, 65);  // the step into the exit is taken at once
    // 4600 plus the exit's 500 points, which also becomes the hi-score.
    EXPECT_EQ(player.m_score, 5100);
    EXPECT_EQ(player.m_hiScore, 5100);
    EXPECT_EQ(player.m_lives, 4);  // the points count for the extra life
    EXPECT_TRUE(player.m_reachedExit);
    EXPECT_EQ(StageGrid[3][2], TileCode::UsedExit);
    EXPECT_EQ(Plays(SoundId::GetItem), 1);
    // The used exit is no longer passable.
    EXPECT_FALSE(player.CheckMove(64, 64, Direction::Right));
}

TEST_F(PlayerMoveTest, OnExitAndOutEndAsGone)
{
    fake.SetClock(5000);
    // OnExit since 5000, and checked at 8000, 3000 ms later.
    player.m_state = PlayerState::OnExit;
    player.m_stateTime = 5000;
    Place(64, 64, Direction::Left);
    player.m_frame = 2;
    Hold({kRight});
    fake.SetClock(8000);
    // Still OnExit: drawn in place facing Left at frame 2, with the held Right ignored.
    EXPECT_EQ(Frame(), 8 + 4 + 2);
    EXPECT_EQ(player.m_x, 64);
    fake.SetClock(8001);
    // At 3001 ms the state becomes Gone, and from then on Update draws nothing.
    Frame();
    EXPECT_EQ(player.m_state, PlayerState::Gone);
    EXPECT_EQ(Frame(), -1);

    // The spin counter is raised before each frame draws, and the sprite is the base plus four
    // times the counter modulo 4: 7 gives 24 + 12 = 36, then 8 gives 24, 9 gives 28, 10 gives 32,
    // and 11 gives 36 again.
    PlayerSpinCounter = 6;
    player.m_state = PlayerState::Out;
    player.m_stateTime = 8000;
    player.m_spriteBase = 24;
    std::vector<int> sprites;
    for (int i = 0; i < 5; ++i) sprites.push_back(Frame());
    EXPECT_EQ(sprites, (std::vector<int>{36, 24, 28, 32, 36}));
    EXPECT_EQ(PlayerSpinCounter, 11);
    // Out lasts 5000 ms from m_stateTime: still Out at 13000, Gone at 13001.
    fake.SetClock(13000);
    Frame();
    EXPECT_EQ(player.m_state, PlayerState::Out);
    fake.SetClock(13001);
    Frame();
    EXPECT_EQ(player.m_state, PlayerState::Gone);
}

// A bomb goes to the trailing cell. On the axis of motion it is the cell the player is leaving, so
// at x 48 facing Left it is column 2, and facing Right column 1. On the other axis a half-way
// position takes the lower cell: at (48, 48) facing Left, row 1.
TEST_F(PlayerMoveTest, BombRequestNamesTheTrailingCell)
{
    struct Case {
        int x, y, dir;
        int column, row;
    };
    const std::vector<Case> cases = {
        {64, 64, Direction::Down, 2, 2}, {48, 64, Direction::Left, 2, 2}, {48, 64, Direction::Right, 1, 2},
        {64, 48, Direction::Up, 2, 2},   {64, 48, Direction::Down, 2, 1}, {48, 48, Direction::Left, 2, 1},
        {48, 48, Direction::Up, 1, 2},   {48, 48, Direction::Right, 1, 1},
    };
    for (const Case& c : cases) {
        BombKeyLatch = false;
        Place(c.x, c.y, c.dir);
        Hold({ScanCode::Z});
        BombRequest request;
        EXPECT_TRUE(player.CheckBombKeys(request));
        EXPECT_EQ(request.x, 32 * c.column) << c.x << "," << c.y << " dir " << c.dir;
        EXPECT_EQ(request.y, 32 * c.row) << c.x << "," << c.y << " dir " << c.dir;
        // Z alone asks for kind 0, and a taken request sets the latch.
        EXPECT_EQ(request.kind, 0);
        EXPECT_TRUE(BombKeyLatch);
    }
}

TEST_F(PlayerMoveTest, BombKeysActOncePerPress)
{
    Place(64, 64, Direction::Down);
    // One red bomb and two blue ones in stock.
    player.m_redBombs = 1;
    player.m_blueBombs = 2;
    BombRequest request;
    // One script of frames: the keys held and what CheckBombKeys gives.
    struct Step {
        std::vector<int> keys;
        int32_t cell;  // the trailing cell's code in this frame
        int result;    // -1 no request, else the kind
    };
    const int Z = ScanCode::Z, X = ScanCode::X;
    const std::vector<Step> steps = {
        {{Z, X}, 0, 0},    // Z wins, X is latched out
        {{Z, X}, 0, -1},
        {{X}, 0, -1},      // still latched
        {{}, 0, -1},       // all up: latch clear
        {{X}, 0, 1},
        {{}, 0, -1},
        {{Z}, 88, -1},     // refused: the latch stays clear...
        {{Z}, 104, -1},    // ...an item refuses too
        {{Z}, 0, 0},       // ...and the held key lays at the first floor
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        fake.ReleaseAllKeys();
        for (int k : steps[i].keys) fake.SetKey(k, true);
        // Column 2, row 2 is the trailing cell at (64, 64) facing Down; each step sets it before
        // the keys are checked.
        StageGrid[2][2] = steps[i].cell;
        const bool requested = player.CheckBombKeys(request);
        EXPECT_EQ(requested ? request.kind : -1, steps[i].result) << "step " << i;
    }

    // No red bomb in stock: Z with X gives a blue request.
    BombKeyLatch = false;
    player.m_redBombs = 0;
    Hold({Z, X});
    // With no red bomb left, Z together with X gives a kind 1 request.
    EXPECT_TRUE(player.CheckBombKeys(request));
    EXPECT_EQ(request.kind, 1);

    // Not playing: no request, the latch is left alone.
    player.m_state = PlayerState::Out;
    Hold({});
    EXPECT_FALSE(player.CheckBombKeys(request));
    EXPECT_TRUE(BombKeyLatch);
}

TEST_F(PlayerMoveTest, PowerUpKeyNeedsItsOwnPress)
{
    Place(64, 64, Direction::Down);
    BombRequest request;
    // A request and a power-up never happen in the same frame: the red bomb count stays at its
    // starting 1.
    Hold({ScanCode::Z, ScanCode::P});
    EXPECT_TRUE(player.CheckBombKeys(request));
    EXPECT_EQ(player.m_redBombs, 1);  // no power-up in the frame of a request
    Hold({ScanCode::P});
    // P while the latch is still set from the request changes nothing: fire stays 3.
    EXPECT_FALSE(player.CheckBombKeys(request));
    EXPECT_EQ(player.m_fire, 3);
    Hold({});
    player.CheckBombKeys(request);
    // After a frame with every key up, P alone fills the bombs, fire and detonator and sets speed
    // to 2, even down from 8. It makes no request but sets the latch.
    Hold({ScanCode::P});
    player.m_speed = 8;
    EXPECT_FALSE(player.CheckBombKeys(request));
    EXPECT_EQ(player.m_redBombs, 5);
    EXPECT_EQ(player.m_blueBombs, 5);
    EXPECT_TRUE(player.m_detonator);
    EXPECT_EQ(player.m_fire, 8);
    EXPECT_EQ(player.m_speed, 2);
    EXPECT_TRUE(BombKeyLatch);
}
