/*
 * Runs the player character each play frame. Update dispatches on m_state, and while playing it
 * calls Move, which reads the arrow keys only at 16-pixel lattice points and steps toward the
 * chosen direction. CheckMove tests the target cell and, as a side effect, applies any item or
 * exit found there by writing back into StageGrid. CheckBombKeys turns Z and X presses into a bomb
 * request for the play frame, and the shared BombKeyLatch limits each press to one bomb.
 */
#include "player.h"

#include "bomb.h"
#include "geometry.h"
#include "platform/kit.h"
#include "sounds.h"
#include "sprites.h"
#include "stage_grid.h"

// Only its value modulo 4 is used, to pick the spin frame of the Out state.
int32_t PlayerSpinCounter = 0;
bool BombKeyLatch = false;

namespace {
// Indexed by Direction, so kArrowKey[d] is the key that asks for direction d.
constexpr int kArrowKey[4] = {ScanCode::Down, ScanCode::Left, ScanCode::Up, ScanCode::Right};

constexpr int kInvincibleMilliseconds = 30000;
constexpr int kOnExitMilliseconds = 3000;
constexpr int kOutMilliseconds = 5000;
constexpr int kMaxFire = 8;
constexpr int kMinFire = 3;
constexpr int kMaxRedBombs = 5;
constexpr int kMaxLives = 5;
constexpr int kExitPoints = 500;

// Turns happen only where both coordinates are multiples of this, half a cell.
constexpr int kLattice = 16;

// Moves one coordinate by delta but never past the next lattice point, so a
// speed taken up between lattice points (the power-up key at an odd position)
// cannot carry the player off the lattice and into a wall.
int StepOnLattice(int position, int delta)
{
    if (delta > 0) {
        // Example: position 20, delta 4 gives next 32 and returns 24; position 28, delta 8 would
        // reach 36 and is held at 32.
        const int next = position - position % kLattice + kLattice;
        return position + delta < next ? position + delta : next;
    }
    if (delta < 0) {
        // Example: position 32, delta -8 has previous 16 and returns 24; position 20, delta -8
        // would reach 12 and is held at 16.
        const int previous = position % kLattice == 0 ? position - kLattice : position - position % kLattice;
        return position + delta > previous ? position + delta : previous;
    }
    return position;
}

void DrawPlayerCell(int sprite, int x, int y) { BlitImage(x, y + kCellSize, CharaSprites[sprite], 1); }
}  // namespace

void CPlayer::Update()
{
    switch (m_state) {
    case PlayerState::Playing:
        Move();
        // Invincibility ends 30 seconds after pickup, with an alarm and the normal look restored.
        if (m_invincible && MoreThan(ReadMillisecondClock(), m_invincibleTime, kInvincibleMilliseconds)) {
            PlayEffect(SoundId::Alarm);
            m_invincible = false;
            m_spriteBase = kPlayerNormalLook;
        }
        break;
    case PlayerState::OnExit:
        // Sprite index is base + 4 * direction + frame, e.g. normal look facing up on frame 2
        // gives 8 + 8 + 2 = 18.
        DrawPlayerCell(m_spriteBase + 4 * m_dir + m_frame, m_x, m_y);
        // Gone is the state the stage clear scene waits for before starting the next stage.
        if (MoreThan(ReadMillisecondClock(), m_stateTime, kOnExitMilliseconds)) m_state = PlayerState::Gone;
        break;
    case PlayerState::Out:
        // Wraps rather than overflowing after a very long run.
        PlayerSpinCounter = static_cast<int32_t>(static_cast<uint32_t>(PlayerSpinCounter) + 1u);
        // The spin ignores direction and cycles frames 0, 4, 8 and 12 of the current look.
        m_frame = 4 * static_cast<int32_t>(static_cast<uint32_t>(PlayerSpinCounter) % 4u);
        DrawPlayerCell(m_spriteBase + m_frame, m_x, m_y);
        if (MoreThan(ReadMillisecondClock(), m_stateTime, kOutMilliseconds)) m_state = PlayerState::Gone;
        break;
    default:
        break;
    }
}

void CPlayer::Move()
{
    // Between lattice points m_moving and m_dir stay as last chosen, so the player coasts to the
    // next point even with the keys released.
    if (m_x % kLattice == 0 && m_y % kLattice == 0) {
        // Any held key other than the current direction wins, so two held
        // keys alternate at each lattice point.
        m_moving = false;
        // Tried in the order left turn, reverse, right turn, then the current direction last.
        for (int turn = 3; turn >= 0; --turn) {
            const int dir = (m_dir + turn) % 4;
            if (IsKeyDown(kArrowKey[dir])) {
                m_dir = dir;
                m_moving = true;
                break;
            }
        }
    }

    if (m_moving && CheckMove(m_x, m_y, m_dir)) {
        m_x = StepOnLattice(m_x, m_speed * kStepX[m_dir]);
        m_y = StepOnLattice(m_y, m_speed * kStepY[m_dir]);
        // The walk frame advances only on a frame that actually steps.
        m_frame = (m_frame + 1) % 4;
    }
    DrawPlayerCell(m_spriteBase + 4 * m_dir + m_frame, m_x, m_y);
}

bool CPlayer::CheckMove(int x, int y, int dir)
{
    int column = 0;
    int row = 0;
    // When StepTarget reports false the move is refused without reading the grid.
    if (!StepTarget(x, y, dir, column, row)) return false;

    // CellAt reads outside the grid as wall, so every write below is inside.
    const int32_t tile = CellAt(column, row);
    if (tile == TileCode::Floor) return true;
    if (tile == TileCode::Exit) {
        PlayEffect(SoundId::GetItem);
        // Turning the exit into UsedExit scores it once; m_reachedExit is acted on at the end of
        // ScenePlay.
        StageGrid[column][row] = TileCode::UsedExit;
        AddScore(kExitPoints);
        m_reachedExit = true;
        return true;
    }
    // Apart from floor and exit, every code outside FireUp..ExtraLife blocks the move.
    if (tile < TileCode::FireUp || tile > TileCode::ExtraLife) return false;

    PlayEffect(SoundId::GetItem);
    switch (tile) {
    case TileCode::FireUp:
        if (m_fire < kMaxFire) ++m_fire;
        break;
    case TileCode::FireDown:
        if (m_fire > kMinFire) --m_fire;
        break;
    case TileCode::FireMax:
        m_fire = kMaxFire;
        break;
    case TileCode::BombUp:
        if (m_redBombs < kMaxRedBombs) ++m_redBombs;
        break;
    case TileCode::BombDown:
        if (m_redBombs > 1) --m_redBombs;
        break;
    case TileCode::SpeedUp:
        // Speed doubles 1, 2, 4, 8 and halves back, so it stays a power of two.
        if (m_speed < 8) m_speed *= 2;
        break;
    case TileCode::SpeedDown:
        if (m_speed > 1) m_speed /= 2;
        break;
    case TileCode::Detonator:
        m_detonator = true;
        m_blueBombs = 5;
        break;
    case TileCode::Invincible:
        m_spriteBase = kPlayerInvincibleLook;
        m_invincible = true;
        m_invincibleTime = ReadMillisecondClock();
        break;
    case TileCode::ExtraLife:
        if (m_lives < kMaxLives) ++m_lives;
        break;
    default:
        break;
    }
    // The taken item becomes floor, so each item acts once.
    StageGrid[column][row] = TileCode::Floor;
    return true;
}

bool CPlayer::CheckBombKeys(BombRequest& request)
{
    request = BombRequest{};
    if (m_state != PlayerState::Playing) return false;

    // The cell under the sprite's back edge, seen in the facing direction.
    const int column = (m_dir == Direction::Left ? m_x + kCellSize - 1 : m_x) / kCellSize;
    const int row = (m_dir == Direction::Up ? m_y + kCellSize - 1 : m_y) / kCellSize;
    bool requested = false;
    const auto ask = [&](int kind) {
        request.x = kCellSize * column;
        request.y = kCellSize * row;
        request.kind = kind;
        // The request is filled even on a blocked cell, but only a floor cell sets the latch and
        // makes the call return true.
        if (CellAt(column, row) == TileCode::Floor) {
            BombKeyLatch = true;
            requested = true;
        }
    };

    const bool z = IsKeyDown(ScanCode::Z);
    // Z is checked first; once it lays a bomb the latch blocks X in the same frame.
    if (z && !BombKeyLatch && m_redBombs > 0) ask(BombKind::Red);
    const bool x = IsKeyDown(ScanCode::X);
    if (x && !BombKeyLatch && m_blueBombs > 0) ask(BombKind::Blue);
    const bool p = IsKeyDown(ScanCode::P);
    if (p && !BombKeyLatch) {
        // Developer power-up.
        m_redBombs = 5;
        m_blueBombs = 5;
        m_detonator = true;
        m_fire = kMaxFire;
        m_speed = 2;
        BombKeyLatch = true;
    }
    // The latch frees only when all three keys are up, so a held key lays nothing more.
    if (!z && !x && !p) BombKeyLatch = false;
    return requested;
}
