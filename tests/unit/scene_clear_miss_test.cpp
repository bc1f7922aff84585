#include "game/sounds.h"
#include "game/sprites.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "scene_test_support.h"

namespace {
// A soft block at (4, 1) within reach of a bomb at (2, 1); a pumpkin spawn
// at (4, 3) beside the blast's path.
const char* const kStage1 =
    "+++++++\n"
    "+   # +\n"
    "+ + + +\n"
    "+   1 +\n"
    "+++++++";
const char* const kStage2 =
    "++++\n"
    "+  +\n"
    "++++";

class SceneClearMissTest : public GameTest {
protected:
    SceneClearMissTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        SetMapText(MapOf({kStage1, kStage2}));
        fake.SetClock(100000);
        game.m_scene = SceneId::Title;
        game.ChangeScene(SceneId::Play);
    }

    // The player was put out (or reached the exit) just now.
    void Enter(int scene, int state)
    {
        player.m_state = state;
        player.m_stateTime = fake.clock();
        game.ChangeScene(scene);
    }

    // Frames until the scene changes or the time is spent.
    void RunFor(int milliseconds)
    {
        const int scene = game.m_scene;
        const int end = fake.clock() + milliseconds;
        while (game.m_scene == scene && fake.clock() < end) RunFrame(game, fake);
    }
};
}  // namespace

TEST_F(SceneClearMissTest, StageClearShowsTheBannerThenStartsTheNextStage)
{
    game.m_bombs[2] = new CBombRed(96, 96, 3);
    StageGrid[3][3] = TileCode::RedBomb;
    player.m_redBombs = 0;
    const int clearTime = fake.clock();
    Enter(SceneId::StageClear, PlayerState::OnExit);

    RunFrame(game, fake);
    EXPECT_EQ(GlyphTextAt(fake.presented, 120, 312, 80, 1), "STAGE CLEAR");
    // Nothing of the field's bombs moves while the banner shows.
    while (Elapsed(fake.clock(), clearTime) <= 3000) RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::StageClear);
    EXPECT_EQ(game.m_bombs[2]->m_state, BombState::Armed);

    RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::Play);
    EXPECT_EQ(game.m_startReason, StartReason::NextStage);
    EXPECT_EQ(player.m_stage, 1);
    EXPECT_EQ(player.m_state, PlayerState::Playing);
    EXPECT_EQ(game.m_bombs[2], nullptr);
    EXPECT_EQ(player.m_redBombs, 2);  // the refund, then the bonus of stage index 1
    EXPECT_EQ(StageGrid[1][1], TileCode::Floor);
    EXPECT_EQ(StageGrid[3][1], TileCode::HardWall);
}

TEST_F(SceneClearMissTest, MissRunsTheBombsAndRetriesOnR)
{
    // A bomb laid a moment before the out goes off during the spin.
    StageGrid[2][1] = TileCode::RedBomb;
    game.m_bombs[0] = new CBombRed(64, 32, 3);
    game.m_bombs[0]->m_time = fake.clock() - 1000;
    player.m_redBombs = 0;
    fake.SetKey(ScanCode::R, true);  // R during the spin does nothing
    Enter(SceneId::Miss, PlayerState::Out);
    const int outTime = fake.clock();

    RunFrame(game, fake);
    EXPECT_EQ(GlyphTextAt(fake.presented, 240, 312, 80, 1), "GIRL OUT");
    EXPECT_EQ(GlyphTextAt(fake.presented, 464, 572, 16, 1), "");
    while (Elapsed(fake.clock(), outTime) <= 5000) RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::Miss);
    // The blast broke the block, hurt neither the spinning player nor the pumpkin.
    EXPECT_EQ(StageGrid[4][1], TileCode::Floor);
    EXPECT_EQ(game.m_bombs[0]->m_state, BombState::Done);
    EXPECT_EQ(game.m_enemies[0]->m_state, EnemyState::Alive);

    // R held all along: the prompt's first frame starts the retry.
    RunFrame(game, fake);
    EXPECT_EQ(GlyphTextAt(fake.presented, 464, 572, 16, 1), "PUSH [R] KEY");
    EXPECT_EQ(game.m_scene, SceneId::Play);
    EXPECT_EQ(game.m_startReason, StartReason::Retry);
    EXPECT_EQ(player.m_lives, 2);
    EXPECT_EQ(StageGrid[4][1], TileCode::Floor);
    EXPECT_EQ(StageGrid[2][1], TileCode::Floor);
    EXPECT_EQ(game.m_bombs[0], nullptr);
}

TEST_F(SceneClearMissTest, MissWaitsForR)
{
    Enter(SceneId::Miss, PlayerState::Out);
    RunFor(6000);
    EXPECT_EQ(player.m_state, PlayerState::Gone);
    EXPECT_EQ(game.m_scene, SceneId::Miss);
    EXPECT_EQ(GlyphTextAt(fake.presented, 464, 572, 16, 1), "PUSH [R] KEY");
    fake.SetKey(ScanCode::R, true);
    RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::Play);
}

TEST_F(SceneClearMissTest, GameOverGoesToTheRankingOrTheTitle)
{
    struct Case {
        int score;
        int scene;
        int editRank;
    };
    // The table holds seven rows of 3000: a tie enters above them.
    const Case cases[] = {{2999, SceneId::Title, -1}, {3000, SceneId::Ranking, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ranking = CRanking{};
        player.m_lives = 1;
        player.m_score = c.score;
        player.m_stage = 5;
        fake.SetKey(ScanCode::R, true);
        fake.sounds.clear();
        const int outTime = fake.clock();
        Enter(SceneId::Miss, PlayerState::Out);

        RunFrame(game, fake);
        EXPECT_EQ(GlyphTextAt(fake.presented, 200, 312, 80, 1), "GAME OVER");
        while (game.m_scene == SceneId::Miss && Elapsed(fake.clock(), outTime) <= 6000) {
            RunFrame(game, fake);
            EXPECT_EQ(GlyphTextAt(fake.presented, 464, 572, 16, 1), "");
        }
        EXPECT_EQ(game.m_scene, c.scene);
        EXPECT_EQ(game.m_startReason, StartReason::NewGame);
        ASSERT_FALSE(fake.sounds.empty());
        EXPECT_EQ(fake.sounds.back().op, SoundRecord::Halt);
        EXPECT_EQ(fake.sounds.back().sound, SoundList[SoundId::Play]);
        if (c.editRank >= 0) {
            EXPECT_EQ(ranking.m_editRank, c.editRank);
            EXPECT_EQ(ranking.m_entries[c.editRank].score, c.score);
            EXPECT_EQ(ranking.m_entries[c.editRank].stage, 5);
        } else {
            EXPECT_EQ(ranking.m_entries[0].score, 3000);
        }
        game.m_scene = SceneId::Play;
        fake.ReleaseAllKeys();
    }
}
