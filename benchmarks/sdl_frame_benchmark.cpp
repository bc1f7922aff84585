// The play frame of stage 1 through the SDL kit, beside a bare SDL frame that
// draws the same rectangles from the same sheets on the same renderer. The
// game's frame is what the frame loop does between its message pump and its
// sleep: clear, CGameMain::ScenePlay, present. Times are the main thread's
// CPU time, so a renderer's helper threads are left out of both.
//
// Runs on SDL's dummy video driver and, when DISPLAY is set, on X11 with the
// accelerated renderer; sound goes to SDL's dummy audio driver.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/game_main.h"
#include "game/sounds.h"
#include "platform/backend.h"
#include "platform/fake/fake_backend.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl_backend.h"
#include "ranking/ranking.h"
#include "run_folder.h"

namespace {
// How long StartStage lets the stage jingle play after the scene switch.
constexpr int kJingleMilliseconds = 3700;

struct Draw {
    size_t sheet;  // index into DrawList::sheets
    SDL_Rect source;
    SDL_Rect dest;
};

struct DrawList {
    std::vector<std::string> sheets;  // file names
    std::vector<Draw> draws;
};

// Loads the game and enters stage 1 as the title's S key does, with the
// scene switch dated back past the jingle so that the stage starts at once.
bool EnterStageOne(CGameMain& game)
{
    SoundList.clear();  // every load appends the game's sounds
    CurrentMusic = -1;
    try {
        game.Load();
    } catch (int) {
        return false;
    }
    game.Init();
    game.m_scene = SceneId::Play;
    game.m_sceneTime = ReadMillisecondClock() - kJingleMilliseconds - 1;
    game.StartStage();
    return true;
}

// The first play frame of stage 1 as the fake kit records it: which
// rectangle of which sheet goes where.
DrawList FirstPlayFrameDraws()
{
    FakeBackend fake;
    CPlayer player;
    CRanking ranking;
    CGameMain game(&player, &ranking);
    DrawList list;
    if (!EnterStageOne(game)) return list;
    WipeDrawTarget();
    game.ScenePlay();
    PresentFrame();
    for (const BlitRecord& b : fake.presented) {
        if (b.root < 0) continue;
        const std::string& file = fake.Image(b.root).file;
        auto sheet = std::find(list.sheets.begin(), list.sheets.end(), file);
        if (sheet == list.sheets.end()) sheet = list.sheets.insert(sheet, file);
        list.draws.push_back({static_cast<size_t>(sheet - list.sheets.begin()),
                              {b.srcX, b.srcY, b.width, b.height},
                              {b.x, b.y, b.x2 - b.x, b.y2 - b.y}});
    }
    return list;
}

// The SDL kit started on one video driver with the game in stage 1, and the
// same sheets loaded once more for the bare frame.
class Rig {
public:
    Rig(const std::string& videoDriver, const DrawList& list) : m_driver(videoDriver), m_list(list)
    {
        setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
        SetWindowCaption(("kabloomix benchmark " + std::to_string(getpid())).c_str());
        ChooseScreenMode(1120, 704, 32, 60);
        ChangeWindowMode(1);
        InstallSdlBackend();
        m_kit = static_cast<SdlKit*>(InstalledKitBackend());
        if (StartupKit() != 0) {
            m_error = "cannot start the kit on " + videoDriver;
            return;
        }
        SelectDrawTarget(kBackBuffer);
        m_game = std::make_unique<CGameMain>(&m_player, &m_ranking);
        if (!EnterStageOne(*m_game)) {
            m_error = "cannot load the game";
            return;
        }
        m_renderer = m_kit->Renderer();
        for (const std::string& file : list.sheets) {
            SDL_Texture* sheet = IMG_LoadTexture(m_renderer, file.c_str());
            if (!sheet) {
                m_error = "cannot load " + file;
                return;
            }
            // Every draw of the play frame is transparent.
            SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
            m_sheets.push_back(sheet);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m_renderer, &info);
        m_name = videoDriver + "/" + info.name;
    }

    ~Rig()
    {
        for (SDL_Texture* sheet : m_sheets) SDL_DestroyTexture(sheet);
        m_game.reset();
        ShutdownKit();
    }

    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    const std::string& Driver() const { return m_driver; }
    const std::string& Error() const { return m_error; }
    // The video driver and the renderer that SDL chose.
    const std::string& Name() const { return m_name; }
    uint64_t KeyPumps() const { return m_kit->KeyPumps(); }
    size_t Draws() const { return m_list.draws.size(); }

    void GameFrame()
    {
        // Held at the stage start, so that no run is long enough to time out.
        m_game->m_sceneTime = ReadMillisecondClock();
        WipeDrawTarget();
        m_game->ScenePlay();
        PresentFrame();
    }

    void BareFrame()
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (const Draw& d : m_list.draws) SDL_RenderCopy(m_renderer, m_sheets[d.sheet], &d.source, &d.dest);
        SDL_RenderPresent(m_renderer);
    }

private:
    std::string m_driver;
    const DrawList& m_list;
    std::string m_error;
    std::string m_name;
    SdlKit* m_kit = nullptr;
    CPlayer m_player;
    CRanking m_ranking;
    std::unique_ptr<CGameMain> m_game;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_sheets;
};

const DrawList* g_list = nullptr;
std::unique_ptr<Rig> g_rig;

// The rig on the video driver; the kit restarts when the driver changes.
Rig* RigOn(const std::string& videoDriver, benchmark::State& state)
{
    if (!g_rig || g_rig->Driver() != videoDriver) {
        g_rig.reset();
        g_rig = std::make_unique<Rig>(videoDriver, *g_list);
    }
    if (!g_rig->Error().empty()) {
        state.SkipWithError(g_rig->Error().c_str());
        return nullptr;
    }
    state.SetLabel(g_rig->Name());
    return g_rig.get();
}

double ThreadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_GamePlayFrame(benchmark::State& state, const std::string& videoDriver)
{
    Rig* rig = RigOn(videoDriver, state);
    if (!rig) return;
    const uint64_t pumps = rig->KeyPumps();
    for (auto _ : state) rig->GameFrame();
    state.counters["key_pumps_per_frame"] =
        static_cast<double>(rig->KeyPumps() - pumps) / static_cast<double>(state.iterations());
}

void BM_BareSdlPlayFrame(benchmark::State& state, const std::string& videoDriver)
{
    Rig* rig = RigOn(videoDriver, state);
    if (!rig) return;
    for (auto _ : state) rig->BareFrame();
    state.counters["draws_per_frame"] = static_cast<double>(rig->Draws());
}

// Both frames in turn, each going first every other time, so that the ratio
// compares like with like.
void BM_GameOverBarePlayFrame(benchmark::State& state, const std::string& videoDriver)
{
    Rig* rig = RigOn(videoDriver, state);
    if (!rig) return;
    double game = 0;
    double bare = 0;
    auto timed = [rig](void (Rig::*frame)(), double& total) {
        const double start = ThreadCpuMicroseconds();
        (rig->*frame)();
        total += ThreadCpuMicroseconds() - start;
    };
    bool gameFirst = true;
    for (auto _ : state) {
        if (gameFirst) timed(&Rig::GameFrame, game);
        timed(&Rig::BareFrame, bare);
        if (!gameFirst) timed(&Rig::GameFrame, game);
        gameFirst = !gameFirst;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["game_cpu_us"] = game / frames;
    state.counters["bare_cpu_us"] = bare / frames;
    state.counters["game_over_bare"] = bare > 0 ? game / bare : 0;
}
}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const RunFolder folder("frame");
    const DrawList list = FirstPlayFrameDraws();
    if (list.draws.empty()) {
        std::fprintf(stderr, "cannot record the play frame of stage 1\n");
        return 1;
    }
    g_list = &list;

    std::vector<std::string> drivers{"dummy"};
    if (std::getenv("DISPLAY")) drivers.emplace_back("x11");
    for (const std::string& driver : drivers) {
        benchmark::RegisterBenchmark(("BM_GamePlayFrame/" + driver).c_str(), BM_GamePlayFrame, driver)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BareSdlPlayFrame/" + driver).c_str(), BM_BareSdlPlayFrame, driver)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_GameOverBarePlayFrame/" + driver).c_str(), BM_GameOverBarePlayFrame,
                                     driver)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    g_rig.reset();
    benchmark::Shutdown();
    return 0;
}
