// The game logic of a worst-case play frame: ten blasts of power 8 in an
// open field and ten enemies walking into them, with the player, the status
// bar and all 735 field cells drawn. On a kit that only counts the draw and
// sound calls this is the game's own cost per frame; on the fake kit, which
// records every call, it is that and the recording.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include "game/game_main.h"
#include "game/stage_grid.h"
#include "platform/fake/fake_backend.h"
#include "ranking/ranking.h"

namespace {
constexpr int kClock = 100000;

void WriteFakeAssets(const FakeWorkDir& dir)
{
    for (const char* name : {"ptn_chara.png", "ptn_font.png"}) dir.Write(name, "png");
    for (const char* name : {"sound_play.mp3", "sound_stage.mp3", "sound_clear.mp3", "sound_put_bomb.mp3",
                             "sound_blast.mp3", "sound_get_item.mp3", "sound_out_enemy.mp3", "sound_out_girl.mp3",
                             "sound_alarm.mp3", "sound_click.mp3"}) {
        dir.Write(name, "mp3");
    }
    dir.Write("map_data.txt", "Z\r\n");
    const CRanking initial;
    dir.Write(kRankingFile, std::string(reinterpret_cast<const char*>(initial.m_entries), sizeof initial.m_entries));
}

// Walls round the edge, pillars on even cells, floor everywhere else.
void OpenField()
{
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const bool edge = x == 0 || y == 0 || x == kGridColumns - 1 || y == kGridRows - 1;
            const bool pillar = x % 2 == 0 && y % 2 == 0;
            StageGrid[x][y] = edge || pillar ? TileCode::HardWall : TileCode::Floor;
        }
    }
}

CEnemy* MakeEnemy(int kind)
{
    switch (kind % 3) {
    case 0: return new CEnemyPumpkin;
    case 1: return new CEnemySkeleton;
    default: return new CEnemyGhost;
    }
}

// The fake kit with its records left out: draws are counted, nothing is kept.
class SilentKit : public FakeBackend {
public:
    void Blit(int, int, int, bool) override { ++draws; }
    void BlitStretched(int, int, int, int, int, bool) override { ++draws; }
    int SetVolume(int, int) override { return 0; }
    int Play(int, int, bool) override { return 0; }
    int Halt(int) override { return 0; }
    void ClearRecords()
    {
        FakeBackend::ClearRecords();
        draws = 0;
    }

    size_t draws = 0;
};

size_t DrawCalls(const FakeBackend& kit) { return kit.blits.size(); }
size_t DrawCalls(const SilentKit& kit) { return kit.draws; }

template <class Kit>
struct WorstFrame {
    Kit kit;
    FakeWorkDir dir;
    CPlayer player;
    CRanking ranking;
    std::unique_ptr<CGameMain> game;

    WorstFrame()
    {
        WriteFakeAssets(dir);
        game = std::make_unique<CGameMain>(&player, &ranking);
        game->Load();
        game->Init();
    }

    // Ten power-8 blasts on odd cells along rows 3 and 15, ten alive
    // enemies on the rows between them, the player far off in the corner.
    void Reset()
    {
        for (int slot = 0; slot < kBombSlots; ++slot) {
            delete game->m_bombs[slot];
            game->m_bombs[slot] = nullptr;
            delete game->m_enemies[slot];
            game->m_enemies[slot] = nullptr;
        }
        kit.SetClock(kClock);
        OpenField();
        for (int slot = 0; slot < kBombSlots; ++slot) {
            const int column = 3 + 6 * (slot % 5);
            const int row = slot < 5 ? 3 : 15;
            StageGrid[column][row] = TileCode::RedBomb;
            CBomb* bomb = new CBombRed(kCellSize * column, kCellSize * row, 8);
            bomb->StartBlast();
            game->m_bombs[slot] = bomb;
            CEnemy* enemy = MakeEnemy(slot);
            enemy->m_x = kCellSize * column;
            enemy->m_y = kCellSize * (row + 2);
            game->m_enemies[slot] = enemy;
        }
        player = CPlayer{};
        player.m_x = kCellSize * (kGridColumns - 2);
        player.m_y = kCellSize * (kGridRows - 2);
        player.m_fire = 8;
        game->m_scene = SceneId::Play;
        game->m_sceneTime = kClock;
        kit.ClearRecords();
    }
};

template <class Kit>
void RunWorstCaseFrame(benchmark::State& state)
{
    WorstFrame<Kit> frame;
    size_t draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        draws = DrawCalls(frame.kit);
        frame.Reset();
        state.ResumeTiming();
        frame.game->ScenePlay();
    }
    int hit = 0;
    int blastCells = 0;
    for (int slot = 0; slot < kBombSlots; ++slot) {
        const CEnemy* enemy = frame.game->m_enemies[slot];
        hit += enemy && enemy->m_state == EnemyState::Hit;
        const CBomb* bomb = frame.game->m_bombs[slot];
        blastCells += bomb ? bomb->m_blast.size() : 0;
    }
    state.counters["blits_per_frame"] = static_cast<double>(draws);
    state.counters["enemies_hit"] = hit;
    state.counters["blast_cells"] = blastCells;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WorstCaseFrameLogic(benchmark::State& state) { RunWorstCaseFrame<SilentKit>(state); }
BENCHMARK(BM_WorstCaseFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_WorstCaseFrameLogicAndRecording(benchmark::State& state) { RunWorstCaseFrame<FakeBackend>(state); }
BENCHMARK(BM_WorstCaseFrameLogicAndRecording)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
