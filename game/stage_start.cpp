// Setting a stage up for each way into play, and the start-up jingle wait.
#include "game_main.h"
#include "geometry.h"
#include "platform/kit.h"
#include "sounds.h"
#include "stage_generator.h"
#include "stage_grid.h"

namespace {
constexpr int kStageCount = 50;
constexpr int kMapStages = 12;
constexpr int kMaxRedBombs = 5;
constexpr int kMaxFire = 8;
constexpr int kJingleMilliseconds = 3700;

// Every stage begins in cell (1, 1), facing down, in the normal look.
void PutPlayerAtStart(CPlayer& p)
{
    p.m_state = PlayerState::Playing;
    p.m_spriteBase = kPlayerNormalLook;
    p.m_frame = 0;
    p.m_x = 32;
    p.m_y = 32;
    p.m_dir = Direction::Down;
    p.m_invincible = false;
    p.m_invincibleTime = 0;
    p.m_stateTime = 0;
    p.m_moving = false;
    p.m_exitOpen = false;
    p.m_reachedExit = false;
}

void ResetStocks(CPlayer& p)
{
    p.m_fire = 3;
    p.m_redBombs = 1;
    p.m_blueBombs = 0;
    p.m_speed = 1;
    p.m_detonator = false;
}

void GiveStageBonus(CPlayer& p)
{
    const int s = p.m_stage;
    if ((s == 1 || s == 3 || s == 5) && p.m_redBombs < kMaxRedBombs) ++p.m_redBombs;
    if ((s == 2 || s == 4 || s == 6) && p.m_fire < kMaxFire) ++p.m_fire;
}

void LoadStage(int stage)
{
    if (stage >= kMapStages) {
        GenerateRandomStage(stage);
    } else {
        ParseStageText(FindStageText(stage));
    }
}
}  // namespace

void CGameMain::StartStage()
{
    CPlayer& p = *m_player;
    const bool retry = m_startReason == StartReason::Retry;
    if (m_startReason == StartReason::NextStage || retry || m_startReason == StartReason::NewGame) {
        for (int i = 0; i < kBombSlots; ++i) {
            if (m_bombs[i]) FreeBomb(i);
        }
        // A blast cut off here never reaches its end, which is what clears
        // the flag; left set it would silence the next stage's first blast.
        BlastSoundOn = false;
        for (int i = 0; i < kEnemySlots; ++i) {
            // A retry keeps the stage's enemies where they are.
            if (m_enemies[i] && (!retry || m_enemies[i]->m_state == EnemyState::Done)) DeleteEnemy(i);
        }
        PutPlayerAtStart(p);
    }

    switch (m_startReason) {
    case StartReason::NextStage:
        p.m_stage = (p.m_stage + 1) % kStageCount;
        GiveStageBonus(p);
        break;
    case StartReason::Retry:
        ResetStocks(p);
        --p.m_lives;
        ClearStartArea();
        break;
    case StartReason::NewGame:
        ResetStocks(p);
        p.m_lives = 3;
        p.m_stage = 0;
        p.m_score = 0;
        p.m_bonus5000 = false;
        p.m_bonus10000 = false;
        break;
    default:
        break;
    }

    if (!retry) {
        LoadStage(p.m_stage);
        SpawnEnemies();
    }

    RequestMusic(SoundId::Stage);
    // Nothing is drawn or pumped meanwhile: the last frame stays on screen.
    while (!MoreThan(ReadMillisecondClock(), m_sceneTime, kJingleMilliseconds)) {
    }
    RequestMusic(SoundId::Play);
    m_sceneTime = ReadMillisecondClock();
}

void CGameMain::ClearStartArea()
{
    for (auto& column : StageGrid) {
        for (int32_t& cell : column) {
            if (cell == TileCode::RedBomb || cell == TileCode::BlueBomb) cell = TileCode::Floor;
        }
    }
    // Enemies in cells (1, 1), (1, 2) and (2, 1) would meet the player at once.
    for (CEnemy* e : m_enemies) {
        if (!e) continue;
        const bool inColumn1 = e->m_x >= 32 && e->m_x <= 63 && e->m_y >= 32 && e->m_y <= 95;
        const bool inCell21 = e->m_x >= 64 && e->m_x <= 95 && e->m_y >= 32 && e->m_y <= 63;
        if (inColumn1 || inCell21) e->m_y += 64;
    }
}
