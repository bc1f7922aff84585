// Start-up to the first title frame through the SDL kit, on SDL's dummy
// video and audio drivers: the window, both sheets, the map text, the
// ranking file and all ten MP3s decoded, then the first title frame
// presented. Also reports the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "game/game_main.h"
#include "game/sounds.h"
#include "platform/backend.h"
#include "platform/sdl_backend.h"
#include "ranking/ranking.h"
#include "run_folder.h"

namespace {
using Clock = std::chrono::steady_clock;

// Passes everything to the SDL kit, notes when the first frame is presented
// and then asks the program to end, as closing the window would.
class FirstFrameStop : public KitBackend {
public:
    explicit FirstFrameStop(KitBackend* kit) : m_kit(kit) {}

    Clock::time_point presented{};
    bool done = false;

    int Startup(const KitSettings& s) override { return m_kit->Startup(s); }
    int PumpMessages() override { return done ? 1 : m_kit->PumpMessages(); }
    void Shutdown() override { m_kit->Shutdown(); }
    void ShowCursor(bool show) override { m_kit->ShowCursor(show); }
    void MovePointer(int x, int y) override { m_kit->MovePointer(x, y); }
    void SelectTarget(int target) override { m_kit->SelectTarget(target); }
    void Wipe() override { m_kit->Wipe(); }
    void Present() override
    {
        m_kit->Present();
        if (!done) presented = Clock::now();
        done = true;
    }
    void Blit(int x, int y, int image, bool t) override { m_kit->Blit(x, y, image, t); }
    void BlitStretched(int x1, int y1, int x2, int y2, int image, bool t) override
    {
        m_kit->BlitStretched(x1, y1, x2, y2, image, t);
    }
    int OpenImage(const char* f) override { return m_kit->OpenImage(f); }
    int CutImage(int x, int y, int w, int h, int image) override { return m_kit->CutImage(x, y, w, h, image); }
    int OpenSound(const char* f, int buffers) override { return m_kit->OpenSound(f, buffers); }
    int SetVolume(int volume, int sound) override { return m_kit->SetVolume(volume, sound); }
    int Play(int sound, int type, bool fromStart) override { return m_kit->Play(sound, type, fromStart); }
    int Halt(int sound) override { return m_kit->Halt(sound); }
    bool KeyDown(int scanCode) override { return m_kit->KeyDown(scanCode); }
    int Clock() override { return m_kit->Clock(); }
    void Sleep(int ms) override { m_kit->Sleep(ms); }
    void ShowMessage(const char* text, const char* caption) override { m_kit->ShowMessage(text, caption); }

private:
    KitBackend* m_kit;
};

void BM_StartupToFirstTitleFrame(benchmark::State& state)
{
    const RunFolder folder("startup");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InstallSdlBackend();
    KitBackend* sdl = InstalledKitBackend();

    for (auto _ : state) {
        SoundList.clear();  // a fresh process starts with an empty list
        FirstFrameStop stop(sdl);
        InstallKitBackend(&stop);
        CPlayer player;
        CRanking ranking;
        CGameMain* game = new CGameMain(&player, &ranking);
        const Clock::time_point start = Clock::now();
        game->Run();
        delete game;
        InstallKitBackend(sdl);
        if (!stop.done) {
            state.SkipWithError("the game never presented a frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop.presented - start).count());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
