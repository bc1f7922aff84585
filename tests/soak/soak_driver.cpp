/*
 * RunSoak starts the whole game again and again on a FakeBackend inside a FakeWorkDir, lets
 * SoakPlayer choose keys each frame until the run's frame budget is spent, and gathers counts and
 * broken rules into one SoakReport. Each run resets the globals, builds fresh player, ranking and
 * game objects, and installs the fake's onPump hook, called with the frame number at every pump:
 * it counts scene changes through RunObserver, checks the invariants, clears the fake's per-frame
 * records, and presses the bot's keys, returning true to close the window. Across runs the ranking
 * file rotates between a fresh low table, no file, and whatever the previous run left.
 * MissingEvents and Describe summarize the report.
 */
#include "soak_driver.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "game/game_main.h"
#include "platform/fake/fake_backend.h"
#include "platform/kit.h"
#include "ranking/ranking.h"
#include "soak_checks.h"
#include "soak_player.h"

// Puts every process-wide value back as at program start (test support).
void ResetGameGlobals();

namespace {
// Only the first 20 broken rules are kept; later ones are dropped, so the count in Describe stops
// at 20.
constexpr size_t kMaxViolations = 20;
// A miss coming more than two minutes after the scene time counts as a time-out.
constexpr int kStageMilliseconds = 120000;

void WriteAssets(const FakeWorkDir& dir, const std::string& mapText)
{
    // Writes each listed image and sound file with a few bytes of text, and the map file with the
    // map text from the options.
    for (const char* name : {"ptn_chara.png", "ptn_font.png"}) dir.Write(name, "png");
    for (const char* name : {"sound_play.mp3", "sound_stage.mp3", "sound_clear.mp3", "sound_put_bomb.mp3",
                             "sound_blast.mp3", "sound_get_item.mp3", "sound_out_enemy.mp3", "sound_out_girl.mp3",
                             "sound_alarm.mp3", "sound_click.mp3"}) {
        dir.Write(name, "mp3");
    }
    dir.Write("map_data.txt", mapText);
}

void WriteLowRanking(const FakeWorkDir& dir)
{
    CRanking low;
    for (int row = 0; row < kRankRows; ++row) {
        // Row 0 gets the highest score, 100 × (kRankRows − 1), falling by 100 per row to 0 in the
        // last row; stages run the other way, kRankRows down to 1.
        low.m_entries[row].stage = kRankRows - row;
        low.m_entries[row].score = 100 * (kRankRows - 1 - row);
    }
    // The file is the raw bytes of the entries array.
    dir.Write(kRankingFile, std::string(reinterpret_cast<const char*>(low.m_entries), sizeof low.m_entries));
}

class RunObserver {
public:
    RunObserver(SoakReport& report, const CGameMain& game) : m_report(report), m_game(game) {}

    // Compares the scene seen at the previous pump with the current one, so every count here is a
    // scene change.
    void AfterFrame()
    {
        const int scene = m_game.m_scene;
        const CPlayer& p = *m_game.m_player;
        if (m_scene == SceneId::Play && scene == SceneId::StageClear) ++m_report.stageClears;
        if (m_scene == SceneId::Play && scene == SceneId::Miss) {
            ++m_report.misses;
            if (p.m_stateTime - m_game.m_sceneTime > kStageMilliseconds) ++m_report.timeOuts;
        }
        if (m_scene == SceneId::Miss && scene == SceneId::Ranking) ++m_report.rankingEntries;
        // A game over is Miss leaving for either the ranking or the title.
        if (m_scene == SceneId::Miss && (scene == SceneId::Ranking || scene == SceneId::Title)) ++m_report.gameOvers;
        if (m_scene == SceneId::Ranking && scene == SceneId::Title) ++m_report.namesEntered;
        if (m_scene != SceneId::Play && scene == SceneId::Play) {
            ++m_report.stageStarts;
            // Zero-based stages from 12 on, the 13th onwards, count as generated.
            if (p.m_stage >= 12) ++m_report.generatedStages;
            // highestStage is kept 1-based.
            if (p.m_stage + 1 > m_report.highestStage) m_report.highestStage = p.m_stage + 1;
        }
        m_scene = scene;
    }

private:
    SoakReport& m_report;
    const CGameMain& m_game;
    // Starts at Title so the first change counted is from the title.
    int m_scene = SceneId::Title;
};

void Violation(SoakReport& report, int64_t frame, const std::string& what)
{
    if (report.violations.size() < kMaxViolations) {
        report.violations.push_back("frame " + std::to_string(frame) + ": " + what);
    }
}

void RunOnce(SoakReport& report, std::mt19937& rng, int runFrames, bool endWithEscape)
{
    ResetGameGlobals();
    FakeBackend fake;
    CPlayer player;
    CRanking ranking;
    auto game = std::make_unique<CGameMain>(&player, &ranking);
    // Even-numbered runs ask the bot to pick a generated stage on its first title.
    SoakPlayer bot(rng, *game, report.runs % 2 == 0);
    RunObserver observer(report, *game);
    // The frames of earlier runs, so violations carry a frame number across the whole soak.
    const int64_t firstFrame = report.frames;

    fake.onPump = [&](int frame) {
        const int64_t at = firstFrame + frame;
        // At frame 0 no frame has run yet, so there is no scene change to record.
        if (frame > 0) observer.AfterFrame();
        const std::string broken = CheckGameInvariants(*game, fake);
        if (!broken.empty()) Violation(report, at, broken);
        // Cleared after the check so the next check sees only the calls of the frame just run.
        fake.sounds.clear();
        fake.sleeps.clear();
        // All keys go up each frame and only the bot's choice is pressed again.
        fake.ReleaseAllKeys();
        // One pump after Escape was pressed the game should already have stopped; if not, the
        // window is closed and a violation recorded.
        if (frame > runFrames) {
            Violation(report, at, "Escape did not end the program");
            return true;
        }
        if (frame == runFrames) {
            if (!endWithEscape) return true;  // the window is closed
            fake.SetKey(ScanCode::Escape, true);
            return false;
        }
        for (int key : bot.ChooseKeys()) fake.SetKey(key, true);
        return false;
    };
    // Returns when the game ends on its own or onPump closes the window.
    game->Run();

    report.frames += fake.frames;
    if (!fake.shutDown) Violation(report, report.frames, "the run did not end by shutting the kit down");
    for (const MessageRecord& m : fake.messages) {
        // The only message allowed is the ranking load error, which comes when the ranking file
        // was removed.
        if (m.text != "Load File Error : ranking.dat") Violation(report, report.frames, "message box: " + m.text);
    }
    game.reset();  // frees the bombs and enemies still in their slots
}
}  // namespace

SoakReport RunSoak(const SoakOptions& options)
{
    const auto started = std::chrono::steady_clock::now();
    SoakReport report;
    FakeWorkDir dir;
    WriteAssets(dir, options.mapText);
    std::mt19937 rng(options.seed);
    while (report.frames < options.frames) {
        const int64_t left = options.frames - report.frames;
        const int span = options.maxRunFrames - options.minRunFrames + 1;
        // Run length is uniform over the inclusive range, then capped by the frames left: with
        // 4000 to 40000 the span is 36001, and a wanted 25000 with 10000 left gives a run of
        // 10000.
        const int64_t wanted = options.minRunFrames + static_cast<int>(rng() % static_cast<unsigned>(span));
        const int runFrames = static_cast<int>(wanted < left ? wanted : left);
        // A first run, a run on the last run's table, or one on a table of
        // low scores that any finished game enters.
        switch (report.runs % 4) {
        // Runs 0 and 2 of each four get a fresh low table, run 1 none, and run 3 the table run 2
        // left.
        case 1: std::filesystem::remove(dir.path() + "/" + kRankingFile); break;
        case 3: break;
        default: WriteLowRanking(dir); break;
        }
        // The same generator also decides whether the run ends with Escape or by closing the
        // window.
        RunOnce(report, rng, runFrames, rng() % 2 == 0);
        ++report.runs;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

std::string MissingEvents(const SoakReport& r)
{
    std::string missing;
    // Appends the event's name when it never happened, comma-separated.
    const auto need = [&](int count, const char* name) {
        if (count > 0) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    need(r.stageClears, "stage clear");
    need(r.misses, "miss");
    need(r.gameOvers, "game over");
    need(r.rankingEntries, "ranking place");
    need(r.namesEntered, "name entry");
    need(r.generatedStages, "generated stage");
    return missing;
}

std::string Describe(const SoakReport& r)
{
    return std::to_string(r.frames) + " frames in " + std::to_string(r.runs) + " runs (" +
           std::to_string(r.seconds) + " s): " + std::to_string(r.stageStarts) + " stage starts, " +
           std::to_string(r.stageClears) + " clears, " + std::to_string(r.misses) + " misses (" +
           std::to_string(r.timeOuts) + " time-outs), " + std::to_string(r.gameOvers) + " game overs, " +
           std::to_string(r.rankingEntries) + " ranking places, " + std::to_string(r.namesEntered) +
           " names entered, " + std::to_string(r.generatedStages) + " generated stages, highest stage " +
           std::to_string(r.highestStage) + ", " + std::to_string(r.violations.size()) + " broken rules";
}
