// One frame of play: the fixed order of the player, bomb and enemy steps and
// the rules that end the stage for the player.
#include "game_main.h"
#include "geometry.h"
#include "platform/kit.h"
#include "sounds.h"

namespace {
constexpr int kStageMilliseconds = 120000;
}

void CGameMain::ScenePlay()
{
    m_player->DrawStatus();
    DrawField();
    m_player->Update();

    BombRequest request;
    if (m_player->CheckBombKeys(request)) LayBomb(request);
    CheckDetonator();
    UpdateBombs();
    UpdateEnemies();

    BlastHitsPlayer();
    IgniteBombs();
    HitEnemies();
    EnemyTouchesPlayer();
    BumpEnemies();

    for (int i = 0; i < kBombSlots; ++i) {
        if (m_bombs[i] && m_bombs[i]->m_state == BombState::Done) FreeBomb(i);
    }
    FreeEnemies();

    // The clock beats invincibility and an out earlier in this frame alike.
    if (MoreThan(ReadMillisecondClock(), m_sceneTime, kStageMilliseconds)) PlayerOut();

    // Comes last so that reaching the exit wins over an out of this frame.
    if (m_player->m_reachedExit) {
        PlayEffect(SoundId::Clear);
        m_player->m_stateTime = ReadMillisecondClock();
        m_player->m_state = PlayerState::OnExit;
        ChangeScene(SceneId::StageClear);
    }
}

void CGameMain::PlayerOut()
{
    m_player->m_stateTime = ReadMillisecondClock();
    m_player->m_state = PlayerState::Out;
    ChangeScene(SceneId::Miss);
    PlayEffect(SoundId::OutGirl);
}

void CGameMain::BlastHitsPlayer()
{
    const CPlayer& p = *m_player;
    if (p.m_state != PlayerState::Playing || p.m_invincible) return;
    for (const CBomb* bomb : m_bombs) {
        if (bomb && bomb->m_state == BombState::Blast && bomb->BlastNear(p.m_x, p.m_y)) {
            PlayerOut();
            return;
        }
    }
}

void CGameMain::EnemyTouchesPlayer()
{
    const CPlayer& p = *m_player;
    if (p.m_state != PlayerState::Playing || p.m_invincible) return;
    for (int i = 0; i < kEnemySlots; ++i) {
        const CEnemy* e = m_enemies[i];
        if (!e || e->m_state != EnemyState::Alive || !IsNear(e->m_x, e->m_y, p.m_x, p.m_y)) continue;
        PlayerOut();
        DeleteEnemy(i);
        return;
    }
}
