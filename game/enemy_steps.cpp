// The enemy slots of a play frame: spawning, the update by state, blast hits
// with the combo score, bumping and freeing.
#include <cstdint>

#include "game_main.h"
#include "platform/kit.h"
#include "sounds.h"
#include "sprites.h"
#include "stage_grid.h"

namespace {
constexpr int kSpinMilliseconds = 1000;
constexpr int kPopupMilliseconds = 500;
// From the fifth kill of one frame on, every kill scores the same 500.
constexpr int kComboCap = 5;
constexpr int kPointsPerKill = 100;
constexpr int32_t kFirstPopup = 111;  // 111 + n for the n-th kill, n < 5
constexpr int32_t kTopPopup = 116;    // the fifth kill on

// Any code other than the four spawn codes gives null, so callers filter with IsSpawnCode first.
CEnemy* NewEnemyFor(int32_t code)
{
    switch (code) {
    case TileCode::SpawnPumpkin: return new CEnemyPumpkin;
    case TileCode::SpawnSkeleton: return new CEnemySkeleton;
    case TileCode::SpawnGhost: return new CEnemyGhost;
    case TileCode::SpawnDebug: return new CEnemyDebug;
    default: return nullptr;
    }
}

bool IsSpawnCode(int32_t code)
{
    return code == TileCode::SpawnPumpkin || code == TileCode::SpawnSkeleton || code == TileCode::SpawnGhost ||
           code == TileCode::SpawnDebug;
}
}  // namespace

void CGameMain::SpawnEnemies()
{
    // Slots fill in scan order, column by column and top to bottom within a column.
    int slot = 0;
    for (int column = 0; column < kGridColumns; ++column) {
        for (int row = 0; row < kGridRows; ++row) {
            int32_t& code = StageGrid[column][row];
            if (!IsSpawnCode(code)) continue;
            // Spawn codes past the tenth have no slot and become plain floor.
            if (slot < kEnemySlots) {
                // Frees whatever enemy the slot still holds before the pointer is overwritten.
                DeleteEnemy(slot);
                CEnemy* enemy = NewEnemyFor(code);
                // Cell to pixel: column 3, row 2 gives (96, 64).
                enemy->m_x = kCellSize * column;
                enemy->m_y = kCellSize * row;
                enemy->m_dir = Direction::Down;
                enemy->m_speed = 1;
                enemy->m_time = 0;
                m_enemies[slot++] = enemy;
            }
            // The spawn code is cleared whether or not it got a slot, so a repeat call spawns
            // nothing from it.
            code = TileCode::Floor;
        }
    }
}

void CGameMain::UpdateEnemies()
{
    // Done enemies are skipped here and left for FreeEnemies to delete.
    for (CEnemy* enemy : m_enemies) {
        if (!enemy) continue;
        switch (enemy->m_state) {
        case EnemyState::Alive:
            enemy->Update(m_player->m_x, m_player->m_y);
            break;
        case EnemyState::Hit:
            // Wraps rather than overflows on a very long run.
            EnemySpinCounter = static_cast<int32_t>(static_cast<uint32_t>(EnemySpinCounter) + 1u);
            // One counter shared by every hit enemy; modulo 4 times 4 picks frame 0, 4, 8 or 12.
            enemy->m_frame = static_cast<int32_t>(static_cast<uint32_t>(EnemySpinCounter) % 4u) * 4;
            enemy->Draw();
            // After a second of spinning the enemy shows its popup, with m_time restarted so the
            // half second counts from here.
            if (MoreThan(ReadMillisecondClock(), enemy->m_time, kSpinMilliseconds)) {
                enemy->m_state = EnemyState::Popup;
                enemy->m_time = ReadMillisecondClock();
            }
            break;
        case EnemyState::Popup:
            // Drawn one cell lower on screen, as DrawField draws the field below the status row.
            BlitImage(enemy->m_x, enemy->m_y + kCellSize, CharaSprites[enemy->m_popup], 1);
            if (MoreThan(ReadMillisecondClock(), enemy->m_time, kPopupMilliseconds)) {
                enemy->m_state = EnemyState::Done;
            }
            break;
        default:
            break;
        }
    }
}

void CGameMain::HitEnemies()
{
    // Counts on across every bomb of this frame, so kills by different bombs still build one
    // combo.
    int kills = 0;  // this frame's combo, across all bombs
    for (const CBomb* bomb : m_bombs) {
        if (!bomb || (bomb->m_state != BombState::Detonate && bomb->m_state != BombState::Blast)) continue;
        for (CEnemy* enemy : m_enemies) {
            // Setting Hit below keeps a second bomb from counting the same enemy again this frame.
            if (!enemy || enemy->m_state != EnemyState::Alive) continue;
            if (!bomb->BlastNear(enemy->m_x, enemy->m_y)) continue;
            PlayEffect(SoundId::OutEnemy);
            ++kills;
            // Example: three kills in one frame score 100, 200 and 300 and get popups 112, 113 and
            // 114; the fifth and later get 116.
            m_player->AddScore(kills < kComboCap ? kPointsPerKill * kills : kPointsPerKill * kComboCap);
            enemy->m_popup = kills < kComboCap ? kFirstPopup + kills : kTopPopup;
            enemy->m_state = EnemyState::Hit;
            enemy->m_time = ReadMillisecondClock();
        }
    }
}

void CGameMain::BumpEnemies()
{
    // Both enemies of a close pair turn, since each is checked against the other; the break turns
    // each at most once per frame.
    for (int i = 0; i < kEnemySlots; ++i) {
        CEnemy* enemy = m_enemies[i];
        if (!enemy || enemy->m_state != EnemyState::Alive) continue;
        for (int m = 0; m < kEnemySlots; ++m) {
            const CEnemy* other = m_enemies[m];
            if (m == i || !other || other->m_state != EnemyState::Alive) continue;
            if (!IsNear(enemy->m_x, enemy->m_y, other->m_x, other->m_y)) continue;
            enemy->PickRandomDirection();
            break;
        }
    }
}

void CGameMain::FreeEnemies()
{
    // Any pointer counts, Hit and Popup ones too, so the exit opens only once every slot is empty.
    bool anyLeft = false;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (m_enemies[i] && m_enemies[i]->m_state == EnemyState::Done) DeleteEnemy(i);
        anyLeft = anyLeft || m_enemies[i];
    }
    // DrawField reads this flag to uncover the exit.
    if (!anyLeft) m_player->m_exitOpen = true;
}

void CGameMain::DeleteEnemy(int slot)
{
    // Out-of-range slots are ignored, and deleting an empty slot is harmless.
    if (slot < 0 || slot >= kEnemySlots) return;
    delete m_enemies[slot];
    m_enemies[slot] = nullptr;
}
