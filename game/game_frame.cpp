#include "game_frame.h"

#include "platform/kit.h"

int32_t FrameEndTime = 0;

namespace {
constexpr int kScreenWidth = 1120;
constexpr int kScreenHeight = 704;
constexpr int kColorBits = 32;
constexpr int kRefreshRate = 60;
constexpr int kIconResource = 101;
constexpr int kRandomSeed = 10;

// How long to sleep so that frames stay kFrameMilliseconds apart. The kit's
// clock counts in 31 bits, so the time since the last frame end is taken in
// 31 bits too: across a wrap it stays small, and no frame sleeps longer than
// one frame's length.
int PacingWait(int32_t frameEnd, int32_t now)
{
    const uint32_t elapsed = (static_cast<uint32_t>(now) - static_cast<uint32_t>(frameEnd)) & 0x7fffffffu;
    return elapsed >= static_cast<uint32_t>(kFrameMilliseconds) ? 0
                                                                 : kFrameMilliseconds - static_cast<int>(elapsed);
}
}  // namespace

void CGameFrame::Run()
{
    SetWindowCaption("KABLOOMIX VELTO");
    SetWindowIconResource(kIconResource);
    ChooseScreenMode(kScreenWidth, kScreenHeight, kColorBits, kRefreshRate);
    ChangeWindowMode(1);
    // Also refused when another copy is running: that copy keeps the screen.
    if (StartupKit() == -1) return;

    ShowMouseCursor(0);
    MoveMousePointer(0, 0);
    SeedRandom(kRandomSeed);
    SelectDrawTarget(kBackBuffer);

    try {
        Load();
    } catch (int) {
        MessageBoxA(nullptr, "LOAD FILE ERROR", "MESSAGE", kMessageBoxOk);
        return;
    }
    Init();
    ChangeScene(SceneId::Title);
    FrameLoop();
    Save();
    ShutdownKit();
}

void CGameFrame::FrameLoop()
{
    while (PumpWindowMessages() == 0) {
        if (IsKeyDown(ScanCode::Escape)) break;
        WipeDrawTarget();
        switch (m_scene) {
        case SceneId::Title: SceneTitle(); break;
        case SceneId::Play: ScenePlay(); break;
        case SceneId::StageClear: SceneStageClear(); break;
        case SceneId::Miss: SceneMiss(); break;
        case SceneId::Ranking: SceneRanking(); break;
        default: break;
        }
        PresentFrame();
        const int wait = PacingWait(FrameEndTime, ReadMillisecondClock());
        if (wait > 0) Sleep(wait);
        FrameEndTime = ReadMillisecondClock();
    }
}
