// The bomb slots of a play frame: laying, the detonator, the update, chain
// ignition and freeing.
#include <algorithm>

#include "game_main.h"
#include "platform/kit.h"
#include "sounds.h"
#include "stage_grid.h"

namespace {
constexpr int32_t kMaxRedBombs = 5;
}

// Uses the first empty slot. When every slot is full, the request is dropped before any bomb, grid
// write, count change or sound.
void CGameMain::LayBomb(const BombRequest& request)
{
    int slot = 0;
    while (slot < kBombSlots && m_bombs[slot]) ++slot;
    if (slot == kBombSlots) return;

    CBomb* bomb;
    if (request.kind == BombKind::Blue) {
        bomb = new CBombBlue(request.x, request.y, m_player->m_fire);
    } else {
        bomb = new CBombRed(request.x, request.y, m_player->m_fire);
    }
    m_bombs[slot] = bomb;

    const int column = request.x / kCellSize;
    const int row = request.y / kCellSize;
    // The cell takes the bomb's m_sprite, and the end of the blast sets it back to floor.
    if (InGrid(column, row)) StageGrid[column][row] = bomb->m_sprite;

    if (bomb->m_kind == BombKind::Blue) {
        m_player->m_blueBombs = std::max(m_player->m_blueBombs - 1, 0);
    } else {
        // The red count is kept within 0 to 5, and the blue count at 0 or above.
        m_player->m_redBombs = std::clamp(m_player->m_redBombs - 1, 0, kMaxRedBombs);
    }
    PlayEffect(SoundId::PutBomb);
}

void CGameMain::CheckDetonator()
{
    // No latch: every frame with C held asks again.
    for (CBomb* bomb : m_bombs) {
        if (!bomb) continue;
        // m_detonate is rewritten for every bomb on each frame, so it is true only on frames with
        // C held. Once the detonator empties, later slots in that frame get false.
        bool request = false;
        if (m_player->m_state == PlayerState::Playing && m_player->m_detonator && IsKeyDown(ScanCode::C)) {
            // The last press of an empty detonator still reaches this bomb.
            if (m_player->m_blueBombs == 0) m_player->m_detonator = false;
            request = true;
        }
        bomb->m_detonate = request;
    }
}

void CGameMain::UpdateBombs()
{
    for (CBomb* bomb : m_bombs) {
        if (bomb) bomb->Update();
    }
}

void CGameMain::IgniteBombs()
{
    for (int j = 0; j < kBombSlots; ++j) {
        const CBomb* fire = m_bombs[j];
        // Only detonating or blasting bombs ignite others, and only armed or fusing bombs catch.
        if (!fire || (fire->m_state != BombState::Detonate && fire->m_state != BombState::Blast)) continue;
        // One bomb per blast per frame: the first in slot order.
        for (int k = 0; k < kBombSlots; ++k) {
            CBomb* target = m_bombs[k];
            if (k == j || !target) continue;
            if (target->m_state != BombState::Armed && target->m_state != BombState::Fuse) continue;
            if (!fire->BlastNear(target->m_x, target->m_y)) continue;
            // A target in a higher slot is now blasting, so it can ignite another bomb later in
            // this same pass. A target in a lower slot waits a frame.
            target->StartBlast();
            target->Draw();
            break;
        }
    }
}

void CGameMain::FreeBomb(int slot)
{
    if (slot < 0 || slot >= kBombSlots || !m_bombs[slot]) return;
    const int32_t kind = m_bombs[slot]->m_kind;
    delete m_bombs[slot];
    m_bombs[slot] = nullptr;
    if (kind == BombKind::Blue) {
        // A freed blue bomb is not given back; only a red one returns to the count, capped at 5.
        m_player->m_blueBombs = std::max(m_player->m_blueBombs, 0);
    } else {
        m_player->m_redBombs = std::clamp(m_player->m_redBombs + 1, 0, kMaxRedBombs);
    }
}
