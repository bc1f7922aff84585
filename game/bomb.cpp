/*
 * Runs each bomb as a state machine on m_state, one step per Update call. A red bomb waits while
 * Armed, shows four fuse pictures and then blasts. A blue bomb waits until m_detonate moves it to
 * Detonate, which blasts at once. StartBlast takes the blast's cells from StageGrid through
 * SpreadBlast. UpdateBlast animates those cells, writes the result back to the grid and ends in
 * Done, which Update ignores. BlastSoundOn is shared by all bombs, so that overlapping blasts ask
 * for the sound only once.
 */
#include "bomb.h"

#include "geometry.h"
#include "platform/kit.h"
#include "sounds.h"
#include "sprites.h"
#include "stage_grid.h"

bool BlastSoundOn = false;

namespace {
constexpr int kArmedMilliseconds = 1000;
constexpr int kFuseTickMilliseconds = 1000;
constexpr int kBlastTickMilliseconds = 70;
constexpr int kLastFrame = 3;
constexpr int32_t kBlastSprite = 96;

// The cells a finished blast leaves behind: floor, or what the block hid.
void LeaveBlastOnGrid(const BlastList& blast)
{
    for (const BlastCell& cell : blast) {
        const int column = cell.x / kCellSize;
        const int row = cell.y / kCellSize;
        if (!InGrid(column, row)) continue;
        int32_t& code = StageGrid[column][row];
        // A reveal cell keeps its code without the Covered bit. Every other cell, the centre
        // included, becomes floor, which clears the bomb's own grid code.
        code = cell.reveal ? (code & ~TileCode::Covered) : TileCode::Floor;
    }
}
}  // namespace

void CBomb::Update()
{
    switch (m_state) {
    case BombState::Armed:
        UpdateArmed();
        break;
    case BombState::Fuse:
        if (MoreThan(ReadMillisecondClock(), m_time, kFuseTickMilliseconds)) {
            if (m_frame < kLastFrame) {
                ++m_frame;
            } else {
                StartBlast();
            }
            // Restarting m_time on each tick makes each fuse picture last one step.
            m_time = ReadMillisecondClock();
        }
        Draw();
        break;
    case BombState::Detonate:
        StartBlast();
        Draw();
        break;
    case BombState::Blast:
        UpdateBlast();
        break;
    default:
        break;
    }
}

void CBomb::StartBlast()
{
    // The reset matters when a chain starts a bomb in the middle of its fuse, so that its blast
    // opens on the first picture.
    m_frame = 0;
    m_state = BombState::Blast;
    SpreadBlast();
    m_time = ReadMillisecondClock();
}

void CBomb::SpreadBlast()
{
    m_blast.Clear();
    m_blast.Append({kBlastSprite, m_x, m_y, false});
    const int centreColumn = m_x / kCellSize;
    const int centreRow = m_y / kCellSize;
    for (int d = 0; d < 4; ++d) {
        // Each arm reaches power - 1 cells: at power 8 that is 1 + 4 × 7 = 29 cells, exactly
        // BlastList's capacity.
        for (int i = 1; i < m_power; ++i) {
            const int column = centreColumn + i * kStepX[d];
            const int row = centreRow + i * kStepY[d];
            // Outside the grid reads as hard wall, so an open outline ends the arm.
            const int32_t code = CellAt(column, row);
            const BlastCell cell{kBlastSprite, kCellSize * column, kCellSize * row, false};
            if (code == TileCode::Floor || code == TileCode::RedBomb || code == TileCode::BlueBomb) {
                m_blast.Append(cell);
                continue;
            }
            // A soft block or a covered cell takes the blast and stops the arm. Any other code
            // stops the arm without adding a cell.
            if (code == TileCode::SoftBlock) {
                m_blast.Append(cell);
            } else if (code & TileCode::Covered) {
                m_blast.Append({kBlastSprite, cell.x, cell.y, true});
            }
            break;
        }
    }
}

void CBomb::UpdateBlast()
{
    if (MoreThan(ReadMillisecondClock(), m_time, kBlastTickMilliseconds)) {
        // The sound is asked for before the end, so a blast's last tick can
        // still start it when another blast has just ended.
        if (!BlastSoundOn) {
            PlayEffect(SoundId::Blast);
            BlastSoundOn = true;
        }
        if (m_frame < kLastFrame) {
            ++m_frame;
        } else {
            LeaveBlastOnGrid(m_blast);
            m_blast.Clear();
            // Any bomb that ends its blast clears the shared flag, so the next tick of any blast
            // asks for the sound again.
            BlastSoundOn = false;
            m_state = BombState::Done;
        }
        m_time = ReadMillisecondClock();
    }
    // The blast is drawn on every call, between ticks too, with picture sprite + m_frame.
    for (const BlastCell& cell : m_blast) {
        BlitImage(cell.x, cell.y + kCellSize, CharaSprites[cell.sprite + m_frame], 1);
    }
}

bool CBomb::BlastNear(int x, int y) const
{
    // An empty list, as before a blast or after Done, never matches.
    for (const BlastCell& cell : m_blast) {
        if (IsNear(cell.x, cell.y, x, y)) return true;
    }
    return false;
}

void CBomb::Draw() const { BlitImage(m_x, m_y + kCellSize, CharaSprites[m_sprite + m_frame], 1); }

CBombRed::CBombRed(int x, int y, int power)
{
    m_x = x;
    m_y = y;
    m_power = power;
    // The armed second counts from the moment the bomb is laid.
    m_time = ReadMillisecondClock();
}

void CBombRed::UpdateArmed()
{
    if (MoreThan(ReadMillisecondClock(), m_time, kArmedMilliseconds)) {
        m_state = BombState::Fuse;
        m_time = ReadMillisecondClock();
        m_frame = 0;
    }
    Draw();
}

CBombBlue::CBombBlue(int x, int y, int power)
{
    m_kind = BombKind::Blue;
    // This picture code is also what LayBomb writes into StageGrid for the cell.
    m_sprite = TileCode::BlueBomb;
    m_x = x;
    m_y = y;
    m_power = power;
}

void CBombBlue::UpdateArmed()
{
    if (m_detonate) m_state = BombState::Detonate;
    Draw();
}
