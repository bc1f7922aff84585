/*
 * Checks what StartStage does for each start reason: which stage it loads into StageGrid, which
 * enemies it spawns, what it plays, how it resets the player and when the wait before play ends.
 * The fixture loads fake sheets and sounds and a two-stage map text, so stage indices 0 and 1 come
 * from kStage1 and kStage2 and later indices are generated. Each test goes through Start, then
 * reads the game's fields, the grid and the fake kit's sound record.
 */
#include <algorithm>

#include "game/sounds.h"
#include "game/sprites.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "scene_test_support.h"

namespace {
// A debug enemy at (3, 1), a soft block at (3, 2), the covered exit at (3, 3).
const char* const kStage1 =
    "+++++++\n"
    "+  0  +\n"
    "+ +#+ +\n"
    "+  @  +\n"
    "+++++++";
// A ghost at (2, 1).
const char* const kStage2 =
    "++++\n"
    "+ 3+\n"
    "++++";

class StageStartTest : public GameTest {
protected:
    StageStartTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        SetMapText(MapOf({kStage1, kStage2}));
    }

    // Start sets the reason, the Play scene and the scene time from the fake clock before
    // StartStage, because StartStage reads them and counts its wait from m_sceneTime.
    void Start(int reason)
    {
        game.m_startReason = reason;
        game.m_scene = SceneId::Play;
        game.m_sceneTime = fake.clock();
        game.StartStage();
    }

    int EnemyCount() const
    {
        return static_cast<int>(std::count_if(std::begin(game.m_enemies), std::end(game.m_enemies),
                                              [](const CEnemy* e) { return e != nullptr; }));
    }

    // The slot owns its enemy object, so the old one is deleted before the pumpkin replaces it.
    // Deleting an empty slot's nullptr does nothing.
    void PlaceEnemy(int slot, int x, int y, int state = EnemyState::Alive)
    {
        delete game.m_enemies[slot];
        game.m_enemies[slot] = new CEnemyPumpkin;
        game.m_enemies[slot]->m_x = x;
        game.m_enemies[slot]->m_y = y;
        game.m_enemies[slot]->m_state = state;
    }
};

// A player deep into a game, with every field away from its start value.
CPlayer WornPlayer()
{
    CPlayer p;
    p.m_state = PlayerState::OnExit;
    p.m_spriteBase = kPlayerInvincibleLook;
    p.m_frame = 2;
    p.m_x = 200;
    p.m_y = 96;
    p.m_dir = Direction::Right;
    p.m_fire = 6;
    p.m_redBombs = 2;
    p.m_blueBombs = 4;
    p.m_speed = 4;
    p.m_detonator = true;
    p.m_invincible = true;
    p.m_invincibleTime = 5;
    p.m_lives = 2;
    p.m_stateTime = 77;
    p.m_moving = true;
    p.m_exitOpen = true;
    p.m_reachedExit = true;
    p.m_stage = 4;
    p.m_hiScore = 9000;
    p.m_score = 4321;
    p.m_bonus5000 = true;
    return p;
}
}  // namespace

TEST_F(StageStartTest, FirstGameLoadsTheStageSpawnsAndWaitsForTheJingle)
{
    fake.SetClock(1000);
    Start(StartReason::FirstGame);

    EXPECT_EQ(StageGrid[0][0], TileCode::HardWall);
    EXPECT_EQ(StageGrid[3][2], TileCode::SoftBlock);
    EXPECT_EQ(StageGrid[3][3], TileCode::CoveredExit);
    EXPECT_EQ(StageGrid[3][1], TileCode::Floor);
    // Tiles are 32 pixels, so the enemy at cell (3, 1) spawns at x = 3 * 32 = 96, y = 32.
    ASSERT_NE(dynamic_cast<CEnemyDebug*>(game.m_enemies[0]), nullptr);
    EXPECT_EQ(game.m_enemies[0]->m_x, 96);
    EXPECT_EQ(game.m_enemies[0]->m_y, 32);
    EXPECT_EQ(EnemyCount(), 1);

    // The jingle loops through the wait, then the stage music starts over it.
    std::vector<int> played;
    // Every Play request must loop from the start. The order kept in played is the stage jingle
    // first, then the play music.
    for (const SoundRecord& r : fake.sounds) {
        if (r.op == SoundRecord::Play) {
            EXPECT_EQ(r.value, kPlayLoop);
            EXPECT_TRUE(r.fromStart);
            played.push_back(r.sound);
        }
    }
    EXPECT_EQ(played, (std::vector<int>{SoundList[SoundId::Stage], SoundList[SoundId::Play]}));
    EXPECT_EQ(CurrentMusic, SoundList[SoundId::Play]);
    // Started at clock 1000, the new scene time must lie just over 3700 ms from it, within a
    // two-millisecond window.
    EXPECT_GT(Elapsed(game.m_sceneTime, 1000), 3700);
    EXPECT_LE(Elapsed(game.m_sceneTime, 1000), 3702);
}

TEST_F(StageStartTest, TheWaitCountsFromTheSceneSwitch)
{
    // Loading that already took longer than the jingle ends the wait at once.
    fake.SetClock(20000);
    // The test sets m_sceneTime directly, 10000 ms behind the clock, instead of calling Start,
    // which would copy the clock.
    game.m_startReason = StartReason::FirstGame;
    game.m_sceneTime = 10000;
    game.StartStage();
    EXPECT_LE(Elapsed(game.m_sceneTime, 20000), 1);
}

TEST_F(StageStartTest, PlayerFieldsForEachReason)
{
    struct Case {
        int reason;
        int fire, red, blue, speed;
        bool detonator;
        int lives, stage, score;
        bool bonus5000;
    };
    // From stage index 4, the next stage (index 5) adds a red bomb.
    const Case cases[] = {
        {StartReason::NextStage, 6, 3, 4, 4, true, 2, 5, 4321, true},
        {StartReason::Retry, 3, 1, 0, 1, false, 1, 4, 4321, true},
        {StartReason::NewGame, 3, 1, 0, 1, false, 3, 0, 0, false},
    };
    // Each case starts from WornPlayer at stage index 4 with 2 lives. NextStage keeps the items
    // and adds a red bomb (2 to 3). Retry resets the items and takes a life (2 to 1) but keeps
    // stage and score. NewGame resets everything to 3 lives at stage 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        player = WornPlayer();
        Start(c.reason);
        // Whatever the reason, the player restarts at pixel (32, 32) facing down, and the hi-score
        // of 9000 survives.
        EXPECT_EQ(player.m_state, PlayerState::Playing);
        EXPECT_EQ(player.m_spriteBase, kPlayerNormalLook);
        EXPECT_EQ(player.m_frame, 0);
        EXPECT_EQ(player.m_x, 32);
        EXPECT_EQ(player.m_y, 32);
        EXPECT_EQ(player.m_dir, Direction::Down);
        EXPECT_FALSE(player.m_invincible);
        EXPECT_EQ(player.m_invincibleTime, 0);
        EXPECT_EQ(player.m_stateTime, 0);
        EXPECT_FALSE(player.m_moving);
        EXPECT_FALSE(player.m_exitOpen);
        EXPECT_FALSE(player.m_reachedExit);
        EXPECT_EQ(player.m_hiScore, 9000);
        EXPECT_EQ(player.m_fire, c.fire);
        EXPECT_EQ(player.m_redBombs, c.red);
        EXPECT_EQ(player.m_blueBombs, c.blue);
        EXPECT_EQ(player.m_speed, c.speed);
        EXPECT_EQ(player.m_detonator, c.detonator);
        EXPECT_EQ(player.m_lives, c.lives);
        EXPECT_EQ(player.m_stage, c.stage);
        EXPECT_EQ(player.m_score, c.score);
        EXPECT_EQ(player.m_bonus5000, c.bonus5000);
    }
}

TEST_F(StageStartTest, NextStageBonusesAndLyingBombs)
{
    constexpr int kNone = -1;
    struct Case {
        int oldStage, red, fire, lying;
        int stage, wantRed, wantFire;
    };
    // Moving to index 1, 3 or 5 adds a red bomb up to 5, and moving to 2, 4 or 6 adds fire up to
    // 8. For example, {1, 1, 7} goes to stage 2 with fire 7 + 1 = 8, while fire 8 stays at 8.
    const Case cases[] = {
        {0, 4, 3, kNone, 1, 5, 3},          // one red bomb more
        {0, 4, 3, BombKind::Red, 1, 5, 3},  // the refund fills the stock: no bonus on top
        {0, 5, 3, kNone, 1, 5, 3},
        {1, 1, 7, kNone, 2, 1, 8},  // blast length up
        {1, 1, 8, kNone, 2, 1, 8},
        {2, 1, 3, kNone, 3, 2, 3},
        {3, 1, 3, kNone, 4, 1, 4},
        {4, 1, 3, kNone, 5, 2, 3},
        {5, 1, 3, kNone, 6, 1, 4},
        {6, 1, 3, kNone, 7, 1, 3},
        {7, 1, 3, BombKind::Blue, 8, 1, 3},  // a lying blue bomb is lost
        {49, 1, 3, kNone, 0, 1, 3},          // the wrap gives nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldStage);
        player = CPlayer{};
        player.m_stage = c.oldStage;
        player.m_redBombs = c.red;
        player.m_fire = c.fire;
        player.m_blueBombs = 2;
        player.m_detonator = true;
        // Slot 3 holds a bomb still lying when the stage ends. A red one is handed back (4 to 5)
        // and a blue one is not; either way the slot must end empty.
        if (c.lying == BombKind::Red) game.m_bombs[3] = new CBombRed(64, 32, 3);
        if (c.lying == BombKind::Blue) game.m_bombs[3] = new CBombBlue(64, 32, 3);
        Start(StartReason::NextStage);
        EXPECT_EQ(player.m_stage, c.stage);
        EXPECT_EQ(player.m_redBombs, c.wantRed);
        EXPECT_EQ(player.m_fire, c.wantFire);
        EXPECT_EQ(player.m_blueBombs, 2);
        EXPECT_TRUE(player.m_detonator);
        EXPECT_EQ(game.m_bombs[3], nullptr);
    }
    // After the wrap, stage index 0 comes from the map file again.
    EXPECT_EQ(StageGrid[3][3], TileCode::CoveredExit);
    ASSERT_NE(dynamic_cast<CEnemyDebug*>(game.m_enemies[0]), nullptr);
}

TEST_F(StageStartTest, NextStageReplacesEveryEnemyAndLoadsTheNextText)
{
    Start(StartReason::FirstGame);
    // The pumpkin in slot 5 stands for a leftover enemy. After NextStage only the ghost of kStage2
    // remains, at cell (2, 1), which is x = 64.
    PlaceEnemy(5, 320, 320, EnemyState::Hit);
    Start(StartReason::NextStage);
    ASSERT_NE(dynamic_cast<CEnemyGhost*>(game.m_enemies[0]), nullptr);
    EXPECT_EQ(game.m_enemies[0]->m_x, 64);
    EXPECT_EQ(EnemyCount(), 1);
}

TEST_F(StageStartTest, StagesAfterTheMapFileAreGenerated)
{
    // Index 12 lies past the two map stages, so it is generated; the checks cover the outer wall,
    // the free start cell and a single covered exit.
    player.m_stage = 11;
    Start(StartReason::NextStage);
    EXPECT_EQ(player.m_stage, 12);
    int exits = 0;
    for (auto& column : StageGrid) exits += static_cast<int>(std::count(column, column + kGridRows, TileCode::CoveredExit));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(StageGrid[0][0], TileCode::HardWall);
    EXPECT_EQ(StageGrid[1][1], TileCode::Floor);
}

TEST_F(StageStartTest, NewGameStartsAtTheFirstStageWhateverThePick)
{
    player.m_stage = 7;
    Start(StartReason::NewGame);
    EXPECT_EQ(player.m_stage, 0);
    EXPECT_EQ(StageGrid[3][3], TileCode::CoveredExit);
}

TEST_F(StageStartTest, RetryKeepsTheStageAndClearsTheStartArea)
{
    Start(StartReason::FirstGame);
    // What the lost life left: a broken block, two lying bombs, a running
    // blast whose soft block must survive, enemies around the start corner.
    StageGrid[3][2] = TileCode::Floor;
    // The lying bombs at cells (5, 1) and (1, 3) must turn back to floor. The soft block at (5, 3)
    // sits in slot 4's running blast and must stay.
    StageGrid[5][1] = TileCode::RedBomb;
    StageGrid[1][3] = TileCode::BlueBomb;
    StageGrid[5][3] = TileCode::SoftBlock;
    game.m_bombs[0] = new CBombRed(160, 32, 3);
    game.m_bombs[4] = new CBombBlue(32, 96, 3);
    game.m_bombs[4]->m_state = BombState::Blast;
    game.m_bombs[4]->m_blast.Append({96, 160, 96, false});
    BlastSoundOn = true;
    PlaceEnemy(0, 32, 32);
    PlaceEnemy(1, 40, 60);
    PlaceEnemy(2, 96, 32);
    PlaceEnemy(3, 64, 32, EnemyState::Popup);
    PlaceEnemy(4, 32, 96);
    PlaceEnemy(6, 160, 160, EnemyState::Done);
    player.m_state = PlayerState::Gone;
    player.m_lives = 3;
    player.m_score = 700;

    // Moving the clock 50 s on shows that the countdown restarts from the retry.
    fake.Advance(50000);
    Start(StartReason::Retry);

    for (CBomb* b : game.m_bombs) EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(BlastSoundOn);
    EXPECT_EQ(StageGrid[5][1], TileCode::Floor);
    EXPECT_EQ(StageGrid[1][3], TileCode::Floor);
    EXPECT_EQ(StageGrid[5][3], TileCode::SoftBlock);
    EXPECT_EQ(StageGrid[3][2], TileCode::Floor);  // not loaded again
    EXPECT_EQ(StageGrid[3][3], TileCode::CoveredExit);

    struct Where {
        int slot, x, y;
    };
    // Enemies at (32, 32), (40, 60) and (64, 32), near the start corner, move 64 pixels down,
    // while those at (96, 32) and (32, 96) stay. The Done enemy in slot 6 is removed.
    const Where moved[] = {{0, 32, 96}, {1, 40, 124}, {2, 96, 32}, {3, 64, 96}, {4, 32, 96}};
    for (const Where& w : moved) {
        SCOPED_TRACE(w.slot);
        ASSERT_NE(game.m_enemies[w.slot], nullptr);
        EXPECT_EQ(game.m_enemies[w.slot]->m_x, w.x);
        EXPECT_EQ(game.m_enemies[w.slot]->m_y, w.y);
    }
    EXPECT_EQ(game.m_enemies[3]->m_state, EnemyState::Popup);
    EXPECT_EQ(game.m_enemies[6], nullptr);
    EXPECT_EQ(EnemyCount(), 5);
    EXPECT_EQ(player.m_lives, 2);
    EXPECT_EQ(player.m_score, 700);
    EXPECT_EQ(player.m_state, PlayerState::Playing);

    // The countdown starts again at 120.
    WipeDrawTarget();
    game.DrawField();
    // The countdown glyphs start at x = 1056, which is column 66 in 16-pixel places.
    EXPECT_EQ(GlyphTextAt(fake.blits, 1056, 0, 16, 1), "120");
}
