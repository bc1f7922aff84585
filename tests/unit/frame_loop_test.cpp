// The program's run on the fake kit: start-up, load failures, the frame loop's
// order and its pacing.
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_frame.h"
#include "game/sounds.h"
#include "platform/kit.h"
#include "platform/kit_random.h"
#include "test_support.h"

namespace {
constexpr int kNoScene = 99;  // a scene number with no operation: draws nothing

// A readable ranking file whose best score is bestScore.
std::string RankingFile(int bestScore)
{
    // 476 zero bytes with the score written little-endian into bytes 4 to 7. Run's Init reads that
    // as the best ranking score.
    std::string bytes(476, '\0');
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(bestScore >> (8 * i));
    return bytes;
}

class RunTest : public GameTest {
protected:
    // Writes every asset plus a ranking whose best score is 4321.
    void WriteEverything()
    {
        WriteFakeAssets(dir);
        dir.Write("ranking.dat", RankingFile(4321));
    }

    // Runs frames scene-less; work[i] is how long frame i's work takes, and
    // the window closes at the frame after the last.
    void RunFrames(const std::vector<int>& work)
    {
        // Runs once per pump with the frame's index. Returning true reports the window closed, so
        // a run of n work entries pumps n + 1 times. Each work frame first sets the scene to
        // kNoScene, then records the clock and advances it by that frame's work.
        fake.onPump = [this, work](int frame) {
            if (frame >= static_cast<int>(work.size())) return true;
            game.m_scene = kNoScene;
            frameStarts.push_back(fake.clock());
            fake.Advance(work[frame]);
            return false;
        };
        game.Run();
    }

    std::vector<int> frameStarts;
};

// Run reseeds the generator with 10 no matter what was seeded before, so its next draw equals that
// of a fresh KitRandom seeded with 10. Two work frames give three pumps but only two wipes and
// presents, because the closing pump draws nothing.
TEST_F(RunTest, StartsTheKitLoadsAndShutsDownInOrder)
{
    WriteEverything();
    SeedRandom(99);
    RunFrames({0, 0});

    EXPECT_EQ(fake.settings.caption, "KABLOOMIX VELTO");
    EXPECT_EQ(fake.settings.iconResource, 101);
    EXPECT_EQ(fake.settings.width, 1120);
    EXPECT_EQ(fake.settings.height, 704);
    EXPECT_EQ(fake.settings.colorBits, 32);
    EXPECT_EQ(fake.settings.refreshRate, 60);
    EXPECT_TRUE(fake.settings.windowed);
    EXPECT_TRUE(fake.started);
    EXPECT_TRUE(fake.shutDown);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(SoundList.size(), 11u);
    EXPECT_EQ(player.m_hiScore, 4321) << "Init copies the best ranking score";
    EXPECT_EQ(fake.frames, 3);
    EXPECT_EQ(fake.wipes, 2);
    EXPECT_EQ(fake.presents, 2);

    KitRandom seeded;
    seeded.Seed(10);
    EXPECT_EQ(RandomUpTo(1000000), seeded.UpTo(1000000)) << "the run seeds the generator with 10";
}

// The wait after each frame's work makes up 16 ms since the previous wait ended, as if one had
// ended at clock 0. Traced for work 0, 5, 20, 16, 15 from 1000: clock 1000 is far past 16, so no
// sleep; 1005 sleeps 11 to 1016; 1036 and 1052 need none; 1067 sleeps 1. Elapsed time is counted
// across the clock's wrap.
TEST_F(RunTest, PacesFramesSixteenMillisecondsApart)
{
    struct Case {
        const char* name;
        int startClock;
        std::vector<int> work;
        std::vector<int> sleeps;
    };
    const Case cases[] = {
        {"first frame after the clock passed 16 never sleeps", 1000, {0}, {}},
        {"first frame at clock 10 waits for 16", 10, {0}, {6}},
        {"5 ms of work sleeps 11, 20 ms none, 16 ms none, 15 ms 1", 1000, {0, 5, 20, 16, 15}, {11, 1}},
        // The 31-bit clock wraps during frame 1: 25 ms of work, no sleep.
        {"across the clock's wrap", 0x7fffffff - 19, {0, 25, 0, 0}, {16, 16}},
        // Wraps after 10 ms of work: sleeps the remaining 6.
        {"a wrap inside a short frame", 0x7fffffff - 4, {0, 10}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameGlobals();
        fake.ClearRecords();
        frameStarts.clear();
        fake.frames = 0;
        WriteEverything();
        fake.SetClock(c.startClock);
        RunFrames(c.work);
        EXPECT_EQ(fake.sleeps, c.sleeps);
        for (int s : fake.sleeps) EXPECT_LE(s, kFrameMilliseconds);
    }
}

TEST_F(RunTest, FrameStartsAreAtLeastAFrameApartWhenWorkIsShort)
{
    WriteEverything();
    fake.SetClock(5000);
    RunFrames({0, 3, 7, 1, 30, 2});
    ASSERT_EQ(frameStarts.size(), 6u);
    // The first frame has no frame before it to wait for.
    const int expectedGaps[] = {0, 16, 16, 16, 30};
    for (size_t i = 1; i < frameStarts.size(); ++i) {
        EXPECT_EQ(frameStarts[i] - frameStarts[i - 1], expectedGaps[i - 1]) << "frame " << i;
    }
}

// Escape is read right after the first pump, so nothing is wiped or presented, yet the kit is
// still shut down.
TEST_F(RunTest, EscapeHeldAtTheStartRunsNoFrameButShutsDown)
{
    WriteEverything();
    fake.SetKey(ScanCode::Escape, true);
    game.Run();
    EXPECT_EQ(fake.frames, 1);
    EXPECT_EQ(fake.wipes, 0);
    EXPECT_EQ(fake.presents, 0);
    EXPECT_TRUE(fake.shutDown);
}

// Escape is seen on the third pump, after that pump but before its drawing, so only two frames are
// presented.
TEST_F(RunTest, EscapeEndsTheLoopBeforeTheFrameIsDrawn)
{
    WriteEverything();
    fake.onPump = [this](int frame) {
        game.m_scene = kNoScene;
        fake.SetKey(ScanCode::Escape, frame == 2);
        return false;
    };
    game.Run();
    EXPECT_EQ(fake.frames, 3);
    EXPECT_EQ(fake.presents, 2);
    EXPECT_TRUE(fake.shutDown);
}

// A close reported by the fourth pump ends the loop before that frame is wiped or presented.
TEST_F(RunTest, ClosingTheWindowEndsTheLoopBeforeAnythingElse)
{
    WriteEverything();
    RunFrames({0, 0, 0});
    EXPECT_EQ(fake.frames, 4);
    EXPECT_EQ(fake.wipes, 3);
    EXPECT_EQ(fake.presents, 3);
    EXPECT_TRUE(fake.shutDown);
}

// Each missing asset makes Run show one message box and return, with no frame run, no shutdown and
// no Init. The shutdown flag is cleared per case so that it reflects only this run.
TEST_F(RunTest, LoadFailureShowsOneBoxAndEndsWithoutShutdown)
{
    const char* const missing[] = {"ptn_chara.png", "ptn_font.png", "map_data.txt", "sound_play.mp3",
                                   "sound_click.mp3"};
    for (const char* file : missing) {
        SCOPED_TRACE(file);
        ResetGameGlobals();
        fake.ClearRecords();
        fake.frames = 0;
        fake.shutDown = false;
        WriteEverything();
        std::remove(file);
        game.Run();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, "LOAD FILE ERROR");
        EXPECT_EQ(fake.messages[0].caption, "MESSAGE");
        EXPECT_EQ(fake.frames, 0);
        EXPECT_EQ(fake.presents, 0);
        EXPECT_FALSE(fake.shutDown);
        EXPECT_EQ(player.m_hiScore, 0) << "Init is skipped";
    }
}

// When the kit fails to start, Run returns before any load, box or frame.
TEST_F(RunTest, FailedStartupEndsSilently)
{
    WriteEverything();
    fake.failStartup = true;
    game.Run();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(fake.frames, 0);
    EXPECT_FALSE(fake.shutDown);
    EXPECT_TRUE(SoundList.empty()) << "nothing is loaded";
}

// Changing to the scene already current does nothing at all. The other scenes only switch m_scene
// and leave the stamp alone.
TEST_F(GameTest, ChangeSceneSwitchesAndStampsOnlyPlay)
{
    game.m_scene = SceneId::Play;
    game.m_sceneTime = 123;
    fake.SetClock(5000);
    game.ChangeScene(SceneId::Play);
    EXPECT_EQ(game.m_sceneTime, 123) << "already there: nothing happens, no stage start";

    for (int scene : {SceneId::StageClear, SceneId::Miss, SceneId::Ranking, SceneId::Title}) {
        game.ChangeScene(scene);
        EXPECT_EQ(game.m_scene, scene);
        EXPECT_EQ(game.m_sceneTime, 123);
    }
}

// Entering Play records the clock and starts the stage, which sets the play music.
TEST_F(GameTest, ChangeSceneToPlayStampsTheClockAndStartsTheStage)
{
    WriteFakeAssets(dir);
    LoadFakeSheets();
    LoadFakeSounds();
    player.m_stage = 12;  // a generated stage: needs no map text
    fake.SetClock(5000);
    game.ChangeScene(SceneId::Play);
    EXPECT_EQ(game.m_scene, SceneId::Play);
    EXPECT_GE(game.m_sceneTime, 5000);
    EXPECT_EQ(CurrentMusic, SoundList[SoundId::Play]) << "the stage start has run";
}

TEST_F(GameTest, DestroyingTheGameFreesWhatItsSlotsHold)
{
    // Nothing to assert here: the leak checker of the sanitized build does.
    auto* game2 = new CGameMain(&player, &ranking);
    game2->m_bombs[3] = new CBombRed(32, 32, 3);
    game2->m_enemies[9] = new CEnemyGhost();
    delete game2;
}
}  // namespace
