/*
 * Drives ScenePlay one frame at a time on a walled, empty grid and checks what that frame does to
 * the player, the enemies, the bombs and the scene. The tests cover outs from blasts and enemy
 * touches, the order between them, the time limit, reaching the exit, and the freeing of finished
 * bombs and enemies. PlaceEnemy and PlaceBlast write straight into the game's slots. Each test
 * then calls ScenePlay and reads the result from the player's state, the scene id and the sound
 * records counted by PlayCount.
 */
#include "game/sounds.h"
#include "game/sprites.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "scene_test_support.h"

namespace {
// A walled, empty field with the player standing at (32, 32) in the play
// scene, the stage started just now.
class ScenePlayTest : public GameTest {
protected:
    ScenePlayTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        FillGridWithWalls();
        // Setting the clock well above zero keeps a scene start set 130000 ms in the past
        // positive, at 370000.
        fake.SetClock(500000);
        game.m_scene = SceneId::Play;
        game.m_sceneTime = fake.clock();
    }

    // Enemies of the standing kind, so that only the test moves them.
    CEnemy* PlaceEnemy(int slot, int x, int y, int state = EnemyState::Alive)
    {
        // Any enemy already in the slot is deleted first, so a test can reuse a slot; an empty
        // slot holds nullptr.
        delete game.m_enemies[slot];
        game.m_enemies[slot] = new CEnemyDebug;
        game.m_enemies[slot]->m_x = x;
        game.m_enemies[slot]->m_y = y;
        game.m_enemies[slot]->m_state = state;
        return game.m_enemies[slot];
    }

    // A blast that will not tick in the next frame, with the given cells.
    CBomb* PlaceBlast(int slot, std::initializer_list<BlastCell> cells)
    {
        CBomb* bomb = new CBombRed(160, 160, 3);
        bomb->m_state = BombState::Blast;
        bomb->m_time = fake.clock();
        for (const BlastCell& c : cells) bomb->m_blast.Append(c);
        // Unlike PlaceEnemy, this overwrites the slot without freeing it, so callers that reuse
        // slots free them with FreeBomb between uses.
        game.m_bombs[slot] = bomb;
        return bomb;
    }
};
}  // namespace

TEST_F(ScenePlayTest, BlastHitsThePlayerOnlyWhenNearAndNotInvincible)
{
    struct Case {
        int dx, dy;
        bool invincible;
        bool out;
    };
    // The cases bracket the reach of a blast cell. At 23 px off in x or y the player is out, and
    // at 24 px the player is not. Invincibility at 0 px also saves the player.
    const Case cases[] = {
        {23, 0, false, true}, {24, 0, false, false}, {0, -23, false, true},
        {0, 24, false, false}, {0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.invincible);
        player = CPlayer{};
        player.m_invincible = c.invincible;
        // Invincibility is stamped as starting now, at the same clock the frame runs at.
        player.m_invincibleTime = fake.clock();
        game.m_scene = SceneId::Play;
        fake.sounds.clear();
        PlaceBlast(0, {{96, 32 + c.dx, 32 + c.dy, false}});
        // A second blast on the same cell checks that the out sound still plays only once.
        PlaceBlast(1, {{96, 32 + c.dx, 32 + c.dy, false}});
        // This enemy is kept far from the player so that no touch can add an out of its own.
        PlaceEnemy(0, 320, 320);
        game.ScenePlay();
        EXPECT_EQ(player.m_state, c.out ? PlayerState::Out : PlayerState::Playing);
        EXPECT_EQ(game.m_scene, c.out ? SceneId::Miss : SceneId::Play);
        // Two blasts on the player still make one out.
        EXPECT_EQ(PlayCount(fake, SoundId::OutGirl), c.out ? 1 : 0);
        // Freeing both slots lets the next case place its blasts into empty slots.
        for (int i = 0; i < kBombSlots; ++i) {
            if (game.m_bombs[i]) game.FreeBomb(i);
        }
    }
}

TEST_F(ScenePlayTest, FirstTouchingEnemyPutsThePlayerOutAndIsDeleted)
{
    // The player stands at (32, 32). Slot 2 is 8 px away but already Hit, so it does not touch.
    // Slot 4 is 18 px below and slot 7 is 18 px right; both are within reach. Only slot 4, the
    // lower slot, puts the player out and is deleted, while slot 7 stays Alive.
    PlaceEnemy(2, 40, 32, EnemyState::Hit);
    PlaceEnemy(4, 32, 50);
    PlaceEnemy(7, 50, 40);
    game.ScenePlay();
    EXPECT_EQ(player.m_state, PlayerState::Out);
    EXPECT_EQ(game.m_scene, SceneId::Miss);
    EXPECT_EQ(game.m_enemies[4], nullptr);
    ASSERT_NE(game.m_enemies[7], nullptr);
    EXPECT_EQ(game.m_enemies[7]->m_state, EnemyState::Alive);
    ASSERT_NE(game.m_enemies[2], nullptr);
    EXPECT_EQ(PlayCount(fake, SoundId::OutGirl), 1);
}

TEST_F(ScenePlayTest, BlastOutComesBeforeTheEnemyTouch)
{
    // The blast cell lies on the player, and the enemy is 16 px to its right.
    PlaceBlast(0, {{96, 32, 32, false}});
    PlaceEnemy(3, 48, 32);
    game.ScenePlay();
    EXPECT_EQ(player.m_state, PlayerState::Out);
    EXPECT_EQ(PlayCount(fake, SoundId::OutGirl), 1);
    // The same blast reached the enemy: hit, not deleted by a touch.
    ASSERT_NE(game.m_enemies[3], nullptr);
    EXPECT_EQ(game.m_enemies[3]->m_state, EnemyState::Hit);
    // A single enemy hit by the blast gives the player 100 points.
    EXPECT_EQ(player.m_score, 100);
}

TEST_F(ScenePlayTest, ChainIgnitedBombHitsEnemiesAtOnceAndThePlayerNextFrame)
{
    // These tiles sit under the two bombs, at cells (5, 1) and (3, 1).
    StageGrid[3][1] = TileCode::RedBomb;
    StageGrid[5][1] = TileCode::RedBomb;
    game.m_bombs[0] = new CBombRed(160, 32, 3);
    game.m_bombs[0]->StartBlast();
    game.m_bombs[1] = new CBombRed(96, 32, 3);  // its left arm reaches the player
    PlaceEnemy(0, 96, 96);                      // its down arm reaches this one

    // The first blast ignites bomb 1 within this frame. Its down arm hits the enemy at once, but
    // the player, reached by its left arm, is still Playing.
    game.ScenePlay();
    EXPECT_EQ(game.m_bombs[1]->m_state, BombState::Blast);
    EXPECT_EQ(game.m_enemies[0]->m_state, EnemyState::Hit);
    EXPECT_EQ(player.m_state, PlayerState::Playing);

    // One more 16 ms frame is enough for the new blast to put the player out.
    fake.Advance(16);
    game.ScenePlay();
    EXPECT_EQ(player.m_state, PlayerState::Out);
}

TEST_F(ScenePlayTest, TimeOutAfterExactly120Seconds)
{
    struct Case {
        int elapsed;
        bool invincible;
        bool out;
    };
    // At exactly 120000 ms the player still plays. At 120001 ms the player is out, even while
    // invincible.
    const Case cases[] = {{120000, false, false}, {120001, true, true}, {120001, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        player = CPlayer{};
        player.m_invincible = c.invincible;
        player.m_invincibleTime = fake.clock();
        game.m_scene = SceneId::Play;
        // Back-dating the scene start makes that much stage time appear to have passed.
        game.m_sceneTime = fake.clock() - c.elapsed;
        PlaceEnemy(0, 320, 320);
        game.ScenePlay();
        EXPECT_EQ(player.m_state, c.out ? PlayerState::Out : PlayerState::Playing);
        EXPECT_EQ(game.m_scene, c.out ? SceneId::Miss : SceneId::Play);
        if (c.out) {
            EXPECT_EQ(player.m_stateTime, fake.clock());
        }
    }
}

TEST_F(ScenePlayTest, TimeOutInTheFrameOfATouchPutsThePlayerOutTwice)
{
    // This is 130000 ms, past the limit, with an enemy touching in the same frame.
    game.m_sceneTime = fake.clock() - 130000;
    PlaceEnemy(1, 40, 40);
    game.ScenePlay();
    EXPECT_EQ(player.m_state, PlayerState::Out);
    EXPECT_EQ(game.m_scene, SceneId::Miss);
    EXPECT_EQ(game.m_enemies[1], nullptr);
    // The touch and the time-out each play the out sound, giving two plays.
    EXPECT_EQ(PlayCount(fake, SoundId::OutGirl), 2);
}

TEST_F(ScenePlayTest, ReachingTheExitWinsOverAnOutOfTheSameFrame)
{
    StageGrid[2][1] = TileCode::Exit;
    // The time limit has also run out in this frame.
    game.m_sceneTime = fake.clock() - 130000;
    PlaceEnemy(0, 56, 32);  // reached as the player steps right
    fake.SetKey(ScanCode::Right, true);
    game.ScenePlay();

    EXPECT_TRUE(player.m_reachedExit);
    EXPECT_EQ(player.m_state, PlayerState::OnExit);
    EXPECT_EQ(game.m_scene, SceneId::StageClear);
    EXPECT_EQ(player.m_stateTime, fake.clock());
    EXPECT_EQ(StageGrid[2][1], TileCode::UsedExit);
    EXPECT_EQ(game.m_enemies[0], nullptr);
    EXPECT_EQ(PlayCount(fake, SoundId::GetItem), 1);
    // Both out sounds still play, and the Clear sound follows them as the last record.
    EXPECT_EQ(PlayCount(fake, SoundId::OutGirl), 2);
    EXPECT_EQ(PlayCount(fake, SoundId::Clear), 1);
    EXPECT_EQ(fake.sounds.back().sound, SoundList[SoundId::Clear]);
}

TEST_F(ScenePlayTest, FinishedBombsAndEnemiesAreFreedAndTheLastOneOpensTheExit)
{
    // The done bomb is returned to the player's stock, which goes from 0 to 1.
    player.m_redBombs = 0;
    CBomb* done = PlaceBlast(6, {});
    done->m_state = BombState::Done;
    // This is the only enemy, so freeing it leaves none and opens the exit.
    PlaceEnemy(5, 320, 320, EnemyState::Done);
    game.ScenePlay();
    EXPECT_EQ(game.m_bombs[6], nullptr);
    EXPECT_EQ(player.m_redBombs, 1);
    EXPECT_EQ(game.m_enemies[5], nullptr);
    EXPECT_TRUE(player.m_exitOpen);
}
