// Whole games through the frame loop, keys scripted frame by frame.
#include <cstring>
#include <vector>

#include "game/sprites.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "scene_test_support.h"

namespace {
constexpr int kFrameLimit = 5000;

void Hold(FakeBackend& fake, std::initializer_list<int> keys)
{
    fake.ReleaseAllKeys();
    for (int k : keys) fake.SetKey(k, true);
}

std::vector<int32_t> NameOf(const RankEntry& row) { return {row.name, row.name + kNameLength}; }
}  // namespace

TEST_F(GameTest, PlayThroughTheFirstStageIntoTheNext)
{
    // A standing enemy at (3, 1), within reach of a bomb laid at the start;
    // the covered exit at (3, 2), next to the safe cell (2, 2).
    WriteFakeAssets(dir, MapOf({"+++++\n"
                                "+  0+\n"
                                "+  @+\n"
                                "+++++"}));
    std::string titlePrompt;
    bool bombLaid = false;
    int scoreWithExitOpen = -1;
    int scoreOnClear = -1;
    int redBombsOnStage2 = -1;
    fake.onPump = [&](int frame) {
        if (frame == 1) titlePrompt = GlyphTextAt(fake.presented, 464, 572, 16, 0);
        if (frame > kFrameLimit) return true;
        switch (game.m_scene) {
        case SceneId::Title:
            Hold(fake, {ScanCode::S});
            return false;
        case SceneId::StageClear:
            Hold(fake, {});
            if (scoreOnClear < 0) scoreOnClear = player.m_score;
            return false;
        case SceneId::Play:
            break;
        default:
            return true;
        }
        if (player.m_stage == 1) {
            redBombsOnStage2 = player.m_redBombs;
            return true;
        }
        if (player.m_exitOpen && scoreWithExitOpen < 0) scoreWithExitOpen = player.m_score;
        bombLaid = bombLaid || game.m_bombs[0] != nullptr;
        if (!bombLaid) {
            Hold(fake, {ScanCode::Z});
        } else if (player.m_y < 64) {
            Hold(fake, {ScanCode::Down});
        } else {
            Hold(fake, {ScanCode::Right});  // against the covered exit until it opens
        }
        return false;
    };

    game.Run();

    EXPECT_LT(fake.frames, kFrameLimit);
    EXPECT_EQ(titlePrompt, "PUSH [S] KEY");
    EXPECT_TRUE(bombLaid);
    EXPECT_EQ(scoreWithExitOpen, 100);  // the enemy, once its slot is free
    EXPECT_EQ(scoreOnClear, 600);       // and the exit
    EXPECT_EQ(redBombsOnStage2, 2);     // the refunded bomb and the stage bonus
    EXPECT_EQ(game.m_startReason, StartReason::NextStage);
    EXPECT_TRUE(fake.shutDown);
}

TEST_F(GameTest, GameOverIntoTheRankingSurvivesARestart)
{
    WriteFakeAssets(dir, MapOf({"+++++\n"
                                "+  0+\n"
                                "+++++"}));
    RankEntry rows[kRankRows] = {};
    for (int r = 0; r < kRankRows; ++r) rows[r].score = 6000 - 1000 * r;
    rows[6].score = 0;
    std::string bytes(sizeof rows, '\0');
    std::memcpy(bytes.data(), rows, sizeof rows);
    dir.Write("ranking.dat", bytes);

    // The last life: walk into the enemy. Then type "AB" and choose ENTRY.
    player.m_lives = 1;
    const std::vector<std::vector<int>> entry = {
        {ScanCode::Down}, {}, {ScanCode::Down}, {}, {ScanCode::Right}, {}, {ScanCode::Z}, {},
        {ScanCode::Right}, {}, {ScanCode::Enter}, {}, {ScanCode::Up}, {}, {ScanCode::Up}, {},
        {ScanCode::Up}, {}, {ScanCode::Z}, {}};
    size_t step = 0;
    bool ranked = false;
    fake.onPump = [&](int frame) {
        if (frame > kFrameLimit) return true;
        switch (game.m_scene) {
        case SceneId::Title:
            if (ranked) return true;
            Hold(fake, {ScanCode::S});
            break;
        case SceneId::Play: Hold(fake, {ScanCode::Right}); break;
        case SceneId::Miss: Hold(fake, {}); break;
        case SceneId::Ranking:
            ranked = true;
            if (step < entry.size()) {
                fake.ReleaseAllKeys();
                for (int k : entry[step++]) fake.SetKey(k, true);
            }
            break;
        default: return true;
        }
        return false;
    };

    game.Run();

    EXPECT_TRUE(ranked);
    EXPECT_EQ(step, entry.size() - 1);  // ENTRY ended the entry at once
    EXPECT_TRUE(fake.messages.empty());

    // A second run reads the new row back.
    CPlayer player2;
    CRanking ranking2;
    CGameMain game2(&player2, &ranking2);
    fake.onPump = [](int) { return true; };
    game2.Run();
    std::vector<int32_t> name(kNameLength, 0);
    name[0] = 'A';
    name[1] = 'B';
    EXPECT_EQ(ranking2.m_entries[6].score, 0);
    EXPECT_EQ(ranking2.m_entries[6].stage, 0);
    EXPECT_EQ(NameOf(ranking2.m_entries[6]), name);
    EXPECT_EQ(ranking2.m_entries[5].score, 1000);
    EXPECT_EQ(player2.m_hiScore, 6000);
    EXPECT_TRUE(fake.messages.empty());
}
