// The cost of one frame of the play field drawn through the SDL kit, and of
// the same rectangles drawn with bare SDL calls on the same renderer. Their
// ratio is the kit's overhead and should stay close to 1.
//
// Runs on SDL's dummy video driver with the software renderer unless the
// environment chooses otherwise.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/backend.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl_backend.h"

namespace {
constexpr int kColumns = 35;
constexpr int kRows = 21;  // 735 cells
constexpr int kSprites = 40;
constexpr int kGlyphs = 40;

struct Draw {
    int image;  // kit handle
    SDL_Rect source;
    SDL_Rect dest;
};

struct Scene {
    std::string sheetFile;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* bareSheet = nullptr;
    std::vector<Draw> draws;
};

Scene g_scene;

// 256 x 96: a row of eight 32 x 32 cells, a row of eight sprites with
// see-through edges, and a row of sixteen 16 x 32 glyphs.
bool WriteSheet(const std::string& fileName)
{
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 256, 96, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    for (int y = 0; y < sheet->h; ++y) {
        auto* px = reinterpret_cast<Uint8*>(sheet->pixels) + y * sheet->pitch;
        for (int x = 0; x < sheet->w; ++x, px += 4) {
            const bool edge = (x % 32 < 4 || x % 32 >= 28) && y >= 32 && y < 64;
            px[0] = static_cast<Uint8>(x);
            px[1] = static_cast<Uint8>(y * 2);
            px[2] = static_cast<Uint8>(x ^ y);
            px[3] = edge ? 0 : 255;
        }
    }
    const bool saved = IMG_SavePNG(sheet, fileName.c_str()) == 0;
    SDL_FreeSurface(sheet);
    return saved;
}

bool SetUpScene()
{
    g_scene.sheetFile = "/tmp/kabloomix-benchmark-" + std::to_string(getpid()) + ".png";
    if (!WriteSheet(g_scene.sheetFile)) return false;
    SetWindowCaption(("kabloomix benchmark " + std::to_string(getpid())).c_str());
    ChooseScreenMode(1120, 704, 32, 60);
    ChangeWindowMode(1);
    InstallSdlBackend();
    if (StartupKit() != 0) return false;
    SelectDrawTarget(kBackBuffer);
    g_scene.renderer = static_cast<SdlKit*>(InstalledKitBackend())->Renderer();
    g_scene.bareSheet = IMG_LoadTexture(g_scene.renderer, g_scene.sheetFile.c_str());
    const int sheet = OpenImageFile(g_scene.sheetFile.c_str(), 0);
    if (!g_scene.bareSheet || sheet < 0) return false;
    SDL_SetTextureBlendMode(g_scene.bareSheet, SDL_BLENDMODE_BLEND);

    auto add = [&](SDL_Rect source, int x, int y) {
        const int image = CutSubImage(source.x, source.y, source.w, source.h, sheet);
        g_scene.draws.push_back({image, source, {x, y, source.w, source.h}});
    };
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) add({(column + row) % 8 * 32, 0, 32, 32}, 32 * column, 32 + 32 * row);
    }
    for (int i = 0; i < kSprites; ++i) add({i % 8 * 32, 32, 32, 32}, (i * 197) % 1088, 32 + (i * 89) % 640);
    for (int i = 0; i < kGlyphs; ++i) add({i % 16 * 16, 64, 16, 32}, 16 * i, 0);
    return true;
}

void TearDownScene()
{
    if (g_scene.bareSheet) SDL_DestroyTexture(g_scene.bareSheet);
    ShutdownKit();
    std::remove(g_scene.sheetFile.c_str());
}

void KitFrame()
{
    WipeDrawTarget();
    for (const Draw& d : g_scene.draws) BlitImage(d.dest.x, d.dest.y, d.image, 1);
    PresentFrame();
}

void BareFrame()
{
    SDL_SetRenderDrawColor(g_scene.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_scene.renderer);
    for (const Draw& d : g_scene.draws) SDL_RenderCopy(g_scene.renderer, g_scene.bareSheet, &d.source, &d.dest);
    SDL_RenderPresent(g_scene.renderer);
}

void BM_KitFrame(benchmark::State& state)
{
    for (auto _ : state) KitFrame();
}
BENCHMARK(BM_KitFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSdlFrame(benchmark::State& state)
{
    for (auto _ : state) BareFrame();
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

// Both kinds of frame in turn, each going first every other time, so that
// the ratio compares like with like.
void BM_KitOverBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration kit{};
    Clock::duration bare{};
    auto timed = [](void (*frame)(), Clock::duration& total) {
        const auto start = Clock::now();
        frame();
        total += Clock::now() - start;
    };
    bool kitFirst = true;
    for (auto _ : state) {
        if (kitFirst) timed(KitFrame, kit);
        timed(BareFrame, bare);
        if (!kitFirst) timed(KitFrame, kit);
        kitFirst = !kitFirst;
    }
    const double frames = static_cast<double>(state.iterations());
    const double kitUs = std::chrono::duration<double, std::micro>(kit).count() / frames;
    const double bareUs = std::chrono::duration<double, std::micro>(bare).count() / frames;
    state.counters["kit_us"] = kitUs;
    state.counters["bare_us"] = bareUs;
    state.counters["kit_over_bare"] = bareUs > 0 ? kitUs / bareUs : 0;
}
BENCHMARK(BM_KitOverBare)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SetUpScene()) {
        std::fprintf(stderr, "cannot set up the frame: %s\n", SDL_GetError());
        TearDownScene();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    TearDownScene();
    benchmark::Shutdown();
    return 0;
}
