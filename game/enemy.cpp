/*
 * Moves the enemies. Each kind's Update may change direction only on a cell corner, where both
 * coordinates are multiples of kCellSize. Walk then steps m_speed pixels, cycles four pictures and
 * draws. EnemyCanMove treats only floor cells as free. PumpkinLeftFirst is shared by every
 * pumpkin.
 */
#include "enemy.h"

#include "geometry.h"
#include "platform/kit.h"
#include "sprites.h"
#include "stage_grid.h"

int32_t EnemySpinCounter = 0;
bool PumpkinLeftFirst = true;

namespace {
// The farthest a position may go and still lie wholly on the field.
constexpr int kMaxX = kCellSize * (kGridColumns - 1);
constexpr int kMaxY = kCellSize * (kGridRows - 1);
// Within this many pixels of a skeleton's line the player is chased.
constexpr int kSkeletonSight = 65;
// Farther than this from a ghost's column the player is approached.
constexpr int kGhostReach = 128;

bool OnLattice(int x, int y) { return x % kCellSize == 0 && y % kCellSize == 0; }
}  // namespace

bool EnemyCanMove(int x, int y, int dir)
{
    int column = 0;
    int row = 0;
    // Only a floor cell inside the grid is free, so bombs, blocks and walls all refuse.
    if (!StepTarget(x, y, dir, column, row)) return false;
    return InGrid(column, row) && StageGrid[column][row] == TileCode::Floor;
}

void CEnemy::Walk()
{
    const int x = m_x + m_speed * kStepX[m_dir];
    const int y = m_y + m_speed * kStepY[m_dir];
    // A shut-in enemy walks into blocked cells, but never off the field.
    if (x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY) {
        m_x = x;
        m_y = y;
    }
    m_frame = (m_frame + 1) % 4;
    Draw();
}

void CEnemy::PickRandomDirection()
{
    bool anyFree = false;
    for (int d = 0; d < 4; ++d) anyFree = anyFree || EnemyCanMove(m_x, m_y, d);
    // Checking first that some direction is free keeps the retry loop from spinning forever. When
    // none is free, m_dir stays as it was.
    if (!anyFree) return;
    int d;
    do {
        d = RandomUpTo(3);
    } while (!EnemyCanMove(m_x, m_y, d));
    m_dir = d;
}

void CEnemy::Draw() const { BlitImage(m_x, m_y + kCellSize, CharaSprites[m_sprite + m_frame], 1); }

void CEnemyPumpkin::Update(int, int)
{
    if (OnLattice(m_x, m_y)) {
        const int d = m_dir;
        const int left = (d + 3) % 4;
        const int right = (d + 1) % 4;
        // Facing 0 with the flag set, the order is 3, 0, 1, 2: turn one way, go straight, turn the
        // other way, then go back.
        const int tries[4] = {PumpkinLeftFirst ? left : right, d, PumpkinLeftFirst ? right : left, (d + 2) % 4};
        for (int next : tries) {
            if (EnemyCanMove(m_x, m_y, next)) {
                m_dir = next;
                break;
            }
        }
        // The flag is shared, so a flip here changes the turning side of every pumpkin.
        if (RandomUpTo(5) == 0) PumpkinLeftFirst = !PumpkinLeftFirst;
    }
    Walk();
}

void CEnemySkeleton::Update(int playerX, int playerY)
{
    if (OnLattice(m_x, m_y)) {
        const int dx = playerX - m_x;
        const int dy = playerY - m_y;
        const int ax = Abs(dx);
        const int ay = Abs(dy);
        // Take a player 40 px across and 200 px along: 40 < 200 and 40 ≤ 65, so the skeleton turns
        // along dy. A tie, or an offset beyond sight, keeps m_dir.
        if (ax < ay && ax <= kSkeletonSight) {
            m_dir = dy < 0 ? Direction::Up : Direction::Down;
        } else if (ax > ay && ay <= kSkeletonSight) {
            m_dir = dx < 0 ? Direction::Left : Direction::Right;
        }
        if (!EnemyCanMove(m_x, m_y, m_dir)) PickRandomDirection();
    }
    Walk();
}

void CEnemyGhost::Update(int playerX, int playerY)
{
    if (OnLattice(m_x, m_y)) {
        const int dx = playerX - m_x;
        const int dy = playerY - m_y;
        const int ax = Abs(dx);
        const int ay = Abs(dy);
        if (ax < ay) {
            // Within 128 px the ghost heads away from the player: dx = 50 gives Left. At dx = 200
            // it gives Right, toward the player.
            const bool towardLeft = ax > kGhostReach ? dx <= 0 : dx > 0;
            m_dir = towardLeft ? Direction::Left : Direction::Right;
        } else {
            m_dir = dy > 0 ? Direction::Up : Direction::Down;
        }
        if (!EnemyCanMove(m_x, m_y, m_dir)) PickRandomDirection();
    }
    Walk();
}

void CEnemyDebug::Update(int, int) { Draw(); }
