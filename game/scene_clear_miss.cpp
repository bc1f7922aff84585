// The scenes after play: the stage clear banner, a lost life with its retry,
// and the game over that offers the score to the ranking.
#include "game_main.h"
#include "platform/kit.h"
#include "ranking/ranking.h"
#include "sounds.h"
#include "sprites.h"

namespace {
// Banner letters are 80 x 80 boxes side by side.
void DrawBanner(int x, const char* text)
{
    DrawGlyphTextStretched(x, 312, 80, 80, 80, text, 1);
}
}  // namespace

void CGameMain::SceneStageClear()
{
    m_player->DrawStatus();
    DrawField();
    m_player->Update();
    DrawBanner(120, "STAGE CLEAR");
    if (m_player->m_state != PlayerState::Gone) return;

    m_startReason = StartReason::NextStage;
    ChangeScene(SceneId::Play);
}

void CGameMain::SceneMiss()
{
    m_player->DrawStatus();
    DrawField();
    m_player->Update();
    UpdateBombs();

    if (m_player->m_lives != 1) {
        DrawBanner(240, "GIRL OUT");
        if (m_player->m_state != PlayerState::Gone) return;
        DrawGlyphText(464, 572, "PUSH [R] KEY", 1);
        if (IsKeyDown(ScanCode::R)) {
            m_startReason = StartReason::Retry;
            ChangeScene(SceneId::Play);
        }
        return;
    }

    DrawBanner(200, "GAME OVER");
    if (m_player->m_state != PlayerState::Gone) return;
    HaltSound(SoundHandle(SoundId::Play), 0);
    const bool ranked = m_ranking->InsertScore(m_player->m_stage, m_player->m_score);
    m_startReason = StartReason::NewGame;
    ChangeScene(ranked ? SceneId::Ranking : SceneId::Title);
}
