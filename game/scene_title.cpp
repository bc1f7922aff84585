// The title screen, the S key and the hidden stage picker.
#include <string_view>

#include "game_main.h"
#include "platform/kit.h"
#include "sprites.h"

int32_t TitleStagePick = 1;
bool TitlePickLatch = false;

namespace {
constexpr int kStageCount = 50;
constexpr std::string_view kNotice = "(C) 2026 KABLOOMIX VT";
static_assert(kNotice.size() == 21, "the notice line fills 21 glyph cells");
}  // namespace

void CGameMain::SceneTitle()
{
    DrawGlyphTextStretched(110, 100, 100, 100, 100, "KABLOOMIX", 1);
    DrawGlyphTextStretched(110, 210, 100, 90, 90, "  VELTO", 1);
    DrawGlyphText(620, 330, kNotice.data(), 1);
    BlitStretched(510, 400, 610, 500, CharaSprites[kPlayerNormalLook], 1);
    DrawGlyphText(464, 572, "PUSH [S] KEY", 0);

    // The rest of the title still runs in the frame that S starts play.
    if (IsKeyDown(ScanCode::S)) ChangeScene(SceneId::Play);

    // Up and Down share one latch, so a press moves the pick by one within 1..50, and m_stage
    // takes the zero-based stage.
    if (IsKeyDown(ScanCode::Up) && !TitlePickLatch) {
        if (TitleStagePick < kStageCount) ++TitleStagePick;
        m_player->m_stage = TitleStagePick - 1;
        TitlePickLatch = true;
    }
    if (IsKeyDown(ScanCode::Down) && !TitlePickLatch) {
        if (TitleStagePick > 1) --TitleStagePick;
        m_player->m_stage = TitleStagePick - 1;
        TitlePickLatch = true;
    }
    // The latch frees only once both keys are up.
    if (!IsKeyDown(ScanCode::Up) && !IsKeyDown(ScanCode::Down)) TitlePickLatch = false;

    // Holding Q and W shows the current pick.
    if (IsKeyDown(ScanCode::Q) && IsKeyDown(ScanCode::W)) DrawNumber(1000, 600, TitleStagePick, 2, false);
}
